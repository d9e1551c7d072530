/*
 * Builds the HTML of a requisition from one kind's block of the requisition sheet, as a string of
 * lines. requisition_body writes the heading, the two parties, the goods and the signatures in
 * that order; it passes each printed price through printed_price, which throws rather than print a
 * bad one, and takes the last figure from requisition_total. Both find a kind's figures at
 * kind_block_col plus a kBlock offset, with product p in row p + 1, and take a negative column to
 * mean that there is no block. Names, dates, signatures and settings go through html_text.
 */
#include "documents/requisition_form.h"

#include "base/base_tables.h"
#include "catalogue/figure_bounds.h"
#include "catalogue/number_text.h"
#include "common/error.h"
#include "documents/html_text.h"

namespace menu::documents {

using namespace menu::base;
using catalogue::cut_decimals;
using catalogue::format_portion_price;
using catalogue::format_sum;
using catalogue::GeneralForm;
using catalogue::read_number;

namespace {

// The price as printed, two decimals cut. A price typed with words ("50 руб") counted as 0 in the
// calculation; printing it would need a guess, so the user is told which product to mend.
std::string printed_price(std::string_view product, std::string_view price)
{
    // One beyond its bound counted as 0 too, and printing it would fill a line with digits.
    if (const std::string refusal = catalogue::figure_refusal(catalogue::Figure::price, price);
        !refusal.empty())
        throw Error("Цена товара «" + std::string(product) + "» не напечатана: " + refusal +
                    " Исправьте её на странице «Требование-накладная».");
    // The Error from cut_decimals is replaced by one that names the product and quotes the price,
    // so that the user can find the row. Other exceptions pass through unchanged.
    try {
        return cut_decimals(price, 2);
    } catch (const Error&) {
        throw Error("Цена товара «" + std::string(product) + "» не число: «" + std::string(price) + "»");
    }
}

}  // namespace

// Adds the sums stored in the kind's block and does not multiply quantity by price again. It goes
// over all the products of the kind, not only those that requisition_body prints.
std::string requisition_total(const Workbook& book, const DayKind& day)
{
    const Sheet* requisition = book.sheets.sheet(kRequisitionSheet);
    // A negative column would shift the offset of the sum to some other column, so it is refused
    // before the loop.
    if (!requisition || day.kind_block_col < 0) return "0";
    double total = 0;
    for (int p = 0; p < day.product_count; ++p)
        total += read_number(requisition->cell_text(day.kind_block_col + kBlockSum, p + 1));
    // An exact zero is written as a bare 0 and skips the price format; other totals are first
    // turned into text, which is what format_portion_price is given.
    return total != 0 ? format_portion_price(GeneralForm(total).view()) : "0";
}

// The result closes body and html but does not open them, so the caller has to put the head and
// the opening tags before it. When printed_price throws, the text made so far is lost with out,
// and no half document is returned.
std::string requisition_body(const Workbook& book, const DayKind& day, const DocumentSettings& settings)
{
    const Signatures sig = kind_signatures(book, kind_index(book, day.kind));
    const auto s = [&](Signature field) { return html_text(signature_of(sig, field)); };
    const std::string date = html_text(day.date);
    std::string out;
    const auto line = [&](const std::string& text) { out += text + "\r\n"; };

    line(
        "<div id=\"tip1\">Типовая межотраслевая форма № м-11<br>Утверждена постановлением госкомстата "
        "россии<br>от 30.10.97 № 71а</div>");
    line("<table class=\"tip3\">");
    line("<tr>");
    line("<td colspan=\"8\" rowspan=\"2\"><div id=\"tip2\"><b>ТРЕБОВАНИЕ-НАКЛАДНАЯ</b> от " + date +
         "</div></td>");
    line("<td rowspan=\"2\"><div id=\"tip1\"><br>форма по окуд</td>");
    line("<td>коды</td>");
    line("</tr>");
    line("<tr>");
    line("<td>" + html_text(settings.okud_requisition) + "</td>");
    line("</tr>");
    line("<tr>");
    line("<td colspan=\"8\"><div id=\"tip2\">Организация: " + html_text(settings.organisation) +
         "</div></td>");
    line("<td><div id=\"tip1\">по окпо</div></td>");
    line("<td>" + html_text(settings.okpo) + "</td>");
    line("</tr></table><br><br>");
    // This table is ten columns wide and the spans of each row must add up to that: 1 + 3 + 3 + 2
    // + 1 here, and eight in the next row beside the two cells that span both.
    line("<table class=\"tip3\"><tr>");
    line("<td rowspan=\"2\">Дата<br>составления</td>");
    line("<td colspan=\"3\">Отправитель</td>");
    line("<td colspan=\"3\">Получатель</td>");
    line("<td colspan=\"2\">Корреспонди<br>рующий счет</td>");
    line("<td rowspan=\"2\">Учетная<br>единица<br>выпуска<br>продукции<br>(работ,услуг)</td>");
    line("</tr>");
    line("<tr>");
    line("<td colspan=\"2\">Структурное<br>подразделение</td>");
    line("<td>Вид<br>деятельности</td>");
    line("<td>Структурное<br>подразделение</td>");
    line("<td colspan=\"2\">Вид деятельности</td>");
    line("<td>Cчет, субсчет</td>");  // the form has always had a Latin C here
    line("<td>Код<br>аналитического<br>учета</td>");
    line("</tr>");
    line("<tr>");
    line("<td>" + date + "</td>");
    line("<td colspan=\"2\">" + s(Signature::sending_unit) + "</td>");
    line("<td>" + s(Signature::activity) + "</td>");
    line("<td>" + s(Signature::receiving_unit) + "</td>");
    // Date, sending unit, activity and receiving unit fill 1 + 2 + 1 + 1 columns; these blanks
    // make up the ten.
    for (int i = 0; i < 5; ++i) line("<td></td>");
    line("</tr>");
    // The title stands in the fifth column, under the receiving unit, as 4 + 1 + 5. Without a
    // title the row is left out altogether.
    if (!signature_of(sig, Signature::menu_title).empty()) {
        line("<tr>");
        line("<td colspan=\"4\"></td>");
        line("<td>" + s(Signature::menu_title) + "</td>");
        line("<td colspan=\"5\"></td>");
        out += "</tr>";  // the next line begins after it
    }
    line("</table><br><br>");
    line("<table class=\"tip4\">");
    line("<tr>");
    line("<td>Затребовал: " + s(Signature::requested_by) + "</td>");
    line("<td>Разрешил: " + s(Signature::allowed_by) + "</td>");
    line("</tr></table>");
    line("<br><br>");
    // The goods table is ten columns wide too. The name takes three of them in each row, so a
    // column added or removed has to be carried through the header, the numbering, the product
    // rows and the total.
    line("<table class=\"tip3\">");
    line("<tr>");
    line("<td>Корреспон<br>дирующий<br>счет</td>");
    line("<td colspan=\"3\">Материальные ценности</td>");
    line("<td>Единица<br>измерения</td>");
    line("<td colspan=\"2\">Количество</td>");
    line("<td><div>Цена</td>");
    line("<td>Сумма</td>");
    line("<td rowspan=\"2\">Порядковый<br>номер по<br>складской<br>картотеке</td>");
    line("</tr>");
    line("<tr>");
    line("<td>счет, субсчет</td>");
    line("<td  id=\"tip2\" colspan=\"3\">наименование</td>");
    line("<td>наименова<br>ние</td>");
    line("<td>затре<br>бовано</td>");
    line("<td>отпущено</td>");
    line("<td>руб,коп</td>");
    line("<td>руб,коп</td>");
    line("</tr>");
    line("<tr>");
    line("<td>1</td>");
    line("<td colspan=\"3\">2</td>");
    // Number 2 spans the three columns of the name, so the six cells from 3 to 8 complete the row:
    // 1 + 3 + 6. The printed numbers therefore run behind the real columns, and the tenth is
    // marked 8.
    for (int column = 3; column <= 8; ++column) line("<td>" + std::to_string(column) + "</td>");
    line("</tr>");

    const Sheet* requisition = book.sheets.sheet(kRequisitionSheet);
    const int c = day.kind_block_col;
    // With no sheet or no block the header is followed straight by the total row, where
    // requisition_total makes the same test and gives 0.
    if (requisition && c >= 0) {
        for (int p = 0; p < day.product_count; ++p) {
            const int row = p + 1;
            const std::string_view requested = requisition->cell_text(c + kBlockRequested, row);
            // A product whose quantity reads as 0 gets no row. The test stands before
            // printed_price, so a bad price on a product that was not requested does not stop the
            // document.
            if (read_number(requested) == 0) continue;
            const std::string_view name = requisition->cell_text(1, row);
            line("<tr>");
            // Columns 0 to 3 describe the product whatever the kind; only the cells offset by c
            // belong to the kind being printed.
            line("<td>" + html_text(requisition->cell_text(0, row)) + "</td>");
            line("<td colspan=\"3\">" + html_text(name) + "</td>");
            line("<td>" + html_text(requisition->cell_text(2, row)) + "</td>");
            line("<td>" + html_text(requested) + "</td>");
            line("<td>" + html_text(requisition->cell_text(c + kBlockIssued, row)) + "</td>");
            // The name is passed only for the error message. The price is checked and cut here,
            // while the sum is printed as stored in the sheet, through format_sum, and is not
            // worked out from this price.
            line("<td>" + printed_price(name, requisition->cell_text(c + kBlockPrice, row)) + "</td>");
            line("<td>" + format_sum(requisition->cell_text(c + kBlockSum, row)) + "</td>");
            line("<td>" + html_text(requisition->cell_text(3, row)) + "</td>");
            line("</tr>");
        }
    }

    // Eight blank columns put the total in the ninth, under the sums; the tenth stays empty.
    line("<tr>");
    line("<td colspan=\"8\"></td>");
    line("<td>" + requisition_total(book, day) + "</td>");
    line("<td></td>");
    line("</tr></table>");
    line("<br><br>");
    line("<table class=\"tip4\">");
    // Position and name are printed on either side of a line left for the signature. Both rows
    // have the same four cells, which keeps the two lines under each other.
    line("<tr><td>Отпустил:<br><br></td><td>" + s(Signature::issued_position) +
         "<br><br></td><td>_______________________<br><br></td><td>" + s(Signature::issued_name) +
         "<br><br></td></tr>");
    line("<tr><td>Получил:<br><br></td><td>" + s(Signature::received_position) +
         "<br><br></td><td>_______________________<br><br></td><td>" + s(Signature::received_name) +
         "<br><br></td></tr></table>");
    line("</body>");
    line("</html>");
    return out;
}

}  // namespace menu::documents
