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
using spreadsheet::TWorkbook;

void XlZapolnenCenRazdela(TWorkbook& book, std::string_view razdel, int block, int product_count, int sort);
std::optional<SectionFigures> XlRaschetPODRazdela(TWorkbook& book, const CalcTables& tables, int num_sh);
std::vector<SheetFigures> XlRaschetRazdela(TWorkbook& book, const CalcTables& tables);
std::optional<RequisitionFigures> XlZapolnenSumm_v_Treb(TWorkbook& book, const CalcTables& tables);
// Marked-up prices into the kind's sheets, every sheet of the kind, then the requisition.
KindFigures recalculate_kind(TWorkbook& book, const CalcTables& tables);

// The fitting search, one norm after another, each compared as text with the target.
std::optional<double> find_whole_norm(double P, double q);

}  // namespace menu::bench::reference
