/*
 * Keeps two small maps by kind name, the eaters of a day and the budget per child, and works out
 * from them what a child's day costs. Text from a file and text typed by a person go through the
 * same two parsers, but a bad line in a file is skipped while bad typing throws. The writers
 * replace the whole file, so a caller changing one kind must pass the others too. child_cost then
 * combines a day's cost with both figures, and the text functions put its result into words.
 */
#include "app/eaters.h"

#include <cmath>
#include <string>
#include <system_error>

#include "app/nutrition_settings.h"
#include "base/atomic_file.h"
#include "base/base_file.h"
#include "catalogue/number_text.h"
#include "common/error.h"

namespace menu::app {

namespace fs = std::filesystem;

namespace {

fs::path eaters_file(const fs::path& data_folder, Date day)
{
    return base::base_folder(data_folder, date_text(day)) / kEatersFileName;
}

// A tab separates the name from its value and a line break ends the entry, so a name holding
// either could not be read back. The writers drop such a kind silently.
bool storable(std::string_view name)
{
    return !name.empty() && name.find_first_of("\t\r\n") == std::string_view::npos;
}

// A whole number from 0 to kMostEaters, or nothing.
std::optional<int> eaters_count(std::string_view text)
{
    // Five characters are enough for 10000 and keep the sum below at 99999 or less, so it cannot
    // overflow. Leading zeros count towards the length: "00012" gives 12, "000012" is refused.
    if (text.empty() || text.size() > 5) return std::nullopt;
    int value = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9') return std::nullopt;
        value = value * 10 + (ch - '0');
    }
    if (value > kMostEaters) return std::nullopt;
    return value;
}

std::optional<double> budget_value(std::string_view text)
{
    const std::optional<double> value = catalogue::parse_number(text);
    if (!value || !std::isfinite(*value) || *value <= 0 || *value >= 1e9) return std::nullopt;
    // Refuses a third decimal: 120.005 differs from its rounded value by about 0.005. The small
    // tolerance is there because most decimal fractions are not exact in binary.
    if (std::fabs(catalogue::round_half_away(*value, 2) - *value) > 1e-9) return std::nullopt;
    return value;
}

}  // namespace

DayEaters read_day_eaters(const fs::path& data_folder, Date day)
{
    DayEaters eaters;
    for (const SettingsLine& line : read_settings_lines(eaters_file(data_folder, day)))
        if (line.fields.size() == 2 && storable(line.fields[0]))
            if (const std::optional<int> count = eaters_count(line.fields[1]))
                eaters[line.fields[0]] = *count;
    return eaters;
}

void write_day_eaters(const fs::path& data_folder, Date day, const DayEaters& eaters)
{
    const fs::path file = eaters_file(data_folder, day);
    if (eaters.empty()) {
        std::error_code ec;
        // remove returning false without an error code means that the file was already gone, which
        // is the result wanted here.
        if (fs::is_regular_file(fs::symlink_status(file, ec)) && !fs::remove(file, ec) && ec)
            throw Error("Не удалось удалить " + in_quotes(file) + ": " + system_reason(ec));
        return;
    }
    std::string text = "# Редактор меню: питающиеся дня по видам меню\n";
    for (const auto& [kind, count] : eaters)
        if (storable(kind)) text += kind + "\t" + std::to_string(count) + "\n";
    base::write_file_atomically(file, text);
}

void carry_day_eaters(const fs::path& data_folder, std::optional<Date> from, Date to)
{
    // Without a source day, or with one that has no eaters, the empty map removes any file that
    // the target day already has.
    write_day_eaters(data_folder, to, from ? read_day_eaters(data_folder, *from) : DayEaters{});
}

int eaters_from_text(std::string_view typed)
{
    const std::optional<int> count = eaters_count(typed);
    if (!count)
        throw Error("Число питающихся «" + std::string(typed) + "» должно быть целым числом от 0 до 10 000");
    return *count;
}

KindBudgets read_budgets(const fs::path& data_folder)
{
    KindBudgets budgets;
    for (const SettingsLine& line : read_settings_lines(data_folder / kBudgetFileName))
        if (line.fields.size() == 2 && storable(line.fields[0]))
            if (const std::optional<double> value = budget_value(line.fields[1]))
                budgets[line.fields[0]] = *value;
    return budgets;
}

void write_budgets(const fs::path& data_folder, const KindBudgets& budgets)
{
    // Unlike the eaters' file, this one is still written when the map is empty, with just its
    // heading.
    std::string text = "# Редактор меню: стоимость дня одного ребёнка по видам меню, руб.\n";
    for (const auto& [kind, sum] : budgets)
        if (storable(kind)) text += kind + "\t" + catalogue::format_money(sum) + "\n";
    base::write_file_atomically(data_folder / kBudgetFileName, text);
}

double budget_from_text(std::string_view typed)
{
    const std::optional<double> value = budget_value(typed);
    if (!value)
        throw Error("Норма «" + std::string(typed) +
                    "» должна быть положительной суммой в рублях, не больше двух знаков после запятой");
    return *value;
}

ChildCost child_cost(double day_cost, std::optional<int> eaters, std::optional<double> budget)
{
    ChildCost cost{eaters, day_cost, std::nullopt, budget, BudgetState::no_data};
    // Zero eaters leave per_child empty, which avoids the division and keeps the state at no_data.
    if (eaters && *eaters > 0) cost.per_child = catalogue::round_half_away(day_cost / *eaters, 2);
    // The rounded cost is compared, so the verdict agrees with the sums shown: 13260.80 for 112
    // eaters is 118.40, within 120.00. A cost equal to the budget is also within.
    if (cost.per_child && budget)
        cost.state = *cost.per_child > *budget + 1e-9 ? BudgetState::over : BudgetState::within;
    return cost;
}

std::string_view budget_state_text(BudgetState state)
{
    switch (state) {
        case BudgetState::within:
            return "норма";
        case BudgetState::over:
            return "превышение";
        case BudgetState::no_data:
            break;
    }
    return "нет данных";
}

std::string per_child_text(const ChildCost& cost)
{
    if (!cost.eaters) return {};
    // Tested before the budget, so a count of zero is reported even for a kind that has no budget.
    if (!cost.per_child) return "нет питающихся";
    if (!cost.budget) return {};
    return "На одного: " + catalogue::format_money(*cost.per_child) + " руб. при норме " +
           catalogue::format_money(*cost.budget) + " руб.";
}

}  // namespace menu::app
