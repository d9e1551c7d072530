/*
 * Text is read as a date first and then held to the allowed range, while day arithmetic and
 * weekdays go through sys_days, a running count of days.
 */
#include "app/calendar.h"

#include <array>

namespace menu::app {

std::optional<Date> parse_date_text(std::string_view text)
{
    const std::optional<Date> date = read_date(text);
    if (!date || *date < kFirstDay || *date > kLastDay) return std::nullopt;
    return date;
}

Date add_days(Date date, int days)
{
    return Date{std::chrono::sys_days{date} + std::chrono::days{days}};
}

std::string weekday_name(Date date)
{
    // Indexed as the weekday table always was: 1 = Sunday.
    static constexpr std::array<std::string_view, 8> week = {
        "", "Воскресенье", "Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота"};
    const std::chrono::weekday weekday{std::chrono::sys_days{date}};
    // c_encoding() gives Sunday as 0, so Saturday, 6, takes index 7.
    return std::string(week[weekday.c_encoding() + 1]);
}

}  // namespace menu::app
