/*
 * Holds the table of number-format codes, indexed by identifier, and rewrites the program's own
 * date formats in the file's syntax. The constructor fills the table from a constant list, and
 * set_format overwrites or lengthens it. The rewriting does not touch the table: one scanner finds
 * the characters that act as format items, first to decide whether the format is a date or time,
 * then to collect the positions to replace.
 */
#include "spreadsheet/number_formats.h"

#include <cctype>
#include <utility>

namespace menu::spreadsheet {

namespace {

const std::pair<int, std::string_view> kBuiltIn[] = {
    {1, "0"},
    {2, "0.00"},
    {3, "#,##0"},
    {4, "#,##0.00"},
    {5, "$#,##0;\\-$#,##0"},
    {6, "$#,##0;[Red]\\-$#,##0"},
    {7, "$#,##0.00;\\-$#,##0.00"},
    {8, "$#,##0.00;[Red]\\-$#,##0.00"},
    {9, "0%"},
    {10, "0.00%"},
    {11, "0.00E+00"},
    {12, "# ?/?"},
    {13,
     "# ?"
     "?/??"},
    {14, "mm-dd-yy"},
    {15, "d-mmm-yy"},
    {16, "d-mmm"},
    {17, "mmm-yy"},
    {18, "h:mm AM/PM"},
    {19, "h:mm:ss AM/PM"},
    {20, "h:mm"},
    {21, "h:mm:ss"},
    {22, "m/d/yy h:mm"},
    {27, "[$-404]e/m/d"},
    {30, "m/d/yy"},
    {37, "#,##0 ;(#,##0)"},
    {38, "#,##0 ;[Red](#,##0)"},
    {39, "#,##0.00;(#,##0.00)"},
    {40, "#,##0.00;[Red](#,##0.00)"},
    {44, "_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"??_);_(@_)"},
    {45, "mm:ss"},
    {46, "[h]:mm:ss"},
    {47, "mmss.0"},
    {48, "##0.0E+0"},
    {49, "@"},
    {59, "t0"},
    {60, "t0.00"},
    {61, "t#,##0"},
    {62, "t#,##0.00"},
    {67, "t0%"},
    {68, "t0.00%"},
    {69, "t# ?/?"},
    {70,
     "t# ?"
     "?/??"},
    {81, "d/m/bb"},
};

const std::string& empty_code()
{
    // Static, because format() returns a reference that must outlive the call.
    static const std::string empty;
    return empty;
}

char lower(char c)
{
    // tolower is undefined for negative values, which a plain char may hold for bytes above 127.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Visits the characters of a format that are format items, skipping quoted texts, bracketed
// sections and characters escaped with a backslash: fn(index) for each.
template <class Fn>
void for_each_item(std::string_view format, Fn&& fn)
{
    // Each skip leaves i on the last character skipped and the loop steps past it. An unclosed
    // quote or bracket swallows the rest of the format.
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '"' || c == '\'') {
            const std::size_t close = format.find(c, i + 1);
            i = close == std::string_view::npos ? format.size() : close;
        } else if (c == '[') {
            const std::size_t close = format.find(']', i + 1);
            i = close == std::string_view::npos ? format.size() : close;
        } else if (c == '\\') {
            ++i;
        } else {
            fn(i);
        }
    }
}

bool is_date_time_format(std::string_view format)
{
    bool found = false;
    for_each_item(format, [&](std::size_t i) {
        const char c = lower(format[i]);
        // "m" alone does not decide, as minutes are written "n" here. The "d" of "[Red]" does not
        // count, since brackets are skipped.
        if (c == 'd' || c == 'y' || c == 'h' || c == 'n' || c == 's') found = true;
    });
    return found;
}

}  // namespace

NumberFormats::NumberFormats() : codes_(kFirstCustomID)
{
    for (const auto& [id, code] : kBuiltIn) codes_[static_cast<std::size_t>(id)] = code;
}

int NumberFormats::find_format_id(std::string_view code) const
{
    // An empty code matches the first gap, which is identifier 0 in a new table.
    for (std::size_t i = 0; i < codes_.size(); ++i)
        if (codes_[i] == code) return static_cast<int>(i);
    return -1;
}

void NumberFormats::set_format(int id, std::string_view code)
{
    if (id < 0) return;
    const auto index = static_cast<std::size_t>(id);
    // Growing may move the strings, which ends the references format() gave out before.
    if (index >= codes_.size()) codes_.resize(index + 1);
    codes_[index] = code;
}

const std::string& NumberFormats::format(int id) const
{
    if (id < 0 || id >= count()) return empty_code();
    return codes_[static_cast<std::size_t>(id)];
}

std::string native_format_to_xlsx(std::string_view format)
{
    // Leaving here keeps a "z" in a plain number format from becoming "0".
    if (!is_date_time_format(format)) return std::string(format);
    std::string out(format);
    std::vector<std::size_t> items;
    for_each_item(format, [&](std::size_t i) { items.push_back(i); });
    // Replace from the end so that the positions ahead stay valid.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const std::size_t i = *it;
        const char c = lower(format[i]);
        if (c == 'n') {
            out[i] = format[i] == 'N' ? 'M' : 'm';
        } else if (c == 'z') {
            out[i] = '0';
        } else if (c == 'a' && i + 4 <= format.size()) {
            std::string word(format.substr(i, 4));
            for (char& ch : word) ch = lower(ch);
            // The text grows by one character, which moves only positions already handled: "h:nn
            // ampm" becomes "h:mm AM/PM".
            if (word == "ampm") out.replace(i, 4, "AM/PM");
        }
    }
    return out;
}

}  // namespace menu::spreadsheet
