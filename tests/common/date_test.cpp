/*
 * Pins the dotted and ISO texts of a date, and the dotted reader's refusal of whatever is not a
 * real day in exactly that shape; a walk through one year then ties writer and reader together.
 */
#include "common/date.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace menu {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

TEST(Date, IsWrittenDayMonthYearAndForTheSiteYearMonthDay)
{
    EXPECT_EQ(date_text(Date{year{2026}, month{9}, day{1}}), "01.09.2026");
    EXPECT_EQ(date_text(Date{year{2099}, month{12}, day{31}}), "31.12.2099");
    EXPECT_EQ(iso_date_text(Date{year{2026}, month{9}, day{1}}), "2026-09-01");
    // The year is padded to four digits too, 987 becoming 0987.
    EXPECT_EQ(iso_date_text(Date{year{987}, month{1}, day{2}}), "0987-01-02");
}

TEST(Date, IsReadOnlyAsTwoDigitsTwoDigitsFourDigitsOfARealDay)
{
    struct Case
    {
        const char* text;
        std::optional<Date> date;
    };
    // The right shape is not enough: 29.02 is read in the leap year 2024 and refused in 2025.
    const Case cases[] = {
        {"01.09.2026", Date{year{2026}, month{9}, day{1}}},
        {"29.02.2024", Date{year{2024}, month{2}, day{29}}},
        {"31.12.1999", Date{year{1999}, month{12}, day{31}}},
        {"29.02.2025", std::nullopt},
        {"31.04.2026", std::nullopt},
        {"00.01.2026", std::nullopt},
        {"01.13.2026", std::nullopt},
        {"1.09.2026", std::nullopt},
        {" 1.09.2026", std::nullopt},
        {"+1.09.2026", std::nullopt},
        {"01.09.-026", std::nullopt},
        {"01-09-2026", std::nullopt},
        {"01.09.20261", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(read_date(c.text), c.date) << c.text;
}

TEST(Date, ReadsBackWhatItWrites)
{
    // Stepping through sys_days, a count of days, carries over month ends, 31.01 to 01.02, and
    // takes in 29.02: 366 dates in all.
    for (Date date = Date{year{2024}, month{1}, day{1}}; date < Date{year{2025}, month{1}, day{1}};
         date = Date{std::chrono::sys_days{date} + std::chrono::days{1}})
        EXPECT_EQ(read_date(date_text(date)), date) << date_text(date);
}

}  // namespace
}  // namespace menu
