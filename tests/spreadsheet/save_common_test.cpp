/*
 * Compares column letters, cell references, decimals, colours and UTC times with the exact strings
 * expected for them, mostly from tables of edge cases. The functions under test are called
 * directly and the tests share no state.
 */
#include "spreadsheet/save_common.h"

#include <gtest/gtest.h>

namespace menu::spreadsheet {
namespace {

TEST(SaveCommon, ColumnLettersAreBijectiveBase26)
{
    // There is no zero digit, so the length changes at 26 and at 26 + 676 = 702: 701 is still ZZ
    // and 702 is AAA.
    const std::pair<int, std::string_view> cases[] = {
        {0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"},
    };
    for (const auto& [col, letters] : cases) EXPECT_EQ(column_letters(col), letters) << col;
    // Takes the column first, then the row, both counted from zero: row 49 is written as 50.
    EXPECT_EQ(cell_reference(19, 49), "T50");
    EXPECT_EQ(cell_reference(27, 4), "AB5");
}

TEST(SaveCommon, DecimalsAreRoundedHalfUpOnTheShownDigitsWithAPoint)
{
    struct Case
    {
        double value;
        int decimals;
        std::string_view text;
    };
    // Halves round away from zero, even where the binary value falls just short: -1.005 gives
    // -1.01. Trailing zeros go, and a result of zero carries no minus sign.
    const Case cases[] = {
        {4.5 * 2.835, 2, "12.76"},  // 12.7575 is a hair below in binary
        {16.93 * 5.14509803921569 / 10, 10, "8.7106509804"},
        {20 / 25.4, 10, "0.7874015748"},
        {2.0, 2, "2"},
        {2.50, 2, "2.5"},
        {0.005, 2, "0.01"},
        {0.004999, 2, "0"},
        {-0.004, 2, "0"},
        {-1.005, 2, "-1.01"},
        {9.995, 2, "10"},
        {99.9999999999999, 10, "100"},
        {1234567.891, 2, "1234567.89"},
        {1e-11, 10, "0"},
        {0.0, 2, "0"},
        {1e20, 2, "100000000000000000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(format_decimal(c.value, c.decimals), c.text) << c.value;
}

TEST(SaveCommon, ColoursAreRedGreenBlueWithSystemColoursResolved)
{
    EXPECT_EQ(rgb_hex(kBlack), "00000000");
    EXPECT_EQ(rgb_hex(0x000000FF), "00FF0000");  // red is the low byte
    EXPECT_EQ(rgb_hex(0x00123456), "00563412");
    EXPECT_EQ(rgb_hex(kSystemWindow), "00FFFFFF");
    EXPECT_EQ(rgb_hex(kSystemWindowText), "00000000");
}

TEST(SaveCommon, TimesAreWrittenInUtcWithZeroPadding)
{
    using namespace std::chrono;
    // The 999 milliseconds are cut off, not rounded up to second 06.
    const auto time = sys_days{year{2009} / 1 / 2} + hours{3} + minutes{4} + seconds{5} + milliseconds{999};
    EXPECT_EQ(w3c_utc_time(time), "2009-01-02T03:04:05Z");
    // Before the epoch the fraction still rounds down to the second that has begun.
    const auto before = sys_days{year{1970} / 1 / 1} - milliseconds{500};
    EXPECT_EQ(w3c_utc_time(before), "1969-12-31T23:59:59Z");
}

}  // namespace
}  // namespace menu::spreadsheet
