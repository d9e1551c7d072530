/*
 * Builds the HTML body of one menu section by reading its sheet cell by cell and appending markup
 * to a single string. The dishes found for the section set the columns: each takes a pair, and the
 * same list of slots drives the header rows and the product rows, which keeps them aligned.
 * Product rows are written next, adding up the sums for the closing total, and the signatures and
 * closing tags end the document.
 */
#include "documents/section_form.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/base_tables.h"
#include "catalogue/number_text.h"
#include "documents/html_text.h"

namespace menu::documents {

using namespace menu::base;
using catalogue::cut_decimals;
using catalogue::format_sum;
using catalogue::format_total_sum;
using catalogue::GeneralForm;
using catalogue::read_number;

std::string section_body(const Workbook& book, const DayKind& day, const DocumentSettings& settings,
                         const KindSection& section)
{
    // The signatures belong to the menu kind, so the sections of one kind carry the same names.
    const Signatures sig = kind_signatures(book, kind_index(book, day.kind));
    const auto s = [&](Signature field) { return html_text(signature_of(sig, field)); };
    const std::vector<int> slots = listed_dishes(book, section.sheet);
    // A section whose index lies before the first menu sheet gets a null sheet. The cell lookup
    // then yields empty text and the product loop is skipped, leaving the fixed parts.
    const Sheet* sheet = section.sheet >= kFirstMenuSheet ? book.sheets.sheet(section.sheet) : nullptr;
    const auto cell = [&](int col, int row) {
        return sheet ? sheet->cell_text(col, row) : std::string_view();
    };

    std::string out;
    const auto line = [&](const std::string& text) { out += text + "\r\n"; };
    line("<b>Меню-требование " + html_text(settings.organisation) + " " + s(Signature::menu_title) + "(" +
         html_text(section.name) + ")</b><br><br>");
    line("Утвердить                  " + html_text(day.date) + "<br><br>");
    line(s(Signature::head_position) + ":_____________________" + s(Signature::head_name) + "<br><br>");
    line("<table class=\"tip3\">");
    // The header is four table rows held together by spans: prices, dish names, portions, yields.
    // "Итого:" covers the first two rows, "Продукты питания" the second and third, and the
    // quantity and sum captions the last two, so a cell added to one row shifts its neighbours.
    line("<tr><td colspan=\"2\">цена одной порции</td>");
    for (const int d : slots) line("<td colspan=\"2\">" + portion_price(*sheet, d) + "</td>");
    line("<td colspan=\"2\" rowspan=\"2\">Итого:</td></tr>");
    line("<tr><td colspan=\"2\" rowspan=\"2\">Продукты питания</td>");
    for (const int d : slots) line("<td colspan=\"2\">" + html_text(cell(d, kSlotNameRow)) + "</td>");
    out += "</tr><tr>";  // the portions follow on the same line
    for (const int d : slots) line("<td>1п</td><td>" + html_text(cell(d, kSlotPortionsRow)) + "</td>");
    line("<td rowspan=\"2\">кол-во продуктов</td><td rowspan=\"2\">сумма</td></tr><tr>");
    line("<td>наименование</td><td>цена</td>");
    for (const int d : slots) line("<td colspan=\"2\">" + html_text(cell(d, kSlotYieldRow)) + "</td>");
    line("</tr>");

    double total = 0;
    if (sheet) {
        // Holds views into the sheet's texts, indexed by column, not copies of them.
        std::vector<std::string_view> line_texts(static_cast<std::size_t>(sheet->col_count()));
        // Columns past the sheet's last one read as empty, which covers d + 1 when a dish sits in
        // the last column.
        const auto line_text = [&](int col) {
            return static_cast<std::size_t>(col) < line_texts.size()
                       ? line_texts[static_cast<std::size_t>(col)]
                       : std::string_view();
        };
        for (int p = 0; p < day.product_count; ++p) {
            const int row = kFirstProductRow + p;
            // Products with a zero total quantity get no row and add nothing to the total.
            if (read_number(cell(kMenuQuantityCol, row)) == 0) continue;
            line("<tr><td>" + html_text(cell(kMenuNameCol, row)) + "</td><td>" +
                 format_sum(cell(kMenuPriceCol, row)) + "</td>");
            // The cells of a product's line, written straight into the document: a section of 200
            // dishes and 1000 products has 200 000 of them. The row's texts are read in one pass.
            std::fill(line_texts.begin(), line_texts.end(), std::string_view());
            // The views are cleared before this pass, otherwise a column it does not report would
            // show the previous product's text.
            sheet->for_each_cell_in_row(row, [&](int col, std::string_view text) {
                line_texts[static_cast<std::size_t>(col)] = text;
            });
            for (const int d : slots) {
                // A dish's slot is its first column: the norm is there and the quantity in the
                // column to its right.
                const std::string_view norm = line_text(d);
                const std::string_view quantity = line_text(d + 1);
                // A norm that reads as a number other than 0 is a number text, so the cut holds.
                const bool shows_norm = !norm.empty() && read_number(norm) != 0;
                const bool shows_quantity = !quantity.empty() && read_number(quantity) != 0;
                if (!shows_norm && !shows_quantity) {  // most dishes do not use the product
                    // Both cells are written even when empty, since leaving them out would move
                    // the later dishes under the wrong captions.
                    out.append(std::string_view("<td></td><td></td>\r\n"));
                    continue;
                }
                out.append(std::string_view("<td>"));
                if (shows_norm) out += cut_decimals(norm, 5);
                out.append(std::string_view("</td><td>"));
                if (shows_quantity) out += html_text(quantity);
                out.append(std::string_view("</td>\r\n"));
            }
            line("<td>" + html_text(cell(kMenuQuantityCol, row)) + "</td>" + "<td>" +
                 html_text(cell(kMenuSumCol, row)) + "</td></tr>");
            // Adds the sum stored in the sheet; it is not recalculated from price and quantity.
            total += read_number(cell(kMenuSumCol, row));
        }
    }
    // Spans name, price, two columns per dish and the quantity column: 3 dishes give 2 * 3 + 3 =
    // 9, so the total lands in the tenth column, under the sums.
    line("<tr><td colspan=\"" + std::to_string(2 * slots.size() + 3) + "\"></td>");
    line(total != 0 ? "<td>" + format_total_sum(GeneralForm(total).view()) + "</td>"
                    : std::string("<td></td>"));
    line("</tr></table><br><br><br>");
    line("<table class=\"tip4\"><tr>");
    line("<td>" + s(Signature::received_position) + ": " + s(Signature::received_name) + "</td>");
    line("<td>Калькулятор: " + s(Signature::calculator_name) + "</td>");
    line("<td>" + s(Signature::issued_position) + ": " + s(Signature::issued_name) + "</td></tr></table>");
    line("</body>");
    line("</html>");
    return out;
}

}  // namespace menu::documents
