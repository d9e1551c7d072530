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
    TWorkbook book;
    book.Sheets.SetSheetCount(1);
    book.Styles.SetCount(1);
    TBorder& border = book.Styles.GetStyle(0).Border;
    for (const int line : {TBorder::Left, TBorder::Top, TBorder::Right, TBorder::Bottom}) {
        border.GetBorder(line)->SetLineStyle(TBorderType::lsDot);
        border.GetBorder(line)->SetWeight(3);
    }
    TSheet& first = *book.Sheets.GetSheet(0);
    first.Title = "Тексты";
    first.SetColCount(3);

    std::ifstream in(argv[1]);
    std::string kind;
    std::string hex;
    int row = 1;
    while (in >> kind >> hex) {
        if (kind == "cell") {
            first.SetRowCount(row + 1);
            first.SetCellText(0, row, from_hex(hex));
            first.SetCellText(1, row, "после");
            first.EditCellFormat(1, row)->CellStyle = 0;
            ++row;
        } else if (kind == "sheet") {
            const int index = book.Sheets.Count();
            book.Sheets.SetSheetCount(index + 1);
            book.Sheets.GetSheet(index)->Title = from_hex(hex);
        }
    }
    first.SetRowCount(row + 1);
    first.SetCellText(1, row, "конец");
    first.MergeCells().AddRectXY(1, 0, 2, 0);
    first.SetCellText(1, 0, "объединено");
    first.SetColWidth(0, 200);

    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    const int result = SaveWorkbookToXLSXStream(book, &out, {}, {}, XlsxTextOptions{{}, "UTF-8", ""});
    out.close();
    return result == 0 && out ? 0 : 1;
}
