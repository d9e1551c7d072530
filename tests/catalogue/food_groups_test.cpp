/*
 * Checks how a product's name is turned into a food group and how the daily norms of those groups
 * are read. One table of names serves two tests: the first compares each guess with the expected
 * group, the second uses the same guesses to show that they cover the whole set. The remaining
 * tests check the default norms by group and age column, the conversion of a gross amount to a net
 * one, and the share of the day that a choice of meals stands for.
 */
#include "catalogue/food_groups.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace menu::catalogue {
namespace {

// One row of the table below. Plain character pointers let the table be constexpr. Many rows work
// as pairs that keep matching by word beginnings honest: "Печень говяжья" is offal but "Печенье"
// is confectionery, "Чай чёрный" is tea but "Чайник" is nothing. When a new word is added to the
// guessing, add its near neighbours here as well.
struct NameCase
{
    const char* product;
    const char* group;  // "" for none
};

// The names a canteen's requisition holds, and the names that must not be taken for another
// group's: the words two groups share, a word that begins another word.
constexpr NameCase kNames[] = {
    {"Молоко 3,2%", "Молоко"},
    {"МОЛОКО сгущённое", "Молоко"},
    {"Кефир 2,5%", "Кисломолочная продукция"},
    {"Ряженка", "Кисломолочная продукция"},
    {"Йогурт питьевой", "Кисломолочная продукция"},
    {"Снежок", "Кисломолочная продукция"},
    {"Бифидок", "Кисломолочная продукция"},
    {"Творог 9%", "Творог"},
    {"Сыр российский", "Сыр"},
    {"Сырники", ""},
    {"Сырок глазированный", ""},
    {"Сметана 15%", "Сметана"},
    {"Масло сливочное 72,5%", "Масло сливочное"},
    {"Сливочное масло", "Масло сливочное"},
    {"Масло подсолнечное", "Масло растительное"},
    {"Масло растительное", "Масло растительное"},
    {"Масло оливковое", "Масло растительное"},
    {"Масло", ""},
    {"Хлеб ржаной", "Хлеб ржаной"},
    {"Хлеб пшеничный", "Хлеб пшеничный"},
    {"Батон нарезной", "Хлеб пшеничный"},
    {"Хлеб ржано-пшеничный", "Хлеб ржаной"},
    {"Мука пшеничная", "Мука пшеничная"},
    {"Крупа пшеничная", "Крупы, бобовые"},
    {"Крупа гречневая", "Крупы, бобовые"},
    {"Рис", "Крупы, бобовые"},
    {"Горох", "Крупы, бобовые"},
    {"Пшено", "Крупы, бобовые"},
    {"Хлопья овсяные", "Крупы, бобовые"},
    {"Фасоль", "Крупы, бобовые"},
    {"Чечевица", "Крупы, бобовые"},
    {"Макароны", "Макаронные изделия"},
    {"Вермишель", "Макаронные изделия"},
    {"Лапша яичная", "Макаронные изделия"},
    {"Картофель", "Картофель"},
    {"Морковь", "Овощи"},
    {"Лук репчатый", "Овощи"},
    {"Капуста белокочанная", "Овощи"},
    {"Свёкла", "Овощи"},
    {"Огурцы солёные", "Овощи"},
    {"Помидоры", "Овощи"},
    {"Томатная паста", "Овощи"},
    {"Кабачки", "Овощи"},
    {"Перец болгарский", "Овощи"},
    {"Зелень", "Овощи"},
    {"Чеснок", "Овощи"},
    {"Горошек зелёный", "Овощи"},
    {"Яблоки", "Фрукты свежие"},
    {"Груши", "Фрукты свежие"},
    {"Бананы", "Фрукты свежие"},
    {"Апельсины", "Фрукты свежие"},
    {"Мандарины", "Фрукты свежие"},
    {"Киви", "Фрукты свежие"},
    {"Лимоны", "Фрукты свежие"},
    {"Изюм", "Сухофрукты"},
    {"Курага", "Сухофрукты"},
    {"Чернослив", "Сухофрукты"},
    {"Смесь сухофруктов", "Сухофрукты"},
    {"Компотная смесь", "Сухофрукты"},
    {"Сок яблочный", "Соки, напитки витаминизированные"},
    {"Сок томатный", "Соки, напитки витаминизированные"},
    {"Нектар персиковый", "Соки, напитки витаминизированные"},
    {"Говядина", "Мясо"},
    {"Свинина", "Мясо"},
    {"Баранина", "Мясо"},
    {"Мясо говядины", "Мясо"},
    {"Мясо кур", "Птица"},
    {"Куры", "Птица"},
    {"Филе куриное", "Птица"},
    {"Цыплята-бройлеры", "Птица"},
    {"Индейка", "Птица"},
    {"Печень говяжья", "Субпродукты"},
    {"Печень куриная", "Субпродукты"},
    {"Язык говяжий", "Субпродукты"},
    {"Сердце", "Субпродукты"},
    {"Минтай", "Рыба"},
    {"Филе минтая", "Рыба"},
    {"Хек", "Рыба"},
    {"Треска", "Рыба"},
    {"Горбуша", "Рыба"},
    {"Филе рыбы", "Рыба"},
    {"Яйцо куриное", "Яйцо"},
    {"Яйца", "Яйцо"},
    {"Сахар-песок", "Сахар"},
    {"Печенье", "Кондитерские изделия"},
    {"Вафли", "Кондитерские изделия"},
    {"Пряники", "Кондитерские изделия"},
    {"Зефир", "Кондитерские изделия"},
    {"Пастила", "Кондитерские изделия"},
    {"Мармелад", "Кондитерские изделия"},
    {"Чай чёрный", "Чай"},
    {"Чайник", ""},
    {"Какао-порошок", "Какао"},
    {"Кофейный напиток", "Кофейный напиток"},
    {"Дрожжи", "Дрожжи"},
    {"Соль йодированная", "Соль"},
    {"Сосиски", ""},
    {"Рисунок", ""},
    {"Лукошко", ""},
    {"Соленья", ""},
    {"", ""},
};

TEST(FoodGroups, TheNameTellsTheGroupAndOnlyThatOne)
{
    // The conversion to string_view makes this a comparison of text, not of pointers. An empty
    // group in the row expects an empty guess.
    for (const NameCase& name : kNames)
        EXPECT_EQ(guess_food_group(name.product), std::string_view(name.group)) << name.product;
}

TEST(FoodGroups, EveryGuessIsAGroupOfTheSet)
{
    // Holds views, so the text behind a guess must outlive the call that returned it.
    std::set<std::string_view> guessed;
    // Looks at the first character of the group: for "" it is the terminating zero, and the row is
    // skipped.
    for (const NameCase& name : kNames)
        if (*name.group) guessed.insert(guess_food_group(name.product));
    // Each distinct guess must be in the set. With that established, equal counts below mean that
    // no group is left out, so a new group needs at least one row in the table.
    for (const std::string_view group : guessed) EXPECT_TRUE(food_group_index(group)) << group;
    // Every group of the set is told by some name of the table.
    EXPECT_EQ(guessed.size(), kFoodGroupCount);
    // A group is looked up by its exact spelling, unlike a product's name, where "МОЛОКО" in
    // capitals is recognised.
    EXPECT_FALSE(food_group_index("молоко"));
}

TEST(FoodGroups, TheDefaultSetIsThatOfTheRules)
{
    const DailySet set = default_daily_set();
    EXPECT_EQ(set.allowed_deviation, 5);
    // The first index is the group, the second the age column: 80 for the younger pupils, 120 for
    // the older. The optional index is read without a check, so the group's name must be spelt
    // exactly as in the set.
    EXPECT_EQ(set.norms[*food_group_index("Хлеб ржаной")], (std::array<double, 2>{80, 120}));
    EXPECT_EQ(set.norms[*food_group_index("Картофель")], (std::array<double, 2>{187, 187}));
    EXPECT_EQ(set.norms[*food_group_index("Чай")], (std::array<double, 2>{0.6, 1}));
    EXPECT_EQ(set.norms[*food_group_index("Соль")], (std::array<double, 2>{5, 7}));
    EXPECT_EQ(food_groups()[*food_group_index("Яйцо")].unit, "шт");
    // These columns are the second index into norms. The age group from 3 to 7 has no column, so a
    // caller has to test the result before using it.
    EXPECT_EQ(daily_set_column(AgeGroup::from_7_to_11), 0u);
    EXPECT_EQ(daily_set_column(AgeGroup::from_12), 1u);
    EXPECT_FALSE(daily_set_column(AgeGroup::from_3_to_7));
}

TEST(FoodGroups, NettoIsBruttoInTheSetsUnitLessTheWaste)
{
    // Kilograms and litres become grams and millilitres, then the waste percentage is taken off:
    // 0.2 × 1000 × (1 - 25 / 100) = 150. Grams and pieces are not scaled, so 40 г with 10 % waste
    // gives 36. The unit is recognised in any case and with a full stop after it.
    EXPECT_DOUBLE_EQ(netto(0.2, "кг", 0), 200);
    EXPECT_DOUBLE_EQ(netto(0.2, "кг", 25), 150);
    EXPECT_DOUBLE_EQ(netto(0.2, "Кг.", 25), 150);
    EXPECT_DOUBLE_EQ(netto(0.18, "л", 0), 180);
    EXPECT_DOUBLE_EQ(netto(1, "шт", 0), 1);
    EXPECT_DOUBLE_EQ(netto(40, "г", 10), 36);
}

TEST(FoodGroups, TheDayShareAddsTheMiddleOfEachMealOnceAndStopsAtTheWholeDay)
{
    const NutritionNorms norms = default_norms();
    EXPECT_DOUBLE_EQ(day_share({Meal::breakfast}, norms), 22.5);
    // Lunch adds 55 - 22.5 = 32.5; the second breakfast entry, a repeat of the same meal, adds
    // nothing.
    EXPECT_DOUBLE_EQ(day_share({Meal::breakfast, Meal::lunch, Meal::breakfast}, norms), 55);
    EXPECT_DOUBLE_EQ(day_share({}, norms), 0);
    // With all these meals chosen the result is held at 100, so norms scaled by it can't exceed
    // those of a whole day.
    EXPECT_DOUBLE_EQ(day_share({Meal::breakfast, Meal::second_breakfast, Meal::lunch, Meal::afternoon_snack,
                                Meal::dinner, Meal::second_dinner},
                               norms),
                     100);
}

}  // namespace
}  // namespace menu::catalogue
