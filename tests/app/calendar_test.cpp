/*
 * Checks which texts parse_date_text() takes as days, and that date_text() turns each accepted day
 * back into the same text.
 */
#include "app/calendar.h"

#include <gtest/gtest.h>

namespace menu::app {
namespace {

TEST(Calendar, OnlyRealDatesFrom2000To2099AreDays)
{
    struct Case
    {
        std::string_view text;
        bool day;
    };
    // Signed and space-padded parts such as "-026" or " 1" keep the text ten characters long, so a
    // length check alone would let them through; the last case hides a full-width digit.
    const Case cases[] = {
        {"01.09.2026", true},  {"29.02.2024", true},  {"01.01.2000", true},   {"31.12.2099", true},
        {"29.02.2100", false}, {"29.02.2025", false}, {"31.04.2026", false},  {"00.09.2026", false},
        {"01.13.2026", false}, {"01.00.2026", false}, {"31.12.1999", false},  {"01.01.2100", false},
        {"01.09.-026", false}, {"01.09.0000", false}, {"01.09.+026", false},  {"-1.09.2026", false},
        {"01.-9.2026", false}, {" 1.09.2026", false}, {"01.09.2026 ", false}, {"1.9.2026", false},
        {"01/09/2026", false}, {"", false},           {"01.09.20２6", false},
    };
    for (const Case& c : cases) {
        const auto day = parse_date_text(c.text);
        EXPECT_EQ(day.has_value(), c.day) << c.text;
        if (day) {
            EXPECT_EQ(date_text(*day), c.text);
        }
    }
}

}  // namespace
}  // namespace menu::app
