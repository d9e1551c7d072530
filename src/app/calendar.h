// The school calendar: the days a menu can be made for, counted and named. Dates themselves,
// DD.MM.YYYY whatever the locale, are common/date.h.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "common/date.h"

namespace menu::app {

using menu::Date;

// The days a menu can be made for: a day's date names its folder, so only real calendar dates
// of the years 2000 to 2099 are days.
inline constexpr Date kFirstDay{std::chrono::year{2000}, std::chrono::January, std::chrono::day{1}};
inline constexpr Date kLastDay{std::chrono::year{2099}, std::chrono::December, std::chrono::day{31}};

// Reads DD.MM.YYYY, digits only; nullopt when it is not a real calendar date from kFirstDay to
// kLastDay.
std::optional<Date> parse_date_text(std::string_view text);
Date add_days(Date date, int days);
// The weekday name, "Воскресенье" … "Суббота".
std::string weekday_name(Date date);

}  // namespace menu::app
