// The groups of the average daily food set a school canteen is checked by (хлеб, крупы, овощи,
// мясо, молоко …): each product belongs to at most one of them, guessed from its name unless the
// canteen said otherwise. The set gives, for every group, the grams (millilitres, or pieces for
// eggs) netto a child should receive a day; what a dish gives is its norm brutto less the
// product's cold-processing waste.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/nutrition.h"

namespace menu::catalogue {

struct FoodGroup
{
    std::string_view name;  // «Крупы, бобовые»
    std::string_view unit;  // «г», «мл» or «шт»
    double younger = 0;     // 7–11 years, per child per day
    double older = 0;       // 12 years and older
};

// The groups in the order of the statement, with the default figures of the set.
inline constexpr std::size_t kFoodGroupCount = 29;
const std::array<FoodGroup, kFoodGroupCount>& food_groups();

// The position of the group of this name (exactly as food_groups names it); nothing for any
// other name.
std::optional<std::size_t> food_group_index(std::string_view name);

// The group a product's name tells: «Молоко 3,2%» → «Молоко», «Масло сливочное» → «Масло
// сливочное», «Курага» → «Сухофрукты»; empty when the name says nothing («Сырники» is no «Сыр»).
std::string_view guess_food_group(std::string_view product);

// The daily set as the canteen keeps it: for each group of food_groups, the figure of each age
// group that has one (7–11 and 12+), and the deviation the statement allows.
struct DailySet
{
    std::array<std::array<double, 2>, kFoodGroupCount> norms{};  // younger, older
    double allowed_deviation = 5;                                // per cent, either way
    bool operator==(const DailySet&) const = default;
};
DailySet default_daily_set();

// The figures of the set's age groups: 0 for 7–11, 1 for 12 years and older; nothing for the
// younger children, whom the set does not cover.
std::optional<std::size_t> daily_set_column(AgeGroup group);

// What the statement needs of a product: its group (a position of food_groups, none when the
// product belongs to none) and its waste in per cent.
struct ProductRation
{
    std::optional<std::size_t> group;
    double waste = 0;
};

// The largest figure of the set and the largest waste: a slip of the keyboard is refused.
inline constexpr double kLargestDailySetFigure = 5'000;
inline constexpr double kLargestWaste = 99;
inline constexpr double kLargestAllowedDeviation = 100;

// What a product's norm brutto, in the product's unit, gives a child netto in the unit of the
// set: kilograms and litres become grams and millilitres (× 1000), anything else (шт, г, мл)
// stays; the waste in per cent taken off.
double netto(double brutto, std::string_view unit, double waste);

// The part of the day a kind's meals cover, in per cent: the middle of each meal's share added
// up, each meal once, at most 100.
double day_share(const std::vector<Meal>& meals, const NutritionNorms& norms);

}  // namespace menu::catalogue
