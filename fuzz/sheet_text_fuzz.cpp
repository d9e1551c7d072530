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

bool same_cells(const menu::spreadsheet::TSheet& a, const menu::spreadsheet::TSheet& b)
{
    if (a.RowCount() != b.RowCount() || a.ColCount() != b.ColCount()) return false;
    bool same = true;
    a.ForEachStoredCell([&](int col, int row, std::string_view text) { same = same && b.CellText(col, row) == text; });
    return same && a.StoredCellCount() == b.StoredCellCount();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    menu::spreadsheet::TWorkbook book;
    auto& sheet = book.Sheets.Add();
    try {
        menu::base::XlLoadFileSheet(bytes, sheet, "fuzz.ini");
    } catch (const menu::Error& error) {
        if (std::string_view(error.what()).empty()) std::abort();
        return 0;
    }
    auto& again = book.Sheets.Add();
    menu::base::XlLoadFileSheet(menu::base::sheet_text(sheet), again, "again.ini");
    if (!same_cells(sheet, again)) std::abort();
    return 0;
}
