// The requisition-invoice of a day and kind in the layout of form M-11, "Требование-накладная.html":
// the products the store issues for the kind, with their quantities, prices and sums.
#pragma once

#include <string>

#include "documents/day_source.h"

namespace menu::documents {

// The body of the document (what follows the head), UTF-8. Every product whose requested
// quantity is not 0 is a row. Throws menu::Error naming the product and the text when a price
// to be printed is not a number, so no document of the day is written with a guessed figure.
std::string requisition_body(const Workbook& book, const DayKind& day, const DocumentSettings& settings);

// "Итого:" of the requisition as the page shows it: the product sums of the kind added up and
// rounded to two decimals, "0" when they make 0.
std::string requisition_total(const Workbook& book, const DayKind& day);

}  // namespace menu::documents
