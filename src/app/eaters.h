// How many children of each kind eat on a day, and what a child's day may cost. Neither is part
// of the base, which keeps its format: the eaters of a day are kept in a small text file of the
// day's folder, the budget per child of each kind in one of the data folder, one line per kind:
//
//   # comment
//   Льготное 7-11 лет<TAB>112          (base/ДД.ММ.ГГГГ/eaters.txt)
//   Льготное 7-11 лет<TAB>120,00       (budget.txt)
//
// Both are read as the other settings files are (UTF-8, a byte-order mark passed over, or else
// Windows-1251) and written atomically; a line that cannot be read is passed over.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/calendar.h"

namespace menu::app {

inline constexpr std::string_view kEatersFileName = "eaters.txt";
inline constexpr std::string_view kBudgetFileName = "budget.txt";
inline constexpr int kMostEaters = 10000;

// The eaters of one day by kind.
using DayEaters = std::map<std::string, int, std::less<>>;
// The budget per child per day of each kind, in roubles.
using KindBudgets = std::map<std::string, double, std::less<>>;

// The eaters kept in the day's folder; none when the day has no such file.
DayEaters read_day_eaters(const std::filesystem::path& data_folder, Date day);
// Writes the day's file (the day's folder must exist); no kind left removes it. Throws
// menu::Error when it cannot be written.
void write_day_eaters(const std::filesystem::path& data_folder, Date day, const DayEaters& eaters);
// The eaters of day `from` given to day `to` (the day's folder must exist): a day made from
// another takes its eaters, or none. Throws menu::Error when they cannot be written.
void carry_day_eaters(const std::filesystem::path& data_folder, std::optional<Date> from, Date to);

// A count of eaters as typed: a whole number from 0 to 10 000. Throws menu::Error saying why not.
int eaters_from_text(std::string_view typed);

KindBudgets read_budgets(const std::filesystem::path& data_folder);
// Throws menu::Error when the file cannot be written.
void write_budgets(const std::filesystem::path& data_folder, const KindBudgets& budgets);
// A budget as typed: a positive sum of roubles with at most two decimals. Throws menu::Error
// saying why not.
double budget_from_text(std::string_view typed);

// The cost of one child's day against the budget.
enum class BudgetState
{
    within,   // «норма»
    over,     // «превышение»
    no_data,  // «нет данных»: no eaters or no budget
};
struct ChildCost
{
    std::optional<int> eaters;
    double day_cost = 0;
    std::optional<double> per_child;  // none without eaters or with none eating
    std::optional<double> budget;
    BudgetState state = BudgetState::no_data;
};
ChildCost child_cost(double day_cost, std::optional<int> eaters, std::optional<double> budget);
std::string_view budget_state_text(BudgetState state);
// «На одного: 118,40 руб. при норме 120,00 руб.»; «нет питающихся» when none eat; empty
// otherwise without eaters or without a budget.
std::string per_child_text(const ChildCost& cost);

}  // namespace menu::app
