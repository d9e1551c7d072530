/*
 * Finds a kind in the settings sheet and follows it to its signatures, its sections and the dishes
 * chosen in a section's menu sheet. The index from kind_index selects the rows the other settings
 * readers use, and the slots from listed_dishes are the columns that portion_price and section_sum
 * expect. A missing sheet or kind gives -1 or an empty result rather than an error.
 */
#include "documents/day_source.h"

#include <unordered_map>

#include "base/base_tables.h"
#include "catalogue/dishes.h"
#include "catalogue/number_text.h"

namespace menu::documents {

using namespace menu::base;
using catalogue::format_portion_price;
using catalogue::read_number;

int kind_index(const Workbook& book, std::string_view kind)
{
    const Sheet* settings = book.sheets.sheet(kSettingsSheet);
    if (!settings || kind.empty()) return -1;
    for (int k = 0; k < kMaxKinds; ++k)
        if (settings->cell_text(0, kFirstKindRow + k) == kind) return k;
    return -1;
}

Signatures kind_signatures(const Workbook& book, int k)
{
    Signatures signatures;
    const Sheet* settings = book.sheets.sheet(kSettingsSheet);
    if (!settings || k < 0) return signatures;
    // Column 0 of the settings holds no signature, so field n sits in column n and is stored at n
    // - 1.
    for (int n = 1; n <= kSignatureFields; ++n)
        signatures[static_cast<std::size_t>(n - 1)] = settings->cell_text(n, kFirstSignatureRow + k);
    return signatures;
}

std::vector<KindSection> kind_sections(const Workbook& book, std::string_view kind)
{
    std::vector<KindSection> sections;
    const int k = kind_index(book, kind);
    if (k < 0) return sections;
    // The sheet cannot be null here: kind_index returns 0 or more only after finding it.
    const Sheet& settings = *book.sheets.sheet(kSettingsSheet);
    for (int r = 1; r <= kMaxSections; ++r) {
        const std::string_view name = settings.cell_text(r, kFirstKindRow + k);
        // An empty place is skipped and does not end the list, so a section after a gap is still
        // found.
        if (!name.empty()) sections.push_back({std::string(name), find_menu_sheet(book, kind, name)});
    }
    return sections;
}

std::vector<int> listed_dishes(const Workbook& book, int sheet_index)
{
    std::vector<int> slots;
    const Sheet* sheet = sheet_index >= kFirstMenuSheet ? book.sheets.sheet(sheet_index) : nullptr;
    if (!sheet) return slots;
    // The first slot of each name, as find_dish_slot finds it, looked up once for the sheet.
    std::unordered_map<std::string_view, int> slot_of;
    // Going from the last slot to the first lets the lowest slot win: if d and d + 2 hold the same
    // name, d is written last and replaces d + 2. The keys are views of the sheet's own text, so
    // the sheet must not change while the map is in use.
    for (int d = kLastSlotCol; d >= kFirstSlotCol; d -= 2) slot_of[sheet->cell_text(d, kSlotNameRow)] = d;
    // A slot takes two columns, so the order list has one place for each slot that fits in the
    // sheet.
    for (int i = 0; kFirstSlotCol + 2 * i < sheet->col_count() - 1; ++i) {
        const std::string_view name = sheet->cell_text(i, kDishListRow);
        if (name.empty()) continue;
        const auto found = slot_of.find(name);
        if (found == slot_of.end()) continue;
        if (catalogue::is_chosen(*sheet, found->second)) slots.push_back(found->second);
    }
    return slots;
}

std::string portion_price(const Sheet& sheet, int d)
{
    return format_portion_price(sheet.cell_text(d, kSlotPriceRow));
}

// Adds the rounded prices, not the stored ones, so that the total agrees with the printed column:
// two dishes at 10.004 print as 10.00 each and sum to 20.00, not 20.01.
double section_sum(const Sheet& sheet, const std::vector<int>& slots)
{
    double sum = 0;
    for (const int d : slots) sum += read_number(portion_price(sheet, d));
    return sum;
}

}  // namespace menu::documents
