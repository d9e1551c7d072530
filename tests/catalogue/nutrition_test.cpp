/*
 * Checks how free text from menus is matched to age groups, meals and courses, how the yield of a
 * dish is added up, and how a figure is judged against a range. Matching and judging are called
 * directly on small tables of cases, without a workbook. The course matching takes its words from
 * default_norms, and the last test pins a few figures of those same defaults, so a change to them
 * can show up in both places.
 */
#include "catalogue/nutrition.h"

#include <gtest/gtest.h>

namespace menu::catalogue {
namespace {

TEST(Nutrition, TheAgeGroupAndTheMealAreGuessedFromTheNames)
{
    // A hyphen and an en dash both work as the range sign. Digits alone do not make an age group:
    // "1-4 классы" speaks of school classes and has to give none.
    const struct
    {
        const char* kind;
        AgeGroup age;
    } kinds[] = {
        {"Льготное 7-11 лет", AgeGroup::from_7_to_11},
        {"Льготное 7–11 лет", AgeGroup::from_7_to_11},
        {"Ясли 1-3", AgeGroup::from_1_to_3},
        {"Сад 3-7 лет", AgeGroup::from_3_to_7},
        {"12 лет и старше", AgeGroup::from_12},
        {"Старшие 12-18", AgeGroup::from_12},
        {"Платное", AgeGroup::none},
        {"1-4 классы", AgeGroup::none},
    };
    for (const auto& k : kinds) EXPECT_EQ(guess_age_group(k.kind), k.age) << k.kind;
    // The names overlap, so the longer one must win: "Второй завтрак" contains "завтрак" but is a
    // different meal. A stray 2, as in "Завтрак 2 смена", does not make it the second one, and
    // letter case does not count.
    const struct
    {
        const char* section;
        Meal meal;
    } sections[] = {
        {"Завтрак", Meal::breakfast},
        {"Второй завтрак", Meal::second_breakfast},
        {"Обед ГПД", Meal::lunch},
        {"ОБЕД", Meal::lunch},
        {"Полдник", Meal::afternoon_snack},
        {"Ужин", Meal::dinner},
        {"Второй ужин", Meal::second_dinner},
        {"Буфет", Meal::none},
        {"Завтрак 2 смена", Meal::breakfast},
    };
    for (const auto& s : sections) EXPECT_EQ(guess_meal(s.section), s.meal) << s.section;
}

TEST(Nutrition, TheCourseIsReadFromTheDishsSectionText)
{
    const std::vector<CourseWord> words = default_norms().course_words;
    const struct
    {
        const char* text;
        Course course;
    } cases[] = {
        {"гор.блюдо", Course::hot_dish},
        {"Гор.напиток", Course::drink},
        {"напиток", Course::drink},
        {"1 блюдо", Course::first},
        {"Первое", Course::first},
        {"2 блюдо", Course::second},
        {"второе блюдо", Course::second},
        {"гарнир", Course::side},
        {"закуска", Course::starter},
        {"фрукты", Course::fruit},
        {"третье", Course::drink},
        {"хлеб", Course::none},
        {"", Course::none},
        // Only a word that names the course, standing as a word: a sandwich is no закуска, and
        // «11 блюдо» or «сокзакуска» names nothing.
        {"бутерброд", Course::none},
        {"11 блюдо", Course::none},
        {"сокзакуска", Course::none},
        {"салат, закуска", Course::starter},
        {"(гарнир)", Course::side},
    };
    for (const auto& c : cases) EXPECT_EQ(course_of(c.text, words), c.course) << c.text;
    // The canteen's own table decides.
    EXPECT_EQ(course_of("хлеб", {{"хлеб", Course::starter}}), Course::starter);
}

TEST(Nutrition, AYieldOfPartsIsTheirSum)
{
    // Parts are separated by a slash and added: 200/15 is 215. One bad part spoils the whole, so
    // "150/" gives no value instead of 150, and a negative yield is refused. No value is distinct
    // from zero, hence the optional.
    const struct
    {
        const char* text;
        std::optional<double> grams;
    } cases[] = {
        {"150", 150},          {"150/5", 155},       {"200/15", 215},    {"40/10/5", 55},
        {"12,5", 12.5},        {" 180 / 10 ", 190},  {"", std::nullopt}, {"150/", std::nullopt},
        {"сто", std::nullopt}, {"-5", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(yield_grams(c.text), c.grams) << c.text;
}

TEST(Nutrition, AFigureIsJudgedAsItIsPrintedRoundedToTwoDecimals)
{
    // Both ends belong to the range. The figure is rounded before it is compared: 469.996 becomes
    // 470,00 and is within, while 469.99 keeps its decimals and is low.
    const Range breakfast{470, 587.5};
    EXPECT_EQ(judge(470, breakfast), Verdict::within);
    EXPECT_EQ(judge(469.996, breakfast), Verdict::within);  // 470,00 as printed
    EXPECT_EQ(judge(469.99, breakfast), Verdict::low);
    EXPECT_EQ(judge(587.5, breakfast), Verdict::within);
    EXPECT_EQ(judge(587.51, breakfast), Verdict::high);
    EXPECT_EQ(figure_text(587.5), "587,50");
    // The short form drops trailing zeros and, for a whole number, the comma as well.
    EXPECT_EQ(short_figure_text(587.5), "587,5");
    EXPECT_EQ(short_figure_text(470), "470");
}

TEST(Nutrition, TheDefaultsAreTheRulesFigures)
{
    const NutritionNorms norms = default_norms();
    EXPECT_EQ(norms.need(AgeGroup::from_7_to_11), (Nutrients{2350, 77, 79, 335}));
    EXPECT_EQ(norms.need(AgeGroup::from_12), (Nutrients{2720, 90, 92, 383}));
    EXPECT_EQ(norms.share(Meal::lunch), (Range{30, 35}));
    EXPECT_EQ(norms.mass(Course::first, AgeGroup::from_12), (Range{250, 300}));
    // Equal bounds stand for a single figure; since both ends count as within, such a range still
    // accepts that figure.
    EXPECT_EQ(norms.mass(Course::fruit, AgeGroup::from_1_to_3), (Range{95, 95}));
}

}  // namespace
}  // namespace menu::catalogue
