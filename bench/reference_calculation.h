// The calculation and the fitting search as plain loops over every product, every slot and every
// step, cell by cell and text by text. It is the yardstick of the benchmarks and of the tests that
// prove the program's computation leaves exactly the same texts; the program never uses it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/calculation.h"

namespace menu::bench::reference {

using catalogue::CalcTables;
using catalogue::KindFigures;
using catalogue::RequisitionFigures;
using catalogue::SectionFigures;
using catalogue::SheetFigures;
using spreadsheet::Workbook;

void write_kind_prices(Workbook& book, std::string_view kind, int block, int product_count, int sort);
std::optional<SectionFigures> recompute_section(Workbook& book, const CalcTables& tables, int sheet_index);
std::vector<SheetFigures> recompute_kind_sections(Workbook& book, const CalcTables& tables);
std::optional<RequisitionFigures> recompute_requisition(Workbook& book, const CalcTables& tables);
// Marked-up prices into the kind's sheets, every sheet of the kind, then the requisition.
KindFigures recalculate_kind(Workbook& book, const CalcTables& tables);

// The fitting search, one norm after another, each compared as text with the target.
std::optional<double> find_whole_norm(double P, double q);

}  // namespace menu::bench::reference
