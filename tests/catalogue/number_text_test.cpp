/*
 * Checks how number texts become doubles and doubles become texts: reading, cutting or rounding to
 * a count of decimals, and writing with a comma. The table-driven tests run rows of input and
 * expected output through EXPECT_EQ, so one failing row is reported and the rest still run. Two
 * further tests draw pseudo-random figures from XorShift with fixed seeds: one sends a value
 * through general_form and read_number and back, the other holds both against strtod and snprintf.
 * No state passes from one test to another, so their order does not matter.
 */
#include "catalogue/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "common/error.h"

namespace menu::catalogue {
namespace {

TEST(NumberText, ReadNumberTakesCommaOrPointAndEverythingElseAsZero)
{
    struct Case
    {
        std::string text;
        double expected;
    };
    // The last row is exactly 1: two hundred zeros after the comma put the digit 1 at decimal
    // place 201, and E201 moves it back to the units. Its length also forces the text member to be
    // a std::string, since it is built by concatenation.
    const std::vector<Case> cases = {
        {"1.5", 1.5},
        {"1,5", 1.5},
        {"", 0},
        {"слово", 0},
        {"1.234,5", 0},  // two separators
        {"  2,5 ", 2.5},
        {"\t-3\r\n", -3},
        {"+3", 3},
        {"5E-6", 5e-6},
        {"1,5e+2", 150},
        {"1,5E20", 1.5e20},
        {",5", 0.5},
        {".5", 0.5},
        {"5,", 5},
        {"-,25", -0.25},
        {"007", 7},
        {"0,1", 0.1},
        {"45,678", 45.678},
        {"1e", 0},
        {"1e+", 0},
        {"e5", 0},
        {",", 0},
        {"-", 0},
        {"--1", 0},
        {"1 5", 0},
        {"12abc", 0},
        {"1,5.", 0},
        {"0x10", 0},
        {"inf", 0},
        {"nan", 0},
        {"1e400", 0},   // beyond a double
        {"-1e400", 0},  // beyond a double
        {"1e-400", 0},  // below the smallest double
        {"123456789012345678901234567890", 1.2345678901234568e29},
        // longer than the stack buffer: still read
        {"0," + std::string(200, '0') + "1E201", 1},
    };
    for (const Case& c : cases) {
        // The comparison is exact, so the reader has to produce the same double as the compiler
        // does for the literal, not merely a near one.
        EXPECT_EQ(read_number(c.text), c.expected) << '"' << c.text << '"';
        // Zero and minus zero compare equal, so the check above cannot tell them apart. The sign
        // bit is looked at separately for rows such as "-" or "-1e400", where a minus was seen
        // before the text turned out to give zero.
        if (c.expected == 0) {
            EXPECT_FALSE(std::signbit(read_number(c.text))) << '"' << c.text << "\" reads as -0";
        }
    }
    // Here the text is a valid number, unlike the zero rows with a minus in the table, and the
    // sign still has to go. The equality would pass for either zero; the sign bit check on the
    // next line is the one that decides.
    EXPECT_EQ(read_number("-0"), 0);
    EXPECT_FALSE(std::signbit(read_number("-0")));
}

TEST(NumberText, NormaliseDecimalPutsZeroBeforeALeadingSeparatorAndUsesTheComma)
{
    // The change is purely textual and refuses nothing: "1.2.3" becomes "1,2,3" and "abc" stays.
    // The zero is added only when the separator is the very first character, so a sign or a space
    // in front of it, as in "-.5" or " .5", leaves it without one.
    struct Case
    {
        const char* text;
        const char* expected;
    };
    for (const Case& c : std::vector<Case>{{".5", "0,5"},
                                           {"3.25", "3,25"},
                                           {",5", "0,5"},
                                           {"3,25", "3,25"},
                                           {"", ""},
                                           {"abc", "abc"},
                                           {"-.5", "-,5"},
                                           {"1.2.3", "1,2,3"},
                                           {" .5", " ,5"}})
        EXPECT_EQ(normalise_decimal(c.text), c.expected) << '"' << c.text << '"';
}

TEST(NumberText, CutDecimalsWorksOnTheDecimalDigits)
{
    // Digits past the cut are dropped, not rounded: 2,9999 at three decimals is 2,999. The
    // exception is a number with a zero integer part whose first non-zero digit lies beyond the
    // cut; it is kept down to that digit, so 0,0045 at two decimals gives 0,004. An exponent is
    // applied before cutting: 1,25E-2 is 0,0125 and then 0,012. A zero result loses its minus, and
    // zero decimals leave no separator unless a small number needs one.
    struct Case
    {
        std::string text;
        int decimals;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"0", 3, "0,000"},
        {"1,23456", 3, "1,234"},
        {"12", 2, "12,00"},
        {"0,0004", 3, "0,0004"},
        {"5E-6", 3, "0,000005"},
        {".5", 2, "0,50"},
        {"-3,1", 3, "-3,100"},
        {"-0,0004", 2, "-0,0004"},
        // a double of 1.015 lies below it; the text does not
        {"1,015", 3, "1,015"},
        {"2,9999", 3, "2,999"},
        {"45,678", 2, "45,67"},
        {"0,004", 2, "0,004"},
        {"0,0045", 2, "0,004"},
        {"0,01", 2, "0,01"},
        {"0,001", 3, "0,001"},
        {"-0,001", 2, "-0,001"},
        {"1,0004", 3, "1,000"},  // only a zero integer part keeps its first digit
        {"1.5", 1, "1,5"},
        {"00012,50", 2, "12,50"},
        {" 7 ", 1, "7,0"},
        {"-0", 3, "0,000"},
        {"-0,0000", 2, "0,00"},
        {"0E9999", 2, "0,00"},
        {"1,5E20", 2, "150000000000000000000,00"},
        {"1,23456789012346E17", 1, "123456789012346000,0"},
        {"1,25E-2", 3, "0,012"},
        {"125E-2", 3, "1,250"},
        {"0,00125E3", 2, "1,25"},
        {"+2", 1, "2,0"},
        {"0,1234567890123456789012345", 25, "0,1234567890123456789012345"},
        {"0,5", 30, "0," + std::string("5") + std::string(29, '0')},
        {"1E-25", 3, "0," + std::string(24, '0') + "1"},
        {"12,5", 0, "12"},
        {"0,05", 0, "0,05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cut_decimals(c.text, c.decimals), c.expected) << '"' << c.text << "\", " << c.decimals;
}

TEST(NumberText, CutDecimalsOfEmptyIsEmptyAndOfANonNumberFails)
{
    // Empty text means no figure and passes through, but a single space is not empty and is
    // refused below. This is stricter than read_number, which turns the same bad texts into 0. The
    // texts 1e400 and 1e-400 are refused too, although their digits could be written out.
    EXPECT_EQ(cut_decimals("", 3), "");
    for (const char* text : {"abc", " ", "1,2,3", "1.234,5", "1e", "1e400", "1e-400", "--1", "12 kg"})
        EXPECT_THROW(cut_decimals(text, 2), Error) << '"' << text << '"';
    // EXPECT_THROW cannot look at the message, so the error is caught by hand. FAIL is reached
    // only if nothing was thrown; without it a call that returned normally would pass unnoticed.
    // The message has to contain the offending text in quotes.
    try {
        cut_decimals("abc", 2);
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find("\"abc\""), std::string::npos) << error.what();
    }
}

TEST(NumberText, RoundHalfAwayRoundsThroughTheTwoFollowingDigits)
{
    // The value is scaled to two digits more than the precision, and those two digits decide. For
    // 1.005 at two decimals the scaled figure is 10049.999…, whose whole part ends in 49, below a
    // half, so the result is 1 and not 1.01. This differs from format_money, which gives 1,01 for
    // the same double.
    struct Case
    {
        double value;
        int precision;
        double expected;
    };
    const std::vector<Case> cases = {
        {2.5, 0, 3},          {-2.5, 0, -3},
        {0.125, 2, 0.13},     {-0.125, 2, -0.13},
        {1.23456, 3, 1.235},  {0.0004, 3, 0},
        {0.0005, 3, 0.001},   {1.005, 2, 1},  // the double lies below 1.005: x is 10049.999…
        {-0.0005, 3, -0.001}, {2.4999, 0, 2},
        {0.5, 0, 1},          {2.0004, 3, 2},
        {45.678, 2, 45.68},   {12.345, 2, 12.35},
        {2.9999, 3, 3},       {0, 3, 0},
        {123.456, 0, 123},    {0.123456789, 9, 0.123456789},
        {1e300, 3, 1e300},  // far beyond the cut: left as it is, not infinity
        {-1e300, 2, -1e300},  {123456789012.3456, 3, 123456789012.346},  // x is past 2^53
    };
    for (const Case& c : cases)
        EXPECT_EQ(round_half_away(c.value, c.precision), c.expected) << c.value << ", " << c.precision;
    // NaN is unequal even to itself, so it cannot be a row of the table and needs its own check.
    EXPECT_TRUE(std::isnan(round_half_away(std::numeric_limits<double>::quiet_NaN(), 2)));
}

TEST(NumberText, GeneralFormHasFifteenDigitsACommaAndExponentsAtTheEnds)
{
    // Plain notation covers magnitudes from 0,00001 up to but not including 1E15; outside that the
    // exponent form is used. The choice follows the value after rounding to fifteen digits:
    // 999999999999999.9 carries into 1000000000000000 and is therefore written 1E15, while
    // 9.999999999999999e-06 rounds up to 0,00001 and stays plain. Trailing zeros are not written,
    // and minus zero is "0".
    struct Case
    {
        double value;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-1.5, "-1,5"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {45.678, "45,678"},
        {1.005, "1,005"},
        {0.0001, "0,0001"},
        {0.00005, "0,00005"},
        {1e-5, "0,00001"},
        {-1e-5, "-0,00001"},
        {9.99e-6, "9,99E-6"},
        {9.999999999999999e-06, "0,00001"},  // rounds up to the boundary
        {5e-6, "5E-6"},
        {-5e-6, "-5E-6"},
        {1.25e-7, "1,25E-7"},
        {1e-300, "1E-300"},
        {5e-324, "4,94065645841247E-324"},
        {999999999999999, "999999999999999"},
        {1e15, "1E15"},
        {1e16, "1E16"},
        {1.5e20, "1,5E20"},
        {-1.5e20, "-1,5E20"},
        {123456789012345678.0, "1,23456789012346E17"},
        {999999999999999.9, "1E15"},  // 15 digits carry into a sixteenth integer digit
        {123456789.123456789, "123456789,123457"},
        {1.7976931348623157e308, "1,79769313486232E308"},
        // The fifteenth digit is rounded half away from zero on the exact binary value.
        {100000000000000.5, "100000000000001"},     // an exact half
        {0.1000000000000005, "0,100000000000001"},  // just above the half
        {1.000000000000185, "1,00000000000018"},    // just below the half
        {1.000000000000095, "1,0000000000001"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(general_form(c.value), c.expected) << c.value;
        // GeneralForm must give the same text as the function. The temporary lives until the end
        // of the full expression, so the view is compared while its object still exists.
        EXPECT_EQ(GeneralForm(c.value).view(), c.expected) << c.value;
    }
}

// Random figures for the tests below, the same on every run.
struct XorShift
{
    // The seed must not be zero: shifting and xoring zero gives zero again, and the generator
    // would return nothing else.
    std::uint64_t state;
    std::uint64_t operator()()
    {
        // Each of the three steps can be undone, so different states stay different and a non-zero
        // state never falls to zero.
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
};

// Every general form reads back through read_number to a value with the same general form, and holds
// at most 15 significant digits.
TEST(NumberText, GeneralFormReadsBackToTheSameFigures)
{
    XorShift next{0x9E3779B97F4A7C15u};
    for (int i = 0; i < 20000; ++i) {
        // The mantissa runs from 0 to just under 10 with up to sixteen digits, one more than
        // general_form keeps, so rounding is really exercised.
        const double mantissa = static_cast<double>(next() % 10000000000000000u) / 1e15;
        // The remainder is cast to int before 20 is subtracted; in unsigned arithmetic a small
        // remainder would wrap round. The range is -20 to 19, which reaches both the plain and the
        // exponent notation.
        const int exponent = static_cast<int>(next() % 40) - 20;
        const double value = (i % 2 ? -1 : 1) * mantissa * std::pow(10.0, exponent);
        const std::string text = general_form(value);
        const double back = read_number(text);
        // The texts are compared and not the doubles, because fifteen digits do not preserve every
        // double. A decimal of fifteen digits does survive the way through a double, so the second
        // text must equal the first.
        ASSERT_EQ(general_form(back), text) << value;
        if (value != 0) {
            // Rounding to fifteen digits moves a value by at most half a unit of the fifteenth
            // digit, which is 5e-15 relative to a mantissa of 1. The remaining 1e-15 leaves room
            // for the rounding of the doubles themselves. Zero is skipped because the difference
            // is divided by the value.
            ASSERT_LE(std::fabs(back - value) / std::fabs(value), 6e-15) << value << " " << text;
        }
        // significant digits: what follows the sign and the leading zeros, up to the exponent
        const std::string figures = text.substr(0, text.find('E'));
        // For "0" there is nothing left after the leading zeros and find_first_not_of returns
        // npos; min turns it into the length, since substr would throw on npos. "-0,00123" starts
        // counting at the 1 and has three digits.
        const std::size_t first = std::min(figures.find_first_not_of("-0,"), figures.size());
        int digits = 0;
        for (char c : figures.substr(first)) digits += c >= '0' && c <= '9';
        ASSERT_LE(digits, 15) << text;
    }
}

// The C library's own conversions as the judge, on random figures of the shapes a menu has
// (quantities, prices, their products and sums) and on random bit patterns: a short decimal text
// reads as strtod reads it, and a general form has the digits printf rounds to (the exact binary
// value to fifteen digits; values exactly on a half, where printf rounds to even, are left out).
TEST(NumberText, ReadingAndGeneralFormAgreeWithTheCLibrary)
{
    XorShift next{0x2545F4914F6CDD1Du};
    for (int i = 0; i < 50000; ++i) {
        // A text of up to 15 digits with up to 14 after the comma.
        const int length = 1 + static_cast<int>(next() % 15);
        // At most length - 1 decimals, so at least one digit stands before the comma. A length of
        // 5 with 2 decimals turns the digits 01234 into 012,34.
        const int decimals = static_cast<int>(next() % static_cast<std::uint64_t>(length));
        std::string digits;
        for (int d = 0; d < length; ++d) digits += static_cast<char>('0' + next() % 10);
        std::string text = digits.substr(0, static_cast<std::size_t>(length - decimals));
        if (decimals > 0) text += "," + digits.substr(static_cast<std::size_t>(length - decimals));
        if (next() % 4 == 0) text = "-" + text;
        // strtod expects a point in the default "C" locale, so it gets a copy with the comma
        // replaced, while read_number gets the original.
        std::string c_text = text;
        std::replace(c_text.begin(), c_text.end(), ',', '.');
        ASSERT_EQ(read_number(text), std::strtod(c_text.c_str(), nullptr) + 0.0) << text;

        double value = 0;
        // Every third figure is a random bit pattern, which covers the whole range of exponents.
        // Infinities, NaN and zero are skipped because they have no digits to compare.
        if (i % 3 == 0) {
            const std::uint64_t bits = next();
            std::memcpy(&value, &bits, sizeof value);
            if (!std::isfinite(value) || value == 0) continue;
        } else {
            // The other figures look like menu sums: a quantity, in half the cases multiplied by a
            // factor up to 99.999 that has itself gone through general_form and read_number, plus
            // an amount from 0 to 9.99.
            value =
                read_number(text) * (i % 3 == 1 ? read_number(general_form(next() % 100000 / 1000.0)) : 1.0) +
                static_cast<double>(next() % 1000) / 100;
            if (value == 0) continue;
        }
        std::array<char, 64> exact;
        // The absolute value keeps a minus out, so the digit positions used below are fixed. One
        // digit, the point, forty decimals and an exponent such as e-308 take 47 characters, which
        // fit the buffer with the terminator.
        std::snprintf(exact.data(), exact.size(), "%.40e", std::fabs(value));
        const std::string expansion = exact.data();
        // "d.ddd…e±x": the sixteenth digit is at 16; a half is "5" followed only by zeros.
        if (expansion[16] == '5' && expansion.find_first_not_of('0', 17) == expansion.find('e')) continue;
        std::array<char, 64> rounded;
        // Fourteen decimals after the first digit make the fifteen significant digits that
        // general_form keeps.
        std::snprintf(rounded.data(), rounded.size(), "%.14e", std::fabs(value));
        std::string expected_digits;
        for (const char c :
             std::string_view(rounded.data(), std::strchr(rounded.data(), 'e') - rounded.data()))
            if (c != '.') expected_digits += c;
        // printf pads with zeros that general_form does not write: 1.50000000000000e+00 has to
        // shrink to 15 before the two can match.
        expected_digits.erase(expected_digits.find_last_not_of('0') + 1);
        std::string form = general_form(value);
        std::string form_digits;
        for (const char c : form.substr(0, form.find('E')))
            if (c >= '0' && c <= '9') form_digits += c;
        // Plain notation puts zeros in front of small numbers and behind round ones, so both ends
        // are stripped: 0,00125 yields 000125 and then 125, and 1500 yields 15.
        form_digits.erase(0, std::min(form_digits.find_first_not_of('0'), form_digits.size()));
        form_digits.erase(form_digits.find_last_not_of('0') + 1);
        // Only the significant digits are compared, so neither the sign nor the place of the comma
        // plays a part in this check.
        ASSERT_EQ(form_digits, expected_digits) << expansion << " " << form;
    }
}

TEST(NumberText, DisplayFormatsRoundTheDecimalValueHalfAwayFromZero)
{
    struct Case
    {
        double value;
        const char* money;  // "######0.00"
        const char* norm;   // "#####0.00000###"
    };
    // Rounding works on the decimal figure the double stands for, so 1.005 becomes 1,01 although
    // the double lies slightly lower. The norm format shows five decimals at least and up to three
    // more if they are not trailing zeros: 1.2 gives 1,20000 and 0.012001 gives 0,012001. The
    // minus is dropped only when the rounded text is zero, so -0.004 is 0,00 as money but -0,00400
    // as a norm.
    const std::vector<Case> cases = {
        {0, "0,00", "0,00000"},
        {0.0125, "0,01", "0,01250"},
        {0.123456789, "0,12", "0,12345679"},
        {0.00667, "0,01", "0,00667"},
        {0.12001, "0,12", "0,12001"},
        {0.012001, "0,01", "0,012001"},
        {1.2, "1,20", "1,20000"},
        {1.005, "1,01", "1,00500"},  // as typed, not as the double below it
        {2.675, "2,68", "2,67500"},
        {-1.005, "-1,01", "-1,00500"},
        {0.005, "0,01", "0,00500"},
        {0.004, "0,00", "0,00400"},
        {-0.004, "0,00", "-0,00400"},  // no minus before a zero
        {9.995, "10,00", "9,99500"},
        {0.000000005, "0,00", "0,00000001"},
        {0.000000004, "0,00", "0,00000"},
        {-0.000000004, "0,00", "0,00000"},
        {0.999999996, "1,00", "1,00000"},
        {0.999999995, "1,00", "1,00000"},
        {0.12345678449, "0,12", "0,12345678"},
        {1234567.891, "1234567,89", "1234567,89100"},
        {0.1 + 0.2, "0,30", "0,30000"},
        {1e20, "100000000000000000000,00", "100000000000000000000,00000"},
        {5e-6, "0,00", "0,000005"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(format_money(c.value), c.money) << c.value;
        EXPECT_EQ(format_norm(c.value), c.norm) << c.value;
    }
    // The two counts are the fewest and the most decimals. With 0 and 0 there is no separator, and
    // a half goes away from zero on both sides; with 0 and 6 the digit after the sixth decimal
    // rounds 0.0000005 up to 0,000001.
    EXPECT_EQ(format_fixed(12.5, 0, 0), "13");
    EXPECT_EQ(format_fixed(-0.5, 0, 0), "-1");
    EXPECT_EQ(format_fixed(0.0000005, 0, 6), "0,000001");
}

TEST(NumberText, EachFigureHasItsStoredForm)
{
    struct Case
    {
        // A function pointer cannot print its own name, so the name is kept beside it for the
        // failure message.
        const char* name;
        std::string (*format)(std::string_view);
        std::string text;
        std::string expected;
    };
    // Quantity, sum and portion norm turn a zero into empty text, while the totals and the portion
    // price show it. Emptiness depends on the value before rounding: the sum of 0,0049 is shown as
    // 0,00. A text that is no number counts as zero, so a quantity of "слово" is empty. The price
    // cuts where the sum rounds: 45,678 gives 45,67 and 45,68.
    const std::vector<Case> cases = {
        {"format_quantity", format_quantity, "0", ""},
        {"format_quantity", format_quantity, "2,0004", "2,000"},
        {"format_price", format_price, "45,678", "45,67"},
        {"format_sum", format_sum, "45,678", "45,68"},
        {"format_portion_norm", format_portion_norm, "0,0125", "0,01250"},
        {"format_portion_norm", format_portion_norm, "0,123456789", "0,12345679"},
        {"format_total_quantity", format_total_quantity, "", "0,000"},
        {"format_portion_price", format_portion_price, "12,345", "12,35"},
        // rounded first, then cut: 2,9999 gives 3,000 here but 2,999 through cut_decimals alone
        {"format_quantity", format_quantity, "2,9999", "3,000"},
        {"format_quantity", format_quantity, "0", ""},
        {"format_total_quantity", format_total_quantity, "0", "0,000"},
        {"format_price", format_price, "0,004", "0,004"},  // a small price keeps its first digit
        {"format_price", format_price, "45.5", "45,50"},
        {"format_price", format_price, "45,5", "45,50"},
        {"format_quantity", format_quantity, "слово", ""},
        {"format_quantity", format_quantity, "1.2345", "1,235"},
        {"format_quantity", format_quantity, "", ""},
        {"format_sum", format_sum, "0", ""},
        {"format_sum", format_sum, "0,0049", "0,00"},  // rounds to zero: shown, not emptied
        {"format_sum", format_sum, "0,005", "0,01"},
        {"format_price", format_price, "0,0001", "0,0001"},
        {"format_sum", format_sum, "-12,345", "-12,35"},
        {"format_quantity", format_quantity, "1,005", "1,005"},
        {"format_quantity", format_quantity, "0,0004", "0,000"},
        {"format_sum", format_sum, "0", ""},
        {"format_sum", format_sum, "52,335", "52,34"},
        {"format_portion_norm", format_portion_norm, "0", ""},
        {"format_portion_norm", format_portion_norm, "0,00667", "0,00667"},
        {"format_portion_norm", format_portion_norm, "1,2", "1,20000"},
        {"format_quantity", format_quantity, "1,875", "1,875"},
        {"format_total_quantity", format_total_quantity, "12,3004", "12,300"},
        {"format_total_sum", format_total_sum, "0", "0,00"},
        {"format_total_sum", format_total_sum, "1.005", "1,00"},  // the double of 1.005 rounds down
        {"format_portion_price", format_portion_price, "0", "0,00"},
        {"format_portion_price", format_portion_price, "", "0,00"},
        {"format_portion_price", format_portion_price, "-0,125", "-0,13"},
        {"format_portion_price", format_portion_price, "12,345", "12,35"},
        {"format_portion_price", format_portion_price, "0", "0,00"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.format(c.text), c.expected) << c.name << "(\"" << c.text << "\")";
}

}  // namespace
}  // namespace menu::catalogue
