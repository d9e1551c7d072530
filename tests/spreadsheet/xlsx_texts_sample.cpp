// Writes the texts it is given into a finished .xlsx, for an independent reader to read back
// (xlsx_texts_openpyxl_check.py). Each input line is "cell HEX" or "sheet HEX", the bytes of
// the text in hexadecimal: a cell text goes into column A of the next row of the first sheet,
// with "после" beside it in B, ruled with a dotted line of weight 3; a sheet text is the title
// of one more sheet. A merged area B1:C1 and set column widths follow the texts, so a reader can
// tell that nothing after a hostile text was lost.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "spreadsheet/xlsx_package.h"
#include "spreadsheet/xlsx_writer.h"

namespace {

std::string from_hex(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace menu::spreadsheet;
    if (argc != 3) {
        std::cerr << "usage: xlsx_texts_sample INPUT OUTPUT.xlsx\n";
        return 2;
    }
    Workbook book;
    book.sheets.set_sheet_count(1);
    book.styles.set_count(1);
    Border& border = book.styles.style(0).border;
    for (const int line : {Border::left, Border::top, Border::right, Border::bottom}) {
        border.line(line)->set_line_style(BorderStyle::dot);
        border.line(line)->set_weight(3);
    }
    Sheet& first = *book.sheets.sheet(0);
    first.title = "Тексты";
    first.set_col_count(3);

    std::ifstream in(argv[1]);
    std::string kind;
    std::string hex;
    int row = 1;
    while (in >> kind >> hex) {
        if (kind == "cell") {
            first.set_row_count(row + 1);
            first.set_cell_text(0, row, from_hex(hex));
            first.set_cell_text(1, row, "после");
            first.edit_cell_format(1, row)->cell_style = 0;
            ++row;
        } else if (kind == "sheet") {
            const int index = book.sheets.count();
            book.sheets.set_sheet_count(index + 1);
            book.sheets.sheet(index)->title = from_hex(hex);
        }
    }
    first.set_row_count(row + 1);
    first.set_cell_text(1, row, "конец");
    first.merge_cells().add_rect_xy(1, 0, 2, 0);
    first.set_cell_text(1, 0, "объединено");
    first.set_col_width(0, 200);

    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    const XlsxResult result = save_xlsx_stream(book, &out, {}, {}, XlsxTextOptions{{}, "UTF-8", ""});
    out.close();
    return result == XlsxResult::written && out ? 0 : 1;
}
