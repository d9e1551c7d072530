/*
 * Builds one dish's card as an HTML page and makes the file names for such cards. The page is put
 * together as UTF-8: a fixed head, then a body filled from the dish's column of the menu sheet,
 * the product columns beside it and the settings. Only the finished text is turned into
 * Windows-1251, in one pass. Names take a path of their own: unwanted characters are dropped
 * first, then the list version shortens the results and numbers the repeats, which needs all names
 * of a section in one call.
 */
#include "documents/calculation_card.h"

#include <set>

#include "base/atomic_file.h"
#include "base/base_tables.h"
#include "base/cp1251.h"
#include "catalogue/figure_bounds.h"
#include "catalogue/number_text.h"
#include "common/utf8.h"
#include "documents/html_text.h"

namespace menu::documents {

namespace {

using catalogue::format_portion_norm;
using catalogue::format_portion_price;
using catalogue::format_quantity;
using catalogue::format_sum;
using catalogue::GeneralForm;
using catalogue::read_number;

constexpr std::string_view kCrLf = "\r\n";

// The control characters of UTF-8 text, C0, DEL and C1: `size` is the length of the sequence at
// `i` when it is one, 0 otherwise.
std::size_t control_at(std::string_view text, std::size_t i)
{
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) return 1;
    // C1 controls take two bytes in UTF-8, C2 80 to C2 9F. The second byte decides, since C2 also
    // begins printable characters such as « (C2 AB). A C2 at the very end of the text is no
    // control.
    if (byte == 0xC2 && i + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if (next >= 0x80 && next <= 0x9F) return 2;
    }
    return 0;
}

std::string signature(const CardSource& source, Signature field)
{
    return html_text(signature_of(source.signatures, field));
}

}  // namespace

const std::string_view kCardHead =
    "<!DOCTYPE html>\r\n"
    "<html>\r\n"
    "<head>\r\n"
    "<style>\r\n"
    "html {font-size: 13px; }\r\n"
    "#tip1 {text-align: right;}\r\n"
    "#tip2 {text-align: left;}\r\n"
    "#tip3 {text-align: center;}\r\n"
    "#tip5 {font-size: 15px;\r\n"
    "text-align: center;\r\n"
    "font-weight: bold;}\r\n"
    "#tip6 {font-size: 30px;\r\n"
    "text-align: center;\r\n"
    "font-weight: bold;}\r\n"
    "#tip8 {font-size: 22px;\r\n"
    "text-align: center;\r\n"
    "font-weight: bold;}\r\n"
    "#tip7 {font-size: 24px;\r\n"
    "text-align: center;\r\n"
    "font-weight: bold;}\r\n"
    "#tip9 {font-size: 20px;\r\n"
    "text-align: left;\r\n"
    "font-weight: normal;}\r\n"
    "table.tip3 {border: 1px solid black;\r\n"
    "border-collapse: collapse;\r\n"
    "width:100%;\r\n"
    "text-align: center;}\r\n"
    "table.tip3 tr {border: 1px solid black;\r\n"
    "border-collapse: collapse; }\r\n"
    "table.tip3 td {border: 1px solid black;\r\n"
    "border-collapse: collapse; }\r\n"
    "table.tip4 {border: 0px solid black;\r\n"
    "border-collapse: collapse;\r\n"
    "width:100%;}\r\n"
    "table.tip4 tr {border: 0px solid black;\r\n"
    "border-collapse: collapse; }\r\n"
    "table.tip4 td {border: 0px solid black;\r\n"
    "border-collapse: collapse; }\r\n"
    "table.tip6 {border: 0px solid black;\r\n"
    "border-collapse: collapse;\r\n"
    "width:100%;\r\n"
    "text-align: center;}\r\n"
    "table.tip6 tr {border: 0px solid black;\r\n"
    "border-collapse: collapse; }\r\n"
    "table.tip6 td {border: 0px solid black;\r\n"
    "border-collapse: collapse; }\r\n"
    ".img-wrap {position: relative;}\r\n"
    ".img-wrap img {position: absolute;}\r\n"
    "</style>\r\n"
    "</head>\r\n"
    "<body>\r\n";

std::string strip_dots_and_colons(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    // Blanks stay: "01.09.2026 08:15" becomes "01092026 0815".
    for (const char c : s)
        if (c != '.' && c != ':') out += c;
    return out;
}

std::string card_file_name(std::string_view dish_name)
{
    // Strings rather than single characters, because « is two bytes in UTF-8 and has to be matched
    // and skipped whole.
    static constexpr std::string_view kDropped[] = {"<", ">", ":", "«", "/", "\\", "|", "?", "*", "\""};
    std::string name;
    name.reserve(dish_name.size() + 5);
    std::size_t i = 0;
    while (i < dish_name.size()) {
        if (const std::size_t control = control_at(dish_name, i)) {
            i += control;
            continue;
        }
        bool dropped = false;
        for (const std::string_view piece : kDropped) {
            if (dish_name.substr(i).starts_with(piece)) {
                i += piece.size();
                dropped = true;
                break;
            }
        }
        // Copying byte by byte splits no character: the dropped pieces are ASCII or the whole «,
        // and neither can match in the middle of another character. «Борщ» 1/2 becomes "Борщ»
        // 12.html", as the closing quote is not in the list; an empty name gives just ".html".
        if (!dropped) name += dish_name[i++];
    }
    return name + ".html";
}

std::vector<std::string> card_file_names(const std::vector<std::string>& dish_names)
{
    constexpr std::string_view kExtension = ".html";
    std::set<std::string, std::less<>> taken;
    std::vector<std::string> names;
    names.reserve(dish_names.size());
    for (const std::string& dish : dish_names) {
        std::string plain = card_file_name(dish);
        // A view into `plain`, which therefore has to stay unchanged until the name is settled.
        const std::string_view stem = std::string_view(plain).substr(0, plain.size() - kExtension.size());
        std::string name;
        // The first try has no suffix; each later one starts again from the full stem. Three
        // dishes "Суп", "Суп" and "Суп (2)" become "Суп.html", "Суп (2).html" and "Суп (2)
        // (2).html".
        for (int number = 1;; ++number) {
            const std::string suffix = number == 1 ? std::string() : " (" + std::to_string(number) + ")";
            // The room for the suffix and the extension is taken off the limit before the stem is
            // cut, so a numbered name is no longer than the limit either and its number is never
            // cut away.
            name = std::string(
                       utf8_prefix(stem, base::kMaxWrittenNameBytes - suffix.size() - kExtension.size())) +
                   suffix + std::string(kExtension);
            // Compared after the cut, so two long names that differ only beyond it are still told
            // apart.
            if (!taken.contains(name)) break;
        }
        taken.insert(name);
        names.push_back(std::move(name));
    }
    return names;
}

std::string card_body(const Sheet& menu, int d, const CardSource& source)
{
    using namespace base;
    const std::string dish = html_text(menu.cell_text(d, kSlotNameRow));
    const std::string recipe = html_text(menu.cell_text(d, kSlotRecipeRow));
    const std::string_view portions = menu.cell_text(d, kSlotPortionsRow);
    // Kept as formatted text, because it is both printed as the sale price and read back for the
    // cost of the raw set.
    const std::string portion_price = format_portion_price(menu.cell_text(d, kSlotPriceRow));

    std::string b;
    b.reserve(8192);
    // Adds the CR LF after its text; the places that append to `b` directly are those where the
    // form has no line break.
    const auto line = [&b](std::string_view text) {
        b += text;
        b += kCrLf;
    };
    line(
        "<div id=\"tip1\">Унифицированная  форма  № ОП-1<br>Утверждена  постановлением  Госкомстата<br>"
        "России  от 25.12.1998  № 132</div><br><br>");
    line("<table class=\"tip4\">");
    line("<tr><td><div id=\"tip5\"><b>" + html_text(source.organisation) +
         "</b></div><div id=\"tip3\">(организация)</div><br>" + "<div id=\"tip5\"><b>" +
         signature(source, Signature::receiving_unit) +
         "</b></div><div id=\"tip3\">(структурное подразделение)</div><br>" + "<div id=\"tip5\"><b>" + dish +
         "</b></div><div id=\"tip3\">(наименование блюда)</div><br></td>");
    line(
        "<td><div id=\"tip1\"><br>Форма по ОКУД<br>по ОКПО<br><br>Вид деятельности по ОКДП<br>"
        "Номер блюда по сборнику рецептур,ТТК,СТП<br>Вид операции</div></td>");
    // The ОКПО stands level with its label.
    line("<td>Код<br>" + html_text(source.okud) + "<br>" + html_text(source.okpo) + "<br><br><br>" + recipe +
         "<br><br></td></tr>");
    line("</table><table class=\"tip6\"><tr>");
    // The title cell spans two rows: the labels of number and date, then their values.
    line("<td rowspan=\"2\"><div id=\"tip5\"><b>КАЛЬКУЛЯЦИОННАЯ КАРТОЧКА</b></div></td>");
    line("<td>Номер<br>документа</td>");
    line("<td>Дата<br>составления</td></tr>");
    line("<tr>");
    line("<td>" + html_text(source.document_number) + "</td>");
    line("<td>" + html_text(source.date) + "</td></tr></table><br><br>");
    line("<table class=\"tip3\">");
    // The three cells with rowspan 3 reach down beside the two header rows that follow, which
    // makes the six columns numbered 1 to 6 below.
    line("<tr><td colspan=\"3\">Порядковый номер калькуляции,<br>дата утверждения</td>");
    line("<td rowspan=\"3\">норма,<br>кг.</td>");
    line("<td rowspan=\"3\">цена,<br>руб.<br>коп.</td>");
    line("<td rowspan=\"3\">сумма,<br>руб.<br>коп.</td></tr>");
    line("<tr><td rowspan=\"2\">№<br>п/п</td><td colspan=\"2\">Продукты</td></tr>");
    line("<tr><td>наименование</td><td>код</td></tr>");
    // No CR LF here: the next "<tr>" follows on the same line, as it does after each product row.
    b += "<tr><td>1</td><td>2</td><td>3</td><td>4</td><td>5</td><td>6</td></tr>";

    double yield = 0;  // the sum of the norms, kilograms or not
    // Counts the rows printed, not the products looked at, so the numbering has no gaps where
    // products are skipped.
    int written = 0;
    for (int p = 0; p < source.product_count; ++p) {
        // One row serves both sides: the product's name, code and price stand in the menu's own
        // columns, its norm for this dish in column `d`.
        const int row = kFirstProductRow + p;
        const std::string_view price = menu.cell_text(kMenuPriceCol, row);
        const std::string_view stored_norm = menu.cell_text(d, row);
        const double price_value = read_number(price);
        const double norm_value = catalogue::read_figure(catalogue::Figure::norm, stored_norm);
        // A product whose price or norm reads as zero is left out entirely, so the norm of a
        // product without a price does not enter the yield either.
        if (price_value == 0 || norm_value == 0) continue;
        const std::string norm = format_portion_norm(stored_norm);
        // Multiplies the norm as printed, read back from its text, while the yield below adds the
        // norm as stored.
        const std::string sum = format_sum(GeneralForm(read_number(norm) * price_value).view());
        line("<tr>");
        line("<td>" + std::to_string(++written) + "</td>");
        line("<td>" + html_text(menu.cell_text(kMenuNameCol, row)) + "</td>");
        line("<td>" + html_text(menu.cell_text(kMenuPositionCol, row)) + "</td>");
        line("<td>" + norm + "</td>");
        line("<td>" + format_sum(price) + "</td>");
        b += "<td>" + sum + "</td></tr>";
        yield += norm_value;
    }

    // Portions times the formatted portion price, not the total of the sums in the rows above: 50
    // portions at 12.5 give 625, whatever the rows add up to.
    const double raw_set =
        catalogue::read_figure(catalogue::Figure::portions, portions) * read_number(portion_price);
    line("<tr>");
    line("<td colspan=\"3\">Общая стоимость сырьевого набора на " + html_text(portions) + " блюд</td>");
    line("<td>X</td><td>X</td>");
    line("<td>" + format_sum(GeneralForm(raw_set).view()) + "</td></tr>");
    // The markup is not computed; its line is printed blank.
    line("<tr><td colspan=\"3\">Наценка ______%,  руб.коп.</td><td colspan=\"3\"></td></tr>");
    line("<tr><td colspan=\"3\">Цена продажи блюда,  руб.коп.</td>");
    line("<td colspan=\"3\">" + portion_price + "</td></tr>");
    // The dish's own yield, in grams, is what one portion weighs when it is served; the norms add
    // kilograms to litres and pieces, so their sum stands in only for a dish without a yield.
    const double yield_grams = read_number(menu.cell_text(d, kSlotYieldRow));
    // Grams to kilograms: 250 gives 0.25. A yield that reads as zero or less leaves the sum of the
    // norms in place.
    if (yield_grams > 0) yield = yield_grams / 1000;
    line("<tr><td colspan=\"3\">Выход одного блюда в готовом виде, кг </td>");
    line("<td colspan=\"3\">" + format_quantity(GeneralForm(yield).view()) + "</td></tr></table>");
    line("<br><br>");
    line("<table class=\"tip4\">");
    line("<tr><td>" + signature(source, Signature::received_position) +
         "<br><br></td><td>_______________________<br><br></td><td>" +
         signature(source, Signature::received_name) + "<br><br></td></tr>");
    line("<tr><td>Калькулятор<br><br></td><td>_______________________<br><br></td><td>" +
         signature(source, Signature::calculator_name) + "<br><br></td></tr>");
    line("<tr><td>УТВЕРЖДАЮ<br>" + signature(source, Signature::head_position) +
         "<br></td><td>_______________________<br><br></td><td>" + signature(source, Signature::head_name) +
         "<br><br></td></tr></table>");
    line("</body>");
    line("</html>");
    return b;
}

std::string card_bytes(const Sheet& menu, int d, const CardSource& source)
{
    std::string text(kCardHead);
    text += card_body(menu, d, source);
    // Head and body are converted together, after the last UTF-8 text has been added; nothing in
    // UTF-8 may be appended to `bytes` from here on.
    std::string bytes = base::utf8_to_cp1251(text);
    // Plain ASCII, the same in both encodings. The body already ends its last line with CR LF, so
    // the file closes with two of them.
    bytes += kCrLf;
    return bytes;
}

}  // namespace menu::documents
