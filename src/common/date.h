// Dates as the program writes them: DD.MM.YYYY whatever the locale, so bases and documents
// move between machines unchanged.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace menu {

using Date = std::chrono::year_month_day;

// "01.09.2026"
std::string date_text(Date date);
// "2026-09-01", as the files of the school site are named.
std::string iso_date_text(Date date);
// Reads DD.MM.YYYY, digits only (no sign, no blanks); nullopt when it is not a real calendar date.
std::optional<Date> read_date(std::string_view text);

}  // namespace menu
