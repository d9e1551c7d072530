// A period filled from the canteen's cyclic menu (примерное цикличное меню). The cycle is days the
// canteen already has: the days with a base from its first to its last date are cycle days 1…N.
// Every school day of the period, in order, gets the next cycle day in turn: a new day made from
// the general base as it is now (today's products, prices, dishes and norms), then exactly the
// cycle day's dishes chosen with its portions, every kind recomputed as printing does, and the day
// saved whole. The general base and the cycle days are only read.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/calendar.h"
#include "catalogue/day_choices.h"

namespace menu::app {

class Clock;
class Workplace;
class Ui;

// The longest period and the longest cycle of one plan: a year.
inline constexpr int kMaxPlanDays = 366;

struct PlanRequest
{
    Date from;
    Date to;
    Date cycle_first;
    Date cycle_last;
    int start = 1;          // the cycle day of the period's first school day
    bool six_days = false;  // Saturday is a school day too
    std::vector<Date> holidays;
    bool replace = false;  // a day that has a menu is made anew rather than kept

    bool operator==(const PlanRequest&) const = default;
};

// The days from `first` to `last` that have a base, in date order: cycle days 1, 2, …
std::vector<Date> cycle_days(const std::filesystem::path& data_folder, Date first, Date last);

// Checks the request against a cycle of `cycle_length` days before any day is made; throws
// menu::Error saying what is wrong (a period or cycle backwards or longer than a year, an empty
// cycle, a start outside it). A period may overlap the cycle: its days in the cycle's range are
// never made or replaced, and its cycle days are their own cycle days.
void check_plan_request(const PlanRequest& request, int cycle_length);

// The school days of the period outside the cycle's range that already have a menu: the days a
// plan keeps or replaces.
std::vector<Date> existing_school_days(const std::filesystem::path& data_folder, const PlanRequest& request);

// What became of one day of the period.
struct PlannedDay
{
    enum class Outcome
    {
        made,
        weekend,
        holiday,
        exists,    // kept as it is; a cycle day of the period is its own cycle day
        in_cycle,  // inside the cycle's range without a menu: never made, and takes no cycle day
        failed,    // `problem` says why
    };
    Date day;
    Outcome outcome = Outcome::made;
    int cycle_day = 0;  // made, exists, failed: the cycle day the school day had in turn
    Date cycle_date;
    Date cycle_first;  // in_cycle: the cycle's range
    Date cycle_last;
    std::string problem;
    std::vector<catalogue::ChosenDish> missing;  // made: the cycle day's dishes the general base lacks
};

struct PlanResult
{
    std::vector<PlannedDay> days;
    bool every_day_made = true;  // false when a school day failed
};

// Fills the period: the general base is read once, and each school day made from a copy of it in
// memory. Each day is written whole or not at all; a day that fails is reported and the next goes
// on. `pump` lets a window's events through on the way (may be empty); `told` hears of each day as
// soon as it is done. Throws menu::Error, before any day is made, when the request or the cycle is
// wrong or a cycle day cannot be read.
PlanResult fill_period(const std::filesystem::path& data_folder, const PlanRequest& request,
                       const std::filesystem::path& key_file, const std::function<void()>& pump = {},
                       const std::function<void(const PlannedDay&)>& told = {});

// The line of one day as the user reads it: «05.10.2026 ← день цикла 3 (03.09.2026)», or why the
// day was not made.
std::string planned_day_line(const PlannedDay& day);
// How many days were made, kept and not made: «Создано дней: 21, оставлено как есть: 1, не создано: 0».
std::string plan_summary(const PlanResult& result);
// The lines naming the dishes that could not be carried over; none when every dish was.
std::vector<std::string> missing_dish_lines(const PlanResult& result);

// The window's command «Заполнить период по циклу…».
class PlanCommands
{
  public:
    explicit PlanCommands(Workplace& work) : work_(work) {}
    PlanCommands(const PlanCommands&) = delete;
    PlanCommands& operator=(const PlanCommands&) = delete;

    // What the dialog proposes: the days from the chosen day to the end of its month, the cycle of
    // the ten weekdays before it, started at day 1.
    PlanRequest proposed_request() const;
    // The number of cycle days found between the two dates, as the dialog shows it while typed.
    int cycle_length(Date first, Date last) const;
    // Fills the period after the question about the days to replace, if any; nothing when the user
    // says no. The window shows the result.
    std::optional<PlanResult> fill(const PlanRequest& request);

  private:
    Workplace& work_;
};

}  // namespace menu::app
