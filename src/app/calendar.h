// Dates as the program writes them: DD.MM.YYYY whatever the locale, so bases and documents
// move between machines unchanged.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace menu::app {

using Date = std::chrono::year_month_day;

// "01.09.2026"
std::string date_text(Date date);
// Reads DD.MM.YYYY; nullopt when it is not a valid date.
std::optional<Date> parse_date_text(std::string_view text);
Date add_days(Date date, int days);
// The weekday name, "Воскресенье" … "Суббота".
std::string Day(Date date);

}  // namespace menu::app
