/*
 * Fills a period from the cyclic menu: the words of the command line become one request, which is
 * handed over whole once its dates and numbers have been read. Days are printed from a callback,
 * failed ones to the error stream, and the dishes that could not be carried over follow from the
 * result.
 */
#include "tool/plan_command.h"

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "app/commands/plan_commands.h"
#include "common/error.h"
#include "tool/arguments.h"
#include "tool/console_ui.h"

namespace menu::tool {

namespace {

constexpr std::string_view kForm =
    "Нужно: menu-tool plan ДД.ММ.ГГГГ ДД.ММ.ГГГГ --cycle ДД.ММ.ГГГГ ДД.ММ.ГГГГ [--start N] [--six-days] "
    "[--skip ДД.ММ.ГГГГ,…] [--replace]";

// Takes one to three digits and nothing else, so signs and spaces are refused and std::stoi can
// neither overflow nor stop halfway: "12" gives 12, "+5" and "1000" throw.
int start_argument(const std::string& text)
{
    const bool digits =
        !text.empty() && text.size() <= 3 && text.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) throw Error("Неверный начальный день цикла: " + text + " (нужно число от 1)");
    return std::stoi(text);
}

// Empty items are passed over, so "01.05.2025,,09.05.2025," gives two dates and an empty text
// gives none. Order and duplicates are kept as typed.
std::vector<app::Date> holiday_arguments(const std::string& text)
{
    std::vector<app::Date> days;
    std::istringstream list(text);
    std::string item;
    while (std::getline(list, item, ','))
        if (!item.empty()) days.push_back(date_argument(item));
    return days;
}

}  // namespace

int plan_period(const std::filesystem::path& root, const std::vector<std::string>& args)
{
    // The number is how many values follow the option: two for --cycle, none for the switches, one
    // where it is left out.
    constexpr Option kOptions[] = {
        {"--cycle", 2}, {"--start"}, {"--six-days", 0}, {"--skip"}, {"--replace", 0}};
    const Arguments arguments(args, kOptions, kForm);
    if (arguments.positional().size() != 2) arguments.refuse();

    app::PlanRequest request;
    request.from = date_argument(arguments.positional()[0]);
    request.to = date_argument(arguments.positional()[1]);
    request.cycle_first = date_argument(arguments.values("--cycle")[0]);
    request.cycle_last = date_argument(arguments.values("--cycle")[1]);
    // Without the option the request keeps its own default start.
    if (arguments.has("--start")) request.start = start_argument(arguments.value("--start"));
    request.six_days = arguments.has("--six-days");
    if (arguments.has("--skip")) request.holidays = holiday_arguments(arguments.value("--skip"));
    request.replace = arguments.has("--replace");

    const app::PlanResult result = app::fill_period(root, request, {}, {}, [](const app::PlannedDay& day) {
        (day.outcome == app::PlannedDay::Outcome::failed ? std::cerr : std::cout)
            << app::planned_day_line(day) << '\n';
    });
    // Missing dishes are only listed; the exit status below does not look at them.
    for (const std::string& line : app::missing_dish_lines(result)) std::cout << line << '\n';
    return result.every_day_made ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace menu::tool
