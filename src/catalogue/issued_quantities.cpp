#include "catalogue/issued_quantities.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/base_tables.h"
#include "catalogue/figure_bounds.h"
#include "catalogue/number_text.h"

namespace menu::catalogue {

using namespace menu::base;

namespace {

// The total quantity of every product over the chosen dishes of one menu sheet, as the sheet's
// recomputation reads it back from the text it stores in the quantity column.
void add_sheet_totals(const Sheet& sheet, std::vector<double>& quantities)
{
    std::array<double, kMaxDishes> portions{};
    std::array<bool, kMaxDishes> chosen{};
    for (int d = kFirstSlotCol; d <= kLastSlotCol; d += 2) {
        const auto s = static_cast<std::size_t>((d - kFirstSlotCol) / 2);
        portions[s] = read_figure(Figure::portions, sheet.cell_text(d, kSlotPortionsRow));
        chosen[s] = sheet.cell_text(d, kSlotChosenRow) == "1";
    }

    const int end_row = kFirstProductRow + static_cast<int>(quantities.size());
    std::vector<double> totals(quantities.size(), 0.0);
    // Row by row and, within a row, slot by slot: the order in which the recomputation adds up.
    sheet.for_each_stored_cell([&](int col, int row, std::string_view text) {
        if (row < kFirstProductRow || row >= end_row || col < kFirstSlotCol || col > kLastSlotCol ||
            (col - kFirstSlotCol) % 2 != 0)
            return;
        const auto s = static_cast<std::size_t>((col - kFirstSlotCol) / 2);
        if (!chosen[s]) return;  // an unchosen dish adds nothing to the total
        const double norm = read_figure(Figure::norm, text);
        if (norm == 0) return;
        // The quantity for the dish's portions, rounded as the sheet stores it.
        totals[static_cast<std::size_t>(row - kFirstProductRow)] +=
            read_number(format_quantity(GeneralForm(portions[s] * norm).view()));
    });

    const double zero_total = read_number(format_total_quantity("0"));
    for (std::size_t p = 0; p < quantities.size(); ++p)
        quantities[p] +=
            totals[p] == 0 ? zero_total : read_number(format_total_quantity(GeneralForm(totals[p]).view()));
}

}  // namespace

std::optional<RequisitionFigures> issued_quantities(const Workbook& book, const CalcTables& tables)
{
    const Sheet* requisition = book.sheets.sheet(kRequisitionSheet);
    const int b = tables.kind_block_col;
    if (!requisition || b < 0) return std::nullopt;

    std::vector<double> quantities(static_cast<std::size_t>(std::max(tables.product_count, 0)), 0.0);
    for (const int index : kind_sheets(book, tables.kind)) add_sheet_totals(*book.sheets.sheet(index), quantities);

    RequisitionFigures figures;
    double total = 0;
    for (int p = 0; p < tables.product_count; ++p) {
        const double qty = quantities[static_cast<std::size_t>(p)];
        const double price = read_figure(Figure::price, requisition->cell_text(b + kBlockPrice, requisition_row(p)));
        std::string sum = format_sum(GeneralForm(qty * price).view());
        total += read_number(sum);
        figures.quantity.push_back(format_quantity(GeneralForm(qty).view()));
        figures.sum.push_back(std::move(sum));
    }
    figures.total = total != 0 ? format_portion_price(GeneralForm(total).view()) : "0";
    return figures;
}

}  // namespace menu::catalogue
