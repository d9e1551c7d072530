/*
 * Assembles the body of the day's menu as one string, line by line with CR LF, around a menu
 * fragment supplied by the caller. Settings, date and signatures are escaped through html_text,
 * while the fragment goes in as ready HTML.
 */
#include "documents/day_menu_form.h"

#include "documents/html_text.h"

namespace menu::documents {

std::string day_menu_body(const Workbook& book, const DayKind& day, const DocumentSettings& settings,
                          std::string_view fragment)
{
    // A kind missing from the settings gives index -1 and empty signatures, so the rows below
    // still appear, with blank names.
    const Signatures sig = kind_signatures(book, kind_index(book, day.kind));
    const auto s = [&](Signature field) { return html_text(signature_of(sig, field)); };
    std::string out;
    const auto line = [&](const std::string& text) { out += text + "\r\n"; };
    // logo.jpg of the data folder, three levels above the kind folder.
    if (settings.logo) line("<div class=\"img-wrap\"><img src=\"..\\..\\..\\logo.jpg\" alt=\"\"></div>");
    line("<div id=\"tip5\">" + html_text(settings.organisation) + "</div><br>");
    line("<div id=\"tip6\">Меню на</div>");
    line("<div id=\"tip8\">" + html_text(day.date) + "</div><br>");
    line(std::string(fragment));
    line("<br><br><br><table class=\"tip4\">");
    line("<tr><td>" + s(Signature::head_position) + ":<br><br></td><td>" + s(Signature::head_name) +
         "<br><br></td></tr>");
    line("<tr><td>" + s(Signature::received_position) + ":<br><br></td><td>" + s(Signature::received_name) +
         "<br><br></td></tr>");
    line("<tr><td>Медицинский работник:<br><br></td><td>" + s(Signature::medical_worker_name) +
         "<br><br></td></tr>");
    // The last row also closes the body and html elements that kDayDocumentHead opened, so nothing
    // may follow it.
    line("<tr><td>Калькулятор:<br><br></td><td>" + s(Signature::calculator_name) +
         "<br><br></td></tr></table></body></html>");
    return out;
}

}  // namespace menu::documents
