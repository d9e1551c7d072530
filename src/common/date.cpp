/*
 * Turns calendar dates into fixed-width text and back. A valid date whose year has one to four
 * digits survives the trip through date_text and read_date, because the year is padded to four:
 * year 26 is written as 0026.
 */
#include "common/date.h"

#include <cstdio>

namespace menu {

std::string date_text(Date date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02u.%02u.%04d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    return text;
}

std::string iso_date_text(Date date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::optional<Date> read_date(std::string_view text)
{
    // The length is checked before the dots, so every fixed position indexed here and below lies
    // inside the text.
    if (text.size() != 10 || text[2] != '.' || text[5] != '.') return std::nullopt;
    // Digits only: from_chars alone would take "-026" for a year.
    const auto number = [&](std::size_t from, std::size_t length) -> std::optional<int> {
        int value = 0;
        for (std::size_t i = from; i < from + length; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const auto d = number(0, 2), m = number(3, 2), y = number(6, 4);
    if (!d || !m || !y) return std::nullopt;
    const Date date{std::chrono::year{*y}, std::chrono::month{static_cast<unsigned>(*m)},
                    std::chrono::day{static_cast<unsigned>(*d)}};
    // The digits of 31.02.2026 pass everything above; only this check against the calendar turns
    // such a date away.
    if (!date.ok()) return std::nullopt;
    return date;
}

}  // namespace menu
