/*
 * Reads the system clock, as a calendar date in the machine's local time zone or as a time point.
 */
#include <ctime>

#include "app/ports.h"

namespace menu::app {

std::chrono::year_month_day SystemClock::today() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0; the calendar types need real numbers.
    return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

std::chrono::system_clock::time_point SystemClock::now() const
{
    return std::chrono::system_clock::now();
}

}  // namespace menu::app
