// The menu-requisition of one section, "<section>.html": the dishes listed for the day with their
// prices, portions and yields, and for every product the norm and quantity per dish, its total
// and its sum.
#pragma once

#include <string>

#include "documents/day_source.h"

namespace menu::documents {

// The body of the section's document (what follows the head), UTF-8. A section without listed
// dishes still has its document, with the fixed parts only.
std::string section_body(const Workbook& book, const DayKind& day, const DocumentSettings& settings,
                         const KindSection& section);

}  // namespace menu::documents
