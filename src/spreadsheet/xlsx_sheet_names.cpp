// The names of the sheets in a package: held to what readers accept and made unique.
#include <algorithm>
#include <charconv>

#include "common/letter_case.h"
#include "common/utf8.h"
#include "spreadsheet/save_common.h"
#include "spreadsheet/xlsx_part_writer.h"
#include "spreadsheet/xlsx_writer.h"

namespace menu::spreadsheet {

namespace {

// The longest sheet name readers accept, in UTF-16 code units as they count it.
constexpr std::size_t kMaxSheetNameUnits = 31;

// Cuts `text` to at most `units` UTF-16 code units, never inside a character.
void cut_to_units(std::u32string& text, std::size_t units)
{
    std::size_t used = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        used += text[i] > 0xFFFF ? 2 : 1;
        if (used > units) {
            text.erase(i);
            return;
        }
    }
}

// Blanks, control characters and apostrophes cannot begin or end a sheet name.
void trim_name(std::u32string& name)
{
    const auto trimmed = [](char32_t c) { return c <= U' ' || c == U'\''; };
    while (!name.empty() && trimmed(name.back())) name.pop_back();
    std::size_t first = 0;
    while (first < name.size() && trimmed(name[first])) ++first;
    name.erase(0, first);
}

// A name readers accept: the characters a sheet name cannot hold replaced (":" by ";",
// brackets by round ones, "\ / ? *" by "_", control characters by a blank), no blank, control
// character or apostrophe at either end, at most 31 characters.
std::string sanitise_sheet_name(std::string_view text)
{
    std::u32string name = decode_utf8(text);
    for (char32_t& c : name) {
        switch (c) {
            case U':':
                c = U';';
                break;
            case U'[':
                c = U'(';
                break;
            case U']':
                c = U')';
                break;
            case U'\\':
            case U'/':
            case U'?':
            case U'*':
                c = U'_';
                break;
            default:
                if (c < U' ' || c == 0xFFFE || c == 0xFFFF) c = U' ';
        }
    }
    trim_name(name);
    cut_to_units(name, kMaxSheetNameUnits);
    trim_name(name);
    return encode_utf8(name);
}

// Readers hold two sheet names that differ only in the case of Latin, Latin-1, Greek or Cyrillic
// letters for one name.
bool same_name(std::string_view a, std::string_view b)
{
    if (a == b) return true;
    const std::u32string x = decode_utf8(a);
    const std::u32string y = decode_utf8(b);
    return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](char32_t p, char32_t q) {
        return lower_case(p, Greek::lowered) == lower_case(q, Greek::lowered);
    });
}

// "Menu" -> "Menu(j)"; "Menu(4)" -> "Menu(5)"; "Menu(x)" -> "Menu(j)". The name is cut before
// the number, so the numbered name stays within 31 characters.
std::string numbered_name(std::string name, int j)
{
    if (is_blank(name)) name = "Sheet";
    long long number = j;
    if (!name.empty() && name.back() == ')') {
        const std::size_t open = name.rfind('(');
        if (open != std::string::npos) {
            const char* first = name.data() + open + 1;
            const char* last = name.data() + name.size() - 1;
            int m = 0;
            const auto result = std::from_chars(first, last, m);
            if (result.ec == std::errc{} && result.ptr == last && first != last)
                number = static_cast<long long>(m) + 1;
            name.erase(open);
        }
    }
    const std::string suffix = "(" + int_text(number) + ")";
    std::u32string base = decode_utf8(name);
    cut_to_units(base, kMaxSheetNameUnits - suffix.size());
    return encode_utf8(base) + suffix;
}

}  // namespace

void make_sheet_names_unique(std::vector<std::string>& names)
{
    bool changed = true;
    while (changed) {
        changed = false;
        for (std::size_t i = 0; i + 1 < names.size() && !changed; ++i) {
            int j = 0;
            for (std::size_t k = i + 1; k < names.size(); ++k) {
                if (!same_name(names[i], names[k])) continue;
                names[k] = numbered_name(names[k], ++j);
                changed = true;
            }
        }
    }
}

XlsxSheetSelection select_xlsx_sheets(const Workbook& workbook, const std::vector<int>& sheet_numbers,
                                      const std::vector<std::string>& sheet_names)
{
    XlsxSheetSelection selection;
    if (sheet_numbers.empty()) {
        for (int i = 0; i < workbook.sheets.count(); ++i) selection.indexes.push_back(i);
    } else {
        for (const int n : sheet_numbers)
            if (n >= 0 && n < workbook.sheets.count()) selection.indexes.push_back(n);
    }
    for (std::size_t p = 0; p < selection.indexes.size(); ++p) {
        const int index = selection.indexes[p];
        std::string name = p < sheet_names.size() ? sanitise_sheet_name(sheet_names[p]) : std::string();
        if (name.empty()) name = sanitise_sheet_name(workbook.sheets.sheet(index)->title);
        if (name.empty()) name = "Sheet " + int_text(static_cast<long long>(index) + 1);
        selection.names.push_back(std::move(name));
    }
    make_sheet_names_unique(selection.names);
    return selection;
}

}  // namespace menu::spreadsheet
