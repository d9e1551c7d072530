/*
 * Converts dates to and from fixed-width text, shifts them by days and names their weekday.
 * Parsing is stricter than writing: it enforces the range kFirstDay to kLastDay, which the other
 * functions don't check.
 */
#include "app/calendar.h"

#include <array>
#include <cstdio>

namespace menu::app {

std::string date_text(Date date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02u.%02u.%04d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    return text;
}

std::optional<Date> parse_date_text(std::string_view text)
{
    // The exact length also keeps every index used below within the text.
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
    // ok() refuses dates such as 31.02.2026, whose numbers parse well.
    if (!date.ok() || date < kFirstDay || date > kLastDay) return std::nullopt;
    return date;
}

Date add_days(Date date, int days)
{
    // Counting in sys_days carries over months and years: 31.12.2099 plus 1 is 01.01.2100, which
    // parse_date_text would refuse.
    return Date{std::chrono::sys_days{date} + std::chrono::days{days}};
}

std::string weekday_name(Date date)
{
    // Indexed as the weekday table always was: 1 = Sunday.
    static constexpr std::array<std::string_view, 8> week = {
        "", "Воскресенье", "Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота"};
    const std::chrono::weekday weekday{std::chrono::sys_days{date}};
    // c_encoding() gives 0 for Sunday, hence the shift by one.
    return std::string(week[weekday.c_encoding() + 1]);
}

}  // namespace menu::app
