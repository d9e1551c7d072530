/*
 * Runs check_nutrition over a prepared day and holds its sums, ranges and verdicts against figures
 * worked out by hand. The eaters say which section serves as which meal and the norms supply the
 * ranges; nutrition_problems then turns the result into lines for the reader. Each test takes a
 * new base and changes a few cells, eaters or norms before checking. recheck_section instead
 * renews an existing result in place, and must end up equal to a full check.
 */
#include "documents/nutrition_check.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "nutrition_day.h"

namespace menu::documents {
namespace {

using catalogue::AgeGroup;
using catalogue::Meal;
using catalogue::Verdict;
using testing::kNutritionKind;
using testing::nutrition_day;

// The third section is listed with no meal, so a check with these eaters yields two meals: index 0
// is the breakfast and index 1 the lunch, which the tests below rely on.
KindEaters eaters(AgeGroup age = AgeGroup::from_7_to_11)
{
    return {age, {{"Завтрак", Meal::breakfast}, {"Обед", Meal::lunch}, {"Буфет", Meal::none}}};
}

// Flattens each check into one line of name, value, range and verdict, so a failed comparison
// shows all four at once.
std::vector<std::string> verdicts(const std::vector<FigureCheck>& figures)
{
    std::vector<std::string> lines;
    for (const FigureCheck& f : figures)
        lines.push_back(f.figure + " " + catalogue::figure_text(f.value) + " " +
                        catalogue::figure_text(f.range.low) + "–" + catalogue::figure_text(f.range.high) +
                        " " + std::string(catalogue::verdict_name(f.verdict)));
    return lines;
}

TEST(NutritionCheck, HoldsTheHandWorkedSumsOfEachMealAndOfTheDayAgainstTheirRanges)
{
    auto base = nutrition_day();
    const NutritionCheck check =
        check_nutrition(base.book(), kNutritionKind, eaters(), catalogue::default_norms());

    ASSERT_EQ(check.meals.size(), 2u);  // «Буфет» is no meal
    const MealCheck& breakfast = check.meals[0];
    EXPECT_EQ(breakfast.section, "Завтрак");
    EXPECT_EQ(verdicts(breakfast.sums), (std::vector<std::string>{
                                            "ккал 530,00 470,00–587,50 норма",
                                            "белки 15,70 15,40–19,25 норма",
                                            "жиры 18,00 15,80–19,75 норма",
                                            "углеводы 73,00 67,00–83,75 норма",
                                        }));
    // Each dish is held against the mass range of its own course. The sandwich, at 50 against
    // 60–100, is too small although all the sums of the breakfast are within their ranges.
    EXPECT_EQ(verdicts(breakfast.yields), (std::vector<std::string>{
                                              "выход: Каша манная 200,00 150,00–200,00 норма",
                                              "выход: Чай 190,00 180,00–200,00 норма",
                                              "выход: Бутерброд 50,00 60,00–100,00 мало",
                                          }));
    const MealCheck& lunch = check.meals[1];
    EXPECT_EQ(verdicts(lunch.sums), (std::vector<std::string>{
                                        "ккал 955,00 705,00–822,50 много",
                                        "белки 28,50 23,10–26,95 много",
                                        "жиры 36,00 23,70–27,65 много",
                                        "углеводы 105,00 100,50–117,25 норма",
                                    }));
    // Bread has no course of the rules; the unchosen fish is not listed.
    EXPECT_EQ(lunch.yields.size(), 4u);
    EXPECT_EQ(lunch.dishes, (std::vector<std::string>{"Борщ", "Котлета", "Пюре", "Компот", "Хлеб", "Салат"}));
    // The salad stays among the dishes; only its unreadable figure is reported.
    EXPECT_EQ(lunch.unreadable, (std::vector<std::string>{"«Салат» — калорийность «н/д» не число"}));
    // Both the values and the limits of the day are those of the two meals added up: 530 + 955 =
    // 1485 kcal, against 470 + 705 = 1175 and 587,5 + 822,5 = 1410. That is why the proteins, too
    // high at lunch, are within the range over the day.
    EXPECT_EQ(verdicts(check.day), (std::vector<std::string>{
                                       "ккал 1485,00 1175,00–1410,00 много",
                                       "белки 44,20 38,50–46,20 норма",
                                       "жиры 54,00 39,50–47,40 много",
                                       "углеводы 178,00 167,50–201,00 норма",
                                   }));
    EXPECT_FALSE(check.within());
    // Meals come first in their order, then the day, and a figure within its range gives no line.
    // These lines drop trailing zeros, so 587,50 or 28,50 in the figures above would read 587,5 or
    // 28,5 here.
    EXPECT_EQ(nutrition_problems(check), (std::vector<std::string>{
                                             "Завтрак: «Бутерброд» 50 г при норме 60–100",
                                             "Обед: 955 ккал при норме 705–822,5",
                                             "Обед: белки 28,5 г при норме 23,1–26,95",
                                             "Обед: жиры 36 г при норме 23,7–27,65",
                                             "Обед: «Салат» — калорийность «н/д» не число, не учтено",
                                             "За день: 1485 ккал при норме 1175–1410",
                                             "За день: жиры 54 г при норме 39,5–47,4",
                                         }));
}

// A stored figure below zero would take from the meal what the other dishes bring (−150 kcal made
// a lunch «много» into «норма»), one beyond its bound would make the sum «inf»: each is named and
// left out, never counted.
TEST(NutritionCheck, AStoredFigureOutsideItsBoundsIsNamedAndLeftOut)
{
    // The bread brings 95 of the lunch's 955 kcal, so leaving out its calories gives 860. A bad
    // protein, fat or carbohydrate figure leaves 955, because only that figure is dropped and not
    // the whole dish. The text 1e400 is beyond what a double can hold and must still be reported
    // as too large, like 1e308.
    const struct
    {
        int row;
        const char* text;
        const char* named;
        const char* lunch_calories;
    } cases[] = {
        {base::kSlotCaloriesRow, "-150", "«Хлеб» — калорийность «-150» меньше нуля", "860,00"},
        {base::kSlotCaloriesRow, "-1000", "«Хлеб» — калорийность «-1000» меньше нуля", "860,00"},
        {base::kSlotCaloriesRow, "1e308", "«Хлеб» — калорийность «1e308» больше 100 000", "860,00"},
        {base::kSlotCaloriesRow, "1e400", "«Хлеб» — калорийность «1e400» больше 100 000", "860,00"},
        {base::kSlotCaloriesRow, "100000,5", "«Хлеб» — калорийность «100000,5» больше 100 000", "860,00"},
        {base::kSlotProteinsRow, "-0,5", "«Хлеб» — белки «-0,5» меньше нуля", "955,00"},
        {base::kSlotFatsRow, "1e300", "«Хлеб» — жиры «1e300» больше 10 000", "955,00"},
        {base::kSlotCarbohydratesRow, "10001", "«Хлеб» — углеводы «10001» больше 10 000", "955,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto base = nutrition_day();
        // Eight columns past the first slot is the fifth slot, the bread.
        base.menu_sheet(kNutritionKind, "Обед").set_cell_text(base::kFirstSlotCol + 8, c.row, c.text);
        const NutritionCheck check =
            check_nutrition(base.book(), kNutritionKind, eaters(), catalogue::default_norms());
        const MealCheck& lunch = check.meals[1];
        // The bread is named before the salad, in the order of the dishes.
        EXPECT_EQ(lunch.unreadable,
                  (std::vector<std::string>{c.named, "«Салат» — калорийность «н/д» не число"}));
        EXPECT_EQ(catalogue::figure_text(lunch.sums[0].value), c.lunch_calories);
        // 860 is still above 822,5. Had the -150 been added, 710 would have fallen within
        // 705–822,5 and hidden the excess.
        EXPECT_EQ(lunch.sums[0].verdict, Verdict::high);
        EXPECT_FALSE(check.within());
        const std::vector<std::string> problems = nutrition_problems(check);
        EXPECT_NE(
            std::find(problems.begin(), problems.end(), std::string("Обед: ") + c.named + ", не учтено"),
            problems.end());
        for (const std::string& line : problems) {
            EXPECT_EQ(line.find("inf"), std::string::npos) << line;
            EXPECT_EQ(line.find("nan"), std::string::npos) << line;
        }
    }
    // The bounds themselves are figures a dish may have.
    auto base = nutrition_day();
    base.menu_sheet(kNutritionKind, "Обед")
        .set_cell_text(base::kFirstSlotCol + 8, base::kSlotCaloriesRow, "0");
    const MealCheck lunch =
        check_nutrition(base.book(), kNutritionKind, eaters(), catalogue::default_norms()).meals[1];
    // The total is 860 whether the zero is counted or left out, so it is this count that tells the
    // two apart: the one entry remaining is the salad's.
    EXPECT_EQ(lunch.unreadable.size(), 1u);
    EXPECT_EQ(catalogue::figure_text(lunch.sums[0].value), "860,00");
}

TEST(NutritionCheck, ABreakfastBelowItsRangeIsTold)
{
    auto base = nutrition_day(/*breakfast_below*/ true);
    const NutritionCheck check =
        check_nutrition(base.book(), kNutritionKind, eaters(), catalogue::default_norms());
    // Guards the index below, since reading the first meal of an empty list would be undefined.
    ASSERT_FALSE(check.meals.empty());
    EXPECT_EQ(check.meals[0].sums[0].verdict, Verdict::low);
    // The breakfast is the first meal and the calories its first figure, so this line leads the
    // list.
    EXPECT_EQ(nutrition_problems(check).front(), "Завтрак: 320 ккал при норме 470–587,5");
}

TEST(NutritionCheck, AKindWithoutAnAgeGroupOrASectionWithoutAMealIsNotChecked)
{
    auto base = nutrition_day();
    // Without an age group there are no norms to compare with, and the result has no meals, even
    // though the sections are assigned.
    EXPECT_TRUE(
        check_nutrition(base.book(), kNutritionKind, eaters(AgeGroup::none), catalogue::default_norms())
            .meals.empty());
    // The breakfast is missing from the eaters altogether, which leaves it out of the check
    // although the base still holds its dishes.
    const NutritionCheck lunch_only =
        check_nutrition(base.book(), kNutritionKind, {AgeGroup::from_7_to_11, {{"Обед", Meal::lunch}}},
                        catalogue::default_norms());
    ASSERT_EQ(lunch_only.meals.size(), 1u);
    // Over the day only the lunch's share counts.
    EXPECT_EQ(lunch_only.day[0].range, (catalogue::Range{705, 822.5}));
}

TEST(NutritionCheck, ASectionCheckedAgainAfterATickIsTheWholeCheck)
{
    auto base = nutrition_day(/*breakfast_below*/ true);
    NutritionCheck check = check_nutrition(base.book(), kNutritionKind, eaters(), catalogue::default_norms());
    spreadsheet::Sheet& breakfast = base.menu_sheet(kNutritionKind, "Завтрак");
    // Ticks two breakfast dishes after the first check was made, so that result is now out of
    // date.
    for (const int slot : {7, 9}) breakfast.set_cell_text(slot, base::kSlotChosenRow, "1");

    recheck_section(check, base.book(), kNutritionKind, "Завтрак", eaters(), catalogue::default_norms());

    // Compares the whole results, so the day's sums must have been renewed along with the
    // breakfast, and the lunch kept as it was.
    EXPECT_EQ(check, check_nutrition(base.book(), kNutritionKind, eaters(), catalogue::default_norms()));
    // Shows that the ticks took effect, 320 kcal having become 530; the equality above would also
    // hold if both checks had missed them.
    EXPECT_EQ(check.meals[0].sums[0].value, 530);
}

TEST(NutritionCheck, TheCanteensOwnNormsDecide)
{
    auto base = nutrition_day();
    catalogue::NutritionNorms norms = catalogue::default_norms();
    // The upper share decides here: going from 35 to 45 percent lifts the lunch's limit from 822,5
    // to 1057,5 kcal.
    norms.share(Meal::lunch) = {30, 45};
    norms.mass(catalogue::Course::starter, AgeGroup::from_7_to_11) = {40, 60};
    const NutritionCheck check = check_nutrition(base.book(), kNutritionKind, eaters(), norms);
    EXPECT_EQ(check.meals[1].sums[0].verdict, Verdict::within);  // 955 within 705–1057,5
    // The third yield is the sandwich, whose 50 g was too little for the default 60–100 and fits
    // the 40–60 set above.
    EXPECT_EQ(check.meals[0].yields[2].verdict, Verdict::within);
}

}  // namespace
}  // namespace menu::documents
