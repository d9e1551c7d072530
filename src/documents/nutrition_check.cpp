/*
 * Reads dish figures from the day's workbook and judges them against the norms. check_nutrition
 * walks the kind's sections, check_meal builds one result per section that is a meal, and
 * total_the_day derives the day's figures from those finished meals without going back to the
 * workbook. That is why recheck_section can replace one meal and redo only the totals. The sums of
 * a meal and the totals of the day hold one figure per row of kNutrients, in its order, and are
 * matched by index.
 */
#include "documents/nutrition_check.h"

#include <optional>

#include "base/base_tables.h"
#include "catalogue/figure_bounds.h"
#include "catalogue/number_text.h"
#include "documents/day_source.h"

namespace menu::documents {

namespace {

using namespace menu::base;
using catalogue::Course;
using catalogue::Meal;
using catalogue::Nutrients;
using catalogue::Range;

// Ties together the names, the sheet row, the struct member and the bounds of one nutrient, so the
// loops below treat all four alike.
struct NutrientRow
{
    const char* figure;   // as the check names it
    const char* field;    // as the dish editor names it
    const char* missing;  // said of an empty field
    int row;
    // Picks the same nutrient out of a dish sum and out of the daily need.
    double Nutrients::*member;
    catalogue::Figure bounds;
};

// The wording of `missing` agrees with `field`, as the two are printed one after the other:
// «калорийность не указана», but «белки не указаны».
constexpr NutrientRow kNutrients[] = {
    {"ккал", "калорийность", "не указана", kSlotCaloriesRow, &Nutrients::calories,
     catalogue::Figure::calories},
    {"белки", "белки", "не указаны", kSlotProteinsRow, &Nutrients::proteins, catalogue::Figure::proteins},
    {"жиры", "жиры", "не указаны", kSlotFatsRow, &Nutrients::fats, catalogue::Figure::fats},
    {"углеводы", "углеводы", "не указаны", kSlotCarbohydratesRow, &Nutrients::carbohydrates,
     catalogue::Figure::carbohydrates},
};

// The share is in percent of the daily need: a need of 2000 with a share of 20–25 gives 400–500.
Range share_of(const Nutrients& need, double Nutrients::*member, const Range& share)
{
    return {need.*member * share.low / 100, need.*member * share.high / 100};
}

// Keeps the verdict beside the value and range it came from, so within() and nutrition_problems
// compare verdicts and judge nothing again.
FigureCheck checked(std::string figure, double value, const Range& range)
{
    return {std::move(figure), value, range, catalogue::judge(value, range)};
}

// The menu leaves out a section whose printed prices add up to 0: with prices that are never
// negative, one whose every price prints as 0,00. The first price that does not says enough.
bool shown_in_menu(const Sheet& sheet, const std::vector<int>& slots)
{
    // Each price is rounded before the test, as it would be printed: 0,004 counts as 0,00, while
    // 0,01 shows the section.
    for (const int d : slots)
        if (catalogue::round_half_away(catalogue::read_number(sheet.cell_text(d, kSlotPriceRow)), 2) != 0)
            return true;
    return false;
}

bool is_breakfast(Meal meal)
{
    return meal == Meal::breakfast || meal == Meal::second_breakfast;
}

// The dish name is cut out of «выход: » + name by the prefix's length in bytes, which holds for
// UTF-8 because both places spell the same literal. A yield of 180 against 200–250 reads «Завтрак:
// «Суп» 180 г при норме 200–250».
std::string problem_line(const std::string& where, const FigureCheck& figure)
{
    const std::string range = catalogue::short_figure_text(figure.range.low) + "–" +
                              catalogue::short_figure_text(figure.range.high);
    const std::string value = catalogue::short_figure_text(figure.value);
    if (figure.figure.starts_with("выход: "))
        return where + ": «" + figure.figure.substr(std::string_view("выход: ").size()) + "» " + value +
               " г при норме " + range;
    // Here the figure's name is also its unit, so it follows the value; the other nutrients are
    // named first and given in grams.
    if (figure.figure == "ккал") return where + ": " + value + " ккал при норме " + range;
    return where + ": " + figure.figure + " " + value + " г при норме " + range;
}

}  // namespace

// An unreadable dish fails the check even if every sum fits, because the sums lack some of its
// figures. A dish without a mass norm does not fail it. A check without meals gives true, so look
// at `meals` to tell "nothing checked" from "all in range".
bool NutritionCheck::within() const
{
    for (const MealCheck& meal : meals) {
        if (!meal.unreadable.empty()) return false;
        for (const auto* figures : {&meal.sums, &meal.yields})
            for (const FigureCheck& figure : *figures)
                if (figure.verdict != catalogue::Verdict::within) return false;
    }
    for (const FigureCheck& figure : day)
        if (figure.verdict != catalogue::Verdict::within) return false;
    return true;
}

namespace {

// The meal of one section of the kind: its listed dishes added up and held against its share.
MealCheck check_meal(const Workbook& book, const KindSection& section, Meal meal, catalogue::AgeGroup age,
                     const catalogue::NutritionNorms& norms, const std::vector<catalogue::CourseWord>& words)
{
    MealCheck checked_meal;
    checked_meal.section = section.name;
    checked_meal.meal = meal;
    Nutrients sums;
    std::vector<int> slots = listed_dishes(book, section.sheet);
    const Sheet* sheet = book.sheets.sheet(section.sheet);
    // A section whose dishes cost nothing is left out of the menu, and so out of the check.
    if (sheet && !shown_in_menu(*sheet, slots)) slots.clear();
    // A slot number is the dish's column on the section's sheet; the k…Row constants choose the
    // figure within it.
    for (const int d : slots) {
        const std::string name(sheet->cell_text(d, kSlotNameRow));
        checked_meal.dishes.push_back(name);
        // Each nutrient is taken on its own: a dish with no proteins given still adds its
        // calories, and gets one entry in `unreadable` for the proteins.
        for (const NutrientRow& nutrient : kNutrients) {
            const std::string_view text = sheet->cell_text(d, nutrient.row);
            // A figure below zero or beyond its bound would hide what the other dishes bring.
            const std::string problem = text.empty()
                                            ? std::string(nutrient.missing)
                                            : catalogue::stored_figure_problem(nutrient.bounds, text);
            if (problem.empty())
                sums.*nutrient.member += catalogue::read_number(text);
            else
                checked_meal.unreadable.push_back("«" + name + "» — " + nutrient.field + " " + problem);
        }
        Course course = catalogue::course_of_lowered(sheet->cell_text(d, kSlotSectionRow), words);
        // The rules set the hot dish's mass for breakfast; at other meals it is the second course.
        if (course == Course::hot_dish && !is_breakfast(meal)) course = Course::second;
        // The yield of such a dish is not looked at, so a missing or non-numeric yield is not
        // reported for it either. Its nutrients have already been added.
        if (course == Course::none) {
            checked_meal.without_mass_norm.push_back(name);
            continue;
        }
        const std::string_view yield = sheet->cell_text(d, kSlotYieldRow);
        if (const auto grams = catalogue::yield_grams(yield))
            checked_meal.yields.push_back(checked("выход: " + name, *grams, norms.mass(course, age)));
        else
            checked_meal.unreadable.push_back(
                "«" + name + "» — выход" +
                (yield.empty() ? std::string(" не указан") : " «" + std::string(yield) + "» не число"));
    }
    // All four sums are stored even when no dish is left, as zeros; total_the_day indexes them by
    // the rows of kNutrients and needs them all.
    const Nutrients& need = norms.need(age);
    const Range& share = norms.share(meal);
    for (const NutrientRow& nutrient : kNutrients)
        checked_meal.sums.push_back(
            checked(nutrient.figure, sums.*nutrient.member, share_of(need, nutrient.member, share)));
    return checked_meal;
}

// The day's totals: the meals' sums against the sum of their shares.
void total_the_day(NutritionCheck& check, const catalogue::NutritionNorms& norms)
{
    // recheck_section calls this on a check that already has totals, so the old ones go first.
    check.day.clear();
    if (check.meals.empty()) return;
    const Nutrients& need = norms.need(check.age);
    // The day is held against the shares of the meals present, not against the full need: shares
    // of 20–25 and 30–35 make 50–60 percent.
    Range day_share;
    for (const MealCheck& meal : check.meals) {
        day_share.low += norms.share(meal.meal).low;
        day_share.high += norms.share(meal.meal).high;
    }
    for (std::size_t n = 0; n < std::size(kNutrients); ++n) {
        double sum = 0;
        for (const MealCheck& meal : check.meals) sum += meal.sums[n].value;
        check.day.push_back(
            checked(kNutrients[n].figure, sum, share_of(need, kNutrients[n].member, day_share)));
    }
}

Meal meal_of(const KindEaters& eaters, std::string_view section)
{
    const auto found = eaters.meals.find(section);
    return found == eaters.meals.end() ? Meal::none : found->second;
}

}  // namespace

NutritionCheck check_nutrition(const Workbook& book, std::string_view kind, const KindEaters& eaters,
                               const catalogue::NutritionNorms& norms)
{
    NutritionCheck check;
    check.age = eaters.age;
    if (eaters.age == catalogue::AgeGroup::none) return check;
    // The words are lowered once here for all sections; check_meal expects them lowered.
    const std::vector<catalogue::CourseWord> words = catalogue::lowered(norms.course_words);
    for (const KindSection& section : kind_sections(book, kind))
        if (const Meal meal = meal_of(eaters, section.name); meal != Meal::none)
            check.meals.push_back(check_meal(book, section, meal, eaters.age, norms, words));
    total_the_day(check, norms);
    return check;
}

void recheck_section(NutritionCheck& check, const Workbook& book, std::string_view kind,
                     std::string_view section, const KindEaters& eaters,
                     const catalogue::NutritionNorms& norms)
{
    // Another age group changes the need behind every meal, so replacing one section would mix two
    // norms in one check.
    if (check.age != eaters.age) {
        check = check_nutrition(book, kind, eaters, norms);
        return;
    }
    // A section that has no meal in the check matches nothing here and leaves the check as it was.
    for (MealCheck& meal : check.meals) {
        if (meal.section != section) continue;
        const KindSection where{std::string(section), find_menu_sheet(book, kind, section)};
        // The meal kind is taken from the earlier check and not from `eaters`: a section given
        // another meal needs check_nutrition again.
        meal = check_meal(book, where, meal.meal, eaters.age, norms, catalogue::lowered(norms.course_words));
        total_the_day(check, norms);
        return;
    }
}

std::vector<std::string> nutrition_problems(const NutritionCheck& check)
{
    std::vector<std::string> lines;
    for (const MealCheck& meal : check.meals) {
        // Within a section the order is sums, yields, then dishes not counted; the day's totals
        // come last. Dishes without a mass norm give no line.
        for (const auto* figures : {&meal.sums, &meal.yields})
            for (const FigureCheck& figure : *figures)
                if (figure.verdict != catalogue::Verdict::within)
                    lines.push_back(problem_line(meal.section, figure));
        for (const std::string& dish : meal.unreadable)
            lines.push_back(meal.section + ": " + dish + ", не учтено");
    }
    for (const FigureCheck& figure : check.day)
        if (figure.verdict != catalogue::Verdict::within) lines.push_back(problem_line("За день", figure));
    return lines;
}

}  // namespace menu::documents
