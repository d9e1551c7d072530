/*
 * Turns one period statement into two outputs, an XLSX workbook and an HTML page. Both take their
 * captions, period line, notes and signatures from the same helpers, so a change of wording there
 * reaches both. The workbook is one wide sheet whose row and column positions are worked out from
 * the number of days, products and notes before any cell is written; it is then packed into bytes
 * in memory. The page splits the days into several tables and leaves the period's totals to the
 * last. Totals are taken ready-made from the statement and not added up here.
 */
#include "documents/statement_forms.h"

#include <algorithm>
#include <chrono>
#include <sstream>

#include "common/date.h"
#include "common/error.h"
#include "documents/html_text.h"
#include "spreadsheet/xlsx_package.h"
#include "spreadsheet/xlsx_writer.h"

namespace menu::documents {

using spreadsheet::Border;
using spreadsheet::BorderStyle;
using spreadsheet::CellType;
using spreadsheet::HorizontalAlignment;
using spreadsheet::SplitMode;
using spreadsheet::Style;
using spreadsheet::VerticalAlignment;

namespace {

// These captions are used by the sheet and the page alike. The page puts them into its markup
// without escaping, so they must stay free of HTML special characters.
constexpr std::string_view kTitle = "Накопительная ведомость отпуска продуктов";
constexpr std::string_view kTotalCaption = "Итого, руб.";
constexpr std::string_view kNumberCaption = "№";
constexpr std::string_view kProductCaption = "Продукт";
constexpr std::string_view kUnitCaption = "Ед. изм.";
constexpr std::string_view kQuantityCaption = "Количество за период";
constexpr std::string_view kSumCaption = "Сумма, руб.";

std::string period_text(const PeriodStatement& statement)
{
    return "за период с " + statement.from + " по " + statement.to;
}

// --- the days left out, as runs of dates ---------------------------------------------------------

std::optional<std::chrono::sys_days> day_number(std::string_view date)
{
    // A text that is not a date gives no day number, which lets the caller end a run there instead
    // of failing.
    const std::optional<Date> day = read_date(date);
    if (!day) return std::nullopt;
    // Counting in days makes neighbours differ by 1 across a month's end too: 30.09.2026 and
    // 01.10.2026 are one day apart.
    return std::chrono::sys_days{*day};
}

// Keeps the order of the statement's list and does not sort, so the runs built from the result
// depend on that list being in date order.
std::vector<std::string> omitted_dates(const PeriodStatement& statement, OmittedDay::Reason reason)
{
    std::vector<std::string> dates;
    for (const OmittedDay& day : statement.omitted)
        if (day.reason == reason) dates.push_back(day.date);
    return dates;
}

// --- the spreadsheet -------------------------------------------------------------------------------

// The styles of the workbook, by index.
enum StyleIndex : int
{
    // The values are positions in the workbook's style list, starting at 0. A new style goes
    // before kStyleCount, which sizes the list, and needs its own block in set_styles.
    kTitleStyle,
    kHeaderStyle,
    kTextStyle,
    kQuantityStyle,
    kMoneyStyle,
    kTotalLabelStyle,
    kTotalMoneyStyle,
    kStyleCount,
};

constexpr double kNumberWidth = 24;
constexpr double kNameWidth = 170;
constexpr double kUnitWidth = 42;
constexpr double kDayWidth = 58;
constexpr double kQuantityWidth = 66;
constexpr double kSumWidth = 74;
constexpr double kHeaderHeight = 27;  // two lines: «Количество за период» wraps

// Rows count from 0: the titles take rows 0 to 3, row 4 stays blank, the header is row 5 and the
// products start at row 6.
constexpr int kTitleRows = 4;  // organisation, title, kind, period
constexpr int kHeaderRow = kTitleRows + 1;
// Columns 0 to 2 hold the number, the name and the unit, so day d is in column 3 + d.
constexpr int kFirstDayCol = 3;

void set_styles(Workbook& book)
{
    // The list gets its full size first, because the code below addresses styles by index.
    book.styles.set_count(kStyleCount);
    // Sets up the left line and copies it to the other three sides, so weight and line style are
    // changed in one place. It also centres the text vertically.
    const auto ruled = [](Style& style) {
        Border& border = style.border;
        border.line(Border::left)->set_weight(1);
        border.line(Border::left)->set_line_style(BorderStyle::continuous);
        for (const int side : {Border::top, Border::right, Border::bottom})
            border.line(side)->assign(*border.line(Border::left));
        style.alignment.vertical = VerticalAlignment::center;
    };
    Style& title = book.styles.style(kTitleStyle);
    title.font.style.bold = true;
    title.font.size = 12;

    Style& header = book.styles.style(kHeaderStyle);
    ruled(header);
    header.font.style.bold = true;
    header.alignment.horizontal = HorizontalAlignment::center;
    header.alignment.wrap_text = true;

    Style& text = book.styles.style(kTextStyle);
    ruled(text);

    Style& quantity = book.styles.style(kQuantityStyle);
    ruled(quantity);
    quantity.number_format = "0.000";

    Style& money = book.styles.style(kMoneyStyle);
    ruled(money);
    money.number_format = "#,##0.00";

    Style& total_label = book.styles.style(kTotalLabelStyle);
    ruled(total_label);
    total_label.font.style.bold = true;

    Style& total_money = book.styles.style(kTotalMoneyStyle);
    // Copies the finished money style with its borders and number format, so this must come after
    // money is filled in. Bold is then set on the copy alone.
    total_money.assign(money);
    total_money.font.style.bold = true;
}

// --- the page ----------------------------------------------------------------------------------

constexpr std::string_view kHtmlStyle =
    "@page {size: A4 landscape; margin: 10mm;}\n"
    "html {font-size: 13px; font-family: \"DejaVu Sans\", Arial, sans-serif;}\n"
    "body {margin: 8px;}\n"
    ".organisation {font-size: 15px; text-align: center; font-weight: bold;}\n"
    ".title {font-size: 20px; text-align: center; font-weight: bold; margin-top: 4px;}\n"
    ".kind, .period {font-size: 15px; text-align: center;}\n"
    "table.statement {border: 1px solid black; border-collapse: collapse; margin-top: 12px; font-size: "
    "11px;}\n"
    "table.statement th, table.statement td {border: 1px solid black; padding: 2px 4px;}\n"
    "table.statement th {font-weight: bold; text-align: center; vertical-align: middle;}\n"
    "table.statement thead {display: table-header-group;}\n"
    "table.statement tr {page-break-inside: avoid;}\n"
    "td.number {text-align: right; white-space: nowrap;}\n"
    "td.position {text-align: center;}\n"
    ".part {font-size: 13px; font-weight: bold; margin-top: 14px; page-break-after: avoid;}\n"
    "tr.total td {font-weight: bold;}\n"
    ".notes {margin-top: 10px;}\n"
    ".notes p {margin: 3px 0;}\n"
    "table.signatures {margin-top: 18px; border-collapse: collapse;}\n"
    "table.signatures td {padding: 6px 12px 6px 0; vertical-align: bottom;}\n"
    "td.line {border-bottom: 1px solid black; width: 160px;}\n";

// The days of one table of the page: with the names and the period's two columns they fill the
// width of an A4 sheet across, in figures of the size the page prints.
constexpr std::size_t kDaysPerPart = 10;

// "01.09.2026" may break after the month in a narrow column.
std::string date_caption_html(std::string_view date)
{
    // Splits after the last dot: "01.09.2026" becomes "01.09.", a break opportunity and "2026". A
    // text without a dot is returned whole. The two halves are escaped separately so that the tag
    // between them stays markup.
    const std::size_t last_dot = date.rfind('.');
    if (last_dot == std::string_view::npos) return html_text(date);
    return html_text(date.substr(0, last_dot + 1)) + "<wbr>" + html_text(date.substr(last_dot + 1));
}

}  // namespace

// Walks the list once, stretching a run from i to last while the next date is exactly one day
// later. The input must already be in order. For the 5th, 6th, 7th and 12th of a month it gives
// the 5th and 7th joined by a dash, then a comma and the 12th. An empty list gives an empty text.
std::string date_runs(const std::vector<std::string>& dates)
{
    std::string text;
    std::size_t i = 0;
    while (i < dates.size()) {
        std::size_t last = i;
        while (last + 1 < dates.size()) {
            const auto here = day_number(dates[last]);
            const auto next = day_number(dates[last + 1]);
            // An unreadable date, a repeated one (difference 0) or one out of order ends the run;
            // it is still printed, as the start of the next run.
            if (!here || !next || *next - *here != std::chrono::days{1}) break;
            ++last;
        }
        if (!text.empty()) text += ", ";
        text += dates[i];
        // Two neighbouring days are listed with a comma; the dash is for three or more. A single
        // day adds nothing here, as its date is already written.
        if (last > i) text += (last == i + 1 ? ", " : "–") + dates[last];
        // Continues after the run's last date, so a date is printed in one run and the loop moves
        // on by at least one.
        i = last + 1;
    }
    return text;
}

std::string statement_file_stem(std::string_view kind, std::string_view from, std::string_view to)
{
    return "Ведомость " + std::string(kind) + " " + std::string(from) + "-" + std::string(to);
}

// Returns plain text, which the page escapes and the sheet stores as it is. The notes on omitted
// days and mixed units appear when there is something to tell, while the last two are added
// regardless, so the result has at least two entries.
std::vector<std::string> statement_notes(const PeriodStatement& statement)
{
    std::vector<std::string> notes;
    if (const auto dates = omitted_dates(statement, OmittedDay::Reason::no_base); !dates.empty())
        notes.push_back("Дни без меню (базы дня нет), в ведомость не вошли: " + date_runs(dates) + ".");
    if (const auto dates = omitted_dates(statement, OmittedDay::Reason::no_kind); !dates.empty())
        notes.push_back("В базе дня нет вида меню «" + statement.kind +
                        "», в ведомость не вошли: " + date_runs(dates) + ".");
    // Unreadable days get a note each instead of being joined into runs, because every one carries
    // its own problem text.
    for (const OmittedDay& day : statement.omitted)
        if (day.reason == OmittedDay::Reason::unreadable)
            notes.push_back("База дня " + day.date +
                            " не прочитана, день в ведомость не вошёл: " + day.problem);
    // Collects the products into one sentence. The opening quote comes with a comma from the
    // second product on, and the unit follows the name in brackets.
    std::string mixed;
    for (const StatementRow& row : statement.rows)
        if (row.mixed_units) mixed += (mixed.empty() ? "«" : ", «") + row.name + "» (" + row.unit + ")";
    if (!mixed.empty())
        notes.push_back("Единица измерения менялась в течение периода: " + mixed +
                        ". Количество за период сложено из чисел в разных единицах, проверьте его.");
    notes.push_back(
        "Продукты сопоставлены по наименованию: продукт, переименованный в течение периода, "
        "показан двумя строками — под прежним и под новым наименованием.");
    notes.push_back(
        "Количество дня — «Количество отпущено» требования-накладной дня; сумма — количество "
        "дня × цена дня без наценки, как в требовании-накладной.");
    return notes;
}

// The order of the lines is the order in which both outputs print them. The calculator's position
// is fixed text; the other positions and the names come from the statement's signatures.
std::vector<SignatureLine> statement_signatures(const PeriodStatement& statement)
{
    const auto s = [&](Signature field) { return signature_of(statement.signatures, field); };
    return {
        {"Составил:", "Калькулятор", s(Signature::calculator_name)},
        {"Отпустил:", s(Signature::issued_position), s(Signature::issued_name)},
        {"Получил:", s(Signature::received_position), s(Signature::received_name)},
    };
}

std::unique_ptr<Workbook> statement_book(const PeriodStatement& statement, const DocumentSettings& settings)
{
    auto book = std::make_unique<Workbook>();
    book->sheets.set_sheet_count(1);
    set_styles(*book);
    Sheet& sheet = *book->sheets.sheet(0);
    sheet.title = "Ведомость";

    // Everything to the right of the days moves with their number: 5 days put the quantity in
    // column 8 and the sum in column 9, making 10 columns.
    const int days = static_cast<int>(statement.columns.size());
    const int quantity_col = kFirstDayCol + days;
    const int sum_col = quantity_col + 1;
    const int first_row = kHeaderRow + 1;
    // With 10 products in rows 6 to 15 the total is row 16 and the notes start at row 18, after a
    // blank row.
    const int total_row = first_row + static_cast<int>(statement.rows.size());
    // The notes are built before the sheet is sized, since their number decides where the
    // signatures begin.
    const std::vector<std::string> notes = statement_notes(statement);
    const std::vector<SignatureLine> signatures = statement_signatures(statement);
    const int first_note_row = total_row + 2;
    // Two notes from row 18 put the first signature at row 21, with row 20 blank. Three signatures
    // at two rows each make a sheet of 27 rows.
    const int first_signature_row = first_note_row + static_cast<int>(notes.size()) + 1;
    sheet.set_row_count(first_signature_row + 2 * static_cast<int>(signatures.size()));
    sheet.set_col_count(sum_col + 1);

    sheet.set_col_width(0, kNumberWidth);
    sheet.set_col_width(1, kNameWidth);
    sheet.set_col_width(2, kUnitWidth);
    for (int c = kFirstDayCol; c < quantity_col; ++c) sheet.set_col_width(c, kDayWidth);
    sheet.set_col_width(quantity_col, kQuantityWidth);
    sheet.set_col_width(sum_col, kSumWidth);
    sheet.set_row_height(kHeaderRow, kHeaderHeight);

    // The header row and the names stay in sight while the reader scrolls.
    set_statement_page(sheet.sheet_options, kHeaderRow + 1, kFirstDayCol);

    // Writes the text and then sets the style on the cell's format, if the sheet gives one. Plain
    // lines pass -1, which is none of the StyleIndex values.
    const auto text = [&](int col, int row, std::string_view value, int style) {
        sheet.set_cell_text(col, row, value);
        if (spreadsheet::CellFormat* format = sheet.edit_cell_format(col, row)) format->cell_style = style;
    };
    // The value must use a dot as its decimal separator and no grouping, as it is stored as a
    // number. An empty value keeps its style but is not marked as a number, as there is no figure
    // in it.
    const auto number = [&](int col, int row, std::string_view value, int style) {
        text(col, row, value, style);
        spreadsheet::CellFormat* format = sheet.edit_cell_format(col, row);
        if (format && !value.empty()) format->cell_type = CellType::number;
    };
    // The value is in thousandths, so 1500 is written as 1.500. A zero becomes an empty ruled
    // cell, which leaves days without the product blank.
    const auto quantity = [&](int col, int row, Thousandths value) {
        number(col, row, value == 0 ? std::string() : fixed_point_text(value, 3, '.'), kQuantityStyle);
    };
    // The value is in kopecks: 12345 is written as 123.45. Unlike quantities, zero sums are not
    // blanked.
    const auto money = [&](int col, int row, Kopecks value, int style) {
        number(col, row, fixed_point_text(value, 2, '.'), style);
    };

    text(0, 0, settings.organisation, kTitleStyle);
    text(0, 1, kTitle, kTitleStyle);
    text(0, 2, "Вид меню: " + statement.kind, -1);
    text(0, 3, period_text(statement), -1);

    text(0, kHeaderRow, kNumberCaption, kHeaderStyle);
    text(1, kHeaderRow, kProductCaption, kHeaderStyle);
    text(2, kHeaderRow, kUnitCaption, kHeaderStyle);
    for (int d = 0; d < days; ++d)
        text(kFirstDayCol + d, kHeaderRow, statement.columns[static_cast<std::size_t>(d)], kHeaderStyle);
    text(quantity_col, kHeaderRow, kQuantityCaption, kHeaderStyle);
    text(sum_col, kHeaderRow, kSumCaption, kHeaderStyle);

    for (std::size_t i = 0; i < statement.rows.size(); ++i) {
        const StatementRow& row = statement.rows[i];
        const int r = first_row + static_cast<int>(i);
        number(0, r, std::to_string(i + 1), kTextStyle);
        text(1, r, row.name, kTextStyle);
        text(2, r, row.unit, kTextStyle);
        // The quantities are read by the index of the day's column, so a row needs one entry for
        // every statement column, zeros included.
        for (int d = 0; d < days; ++d)
            quantity(kFirstDayCol + d, r, row.quantities[static_cast<std::size_t>(d)]);
        quantity(quantity_col, r, row.total_quantity);
        money(sum_col, r, row.sum, kMoneyStyle);
    }

    // The empty texts give these cells the ruled style, so the total row has borders all the way
    // across.
    text(0, total_row, "", kTotalLabelStyle);
    text(1, total_row, kTotalCaption, kTotalLabelStyle);
    text(2, total_row, "", kTotalLabelStyle);
    for (int d = 0; d < days; ++d)
        money(kFirstDayCol + d, total_row, statement.day_sums[static_cast<std::size_t>(d)], kTotalMoneyStyle);
    text(quantity_col, total_row, "", kTotalLabelStyle);
    // Stored as a plain value, not a formula: editing a quantity or a sum in the sheet does not
    // change it.
    money(sum_col, total_row, statement.total_sum, kTotalMoneyStyle);

    for (std::size_t i = 0; i < notes.size(); ++i)
        text(0, first_note_row + static_cast<int>(i), notes[i], -1);
    for (std::size_t i = 0; i < signatures.size(); ++i) {
        // Every other row is left empty to give room for signing.
        const int r = first_signature_row + 2 * static_cast<int>(i);
        // Within the columns of a single day's statement: the role, the position under the names,
        // the line to sign on over the first day, the name after it.
        text(0, r, signatures[i].role, -1);
        text(1, r, signatures[i].position, -1);
        text(kFirstDayCol, r, "________________", -1);
        text(kFirstDayCol + 2, r, signatures[i].name, -1);
    }
    return book;
}

// Both arguments are counts of frozen rows and columns, not the index of the last one. The
// statement passes 6 and 3, which freezes rows 0 to 5 and columns 0 to 2.
void set_statement_page(spreadsheet::SheetOptions& options, int first_row, int first_col)
{
    options.portrait_orientation = false;
    options.fit_to_page_width = true;
    options.margin_left = 10;
    options.margin_right = 10;
    options.margin_top = 15;
    options.margin_bottom = 15;
    options.split_horizontal_mode = SplitMode::frozen;
    options.split_horizontal_value = first_row;
    options.split_vertical_mode = SplitMode::frozen;
    options.split_vertical_value = first_col;
}

std::string statement_book_xlsx(const Workbook& book)
{
    std::ostringstream out;
    // Any result other than a completed write becomes an exception, so a partly written stream is
    // not returned as a file.
    if (spreadsheet::save_xlsx_stream(book, &out) != spreadsheet::XlsxResult::written)
        throw Error("Ведомость не записана: в книге нет листа");
    // Calling str() on an rvalue stream lets the bytes be moved out instead of copied.
    return std::move(out).str();
}

// Appends to `out` and leaves the body and html tags open for the caller to close. `heading` and
// `style` go in as they are and must already be valid markup and CSS; the title, organisation,
// kind and period are escaped here, so they are passed as plain text.
void open_statement_html(std::string& out, std::string_view title, std::string_view style,
                         std::string_view organisation, std::string_view heading, std::string_view kind,
                         std::string_view period)
{
    const auto line = [&](std::string_view text) {
        out += text;
        out += '\n';
    };
    line("<!DOCTYPE html>");
    line("<html lang=\"ru\">");
    line("<head>");
    line("<meta charset=\"utf-8\">");
    line("<title>" + html_text(title) + "</title>");
    line("<style>");
    // Added without a line break, so the style text should end with its own.
    out += style;
    line("</style>");
    line("</head>");
    line("<body>");
    line("<div class=\"organisation\">" + html_text(organisation) + "</div>");
    line("<div class=\"title\">" + std::string(heading) + "</div>");
    line("<div class=\"kind\">Вид меню: " + html_text(kind) + "</div>");
    line("<div class=\"period\">" + html_text(period) + "</div>");
}

std::string statement_xlsx(const PeriodStatement& statement, const DocumentSettings& settings)
{
    // The temporary workbook lives until the end of this statement, long enough to be packed.
    return statement_book_xlsx(*statement_book(statement, settings));
}

std::string statement_html(const PeriodStatement& statement, const DocumentSettings& settings)
{
    std::string out;
    const auto line = [&](std::string_view text) {
        out += text;
        out += '\n';
    };
    const std::string title = std::string(kTitle) + " — " + settings.organisation + " — " + statement.kind +
                              " — " + statement.from + "–" + statement.to;
    open_statement_html(out, title, kHtmlStyle, settings.organisation, kTitle, statement.kind,
                        period_text(statement));

    // A month does not go across one sheet of paper: the days come in parts of a few each, every
    // part with the names, the period's quantity and sum in the last.
    const std::size_t days = statement.columns.size();
    // Rounds up: 10 days make one part, 11 make two and 31 make four. With no days the division
    // gives 0, and the minimum of 1 still produces a table with the period's columns.
    const std::size_t parts = std::max<std::size_t>(1, (days + kDaysPerPart - 1) / kDaysPerPart);
    for (std::size_t part = 0; part < parts; ++part) {
        const std::size_t first = part * kDaysPerPart;
        // The last part may be shorter: for 31 days, part index 3 runs from 30 to 31 and shows one
        // day.
        const std::size_t end = std::min(days, first + kDaysPerPart);
        const bool last = part + 1 == parts;
        // More than one part means that each has at least one day, so the lookups of the first and
        // the last column stay in range.
        if (parts > 1)
            line("<div class=\"part\">Часть " + std::to_string(part + 1) + " из " + std::to_string(parts) +
                 ": дни с " + statement.columns[first] + " по " + statement.columns[end - 1] + "</div>");
        line("<table class=\"statement\">");
        std::string header = "<thead><tr><th>" + std::string(kNumberCaption) + "</th><th>" +
                             std::string(kProductCaption) + "</th><th>" + std::string(kUnitCaption) + "</th>";
        for (std::size_t d = first; d < end; ++d)
            header += "<th>" + date_caption_html(statement.columns[d]) + "</th>";
        // The same condition guards the period's columns in the header, the product rows and the
        // total row; the three must change together or the cells no longer line up.
        if (last)
            header +=
                "<th>" + std::string(kQuantityCaption) + "</th><th>" + std::string(kSumCaption) + "</th>";
        line(header + "</tr></thead>");
        line("<tbody>");
        // All products are repeated in every part, and the number comes from the row index, so a
        // product keeps its number from part to part.
        for (std::size_t i = 0; i < statement.rows.size(); ++i) {
            const StatementRow& row = statement.rows[i];
            std::string cells = "<tr><td class=\"position\">" + std::to_string(i + 1) + "</td><td>" +
                                html_text(row.name) + "</td><td>" + html_text(row.unit) + "</td>";
            for (std::size_t d = first; d < end; ++d)
                cells += "<td class=\"number\">" + quantity_text(row.quantities[d]) + "</td>";
            if (last)
                cells += "<td class=\"number\">" + quantity_text(row.total_quantity) +
                         "</td><td class=\"number\">" + money_text(row.sum) + "</td>";
            line(cells + "</tr>");
        }
        // The label spans the name and unit columns, after an empty cell under the number.
        std::string total =
            "<tr class=\"total\"><td></td><td colspan=\"2\">" + std::string(kTotalCaption) + "</td>";
        for (std::size_t d = first; d < end; ++d)
            total += "<td class=\"number\">" + money_text(statement.day_sums[d]) + "</td>";
        // The empty cell fills the quantity column, so the total sum lands under its own caption.
        if (last) total += "<td></td><td class=\"number\">" + money_text(statement.total_sum) + "</td>";
        line(total + "</tr>");
        line("</tbody>");
        line("</table>");
    }

    line("<div class=\"notes\">");
    for (const std::string& note : statement_notes(statement)) line("<p>" + html_text(note) + "</p>");
    line("</div>");
    line("<table class=\"signatures\">");
    for (const SignatureLine& signature : statement_signatures(statement))
        line("<tr><td>" + html_text(signature.role) + "</td><td>" + html_text(signature.position) +
             "</td><td class=\"line\"></td><td>" + html_text(signature.name) + "</td></tr>");
    line("</table>");
    // Closes the tags that open_statement_html left open.
    line("</body>");
    line("</html>");
    return out;
}

}  // namespace menu::documents
