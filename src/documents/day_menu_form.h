// The menu of the day, "Меню.html": the logo, the organisation and the date over the menu
// fragment, and the signatures under it.
#pragma once

#include <string>
#include <string_view>

#include "documents/day_source.h"

namespace menu::documents {

// The body of the document (what follows the head), UTF-8, around `fragment`, the menu
// fragment built with CR LF as its separator.
std::string day_menu_body(const Workbook& book, const DayKind& day, const DocumentSettings& settings,
                          std::string_view fragment);

}  // namespace menu::documents
