// The control of the ration over a period (ведомость контроля за рационом питания): for one menu
// kind, what a child received of each group of the daily food set on each day with a menu, netto,
// the average of those days against the kind's part of the set, and the deviation in per cent;
// then the energy and nutrients of the same days against the kind's norms.
//
// As the period statement, it is made day by day: read_ration_day takes what it needs from one
// day's base, build_ration_statement lays the days side by side. Nothing here reads a file.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/food_groups.h"
#include "catalogue/nutrition.h"
#include "documents/day_source.h"
#include "documents/nutrition_check.h"
#include "documents/period_statement.h"

namespace menu::documents {

// The group and waste of a product by its name.
using ProductRationOf = std::function<catalogue::ProductRation(std::string_view product)>;

// What the statement takes from one day's base.
struct RationDay
{
    std::string date;  // DD.MM.YYYY
    // Per child, netto, in the unit of the set: each group's products in every dish listed for
    // the day in the kind's sections, norm per portion less the waste.
    std::array<double, catalogue::kFoodGroupCount> quantities{};
    std::vector<std::string> ungrouped;  // products used that belong to no group, in product order
    std::vector<catalogue::Meal> meals;  // of the kind's sections, each once, in the day's order
    catalogue::AgeGroup age = catalogue::AgeGroup::none;
    // The day's totals of the nutrition check: ккал, белки, жиры, углеводы with their ranges;
    // empty when the kind has no age group or no meal.
    std::vector<FigureCheck> nutrients;
    Signatures signatures;
};

// Nothing when the day's base has no such kind.
std::optional<RationDay> read_ration_day(const Workbook& book, std::string_view date, std::string_view kind,
                                         const KindEaters& eaters, const catalogue::NutritionNorms& norms,
                                         const ProductRationOf& ration_of);

struct RationRow
{
    std::string group;
    std::string unit;          // «г», «мл», «шт»
    double norm = 0;           // the kind's part of the set, two decimals
    std::vector<double> days;  // one per column, two decimals
    double average = 0;        // of the days as shown, two decimals
    double deviation = 0;      // (average − norm) / norm in per cent, one decimal
    catalogue::Verdict verdict = catalogue::Verdict::within;  // against the allowed deviation
};

struct RationStatement
{
    std::string kind;
    std::string from;  // DD.MM.YYYY
    std::string to;
    catalogue::AgeGroup age = catalogue::AgeGroup::none;
    std::vector<catalogue::Meal> meals;
    double share = 0;  // per cent of the set the meals cover
    double allowed_deviation = 5;
    std::vector<std::string> columns;  // the dates of the days read, in order
    std::vector<RationRow> rows;       // in the order of the set; none when nothing can be checked
    std::vector<std::string> ungrouped;
    std::vector<OmittedDay> omitted;     // in date order
    std::vector<FigureCheck> nutrients;  // the averages of the days against the day's ranges
    Signatures signatures;               // those of the last day read

    // True when there are rows to judge: days read, an age group the set covers, a meal.
    bool checked() const { return !rows.empty(); }
    // True when every group is within the allowed deviation.
    bool within() const;
};

// The age group, the meals and the signatures are those of the last day read.
RationStatement build_ration_statement(std::string kind, std::string from, std::string to,
                                       const std::vector<RationDay>& days, std::vector<OmittedDay> omitted,
                                       const catalogue::DailySet& set,
                                       const catalogue::NutritionNorms& norms);

// «Режим питания: завтрак, обед — 55 % суточного набора»; what is said when nothing can be
// checked («… — нет приёмов пищи»).
std::string ration_meals_line(const RationStatement& statement);
// Why there are no rows, for the person; empty when there are.
std::string ration_unchecked_reason(const RationStatement& statement);

// «+3,4», «-12,0», «0,0».
std::string deviation_text(double deviation);

}  // namespace menu::documents
