// What a kind's requisition holds after printing recomputes it (every section of the kind, then the
// requisition), worked out from the stored norms, portions, choices and prices without writing a
// cell. The period statement reads a month of day bases this way: a base is only read, and only the
// chosen dishes' norms are visited, so reading a day costs little beside loading its base.
//
// The figures are those of recompute_kind_sections followed by recompute_requisition, to the last
// digit: the same texts, read within the same bounds, rounded at the same places, added up in the
// same order.
#pragma once

#include <optional>

#include "catalogue/calculation.h"

namespace menu::catalogue {

// The quantities requested and issued (the same texts), the sums and the total of the kind, one
// per product row. Nothing when no kind is chosen (no block) or the base has no requisition sheet.
std::optional<RequisitionFigures> issued_quantities(const Workbook& book, const CalcTables& tables);

}  // namespace menu::catalogue
