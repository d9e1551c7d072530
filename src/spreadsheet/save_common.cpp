/*
 * Supplies shared pieces for writing xlsx parts: the start of an XML part, and the text forms of
 * cell references, numbers, colours, times and relationship types. Apart from begin_xlsx_part,
 * which sets up the caller's writer, the functions work from their arguments and share no changing
 * state. Columns and rows come in counted from 0 and go out in the A1 style.
 */
#include "spreadsheet/save_common.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/date.h"

namespace menu::spreadsheet {

bool begin_xlsx_part(XmlWriter& writer, std::ostream* stream, const XlsxTextOptions& text)
{
    // The writer is configured before begin_output; when that fails, no header is written and the
    // caller gets false.
    writer.set_tab_length(1);
    writer.set_tab_symbol(' ');
    writer.set_text_converter(text.text_converter);
    if (!writer.begin_output(stream)) return false;
    write_header_common(writer, text.code_page_name, text.bom);
    return true;
}

void append_column_letters(int col, std::string& out)
{
    char letters[8];
    int n = 0;
    long long rest = col < 0 ? 0 : static_cast<long long>(col) + 1;  // bijective: 1 -> A, 26 -> Z
    while (rest > 0) {
        // Letters stand for 1 to 26 with no zero, hence the step down before each division. Column
        // 27 starts as 28: 27 gives B and leaves 1, then 0 gives A, and the letters read backwards
        // make AB.
        --rest;
        letters[n++] = static_cast<char>('A' + rest % 26);
        rest /= 26;
    }
    while (n > 0) out.push_back(letters[--n]);
}

std::string column_letters(int col)
{
    std::string out;
    append_column_letters(col, out);
    return out;
}

std::string cell_reference(int col, int row)
{
    std::string out;
    append_column_letters(col, out);
    // The row is widened before 1 is added, so the largest int does not overflow; column 1 and row
    // 2 give "B3".
    out.append(int_text(static_cast<long long>(row) + 1));
    return out;
}

std::string int_text(long long value)
{
    char buf[24];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return {buf, result.ptr};
}

std::string format_decimal(double value, int max_decimals)
{
    if (!std::isfinite(value)) return "0";
    if (max_decimals < 0) max_decimals = 0;

    // The 15 significant digits of the value, as a spreadsheet program shows them; rounding
    // these rather than the binary value keeps 12.7575 rounding up to 12.76.
    char buf[40];
    // 1.005 is stored slightly below its decimal value, yet yields 1.00500000000000e+00 here, so
    // two decimals give 1.01.
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    const std::string_view text(buf, static_cast<std::size_t>(result.ptr - buf));
    const bool negative = text.front() == '-';
    const std::size_t e_pos = text.find('e');
    std::string digits;
    for (const char c : text.substr(0, e_pos))
        if (c >= '0' && c <= '9') digits.push_back(c);
    int exponent = 0;
    std::string_view exp_text = text.substr(e_pos + 1);
    // from_chars does not accept a leading plus.
    if (!exp_text.empty() && exp_text.front() == '+') exp_text.remove_prefix(1);
    std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exponent);

    // digits[0 .. point) is the integer part.
    long long point = static_cast<long long>(exponent) + 1;
    // 0.05 has exponent -2 and so point -1: two zeros go in front, leaving one integer digit, 0,
    // followed by 05.
    if (point < 1) {
        digits.insert(0, static_cast<std::size_t>(1 - point), '0');
        point = 1;
    }
    const auto keep = static_cast<std::size_t>(point + max_decimals);
    // The padding makes sure digits[keep] exists, both for many decimals and for values with more
    // than 15 integer digits.
    if (digits.size() < keep + 1) digits.resize(keep + 1, '0');
    const bool round_up = digits[keep] >= '5';
    digits.resize(keep);
    if (round_up) {
        // The carry runs left over nines: 9.996 to two decimals keeps 999, which turns into 000
        // and then 1000 with point 2, written as 10 once the trailing zeros go.
        std::size_t i = keep;
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            ++point;
        } else {
            ++digits[i - 1];
        }
    }
    const auto int_digits = static_cast<std::size_t>(point);
    std::size_t end = digits.size();
    while (end > int_digits && digits[end - 1] == '0') --end;
    std::size_t start = 0;
    while (start + 1 < int_digits && digits[start] == '0') ++start;

    std::string out;
    // Tested after rounding, so -0.001 to two decimals is written 0 and not -0.
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    if (negative && !zero) out.push_back('-');
    out.append(digits, start, int_digits - start);
    if (end > int_digits) {
        out.push_back('.');
        out.append(digits, int_digits, end - int_digits);
    }
    return out;
}

namespace {

// The usual desktop values of the system colours by index, as 0xRRGGBB.
constexpr std::array<std::uint32_t, 31> kSystemColours = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x3399FF, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x434E54, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0,
};

}  // namespace

std::uint32_t rgb_of(Color color)
{
    // A top byte of FF marks a system colour whose index is the low byte; an index past the table
    // gives black. Otherwise red is the low byte, so 0x0000FF becomes 0xFF0000.
    if ((color >> 24) == 0xFF) {
        const std::uint32_t index = color & 0xFF;
        return index < kSystemColours.size() ? kSystemColours[index] : 0;
    }
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

std::string rgb_hex(Color color)
{
    const std::uint32_t rgb = rgb_of(color);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "00";
    for (int shift = 20; shift >= 0; shift -= 4) out.push_back(kHex[(rgb >> shift) & 0xF]);
    return out;
}

std::string w3c_utc_time(std::chrono::system_clock::time_point time)
{
    using namespace std::chrono;
    // floor, not a cast toward zero: half a second before 1970 must fall on 23:59:59 of the day
    // before, and the clock below must not be negative.
    const auto seconds = floor<std::chrono::seconds>(time);
    const auto day = floor<days>(seconds);
    const year_month_day date{day};
    const hh_mm_ss clock{seconds - day};
    char time_of_day[16];
    std::snprintf(time_of_day, sizeof time_of_day, "T%02d:%02d:%02dZ",
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return iso_date_text(date) + time_of_day;
}

std::string_view relationship_uri(XlsxRelation relation)
{
    // The core properties address lies under package, not officeDocument like the others, so the
    // addresses cannot be built from one prefix.
    switch (relation) {
        case XlsxRelation::worksheet:
            return "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
        case XlsxRelation::styles:
            return "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
        case XlsxRelation::shared_strings:
            return "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";
        case XlsxRelation::office_document:
            return "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
        case XlsxRelation::core_properties:
            return "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
        case XlsxRelation::extended_properties:
            return "http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties";
        case XlsxRelation::hyperlink:
            return "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";
        case XlsxRelation::comments:
            return "http://schemas.openxmlformats.org/officeDocument/2006/relationships/comments";
        case XlsxRelation::vml_drawing:
            return "http://schemas.openxmlformats.org/officeDocument/2006/relationships/vmlDrawing";
    }
    return {};
}

}  // namespace menu::spreadsheet
