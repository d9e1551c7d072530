// One stored sheet text on arbitrary bytes: it is read or refused with a readable message, and a
// sheet that was read is written back to a text that reads to the same cells.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/base_file.h"
#include "common/error.h"
#include "spreadsheet/workbook.h"

namespace {

bool same_cells(const menu::spreadsheet::Sheet& a, const menu::spreadsheet::Sheet& b)
{
    if (a.row_count() != b.row_count() || a.col_count() != b.col_count()) return false;
    bool same = true;
    a.for_each_stored_cell(
        [&](int col, int row, std::string_view text) { same = same && b.cell_text(col, row) == text; });
    return same && a.stored_cell_count() == b.stored_cell_count();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    menu::spreadsheet::Workbook book;
    auto& sheet = book.sheets.add();
    try {
        menu::base::read_sheet_text(bytes, sheet, "fuzz.ini");
    } catch (const menu::Error& error) {
        if (std::string_view(error.what()).empty()) std::abort();
        return 0;
    }
    auto& again = book.sheets.add();
    menu::base::read_sheet_text(menu::base::sheet_text(sheet), again, "again.ini");
    if (!same_cells(sheet, again)) std::abort();
    return 0;
}
