/*
 * Turns the norms in each day's base into a table that sets food groups against a kind's share of
 * the daily set. read_ration_day reduces one base to a RationDay; build_ration_statement then
 * works from those alone, in the order in which the columns should stand. The wording functions
 * after it read the finished statement, and ration_unchecked_reason puts into words the conditions
 * that leave its rows empty. Figures are rounded at each step, so that later ones can be worked
 * out again from those shown.
 */
#include "documents/ration_statement.h"

#include <algorithm>
#include <cmath>

#include "base/base_tables.h"
#include "catalogue/calculation.h"
#include "catalogue/number_text.h"
#include "common/letter_case.h"

namespace menu::documents {

using namespace menu::base;
using catalogue::round_half_away;

std::optional<RationDay> read_ration_day(const Workbook& book, std::string_view date, std::string_view kind,
                                         const KindEaters& eaters, const catalogue::NutritionNorms& norms,
                                         const ProductRationOf& ration_of)
{
    const int k = kind_index(book, kind);
    const Sheet* requisition = book.sheets.sheet(kRequisitionSheet);
    // Both are tested before use: k goes to kind_signatures, and each product's name and unit are
    // read through requisition.
    if (k < 0 || !requisition) return std::nullopt;

    RationDay day;
    day.date = std::string(date);
    day.age = eaters.age;
    day.signatures = kind_signatures(book, k);
    const int product_count = catalogue::tables_of(book, kind).product_count;
    std::vector<catalogue::ProductRation> rations;
    // Indexed by product like rations, so a norm met in a menu sheet finds its group and waste
    // without another call of ration_of.
    std::vector<bool> used(static_cast<std::size_t>(product_count), false);
    for (int p = 0; p < product_count; ++p)
        rations.push_back(ration_of(requisition->cell_text(kProductNameCol, requisition_row(p))));

    for (const KindSection& section : kind_sections(book, kind)) {
        const auto meal = eaters.meals.find(section.name);
        // The meal is taken before the sheet is looked for, so a section without a sheet or a
        // listed dish still counts towards the share of the set. Sections with the same meal add
        // it once.
        if (meal != eaters.meals.end() && meal->second != catalogue::Meal::none &&
            std::find(day.meals.begin(), day.meals.end(), meal->second) == day.meals.end())
            day.meals.push_back(meal->second);
        const Sheet* sheet = section.sheet >= 0 ? book.sheets.sheet(section.sheet) : nullptr;
        if (!sheet) continue;
        std::vector<bool> listed(static_cast<std::size_t>(kMenuCols), false);
        bool any = false;
        for (const int slot : listed_dishes(book, section.sheet)) {
            // A flag per column lets the scan below test a cell at once, and a slot named twice
            // still counts once.
            listed[static_cast<std::size_t>(slot)] = true;
            any = true;
        }
        if (!any) continue;
        // The sheets are sparse: only the norms stored in each product's row are visited.
        for (int p = 0; p < product_count; ++p) {
            const auto index = static_cast<std::size_t>(p);
            sheet->for_each_cell_in_row(kFirstProductRow + p, [&](int col, std::string_view text) {
                // Leaves only this cell; the scan goes on. The bounds come first because they
                // guard the index into listed. Norms under a dish that is not listed are passed
                // over.
                if (col < 0 || col >= kMenuCols || !listed[static_cast<std::size_t>(col)]) return;
                const auto norm = catalogue::parse_number(text);
                if (!norm || *norm == 0) return;
                // Set before the group is looked at, so that a product without one can be reported
                // below. A zero or unreadable norm has already returned and does not make a
                // product used.
                used[index] = true;
                if (const auto group = rations[index].group)
                    day.quantities[*group] += catalogue::netto(
                        *norm, requisition->cell_text(kUnitCol, requisition_row(p)), rations[index].waste);
            });
        }
    }
    for (int p = 0; p < product_count; ++p) {
        const auto index = static_cast<std::size_t>(p);
        if (used[index] && !rations[index].group)
            day.ungrouped.emplace_back(requisition->cell_text(kProductNameCol, requisition_row(p)));
    }
    day.nutrients = check_nutrition(book, kind, eaters, norms).day;
    return day;
}

bool RationStatement::within() const
{
    // Also true for no rows at all, so the answer means something only when checked() is true.
    return std::all_of(rows.begin(), rows.end(),
                       [](const RationRow& row) { return row.verdict == catalogue::Verdict::within; });
}

RationStatement build_ration_statement(std::string kind, std::string from, std::string to,
                                       const std::vector<RationDay>& days, std::vector<OmittedDay> omitted,
                                       const catalogue::DailySet& set, const catalogue::NutritionNorms& norms)
{
    RationStatement statement;
    statement.kind = std::move(kind);
    statement.from = std::move(from);
    statement.to = std::move(to);
    statement.omitted = std::move(omitted);
    statement.allowed_deviation = set.allowed_deviation;
    for (const RationDay& day : days) {
        // Filled for each day even when no rows can be made: days[i] of a row belongs to
        // columns[i], and empty columns tell ration_unchecked_reason that no day was read.
        statement.columns.push_back(day.date);
        for (const std::string& product : day.ungrouped)
            if (std::find(statement.ungrouped.begin(), statement.ungrouped.end(), product) ==
                statement.ungrouped.end())
                statement.ungrouped.push_back(product);
    }
    // back() below needs a day. Kind, period and omitted days are already set, which is enough to
    // explain the empty statement.
    if (days.empty()) return statement;
    const RationDay& last = days.back();
    statement.age = last.age;
    statement.meals = last.meals;
    std::sort(statement.meals.begin(), statement.meals.end());  // in the order of the day
    statement.signatures = last.signatures;
    statement.share = catalogue::day_share(statement.meals, norms);

    const auto column = catalogue::daily_set_column(statement.age);
    // Without a column of the set or a share there is no norm to compare with, so rows stay empty;
    // the nutrients below are averaged all the same.
    if (column && statement.share > 0) {
        for (std::size_t g = 0; g < catalogue::kFoodGroupCount; ++g) {
            RationRow row;
            row.group = std::string(catalogue::food_groups()[g].name);
            row.unit = std::string(catalogue::food_groups()[g].unit);
            // A set norm of 300 at a share of 55 per cent gives 165. Days of 150 and 191.2 then
            // average 170.6, which is 3.4 per cent above it. The index g serves the set, the group
            // names and the day's quantities alike, so all three must keep one order.
            row.norm = round_half_away(set.norms[g][*column] * statement.share / 100, 2);
            double sum = 0;
            for (const RationDay& day : days) {
                row.days.push_back(round_half_away(day.quantities[g], 2));
                sum += row.days.back();
            }
            row.average = round_half_away(sum / static_cast<double>(days.size()), 2);
            // A norm that rounds to 0 would be a division by zero; the deviation is then 0.
            row.deviation = row.norm > 0 ? round_half_away((row.average - row.norm) / row.norm * 100, 1) : 0;
            // The rounded deviation is judged, and the limit itself is still within: with 5
            // allowed, 5.04 becomes 5.0 and passes, 5.1 is high.
            if (row.deviation < -set.allowed_deviation)
                row.verdict = catalogue::Verdict::low;
            else if (row.deviation > set.allowed_deviation)
                row.verdict = catalogue::Verdict::high;
            statement.rows.push_back(std::move(row));
        }
    }

    // The energy and nutrients: the average of the days the check could weigh.
    int weighed = 0;
    for (const RationDay& day : days) {
        if (day.nutrients.empty()) continue;
        // The first day that has figures lends its list, with the values zeroed because the same
        // day is added just below. Later days are matched by position, and the range kept is that
        // of the last day added.
        if (statement.nutrients.empty()) {
            statement.nutrients = day.nutrients;
            for (FigureCheck& figure : statement.nutrients) figure.value = 0;
        }
        for (std::size_t n = 0; n < statement.nutrients.size() && n < day.nutrients.size(); ++n) {
            statement.nutrients[n].value += day.nutrients[n].value;
            statement.nutrients[n].range = day.nutrients[n].range;
        }
        ++weighed;
    }
    for (FigureCheck& figure : statement.nutrients) {
        // Divided by the days that had figures, unlike the groups, which divide by all days: 1800,
        // none and 2000 give 1900. With no such day the list is empty and this division is never
        // reached.
        figure.value = round_half_away(figure.value / weighed, 2);
        figure.verdict = catalogue::judge(figure.value, figure.range);
    }
    return statement;
}

std::string ration_meals_line(const RationStatement& statement)
{
    std::string meals;
    for (const catalogue::Meal meal : statement.meals)
        meals += (meals.empty() ? "" : ", ") + lower_case(catalogue::meal_name(meal));
    if (meals.empty()) return "Режим питания: нет приёмов пищи";
    return "Режим питания: " + meals + " — " + catalogue::short_figure_text(statement.share) +
           " % суточного набора";
}

std::string ration_unchecked_reason(const RationStatement& statement)
{
    if (statement.checked()) return {};
    // Must come before the age: with no day read the age is still none, and the person would be
    // sent to the settings for nothing.
    if (statement.columns.empty()) return "Ни в одном дне периода нет меню вида «" + statement.kind + "».";
    if (!catalogue::daily_set_column(statement.age))
        return "Для вида меню «" + statement.kind +
               "» не указан возраст 7–11 лет или 12 лет и старше: для другого суточного набора нет. "
               "Укажите возраст в «Настройках».";
    return "У разделов вида меню «" + statement.kind +
           "» нет приёмов пищи: доля суточного набора не известна. Укажите приёмы пищи в «Настройках».";
}

std::string deviation_text(double deviation)
{
    // The sign is chosen after rounding to tenths, so 0.04 gives «0,0» and not «+0,0»; 3.4 becomes
    // 34 and then «+3,4».
    const auto tenths = static_cast<std::int64_t>(std::llround(deviation * 10));
    return (tenths > 0 ? "+" : "") + fixed_point_text(tenths, 1, ',');
}

}  // namespace menu::documents
