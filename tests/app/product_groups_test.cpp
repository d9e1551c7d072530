// The food group and waste of the products, and the daily set, kept beside the base.
#include "app/product_groups.h"

#include <gtest/gtest.h>

#include "app/nutrition_settings.h"
#include "base/cp1251.h"
#include "common/error.h"
#include "data_folder.h"

namespace menu::app {
namespace {

using fixtures::DataFolder;

TEST(ProductGroups, AreGuessedUntilSetAndReadBackAsWritten)
{
    DataFolder data;
    // Nothing has written products.txt yet, and the reading still succeeds. of() then guesses the
    // group from the name: «Картофель» is recognised, «Сырники» gets an empty group, and both have
    // a waste of 0.
    ProductGroups groups = read_product_groups_file(data.path()).groups;
    EXPECT_EQ(groups.of("Картофель"), (ProductFood{"Картофель", 0}));
    EXPECT_EQ(groups.of("Сырники"), (ProductFood{"", 0}));

    groups.products["Картофель"] = {"Картофель", 25};
    groups.products["Сырники"] = {"Сыр", 0};
    groups.products["Молоко 3,2%"] = {"", 0};  // cleared: not guessed again
    // A product that does not exist is written and read back like the others. Its waste of 12.5
    // goes to the file with a decimal comma, which does not clash, as the fields are separated by
    // tabs.
    groups.products["Продукт, которого нет"] = {"Мясо", 12.5};
    write_product_groups(data.path(), groups);

    const ProductGroupsReading reading = read_product_groups_file(data.path());
    EXPECT_TRUE(reading.refused.empty());
    EXPECT_EQ(reading.groups, groups);
    EXPECT_EQ(reading.groups.of("Молоко 3,2%").group, "");
    const std::string file = data.read("products.txt");
    EXPECT_NE(file.find("Картофель\tКартофель\t25\n"), std::string::npos) << file;
    EXPECT_NE(file.find("Продукт, которого нет\tМясо\t12,5\n"), std::string::npos) << file;
}

TEST(ProductGroups, LinesNotTakenAreNamedOnceAndTheRestStays)
{
    DataFolder data;
    data.write("products.txt",
               "\xEF\xBB\xBF# группы\nКартофель\tКартофель\t25\r\n"
               "Сок\tСоки\t0\nМорковь\tОвощи\t100\nЛук\tОвощи\tмного\nСвёкла\tОвощи\n\t\t0\n");
    const ProductGroupsReading reading = read_product_groups_file(data.path());
    EXPECT_EQ(reading.groups.products.size(), 1u);
    EXPECT_EQ(reading.groups.of("Картофель").waste, 25);
    EXPECT_EQ(reading.groups.of("Морковь"), (ProductFood{"Овощи", 0}));  // the guess, not the line
    ASSERT_EQ(reading.refused.size(), 5u);
    EXPECT_EQ(reading.refused[0], "строка 3 «Сок | Соки | 0»: группы «Соки» нет в суточном наборе");
    EXPECT_EQ(reading.refused[1], "строка 4 «Морковь | Овощи | 100»: отход «100» не от 0 до 99 %");
    EXPECT_EQ(reading.refused[2], "строка 5 «Лук | Овощи | много»: отход «много» не число");
    const std::string report = refused_product_lines_report(data.path(), reading.refused);
    EXPECT_NE(report.find("products.txt"), std::string::npos);

    // A file of Windows-1251 is read too.
    data.write("products.txt", base::utf8_to_cp1251("Лук\tОвощи\t15\n"));
    // Looking the product up by its UTF-8 name shows that the file's text was converted while
    // reading.
    EXPECT_EQ(read_product_groups_file(data.path()).groups.of("Лук").waste, 15);
}

TEST(ProductGroups, TypedGroupAndWasteAreCheckedBeforeTheyAreTaken)
{
    EXPECT_EQ(product_food_from_texts("Овощи", "12,5"), (ProductFood{"Овощи", 12.5}));
    EXPECT_EQ(product_food_from_texts("", ""), (ProductFood{"", 0}));
    // Waste stops at 99, so 100 is refused like a negative or a word. Group names must match
    // exactly: «овощи» fails on its small first letter alone.
    for (const auto& [group, waste] :
         {std::pair{"Овощи", "100"}, {"Овощи", "-1"}, {"Овощи", "пять"}, {"овощи", "0"}, {"Фрукты", "0"}})
        EXPECT_THROW(product_food_from_texts(group, waste), Error) << group << " " << waste;
}

TEST(DailySet, ChangedFiguresAreKeptInTheNormsFileAndBadOnesRefused)
{
    DataFolder data;
    NutritionSettings settings;
    settings.daily_set.norms[*catalogue::food_group_index("Овощи")] = {300, 330.5};
    settings.daily_set.allowed_deviation = 10;
    write_nutrition_settings(data.path(), settings);
    EXPECT_EQ(read_nutrition_settings(data.path()), settings);
    const std::string file = data.read("nutrition.txt");
    EXPECT_NE(file.find("набор\tОвощи\t300\t330,5\n"), std::string::npos) << file;
    EXPECT_NE(file.find("отклонение\t10\n"), std::string::npos) << file;
    // Figures left at their defaults are not written, so the untouched «Мясо» has no line.
    EXPECT_EQ(file.find("набор\tМясо"), std::string::npos) << file;

    // The bad lines follow the good ones, and refusing them must not undo what was read: «Мясо»
    // keeps its default and the deviation stays at 10. A norm must be above zero, a deviation only
    // not below it.
    data.write("nutrition.txt", file + "набор\tОвощь\t1\t2\nнабор\tМясо\t0\t78\nотклонение\t-3\n");
    const NutritionReading reading = read_nutrition_file(data.path());
    EXPECT_EQ(reading.settings, settings);
    ASSERT_EQ(reading.refused.size(), 3u);
    EXPECT_NE(reading.refused[0].find("группы продуктов «Овощь» нет в суточном наборе"), std::string::npos);
    EXPECT_NE(reading.refused[1].find("«0» не больше нуля"), std::string::npos);
    EXPECT_NE(reading.refused[2].find("«-3» меньше нуля"), std::string::npos);
}

TEST(DailySet, TheNormsDialogsFiguresAreReadOrRefusedByName)
{
    const NormsTexts texts = norms_texts(catalogue::default_norms(), catalogue::default_daily_set());
    EXPECT_EQ(texts.daily_set[*catalogue::food_group_index("Чай")], (std::array<std::string, 2>{"0,6", "1"}));
    EXPECT_EQ(texts.allowed_deviation, "5");
    NormsTexts changed = texts;
    changed.daily_set[0] = {"85", "125,5"};
    changed.allowed_deviation = "7,5";
    const catalogue::DailySet set = daily_set_from_texts(changed);
    EXPECT_EQ(set.norms[0], (std::array<double, 2>{85, 125.5}));
    EXPECT_EQ(set.allowed_deviation, 7.5);

    // The figure goes into the first column, which the messages call 7–11 лет, and the group is an
    // index, 6 being «Овощи». 1e9 does parse as a number and is refused by the limit of 5 000
    // instead.
    const struct
    {
        std::size_t group;
        const char* figure;
        const char* refusal;
    } cases[] = {
        {0, "0", "Суточный набор «Хлеб ржаной», 7–11 лет: «0» — нужно положительное число"},
        {6, "-3", "Суточный набор «Овощи», 7–11 лет: «-3» — нужно положительное число"},
        {6, "много", "Суточный набор «Овощи», 7–11 лет: «много» — нужно положительное число"},
        {6, "1e9", "Суточный набор «Овощи», 7–11 лет: «1e9» — больше допустимого, не больше 5 000"},
    };
    for (const auto& c : cases) {
        NormsTexts spoilt = texts;
        spoilt.daily_set[c.group][0] = c.figure;
        try {
            daily_set_from_texts(spoilt);
            // Reached only if nothing was thrown. The exact message is compared below, which
            // EXPECT_THROW cannot do.
            ADD_FAILURE() << "not refused: " << c.refusal;
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()), c.refusal);
        }
    }
    NormsTexts spoilt = texts;
    // Unlike a product's waste, a blank deviation is refused rather than read as 0.
    spoilt.allowed_deviation = "";
    EXPECT_THROW(daily_set_from_texts(spoilt), Error);
}

}  // namespace
}  // namespace menu::app
