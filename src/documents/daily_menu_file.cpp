#include "documents/daily_menu_file.h"

#include <sstream>

#include "base/base_tables.h"
#include "common/error.h"
#include "spreadsheet/xlsx_package.h"
#include "spreadsheet/xlsx_writer.h"

namespace menu::documents {

namespace fs = std::filesystem;
using namespace menu::base;
using spreadsheet::Border;
using spreadsheet::BorderStyle;

namespace {

constexpr int kTitleRows = 3;  // the title row, an empty row, the header row
constexpr int kHeaderRow = 2;
constexpr int kColumns = 10;
constexpr int kMinRows = 50;
constexpr int kSheetCols = 20;
constexpr int kRuled = 0;  // the style with four thin lines
constexpr int kDefault = -1;

constexpr double kWidths[kColumns] = {100, 220, 45, 230, 50, 50, 70, 45, 45, 50};
constexpr const char* kHeaders[kColumns] = {"Прием пищи", "Раздел",       "№ рец.", "Блюдо", "Выход, г",
                                            "Цена",       "Калорийность", "Белки",  "Жиры",  "Углеводы"};

// One row of the file, the dish's texts in columns A to J.
using Row = std::array<std::string, kColumns>;

std::vector<Row> dish_rows(const Workbook& book, const DayKind& day)
{
    std::vector<Row> rows;
    for (const KindSection& section : kind_sections(book, day.kind)) {
        const std::vector<int> slots = listed_dishes(book, section.sheet);
        if (slots.empty()) continue;
        const Sheet& sheet = *book.sheets.sheet(section.sheet);
        if (section_sum(sheet, slots) == 0) continue;  // not shown in the menu either
        bool first = true;
        for (const int d : slots) {
            Row row;
            if (first) row[0] = section.name;
            first = false;
            row[1] = sheet.cell_text(d, kSlotSectionRow);
            row[2] = sheet.cell_text(d, kSlotRecipeRow);
            row[3] = sheet.cell_text(d, kSlotNameRow);
            row[4] = sheet.cell_text(d, kSlotYieldRow);
            row[5] = portion_price(sheet, d);
            row[6] = sheet.cell_text(d, kSlotCaloriesRow);
            row[7] = sheet.cell_text(d, kSlotProteinsRow);
            row[8] = sheet.cell_text(d, kSlotFatsRow);
            row[9] = sheet.cell_text(d, kSlotCarbohydratesRow);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

}  // namespace

std::string daily_menu_file_name(const DayKind& day)
{
    return day.date + "_" + day.kind + ".xlsx";
}

std::unique_ptr<Workbook> daily_menu_book(const Workbook& book, const DayKind& day,
                                          const DocumentSettings& settings)
{
    auto menu_book = std::make_unique<Workbook>();
    menu_book->sheets.set_sheet_count(1);
    menu_book->styles.set_count(1);
    Border& border = menu_book->styles.style(kRuled).border;
    border.line(Border::left)->set_weight(1);
    border.line(Border::left)->set_line_style(BorderStyle::continuous);
    for (const int side : {Border::top, Border::right, Border::bottom})
        border.line(side)->assign(*border.line(Border::left));

    const std::vector<Row> rows = dish_rows(book, day);
    const int last_row = kTitleRows + static_cast<int>(rows.size()) - 1;  // header row when no dish

    Sheet& sheet = *menu_book->sheets.sheet(0);
    // More dishes than the 47 rows of the usual sheet: the sheet grows, the layout stays.
    sheet.set_row_count(std::max(kMinRows, last_row + 1));
    sheet.set_col_count(kSheetCols);
    for (int c = 0; c < kColumns; ++c) sheet.set_col_width(c, kWidths[c]);
    sheet.merge_cells().add_rect_xy(1, 0, 3, 0);
    // Schools print it: one page wide, across.
    sheet.sheet_options.portrait_orientation = false;
    sheet.sheet_options.fit_to_page_width = true;

    const auto put = [&](int col, int row, const std::string& text, int style) {
        sheet.set_cell_text(col, row, text);
        sheet.edit_cell_format(col, row)->cell_style = style;
    };
    put(0, 0, "Школа", kDefault);
    put(1, 0, settings.organisation, kRuled);
    put(4, 0, "Отд./корп", kDefault);
    put(5, 0, "", kRuled);
    put(8, 0, "День", kDefault);
    put(9, 0, day.date, kDefault);
    for (int c = 0; c < kColumns; ++c) put(c, kHeaderRow, kHeaders[c], kRuled);
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < kColumns; ++c)
            put(c, kTitleRows + static_cast<int>(i), rows[i][static_cast<std::size_t>(c)], kRuled);
    for (int r = kHeaderRow; r <= last_row; ++r)
        for (int c = 0; c < kColumns; ++c) sheet.edit_cell_format(c, r)->cell_style = kRuled;
    return menu_book;
}

std::string daily_menu_xlsx(const Workbook& menu_book, const fs::path& target)
{
    // Built in memory: an interrupted job leaves no parts lying about, only the file's own
    // temporary name beside it, which the next write of that file clears.
    std::ostringstream out;
    const spreadsheet::XlsxResult result = spreadsheet::save_xlsx_stream(menu_book, &out, {0, 1}, {}, {});
    // A package that was not written must not become an empty .xlsx in place of the day's file.
    if (result != spreadsheet::XlsxResult::written)
        throw Error("Не удалось записать файл «" + target.string() +
                    "»: таблица меню дня не собрана (в ней нет листа). Файл не изменён; повторите команду.");
    return std::move(out).str();
}

}  // namespace menu::documents
