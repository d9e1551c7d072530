// The cost and quantity calculation. From the prices and mark-ups of the products and the norms,
// portions and choices of the dishes it computes, for each menu sheet, the marked-up prices, the
// quantities of every product for each dish's portions, the price of one portion of each dish,
// the per-product totals over the chosen dishes, the section cost and the deviation; and, for the
// chosen kind, the quantities and sums of the requisition. Every result is written back into the
// base as text in the form the documents read; the texts the pages show are returned as values.
//
// The sheets are sparse: a product row holds only the norms that were entered. A recomputation
// therefore visits the stored cells and the per-product columns only, and clears the computed
// cells that no longer have a norm behind them; what it leaves in the base is, to the last digit,
// what a cell-by-cell pass over every product and every one of the 200 slots would leave.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/workbook.h"

namespace menu::catalogue {

using spreadsheet::Sheet;
using spreadsheet::Workbook;

// What a recomputation of one section needs to know: the kind, the section the dish page shows,
// the kind's block in the requisition sheet (kind_block_col, -1 for none) and the number of
// product rows (1 when there is no product).
struct CalcTables
{
    std::string kind;
    std::string section;
    int kind_block_col = -1;
    int product_count = 1;
};

// The tables of `kind` and `section` as the base holds them.
CalcTables tables_of(const Workbook& book, std::string_view kind, std::string_view section = {});

// Lets pending window events through during the long loops; may be empty.
using Pump = std::function<void()>;

// "Стоимость одного дня:" and "Погрешность:" of one section, with the hint of the latter.
struct SectionFigures
{
    std::string cost;
    std::string deviation;
    std::string deviation_hint;

    bool operator==(const SectionFigures&) const = default;
};

// The figures of one recomputed menu sheet.
struct SheetFigures
{
    int sheet = -1;
    SectionFigures figures;

    bool operator==(const SheetFigures&) const = default;
};

// The requisition grid's computed columns, one text per product: quantity requested (column 3,
// also column 4, the quantity issued) and sum (column 6); and the text of "Итого:".
struct RequisitionFigures
{
    std::vector<std::string> quantity;
    std::vector<std::string> sum;
    std::string total;

    bool operator==(const RequisitionFigures&) const = default;
};

// The dish-composition grid's "Итого" columns, one text per product: quantity (column 4) and sum
// (column 5) over the chosen dishes of the sheet.
struct DishTotals
{
    std::vector<std::string> quantity;
    std::vector<std::string> sum;

    bool operator==(const DishTotals&) const = default;
};

// True for a menu sheet of the kind: its title begins with "(" + kind + ")". Sheets marked
// deleted begin with "del(" and never match.
bool is_kind_sheet(std::string_view title, std::string_view kind);
// Indexes of the menu sheets of the kind, in sheet order. A sheet that the title prefix of a
// kind with a longer name also matches belongs to that kind and is left out.
std::vector<int> kind_sheets(const Workbook& book, std::string_view kind);
// True when sheet sheet_index is the one the dish page shows: "(" + kind + ")" + section.
bool is_shown_sheet(const Workbook& book, const CalcTables& tables, int sheet_index);

// The marked-up price of product p from the block at `block`: price + price × mark-up / 100.
// No block (-1) prices every product at 0.
double marked_up_price(const Workbook& book, int block, int p);

// Whether the menu sheets' column 0 of product positions is written anew.
enum class ProductPositions
{
    kept,
    renumbered,  // 0, 1, 2, …: after the products were sorted or deleted
};

// Writes the product names and marked-up prices (from the block at `block`) into every menu
// sheet of kind `kind`, and the positions when they are renumbered.
void write_kind_prices(Workbook& book, std::string_view kind, int block, int product_count,
                       ProductPositions positions, const Pump& pump = {});

// Recomputes menu sheet sheet_index with the chosen kind's prices and returns its section figures
// (the page shows them when the sheet is the one shown, is_shown_sheet). Nothing, and no
// figures, when sheet_index is not a menu sheet (-1 included).
std::optional<SectionFigures> recompute_section(Workbook& book, const CalcTables& tables, int sheet_index,
                                                const Pump& pump = {});

// Recomputes every menu sheet of the chosen kind, in sheet order; the figures of each.
std::vector<SheetFigures> recompute_kind_sections(Workbook& book, const CalcTables& tables,
                                                  const Pump& pump = {});

// Recomputes the requisition quantities, issued quantities and sums of the chosen kind from the
// totals of its menu sheets and returns what the grid shows. Nothing when no kind is chosen.
std::optional<RequisitionFigures> recompute_requisition(Workbook& book, const CalcTables& tables,
                                                        const Pump& pump = {});

// The per-product totals of menu sheet menu_sheet_index as the dish-composition grid shows them.
// Nothing when menu_sheet_index is not a menu sheet.
std::optional<DishTotals> section_totals(const Workbook& book, int menu_sheet_index, int product_count,
                                         const Pump& pump = {});

// The figures of a kind, made from what the base stores (prices, mark-ups, norms, portions,
// choices) and never from figures computed before: the marked-up prices into the kind's sheets,
// every sheet of the kind recomputed, then the requisition. Every command that needs a kind's
// figures calls it (the pages, printing, the cards, the daily file, the publication, the plan, the
// norms, the statement, menu-tool recalc), so they all agree. Returns the figures of every sheet
// and the requisition's (none when the base has no such kind).
struct KindFigures
{
    std::vector<SheetFigures> sheets;
    std::optional<RequisitionFigures> requisition;
};
KindFigures kind_figures(Workbook& book, std::string_view kind, const Pump& pump = {});

}  // namespace menu::catalogue
