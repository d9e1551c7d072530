#include "documents/daily_menu_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>

#include "base/base_tables.h"
#include "catalogue/number_text.h"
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
constexpr double kSiteDateWidth = 70;
constexpr const char* kHeaders[kColumns] = {"Прием пищи", "Раздел",       "№ рец.", "Блюдо", "Выход, г",
                                            "Цена",       "Калорийность", "Белки",  "Жиры",  "Углеводы"};

// One row of the file, the dish's texts in columns A to J.
using Row = std::array<std::string, kColumns>;

// The columns whose numbers the site's file stores as numbers: yield, price and the nutrients.
constexpr bool kNumberColumn[kColumns] = {false, false, false, false, true, true, true, true, true, true};
// The styles of the site's file beyond the ruled one: a ruled number of 0 to kMostDecimals
// decimals, then the day's date.
constexpr int kMostDecimals = 6;
constexpr int kFirstNumberStyle = 1;
constexpr int kDateStyle = kFirstNumberStyle + kMostDecimals + 1;

// A figure as a number cell: its value as XLSX writes numbers, and the decimals it was typed
// with; nothing for a text that is no plain number (a yield «150/5», «н/д», an exponent).
struct NumberCell
{
    std::string value;
    int decimals = 0;
};
std::optional<NumberCell> number_cell(std::string_view text)
{
    if (!catalogue::is_number_text(text) || text.find_first_of("eE") != std::string_view::npos)
        return std::nullopt;
    const auto value = catalogue::parse_number(text);
    // Far beyond any figure of a menu: left as the text it is rather than shown rounded.
    if (!value || std::fabs(*value) >= 1e12) return std::nullopt;
    const std::size_t separator = text.find_first_of(",.");
    int decimals = 0;
    if (separator != std::string_view::npos)
        for (std::size_t i = separator + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            ++decimals;
    decimals = std::min(decimals, kMostDecimals);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, *value + 0.0);
    return NumberCell{buffer, decimals};
}

// "05.01.2027" → "2027-01-05", the form of a date cell's value.
std::string iso_date(std::string_view date)
{
    if (date.size() != 10) return std::string(date);
    return std::string(date.substr(6, 4)) + "-" + std::string(date.substr(3, 2)) + "-" +
           std::string(date.substr(0, 2));
}

void add_site_styles(Workbook& book)
{
    book.styles.set_count(kDateStyle + 1);
    for (int decimals = 0; decimals <= kMostDecimals; ++decimals) {
        spreadsheet::Style& style = book.styles.style(kFirstNumberStyle + decimals);
        style.assign(book.styles.style(kRuled));
        style.number_format =
            decimals == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(decimals), '0');
    }
    book.styles.style(kDateStyle).number_format = "DD.MM.YYYY";
}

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
                                          const DocumentSettings& settings, const SiteFile* site)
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
    // A date, unlike a text, does not run on into the next column: J holds all of it.
    if (site) sheet.set_col_width(9, kSiteDateWidth);
    sheet.merge_cells().add_rect_xy(1, 0, 3, 0);
    // Schools print it: one page wide, across.
    sheet.sheet_options.portrait_orientation = false;
    sheet.sheet_options.fit_to_page_width = true;

    const auto put = [&](int col, int row, const std::string& text, int style) {
        sheet.set_cell_text(col, row, text);
        sheet.edit_cell_format(col, row)->cell_style = style;
    };
    if (site) add_site_styles(*menu_book);
    put(0, 0, "Школа", kDefault);
    put(1, 0, settings.organisation, kRuled);
    put(4, 0, "Отд./корп", kDefault);
    put(5, 0, site ? site->branch : std::string(), kRuled);
    put(8, 0, "День", kDefault);
    if (site) {
        put(9, 0, iso_date(day.date), kDateStyle);
        sheet.edit_cell_format(9, 0)->cell_type = spreadsheet::CellType::date_time;
    } else {
        put(9, 0, day.date, kDefault);
    }
    for (int c = 0; c < kColumns; ++c) put(c, kHeaderRow, kHeaders[c], kRuled);
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < kColumns; ++c) {
            const int r = kTitleRows + static_cast<int>(i);
            const std::string& text = rows[i][static_cast<std::size_t>(c)];
            const auto number = site && kNumberColumn[c] ? number_cell(text) : std::nullopt;
            if (!number) {
                put(c, r, text, kRuled);
                continue;
            }
            put(c, r, number->value, kFirstNumberStyle + number->decimals);
            sheet.edit_cell_format(c, r)->cell_type = spreadsheet::CellType::number;
        }
    for (int r = kHeaderRow; r <= last_row; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (sheet.cell_format(c, r).cell_type != spreadsheet::CellType::number)
                sheet.edit_cell_format(c, r)->cell_style = kRuled;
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
