// A workbook shaped like the daily-menu file: one sheet of 50 rows and 20 columns, one style
// ruled with thin lines on its four sides, the school name merged over B1:D1, a header row and
// a few dish rows. Shared by the package tests and the sample that the openpyxl check reads.
#pragma once

#include <chrono>

#include "spreadsheet/workbook.h"

namespace menu::spreadsheet::testing {

inline void fill_daily_menu_book(Workbook& book)
{
    using namespace std::chrono;
    book.document_properties.created = sys_days{year{2026} / 9 / 1} + hours{6} + minutes{30} + seconds{5};
    book.sheets.set_sheet_count(1);
    book.styles.set_count(1);
    Border& border = book.styles.style(0).border;
    border.line(Border::left)->set_weight(1);
    border.line(Border::left)->set_line_style(BorderStyle::continuous);
    for (const int line : {Border::top, Border::right, Border::bottom})
        border.line(line)->assign(*border.line(Border::left));

    Sheet& sheet = *book.sheets.sheet(0);
    sheet.set_row_count(50);
    sheet.set_col_count(20);
    const double widths[] = {100, 220, 45, 230, 50, 50, 70, 45, 45, 50};
    for (int c = 0; c < 10; ++c) sheet.set_col_width(c, widths[c]);
    sheet.merge_cells().add_rect_xy(1, 0, 3, 0);

    const auto put = [&](int col, int row, const char* text, int style) {
        sheet.set_cell_text(col, row, text);
        sheet.edit_cell_format(col, row)->cell_style = style;
    };
    put(0, 0, "Школа", -1);
    put(1, 0, "МБОУ «СОШ № 5» & филиал", 0);
    put(4, 0, "Отд./корп", -1);
    put(5, 0, "", 0);
    put(8, 0, "День", -1);
    put(9, 0, "01.09.2026", -1);
    const char* headers[] = {"Прием пищи", "Раздел",       "№ рец.", "Блюдо", "Выход, г",
                             "Цена",       "Калорийность", "Белки",  "Жиры",  "Углеводы"};
    for (int c = 0; c < 10; ++c) put(c, 2, headers[c], 0);
    const char* dishes[][9] = {
        {"гор.блюдо", "54-1", "Каша овсяная <молочная>", "200", "25,4", "210,5", "6,1", "7,3", "30,2"},
        {"гор.напиток", "54-2", "Чай с сахаром", "200", "3,1", "60", "0,2", "0", "15"},
    };
    put(0, 3, "Завтрак", 0);
    for (int d = 0; d < 2; ++d)
        for (int c = 0; c < 9; ++c) put(c + 1, 3 + d, dishes[d][c], 0);
    for (int r = 2; r <= 4; ++r)
        for (int c = 0; c < 10; ++c) sheet.edit_cell_format(c, r)->cell_style = 0;
}

}  // namespace menu::spreadsheet::testing
