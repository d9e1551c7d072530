// The menu fragment: the dishes of the day of one kind, section by section, with yield, price and
// (for the menu of the day) calories, under the kind's title. The menu of the day embeds it; the
// publication sends it to the school's site.
#pragma once

#include <string>
#include <string_view>

#include "spreadsheet/workbook.h"

namespace menu::documents {

// Where a fragment goes: "Меню.html" (its lines end in CR LF), or the table the publication
// server takes (no calories, no line ends).
enum class FragmentUse
{
    day_menu,
    publication,
};

// Builds the fragment of kind `kind` from the figures the calculation left in the base.
// A section is shown when it has dishes listed for the day whose printed prices do not add up
// to 0. Texts of the base are put in as stored, "&", "<" and ">" as entities. The result is
// UTF-8; the caller converts it to Windows-1251 where it leaves the program.
std::string menu_fragment(const spreadsheet::Workbook& book, std::string_view kind, FragmentUse use);

}  // namespace menu::documents
