/*
 * Presents one finished RationStatement in three forms: a spreadsheet, a printable HTML page and
 * tab-separated text. Nothing is calculated anew here; averages, deviations and verdicts come
 * ready in the statement, and this code rounds, captions and places them. The spreadsheet and the
 * page draw on the same captions, notes and signature lines, so a change of wording reaches both.
 * ration_book fixes all its row positions before writing, as each block starts where the one above
 * it ends, while the HTML is simply appended from top to bottom.
 */
#include "documents/ration_forms.h"

#include <cmath>
#include <sstream>

#include "catalogue/number_text.h"
#include "common/error.h"
#include "documents/html_text.h"
#include "documents/statement_forms.h"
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

constexpr std::string_view kTitle = "Ведомость контроля за рационом питания";
// Put beside a figure outside its range, so the finding survives a black-and-white print where the
// red is lost. The last of the notes explains this sign to the reader and spells it out itself, so
// change both together.
constexpr std::string_view kOutsideMark = "!";
constexpr std::string_view kNutrientsTitle = "Пищевая и энергетическая ценность в среднем за день";

constexpr std::string_view kNumberCaption = "№";
constexpr std::string_view kGroupCaption = "Группа продуктов";
constexpr std::string_view kUnitCaption = "Ед. изм.";
constexpr std::string_view kNormCaption = "Норма нетто на ребёнка";
constexpr std::string_view kAverageCaption = "В среднем за день";
constexpr std::string_view kDeviationCaption = "Отклонение, %";

std::string period_text(const RationStatement& statement)
{
    return "за период с " + statement.from + " по " + statement.to;
}

std::string age_line(const RationStatement& statement)
{
    return "Возраст: " + std::string(catalogue::age_group_name(statement.age)) +
           "; допустимое отклонение от нормы ±" + catalogue::short_figure_text(statement.allowed_deviation) +
           " %";
}

// «ккал» → «Энергетическая ценность, ккал».
std::string nutrient_caption(std::string_view figure)
{
    // These are the figure names that kNutrients in nutrition_check.cpp gives; a name that matches
    // none is printed unchanged.
    if (figure == "ккал") return "Энергетическая ценность, ккал";
    if (figure == "белки") return "Белки, г";
    if (figure == "жиры") return "Жиры, г";
    if (figure == "углеводы") return "Углеводы, г";
    return std::string(figure);
}

// Picks the omitted days of one reason and hands them to date_runs as one list. Empty when there
// are none, which ration_notes uses to leave the note out.
std::string dates_of(const RationStatement& statement, OmittedDay::Reason reason)
{
    std::vector<std::string> dates;
    for (const OmittedDay& day : statement.omitted)
        if (day.reason == reason) dates.push_back(day.date);
    return date_runs(dates);
}

// A figure as the spreadsheet stores a number: a decimal point, no grouping.
std::string stored(double value, int decimals)
{
    // Works for one or two decimals only: any count other than 2 is scaled by 10. 12.5 with 2
    // becomes 1250 and then "12.50"; -3.25 with 1 becomes -33 and then "-3.3", as halves round
    // away from zero.
    return fixed_point_text(std::llround(value * (decimals == 2 ? 100 : 10)), decimals, '.');
}

bool outside(const RationRow& row)
{
    // True on either side of the range, too little as well as too much.
    return row.verdict != catalogue::Verdict::within;
}

// --- the spreadsheet ---------------------------------------------------------------------------

enum StyleIndex : int
{
    // The values are indexes into the workbook's style table, so kStyleCount must stay last:
    // set_styles sizes the table by it.
    kTitleStyle,
    kHeaderStyle,
    kTextStyle,
    kFigureStyle,
    kDeviationStyle,
    kOutsideStyle,
    kMarkStyle,
    kStyleCount,
};

constexpr double kNumberWidth = 24;
constexpr double kGroupWidth = 170;
constexpr double kUnitWidth = 36;
constexpr double kFigureWidth = 58;
constexpr double kMarkWidth = 16;
constexpr double kHeaderHeight = 40;
constexpr spreadsheet::Color kRed = 0x000000FF;

constexpr int kTitleRows = 6;  // organisation, title, kind, period, meals, age
// Rows count from 0: the title lines take rows 0 to 5 and the header row is 6. A further title
// line needs kTitleRows raised, or the header would overwrite it.
constexpr int kHeaderRow = kTitleRows + 1;
// Columns 0 to 2 hold the number, the group and the unit. The norm has a fixed place before the
// days, while whatever follows the days shifts with their count.
constexpr int kNormCol = 3;
constexpr int kFirstDayCol = 4;

void set_styles(Workbook& book)
{
    // The table gets its size first; the entries are then filled in place through references.
    book.styles.set_count(kStyleCount);
    // Frames a cell on all four sides: the left line is set up and then copied to the other three,
    // so weight and line style are given in one place.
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

    ruled(book.styles.style(kTextStyle));

    Style& figure = book.styles.style(kFigureStyle);
    ruled(figure);
    figure.number_format = "0.00";

    Style& deviation = book.styles.style(kDeviationStyle);
    ruled(deviation);
    // Three parts, for positive, negative and zero: an excess shows its plus sign, and an exact
    // match shows 0.0 without a sign.
    deviation.number_format = "+0.0;-0.0;0.0";

    Style& outside_style = book.styles.style(kOutsideStyle);
    // Copied once the deviation style is complete, so the frame and the number format come along
    // and only colour and weight differ. A change to the deviation style must stay above this line
    // to reach both.
    outside_style.assign(deviation);
    outside_style.font.color = kRed;
    outside_style.font.style.bold = true;

    Style& mark = book.styles.style(kMarkStyle);
    ruled(mark);
    mark.font.color = kRed;
    mark.font.style.bold = true;
    mark.alignment.horizontal = HorizontalAlignment::center;
}

// --- the page ----------------------------------------------------------------------------------

constexpr std::string_view kHtmlStyle =
    "@page {size: A4 landscape; margin: 10mm;}\n"
    "html {font-size: 13px; font-family: \"DejaVu Sans\", Arial, sans-serif;}\n"
    "body {margin: 8px;}\n"
    ".organisation {font-size: 15px; text-align: center; font-weight: bold;}\n"
    ".title {font-size: 20px; text-align: center; font-weight: bold; margin-top: 4px;}\n"
    ".kind, .period, .meals, .age {font-size: 14px; text-align: center;}\n"
    "table.ration {border: 1px solid black; border-collapse: collapse; margin-top: 12px; font-size: 10px;}\n"
    "table.ration th, table.ration td {border: 1px solid black; padding: 2px 3px;}\n"
    "table.ration th {font-weight: bold; text-align: center; vertical-align: middle;}\n"
    "table.ration thead {display: table-header-group;}\n"
    "table.ration tr {page-break-inside: avoid;}\n"
    "td.number {text-align: right; white-space: nowrap;}\n"
    "td.position {text-align: center;}\n"
    "td.outside {color: #c00000; font-weight: bold;}\n"
    ".part {font-size: 13px; font-weight: bold; margin-top: 14px;}\n"
    ".notes {margin-top: 10px;}\n"
    ".notes p {margin: 3px 0;}\n"
    "table.signatures {margin-top: 18px; border-collapse: collapse;}\n"
    "table.signatures td {padding: 6px 12px 6px 0; vertical-align: bottom;}\n"
    "td.line {border-bottom: 1px solid black; width: 160px;}\n";

// Allows a line break before the year, so that many day columns fit the page: DD.MM.YYYY becomes
// "DD.MM.", a break opportunity, "YYYY". A text without a dot is passed through whole.
std::string date_caption_html(std::string_view date)
{
    const std::size_t last_dot = date.rfind('.');
    if (last_dot == std::string_view::npos) return html_text(date);
    return html_text(date.substr(0, last_dot + 1)) + "<wbr>" + html_text(date.substr(last_dot + 1));
}

}  // namespace

// Gives the name without an extension, which depends on the form being saved.
std::string ration_file_stem(std::string_view kind, std::string_view from, std::string_view to)
{
    return "Контроль рациона " + std::string(kind) + " " + std::string(from) + "-" + std::string(to);
}

// The first and the last note are present in every statement, so the list has at least two
// entries; those about omitted days appear only when there are such days. ration_book counts the
// entries to place what stands below them.
std::vector<std::string> ration_notes(const RationStatement& statement)
{
    std::vector<std::string> notes;
    std::string ungrouped;
    for (const std::string& product : statement.ungrouped)
        ungrouped += (ungrouped.empty() ? "" : ", ") + product;
    // Said even when there is nothing to list: «нет» tells the reader that every product was
    // assigned to a group.
    notes.push_back("Продукты без группы: " + (ungrouped.empty() ? std::string("нет") : ungrouped) + ".");
    if (const std::string dates = dates_of(statement, OmittedDay::Reason::no_base); !dates.empty())
        notes.push_back("Дни без меню, в ведомость не вошли: " + dates + ".");
    if (const std::string dates = dates_of(statement, OmittedDay::Reason::no_kind); !dates.empty())
        notes.push_back("В базе дня нет вида меню «" + statement.kind + "», в ведомость не вошли: " + dates +
                        ".");
    // Each unreadable day gets a note of its own, because each carries its own problem text; the
    // other two reasons are the same for all their days and share one line.
    for (const OmittedDay& day : statement.omitted)
        if (day.reason == OmittedDay::Reason::unreadable)
            notes.push_back("База дня " + day.date +
                            " не прочитана, день в ведомость не вошёл: " + day.problem);
    notes.push_back(
        "Количество дня — сумма норм на порцию блюд, выбранных в меню дня, по продуктам группы, за вычетом "
        "отхода при холодной обработке (нетто); кг и л переведены в г и мл. Норма — суточный набор, "
        "умноженный на долю приёмов пищи вида меню. «!» — отклонение больше допустимого.");
    return notes;
}

// An empty name means that it is to be written in by hand; the last line has neither a position
// nor a name for that reason.
std::vector<SignatureLine> ration_signatures(const RationStatement& statement)
{
    const auto s = [&](Signature field) { return signature_of(statement.signatures, field); };
    return {
        {"Медицинский работник", {}, s(Signature::medical_worker_name)},
        {"Руководитель организации", s(Signature::head_position), s(Signature::head_name)},
        {"Ответственный за питание", {}, {}},
    };
}

std::unique_ptr<Workbook> ration_book(const RationStatement& statement, const DocumentSettings& settings)
{
    auto book = std::make_unique<Workbook>();
    book->sheets.set_sheet_count(1);
    set_styles(*book);
    Sheet& sheet = *book->sheets.sheet(0);
    sheet.title = "Контроль рациона";

    const int days = static_cast<int>(statement.columns.size());
    // With two days, columns 4 and 5 are the days, 6 the average, 7 the deviation and 8 the mark.
    const int average_col = kFirstDayCol + days;
    const int deviation_col = average_col + 1;
    const int mark_col = deviation_col + 1;
    const int first_row = kHeaderRow + 1;
    const int end_row = first_row + static_cast<int>(statement.rows.size());
    const std::vector<std::string> notes = ration_notes(statement);
    const std::vector<SignatureLine> signatures = ration_signatures(statement);
    // One row is left blank before the notes and one after them. With 3 groups, 2 notes and 4
    // nutrients, the groups take rows 7 to 9, the notes 11 and 12, the nutrient title is row 14,
    // its header 15, its figures 16 to 19, and the signatures start at row 21.
    const int first_note_row = end_row + 1;
    const int nutrients_row = first_note_row + static_cast<int>(notes.size()) + 1;
    // The 2 stands for the title and the header of the nutrient table. That space is kept even
    // when there are no nutrients and the table is not written.
    const int first_signature_row = nutrients_row + 2 + static_cast<int>(statement.nutrients.size()) + 1;
    // Each signature takes two rows, the second blank to leave room for writing. The sheet gets
    // its full size before any cell is filled.
    sheet.set_row_count(first_signature_row + 2 * static_cast<int>(signatures.size()));
    // The nutrient table reaches column kNormCol + 3, that is 6, so the sheet needs at least 7
    // columns however few days there are.
    sheet.set_col_count(std::max(mark_col + 1, 7));

    sheet.set_col_width(0, kNumberWidth);
    sheet.set_col_width(1, kGroupWidth);
    sheet.set_col_width(2, kUnitWidth);
    for (int c = kNormCol; c < mark_col; ++c) sheet.set_col_width(c, kFigureWidth);
    sheet.set_col_width(mark_col, kMarkWidth);
    sheet.set_row_height(kHeaderRow, kHeaderHeight);

    // The header row and the names stay in sight while the reader scrolls.
    set_statement_page(sheet.sheet_options, kHeaderRow + 1, kFirstDayCol);

    // Writes a cell and its style together. A style of -1 is no index of StyleIndex and marks the
    // plain lines, which get none of the styles above.
    const auto text = [&](int col, int row, std::string_view value, int style) {
        sheet.set_cell_text(col, row, value);
        if (spreadsheet::CellFormat* format = sheet.edit_cell_format(col, row)) format->cell_style = style;
    };
    // Expects digits with a decimal point, as stored() gives them, not the comma texts used on the
    // page. The cell type is what makes the text a number in the sheet.
    const auto number = [&](int col, int row, const std::string& value, int style) {
        text(col, row, value, style);
        if (spreadsheet::CellFormat* format = sheet.edit_cell_format(col, row))
            format->cell_type = CellType::number;
    };

    text(0, 0, settings.organisation, kTitleStyle);
    text(0, 1, kTitle, kTitleStyle);
    text(0, 2, "Вид меню: " + statement.kind, -1);
    text(0, 3, period_text(statement), -1);
    text(0, 4, ration_meals_line(statement), -1);
    text(0, 5, age_line(statement), -1);

    text(0, kHeaderRow, kNumberCaption, kHeaderStyle);
    text(1, kHeaderRow, kGroupCaption, kHeaderStyle);
    text(2, kHeaderRow, kUnitCaption, kHeaderStyle);
    text(kNormCol, kHeaderRow, kNormCaption, kHeaderStyle);
    for (int d = 0; d < days; ++d)
        text(kFirstDayCol + d, kHeaderRow, statement.columns[static_cast<std::size_t>(d)], kHeaderStyle);
    text(average_col, kHeaderRow, kAverageCaption, kHeaderStyle);
    text(deviation_col, kHeaderRow, kDeviationCaption, kHeaderStyle);
    // The mark column has no caption, but the empty cell is still written so that the header's
    // frame runs to the end of the table.
    text(mark_col, kHeaderRow, "", kHeaderStyle);

    for (std::size_t i = 0; i < statement.rows.size(); ++i) {
        const RationRow& row = statement.rows[i];
        const int r = first_row + static_cast<int>(i);
        // Groups are numbered from 1 in the order of the statement; ration_html counts the same
        // way, so a number means the same group in both.
        number(0, r, std::to_string(i + 1), kTextStyle);
        text(1, r, row.group, kTextStyle);
        text(2, r, row.unit, kTextStyle);
        number(kNormCol, r, stored(row.norm, 2), kFigureStyle);
        for (int d = 0; d < days; ++d)
            number(kFirstDayCol + d, r, stored(row.days[static_cast<std::size_t>(d)], 2), kFigureStyle);
        number(average_col, r, stored(row.average, 2), kFigureStyle);
        number(deviation_col, r, stored(row.deviation, 1), outside(row) ? kOutsideStyle : kDeviationStyle);
        // Written for rows within the norm too, with an empty text, to keep the frame unbroken.
        text(mark_col, r, outside(row) ? kOutsideMark : "", kMarkStyle);
    }

    for (std::size_t i = 0; i < notes.size(); ++i)
        text(0, first_note_row + static_cast<int>(i), notes[i], -1);

    if (!statement.nutrients.empty()) {
        // This second table shares the columns of the first: the caption stands under the group
        // names, the average under the norm, and the bounds and the verdict under the columns that
        // follow.
        text(0, nutrients_row, kNutrientsTitle, kTitleStyle);
        const int header = nutrients_row + 1;
        text(1, header, "Показатель", kHeaderStyle);
        text(2, header, "", kHeaderStyle);
        text(kNormCol, header, kAverageCaption, kHeaderStyle);
        text(kNormCol + 1, header, "Норма от", kHeaderStyle);
        text(kNormCol + 2, header, "Норма до", kHeaderStyle);
        text(kNormCol + 3, header, "Оценка", kHeaderStyle);
        for (std::size_t i = 0; i < statement.nutrients.size(); ++i) {
            const FigureCheck& figure = statement.nutrients[i];
            const int r = header + 1 + static_cast<int>(i);
            const bool off = figure.verdict != catalogue::Verdict::within;
            text(1, r, nutrient_caption(figure.figure), kTextStyle);
            // The mark stands before the figures here, in the column of the units, because the
            // units are already part of the captions.
            text(2, r, off ? kOutsideMark : "", kMarkStyle);
            number(kNormCol, r, stored(figure.value, 2), kFigureStyle);
            number(kNormCol + 1, r, stored(figure.range.low, 2), kFigureStyle);
            number(kNormCol + 2, r, stored(figure.range.high, 2), kFigureStyle);
            text(kNormCol + 3, r, catalogue::verdict_name(figure.verdict), kTextStyle);
        }
    }

    for (std::size_t i = 0; i < signatures.size(); ++i) {
        // Steps by two rows, matching the space reserved when the sheet was sized.
        const int r = first_signature_row + 2 * static_cast<int>(i);
        text(0, r, signatures[i].role, -1);
        text(kNormCol, r, "________________", -1);
        // With no name known, a second ruled line takes its place for writing the name in by hand.
        text(kNormCol + 2, r, signatures[i].name.empty() ? "________________" : signatures[i].name, -1);
    }
    return book;
}

std::string ration_xlsx(const RationStatement& statement, const DocumentSettings& settings)
{
    return statement_book_xlsx(*ration_book(statement, settings));
}

std::string ration_html(const RationStatement& statement, const DocumentSettings& settings)
{
    std::string out;
    // Ends each piece with a line feed, which keeps the page source readable.
    const auto line = [&](std::string_view text) {
        out += text;
        out += '\n';
    };
    const std::string title = std::string(kTitle) + " — " + settings.organisation + " — " + statement.kind +
                              " — " + statement.from + "–" + statement.to;
    // This opens the document up to and including the body; the closing tags are written at the
    // end of this function and must stay paired with it.
    open_statement_html(out, title, kHtmlStyle, settings.organisation, kTitle, statement.kind,
                        period_text(statement));
    line("<div class=\"meals\">" + html_text(ration_meals_line(statement)) + "</div>");
    line("<div class=\"age\">" + html_text(age_line(statement)) + "</div>");

    line("<table class=\"ration\">");
    // The captions go in without html_text because they are constants with no "<", ">" or "&" in
    // them; a caption that gets such a character must be passed through it. Texts from the
    // statement are passed through in the table cells.
    std::string header = "<thead><tr><th>" + std::string(kNumberCaption) + "</th><th>" +
                         std::string(kGroupCaption) + "</th><th>" + std::string(kUnitCaption) + "</th><th>" +
                         std::string(kNormCaption) + "</th>";
    for (const std::string& date : statement.columns) header += "<th>" + date_caption_html(date) + "</th>";
    header += "<th>" + std::string(kAverageCaption) + "</th><th>" + std::string(kDeviationCaption) + "</th>";
    line(header + "</tr></thead>");
    line("<tbody>");
    for (std::size_t i = 0; i < statement.rows.size(); ++i) {
        const RationRow& row = statement.rows[i];
        std::string cells = "<tr><td class=\"position\">" + std::to_string(i + 1) + "</td><td>" +
                            html_text(row.group) + "</td><td>" + html_text(row.unit) +
                            "</td><td class=\"number\">" + catalogue::figure_text(row.norm) + "</td>";
        // Relies on the statement giving each row one value per column, in the order of the dates
        // in the header; the cells are not matched by date.
        for (const double day : row.days)
            cells += "<td class=\"number\">" + catalogue::figure_text(day) + "</td>";
        cells += "<td class=\"number\">" + catalogue::figure_text(row.average) + "</td>";
        // The mark shares the cell with the deviation here, while the spreadsheet gives it a
        // column of its own to keep the deviation cell a pure number.
        cells += outside(row) ? "<td class=\"number outside\">" + deviation_text(row.deviation) + " " +
                                    std::string(kOutsideMark) + "</td>"
                              : "<td class=\"number\">" + deviation_text(row.deviation) + "</td>";
        line(cells + "</tr>");
    }
    line("</tbody>");
    line("</table>");

    line("<div class=\"notes\">");
    for (const std::string& note : ration_notes(statement)) line("<p>" + html_text(note) + "</p>");
    line("</div>");

    if (!statement.nutrients.empty()) {
        line("<div class=\"part\">" + std::string(kNutrientsTitle) + "</div>");
        line("<table class=\"ration\">");
        line("<thead><tr><th>Показатель</th><th>" + std::string(kAverageCaption) +
             "</th><th>Норма</th><th>Оценка</th></tr></thead>");
        line("<tbody>");
        // Low and high bound stand in one cell as a range, against two number columns in the
        // spreadsheet.
        for (const FigureCheck& figure : statement.nutrients) {
            const bool off = figure.verdict != catalogue::Verdict::within;
            line("<tr><td>" + html_text(nutrient_caption(figure.figure)) + "</td><td class=\"number\">" +
                 catalogue::figure_text(figure.value) + "</td><td class=\"number\">" +
                 catalogue::figure_text(figure.range.low) + "–" + catalogue::figure_text(figure.range.high) +
                 "</td><td" + (off ? " class=\"outside\">" : ">") +
                 std::string(catalogue::verdict_name(figure.verdict)) +
                 (off ? " " + std::string(kOutsideMark) : std::string()) + "</td></tr>");
        }
        line("</tbody>");
        line("</table>");
    }

    line("<table class=\"signatures\">");
    // The empty cell in the middle carries only its bottom border, which is the line to sign on.
    for (const SignatureLine& signature : ration_signatures(statement))
        line("<tr><td>" + html_text(signature.role) + "</td><td>" + html_text(signature.position) +
             "</td><td class=\"line\"></td><td>" + html_text(signature.name) + "</td></tr>");
    line("</table>");
    line("</body>");
    line("</html>");
    return out;
}

// One line per group, with no header line, notes or nutrients: group, norm, one value per day,
// average, deviation, verdict. A line thus has five fields more than the statement has days; with
// 2 days, 7 fields.
std::string ration_tsv(const RationStatement& statement)
{
    std::string out;
    for (const RationRow& row : statement.rows) {
        out += row.group + "\t" + catalogue::figure_text(row.norm);
        for (const double day : row.days) out += "\t" + catalogue::figure_text(day);
        out += "\t" + catalogue::figure_text(row.average) + "\t" + deviation_text(row.deviation) + "\t" +
               std::string(catalogue::verdict_name(row.verdict)) + "\n";
    }
    return out;
}

}  // namespace menu::documents
