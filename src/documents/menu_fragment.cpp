/*
 * Renders the sections and chosen dishes of a kind as HTML in one of two layouts, picked by
 * FragmentUse. The day menu gets a table per section with calories and CR LF between its parts;
 * the other use gets a single three-column table without separators. Both take the same path:
 * sections, then their listed dishes, then the printed prices and their sum, with empty or
 * zero-sum sections left out.
 */
#include "documents/menu_fragment.h"

#include "base/base_tables.h"
#include "catalogue/number_text.h"
#include "documents/day_source.h"
#include "documents/html_text.h"

namespace menu::documents {

using namespace menu::base;
using catalogue::cut_decimals;
using catalogue::GeneralForm;
using catalogue::read_number;

namespace {

// Works on the number's text form, so the decimals are settled by cut_decimals and not by
// arithmetic here.
std::string two_decimals(double value)
{
    return cut_decimals(GeneralForm(value).view(), 2);
}

}  // namespace

std::string menu_fragment(const Workbook& book, std::string_view kind, FragmentUse use)
{
    const bool day_menu = use == FragmentUse::day_menu;
    const std::string sep = day_menu ? "\r\n" : "";
    const Signatures signatures = kind_signatures(book, kind_index(book, kind));
    const std::string title = html_text(signature_of(signatures, Signature::menu_title));
    std::string out;
    if (day_menu)
        out += "<div id=\"tip7\">" + title + "</div><br>" + sep;
    else
        out +=
            "<table  class=\"cwdtable\" cellspacing=\"0\" cellpadding=\"1\" border=\"1\"><tr><th  "
            "colspan=\"3\">" +
            title + "</th></tr>" + sep;

    for (const KindSection& section : kind_sections(book, kind)) {
        const std::vector<int> slots = listed_dishes(book, section.sheet);
        // Also covers a section without a menu sheet: listed_dishes returns nothing for index -1,
        // so the dereference below is reached only with an existing sheet.
        if (slots.empty()) continue;
        const Sheet& sheet = *book.sheets.sheet(section.sheet);
        const double sum = section_sum(sheet, slots);
        // Exact comparison works because the sum starts at 0 and stays there when every price
        // reads as 0. One priced dish is enough to show the section, along with its dishes priced
        // at 0.
        if (sum == 0) continue;
        const std::string name = html_text(section.name);
        if (day_menu) {
            out += "<center><table id=\"tip9\" class=\"tip10\">" + sep +
                   "<tr><td colspan=\"4\"><div id=\"tip8\">" + name + "</div></td></tr>" + sep +
                   "<tr><td><b>Блюдо</b></td><td width=120><b>&emsp;&emsp;Выход</b></td><td "
                   "width=120><b>&emsp;&emsp;Цена</b></td></td><td "
                   "width=120><b>&emsp;&emsp;Калории</b></td></tr>" +
                   sep;
        } else {
            out += "<tr><td colspan=\"3\"><div id=\"tip5\">" + name + "</div></td></tr>" + sep;
        }
        for (const int d : slots) {
            const std::string dish = html_text(sheet.cell_text(d, kSlotNameRow));
            const std::string yield = html_text(sheet.cell_text(d, kSlotYieldRow));
            // The same text that section_sum reads back, so rows and total rest on equal figures.
            const std::string price = portion_price(sheet, d);
            if (day_menu) {
                const std::string calories = two_decimals(read_number(sheet.cell_text(d, kSlotCaloriesRow)));
                out += "<tr><td>" + dish + "</td><td>&emsp;&emsp;" + yield + "</td><td>&emsp;&emsp;" + price +
                       "</td><td>&emsp;&emsp;" + calories + "</td></tr>" + sep;
            } else {
                out += "<tr><td>" + dish + "</td><td>" + yield + "</td><td>" + price + "</td></tr>" + sep;
            }
        }
        // The span covers dish and yield, putting the total under the prices; the day menu needs
        // one more empty cell for its calories column.
        if (day_menu)
            out += "<tr><td colspan=\"2\"></td><td>&emsp;&emsp;" + two_decimals(sum) + "</td><td></td></tr>" +
                   sep + "</table></center><br>";
        else
            out += "<tr><td colspan=\"2\"></td><td>" + two_decimals(sum) + "</td></tr>" + sep;
    }
    // Closes the table opened before the loop, even when no section was shown; the day menu closes
    // its tables inside the loop.
    if (!day_menu) out += "</table><br><br>";
    return out;
}

}  // namespace menu::documents
