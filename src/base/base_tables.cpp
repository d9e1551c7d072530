/*
 * Reads, finds and reshapes the tables of a base workbook, which is the one state the functions
 * share. The kind and section rows of the settings sheet give the pairs from which menu sheet
 * titles are built, and those titles, like the block headings of the requisition sheet, are what
 * the lookups compare. A lookup gives an index or -1, and the removers of blocks and slots ignore
 * a negative column, so its result can go straight to them. Removing a block or slot moves the
 * ones to its right, so columns found earlier must be looked up again.
 */
#include "base/base_tables.h"

#include <algorithm>
#include <charconv>

namespace menu::base {

std::string_view scheme_text(ColourScheme scheme)
{
    switch (scheme) {
        case ColourScheme::grey:
            return "2";
        case ColourScheme::custom:
            return "3";
        case ColourScheme::blue:
            break;
    }
    // Blue breaks out to here, as would a value outside the enumerators, so the result is a digit
    // in every case and agrees with the fallback of read_scheme.
    return "1";
}

ColourScheme read_scheme(std::string_view text)
{
    if (text == "2") return ColourScheme::grey;
    if (text == "3") return ColourScheme::custom;
    return ColourScheme::blue;
}

int product_rows(const Sheet& settings)
{
    const std::string_view text = settings.cell_text(kProductCountCol, kProductCountRow);
    int rows = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), rows);
    // The whole cell must be one positive number: "12" gives 12, while an empty cell, "12 ", "0"
    // and an overflowing figure all give 1.
    return ec == std::errc{} && end == text.data() + text.size() && rows > 0 ? rows : 1;
}

std::vector<std::string> section_names(const Sheet& settings, int k)
{
    std::vector<std::string> names;
    for (int s = 0; s < kMaxSections; ++s) {
        const std::string_view name = settings.cell_text(kFirstSectionCol + s, kFirstKindRow + k);
        // Skipping gaps packs the result: sections in columns 1 and 3 come back at indices 0 and
        // 1, so an index is no column offset unless the row has no gaps.
        if (!name.empty()) names.emplace_back(name);
    }
    return names;
}

void write_product_rows(Sheet& settings, int rows)
{
    settings.set_cell_text(kProductCountCol, kProductCountRow, std::to_string(std::max(rows, 1)));
}

std::vector<std::string> kind_names(const Sheet& settings)
{
    std::vector<std::string> names;
    for (int k = 0; k < kMaxKinds; ++k) {
        const std::string_view name = settings.cell_text(kKindNameCol, kFirstKindRow + k);
        // An index here equals the settings row offset k, which section_names expects, only while
        // no empty row lies between the kinds.
        if (!name.empty()) names.emplace_back(name);
    }
    return names;
}

std::unique_ptr<Workbook> new_base_book()
{
    auto book = std::make_unique<Workbook>();
    // The order of the two appends gives the sheets their indices: settings must be 0 and
    // requisition 1.
    Sheet& settings = append_sheet(*book, kSettingsTitle, kSettingsRows, kSettingsCols);
    write_product_rows(settings, 1);
    append_sheet(*book, kRequisitionTitle, kRequisitionRows, kRequisitionFixedCols);
    return book;
}

std::string reserved_section_refusal(std::string_view section)
{
    // The text returned has no full stop at its end, since the old base import continues the
    // sentence after it.
    if (section != kMenuDocumentName && section != kRequisitionDocumentName) return {};
    return "Раздел не может называться «" + std::string(section) + "»: так называется документ «" +
           std::string(section) + ".html» в папке меню дня, и один из них затёр бы другой";
}

std::string menu_sheet_title(std::string_view kind, std::string_view section)
{
    std::string title;
    title.reserve(kind.size() + section.size() + 2);
    title += '(';
    title += kind;
    title += ')';
    title += section;
    return title;
}

std::vector<KindSection> kind_sections(const Sheet& settings)
{
    std::vector<KindSection> pairs;
    for (int k = 0; k < kMaxKinds; ++k) {
        const std::string_view kind = settings.cell_text(kKindNameCol, kFirstKindRow + k);
        // Sections in a row without a kind name are passed over, so neither half of a pair is ever
        // empty.
        if (kind.empty()) continue;
        for (int s = 0; s < kMaxSections; ++s) {
            const std::string_view section = settings.cell_text(kFirstSectionCol + s, kFirstKindRow + k);
            if (!section.empty()) pairs.push_back({std::string(kind), std::string(section)});
        }
    }
    return pairs;
}

std::optional<KindSection> same_title(const std::vector<KindSection>& pairs, const KindSection& pair)
{
    const std::string title = menu_sheet_title(pair.kind, pair.section);
    for (const KindSection& other : pairs)
        if (other != pair && menu_sheet_title(other.kind, other.section) == title) return other;
    return std::nullopt;
}

// The title is built from `pair` alone, so `other` must be a result of same_title for that pair.
std::string same_title_message(const KindSection& pair, const KindSection& other)
{
    return "Вид меню \"" + pair.kind + "\" с Разделом \"" + pair.section + "\" и Вид меню \"" + other.kind +
           "\" с Разделом \"" + other.section + "\" получили бы одну таблицу \"" +
           menu_sheet_title(pair.kind, pair.section) + "\"";
}

bool is_deleted_title(std::string_view title)
{
    // The bracket is part of the test because live titles start with "(". Mark a sheet once: a
    // second prefix makes "deldel(", which does not match.
    return title.starts_with("del(");
}

void mark_deleted(Sheet& sheet)
{
    sheet.title.insert(0, kDeletedPrefix);
}

Sheet& append_sheet(Workbook& book, std::string_view name, int rows, int cols)
{
    Sheet& sheet = book.sheets.add();
    sheet.title = name;
    sheet.set_row_count(rows);
    sheet.set_col_count(cols);
    return sheet;
}

int find_menu_sheet(const Workbook& book, std::string_view kind, std::string_view section)
{
    const std::string title = menu_sheet_title(kind, section);
    int found = -1;
    for (int i = kFirstMenuSheet; i < book.sheets.count(); ++i)
        if (book.sheets.sheet(i)->title == title) found = i;
    return found;
}

int find_kind_block(const Workbook& book, std::string_view kind)
{
    const Sheet* requisition = book.sheets.sheet(kRequisitionSheet);
    if (!requisition) return -1;
    int found = -1;
    for (int c = kFirstBlockCol; c < requisition->col_count(); ++c)
        if (requisition->cell_text(c, kBlockTitleRow) == kind) found = c;
    return found;
}

int find_dish_slot(const Workbook& book, int sheet_index, std::string_view dish)
{
    const Sheet* sheet = book.sheets.sheet(sheet_index);
    if (!sheet) return -1;
    // Slots are two columns wide, so names are looked for in columns 5, 7 and so on up to 403; the
    // quantity columns between them are skipped.
    for (int d = kFirstSlotCol; d <= kLastSlotCol; d += 2)
        if (sheet->cell_text(d, kSlotNameRow) == dish) return d;
    return -1;
}

void add_kind_block(Workbook& book, std::string_view kind)
{
    Sheet* requisition = book.sheets.sheet(kRequisitionSheet);
    if (!requisition) return;
    // The old width is the new block's first column: 4 on a new sheet, then 9, then 14. The import
    // counts on kind k starting at 4 + 5k.
    const int block = requisition->col_count();
    requisition->set_col_count(block + kBlockWidth);
    requisition->set_cell_text(block, kBlockTitleRow, kind);
}

void remove_row(Workbook& book, int sheet_index, int first, int last)
{
    if (Sheet* sheet = book.sheets.sheet(sheet_index)) sheet->remove_row_within(first, last);
}

void remove_kind_block(Workbook& book, int block_column)
{
    Sheet* requisition = book.sheets.sheet(kRequisitionSheet);
    // The column is checked for range, not for being the start of a block, so pass one that
    // find_kind_block gave.
    if (!requisition || block_column < 0 || block_column + kBlockWidth > requisition->col_count()) return;
    for (int r = 0; r < requisition->row_count(); ++r)
        requisition->shift_row_left(r, block_column, kBlockWidth);
    // The width is cut after the rows have shifted; cutting first would drop the last block's
    // cells before they could move.
    requisition->set_col_count(requisition->col_count() - kBlockWidth);
}

void remove_dish_slot(Workbook& book, int menu_sheet_index, int slot_column)
{
    Sheet* sheet = book.sheets.sheet(menu_sheet_index);
    if (!sheet || slot_column < 0 || slot_column >= sheet->col_count()) return;
    const int last = sheet->col_count() - 1;
    for (int r = 0; r < sheet->row_count(); ++r) {
        // The dish list fills this row from column 0 with one name per column, not by slot, so
        // shifting it at slot_column would drop names of other dishes. On a sheet of 405 columns
        // the cells cleared are 403 and 404, beyond the 200 names the list can hold. The column
        // count stays as it was.
        if (r == kDishListRow) {
            sheet->clear_cell(last - 1, r);
            sheet->clear_cell(last, r);
        } else {
            sheet->shift_row_left(r, slot_column, 2);
        }
    }
}

}  // namespace menu::base
