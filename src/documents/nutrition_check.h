// The check of a day's menu against the nutrition norms: for a kind, each section that is a meal
// adds up the calories, proteins, fats and carbohydrates of the dishes the day's documents list
// for it, and holds each sum against the meal's share of the age group's daily need; the yield of
// each of those dishes whose course is known is held against the portion mass of its course. Over
// the day the totals are held against the sum of the meals' shares. The base is only read.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "catalogue/nutrition.h"
#include "spreadsheet/workbook.h"

namespace menu::documents {

// Who eats a kind: its age group and the meal of each of its sections (by name; a section not
// named has no meal).
struct KindEaters
{
    catalogue::AgeGroup age = catalogue::AgeGroup::none;
    std::map<std::string, catalogue::Meal, std::less<>> meals;
};

// One figure held against its range: «ккал», «белки», «жиры», «углеводы», or «выход: » + the dish.
struct FigureCheck
{
    std::string figure;
    double value = 0;
    catalogue::Range range;
    catalogue::Verdict verdict = catalogue::Verdict::within;
    bool operator==(const FigureCheck&) const = default;
};

// A section that is a meal.
struct MealCheck
{
    std::string section;
    catalogue::Meal meal = catalogue::Meal::none;
    std::vector<FigureCheck> sums;    // ккал, белки, жиры, углеводы
    std::vector<FigureCheck> yields;  // one per listed dish with a known course and a yield
    // Listed dishes whose figures are not all numbers, each with what is wrong: they add nothing
    // to the sums, and say so.
    std::vector<std::string> unreadable;
    std::vector<std::string> dishes;  // the listed dishes, in the order of the menu
    // Listed dishes whose «Раздел» names no course of the rules: their portion has no mass norm.
    std::vector<std::string> without_mass_norm;
    bool operator==(const MealCheck&) const = default;
};

struct NutritionCheck
{
    catalogue::AgeGroup age = catalogue::AgeGroup::none;
    std::vector<MealCheck> meals;
    std::vector<FigureCheck> day;  // the totals of the meals: ккал, белки, жиры, углеводы
    // True when every figure is within its range and every dish readable.
    bool within() const;
    bool operator==(const NutritionCheck&) const = default;
};

// The check of `kind` in the day's base. Nothing to check (no meals, no age group) gives a check
// without meals.
NutritionCheck check_nutrition(const spreadsheet::Workbook& book, std::string_view kind,
                               const KindEaters& eaters, const catalogue::NutritionNorms& norms);

// After a change within one section (a dish ticked): that section's meal checked again, the day's
// totals added up again, the other meals kept. The same as check_nutrition when nothing else
// changed, at the cost of one section.
void recheck_section(NutritionCheck& check, const spreadsheet::Workbook& book, std::string_view kind,
                     std::string_view section, const KindEaters& eaters,
                     const catalogue::NutritionNorms& norms);

// The figures outside their ranges as a person reads them: «Завтрак: 412 ккал при норме 470–587,5»,
// one line each; «Обед: «Котлета» — калорийность «много» не число» for a dish not counted.
std::vector<std::string> nutrition_problems(const NutritionCheck& check);

}  // namespace menu::documents
