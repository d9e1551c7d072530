/*
 * Translates between colours and their stored texts through one table of names, searched first in
 * both directions. Writing falls back to eight hexadecimal digits, while reading also takes
 * shorter numbers and any letter case. A text may therefore come back in another form: "$ff" is
 * read as 0x000000FF and written as "clRed".
 */
#include "app/colour_text.h"

#include <array>
#include <cstdint>
#include <utility>

namespace menu::app {

namespace {

// The named colours by the values the base stores, 0x00BBGGRR.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 20> kNamedColours{{
    {"clBlack", 0x000000},      {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},       {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},     {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
}};

char lower_ascii(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

bool same_ignoring_case(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower_ascii(a[i]) != lower_ascii(b[i])) return false;
    return true;
}

int hex_digit(char ch)
{
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

}  // namespace

std::string colour_text(Rgb rgb)
{
    std::uint32_t colour = rgb.bgr();
    // The whole 32-bit value is compared, so a colour with a non-zero high byte gets no name.
    for (const auto& [name, value] : kNamedColours)
        if (value == colour) return std::string(name);
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text(9, '$');
    // Fills from the right, lowest four bits first, leaving the "$" at index 0; small values keep
    // their leading zeros, so 0x123456 becomes "$00123456".
    for (int i = 8; i >= 1; --i) {
        text[static_cast<std::size_t>(i)] = kDigits[colour & 0xF];
        colour >>= 4;
    }
    return text;
}

std::optional<Rgb> read_colour_text(std::string_view text)
{
    for (const auto& [name, value] : kNamedColours)
        if (same_ignoring_case(text, name)) return Rgb::from_bgr(value);
    // At most eight digits after the "$" fit the 32-bit value, so the shifts below lose nothing; a
    // lone "$" is refused.
    if (text.size() < 2 || text.size() > 9 || text.front() != '$') return std::nullopt;
    std::uint32_t value = 0;
    for (const char ch : text.substr(1)) {
        const int digit = hex_digit(ch);
        if (digit < 0) return std::nullopt;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return Rgb::from_bgr(value);
}

}  // namespace menu::app
