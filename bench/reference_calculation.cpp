/*
 * Recomputes a kind's sheets and requisition through the cell texts: section figures are
 * formatted, stored in their cells and read back before the next step uses them, so the roundings
 * on the way carry into what follows. Prices and markups flow from the requisition to the product
 * rows of the kind's sheets, and total quantities flow back. The workbook is the shared state, so
 * the sections have to be recomputed before the requisition that adds up their totals. The norm
 * search at the end touches no workbook.
 */
#include "reference_calculation.h"

#include <cmath>
#include <string>

#include "base/base_tables.h"
#include "catalogue/fitting.h"
#include "catalogue/number_text.h"

namespace menu::bench::reference {

namespace {

using namespace menu::base;
using catalogue::cut_decimals;
using catalogue::format_portion_price;
using catalogue::format_quantity;
using catalogue::format_sum;
using catalogue::format_total_quantity;
using catalogue::format_total_sum;
using catalogue::general_form;
using catalogue::read_number;

// A negative b stands for no block and gives a price of 0. The markup is a percentage: a price of
// 80 with a markup of 15 gives 80 + 80 * 15 / 100 = 92.
double marked_up_price(const Workbook& book, int b, int p)
{
    if (b < 0) return 0;
    const Sheet& requisition = *book.sheets.sheet(kRequisitionSheet);
    const double price = read_number(requisition.cell_text(b + 2, p + 1));
    const double markup = read_number(requisition.cell_text(b + 4, p + 1));
    return price + price * markup / 100;
}

// Sets the cost of the products against what the dishes marked "1" bring in, each at its formatted
// portion price times its portions.
SectionFigures figures_of(const Sheet& sheet, double cost)
{
    SectionFigures figures;
    figures.cost = cost != 0 ? catalogue::format_money(cost) + " руб." : "0 руб.";
    double charged = 0;
    // A slot is two columns wide, so 5 to 403 in steps of 2 visits 200 slots.
    for (int d = 5; d <= 403; d += 2)
        if (sheet.cell_text(d, 0) == "1")
            charged +=
                read_number(format_portion_price(sheet.cell_text(d, 1))) * read_number(sheet.cell_text(d, 4));
    // A cost of 1000 against 990 charged leaves 10. It is shown with the sign turned, as minus 10,
    // and as 10 * 100 / 1000 = 1 percent of the cost.
    const double dev = cost - charged;
    const std::string two = catalogue::format_money(dev);
    // The test is on the text, so a difference too small to show counts as none, whichever its
    // sign.
    if (two != "0,00" && two != "-0,00") {
        figures.deviation = format_portion_price(general_form(-dev)) + " руб.";
        // Without a cost there is nothing to take a percentage of, and the division would be by
        // zero.
        if (cost != 0)
            figures.deviation += " (" + format_quantity(general_form(std::fabs(dev) * 100 / cost)) + "%)";
        figures.deviation_hint =
            dev > 0 ? "Уменьшите граммовку какого-нибудь продукта без изменения цены за порцию"
                    : "Увеличьте граммовку какого-нибудь продукта без изменения цены за порцию";
    } else {
        figures.deviation = "0 руб.";
        figures.deviation_hint = "Граммовка продуктов в норме";
    }
    return figures;
}

}  // namespace

// Sheets belong to a kind by the start of their title. The closing bracket matters: without it
// "(Вид меню 1" would also match the sheets of "Вид меню 10".
void write_kind_prices(Workbook& book, std::string_view kind, int block, int product_count, int sort)
{
    std::string prefix = "(";
    prefix += kind;
    prefix += ')';
    for (int i = 2; i < book.sheets.count(); ++i) {
        Sheet& sheet = *book.sheets.sheet(i);
        if (!sheet.title.starts_with(prefix)) continue;
        for (int p = 0; p < product_count; ++p) {
            // Only sort 1 rewrites the product's index in column 0; otherwise that column stays as
            // it is.
            if (sort == 1) sheet.set_cell_text(0, p + 12, std::to_string(p));
            sheet.set_cell_text(1, p + 12, book.sheets.sheet(1)->cell_text(1, p + 1));
            sheet.set_cell_text(2, p + 12, general_form(marked_up_price(book, block, p)));
        }
    }
}

// Returns nothing for the first two sheets, which are no menu sheets, and for an index past the
// end.
std::optional<SectionFigures> recompute_section(Workbook& book, const CalcTables& tables, int sheet_index)
{
    if (sheet_index < 2 || sheet_index >= book.sheets.count()) return std::nullopt;
    Sheet& sheet = *book.sheets.sheet(sheet_index);
    // Portion prices grow product by product below, so without this reset a second run would add
    // to the old ones.
    for (int d = 5; d <= 403; d += 2) sheet.set_cell_text(d, 1, "0");
    double cost = 0;
    for (int p = 0; p < tables.product_count; ++p) {
        const double mp = marked_up_price(book, tables.kind_block_col, p);
        sheet.set_cell_text(2, p + 12, general_form(mp));
        double total = 0;
        for (int d = 5; d <= 403; d += 2) {
            const double q = read_number(sheet.cell_text(d, p + 12));
            const double k = read_number(sheet.cell_text(d, 4));
            const double t = k * q;
            sheet.set_cell_text(d + 1, p + 12, format_quantity(general_form(t)));
            // Adds the quantity as formatted in the cell, not t, so the total agrees with the
            // texts on the sheet.
            if (sheet.cell_text(d, 0) == "1") total = total + read_number(sheet.cell_text(d + 1, p + 12));
            // Each slot gets its portion price, chosen or not. A marked-up price of 92 and a norm
            // of 0,05 add 4,6 here; the portions play no part.
            sheet.set_cell_text(d, 1,
                                general_form(read_number(sheet.cell_text(2, p + 12)) * q +
                                             read_number(sheet.cell_text(d, 1))));
        }
        sheet.set_cell_text(3, p + 12, format_total_quantity(general_form(total)));
        const double s =
            read_number(format_sum(sheet.cell_text(2, p + 12))) * read_number(sheet.cell_text(3, p + 12));
        sheet.set_cell_text(4, p + 12, format_total_sum(general_form(s)));
        cost = cost + read_number(sheet.cell_text(4, p + 12));
    }
    return figures_of(sheet, cost);
}

std::vector<SheetFigures> recompute_kind_sections(Workbook& book, const CalcTables& tables)
{
    std::vector<SheetFigures> result;
    std::string prefix = "(";
    prefix += tables.kind;
    prefix += ')';
    // The index stays in the range recompute_section accepts, so its result can be dereferenced.
    // The qualified name keeps argument-dependent lookup from also finding the function of the
    // same name in catalogue.
    for (int i = 2; i < book.sheets.count(); ++i)
        if (book.sheets.sheet(i)->title.starts_with(prefix))
            result.push_back({i, *reference::recompute_section(book, tables, i)});
    return result;
}

// Reads column 3 of the kind's sheets, so it gives current figures only after their sections are
// recomputed.
std::optional<RequisitionFigures> recompute_requisition(Workbook& book, const CalcTables& tables)
{
    const int b = tables.kind_block_col;
    if (b < 0) return std::nullopt;
    Sheet& requisition = *book.sheets.sheet(1);
    std::string prefix = "(";
    prefix += tables.kind;
    prefix += ')';
    RequisitionFigures figures;
    double total = 0;
    for (int p = 0; p < tables.product_count; ++p) {
        double qty = 0;
        for (int i = 2; i < book.sheets.count(); ++i)
            if (book.sheets.sheet(i)->title.starts_with(prefix))
                qty = qty + read_number(book.sheets.sheet(i)->cell_text(3, p + 12));
        const std::string quantity = format_quantity(general_form(qty));
        requisition.set_cell_text(b, p + 1, quantity);
        requisition.set_cell_text(b + 1, p + 1, quantity);
        // Uses the added-up quantity, not its formatted text, and the price without the markup.
        const double sum = qty * read_number(requisition.cell_text(b + 2, p + 1));
        const std::string sum_text = format_sum(general_form(sum));
        requisition.set_cell_text(b + 3, p + 1, sum_text);
        // The total, by contrast, adds the sums as formatted.
        total = total + read_number(sum_text);
        figures.quantity.push_back(quantity);
        figures.sum.push_back(sum_text);
    }
    figures.total = total != 0 ? format_portion_price(general_form(total)) : "0";
    return figures;
}

// The sort argument 0 leaves the index column alone. With a negative block column the sheets get
// zero prices and the requisition stays empty.
KindFigures recalculate_kind(Workbook& book, const CalcTables& tables)
{
    reference::write_kind_prices(book, tables.kind, tables.kind_block_col, tables.product_count, 0);
    KindFigures figures;
    figures.sheets = reference::recompute_kind_sections(book, tables);
    figures.requisition = reference::recompute_requisition(book, tables);
    return figures;
}

std::optional<double> find_whole_norm(double P, double q)
{
    const std::string target = catalogue::whole_quantity_target(P, q);
    if (target.empty()) return std::nullopt;
    // Starts from the whole part of q, so 2.5 is searched from 2 upwards.
    const double base = std::trunc(q);
    double step = 0.00001;
    double n = base;
    for (;;) {
        if (cut_decimals(general_form(P * n), 3) == target) return n;
        // Each pass without a match divides the step by ten, and the search gives up once the step
        // is below this bound.
        if (step < 0.00000001) return std::nullopt;
        const double next = n + step;
        // A pass that cannot move on (the step is lost in the norm), or that would raise the norm
        // past q whatever the sign of the portions, ends like a pass that has passed the old norm.
        if (P * next > P * q || next == n || (P <= 0 && next > q)) {
            // A finer pass starts again from the whole part. For q = 0.99731 the first pass takes
            // about 99 731 steps and the next about ten times as many.
            n = base;
            step = step / 10;
        } else {
            n = next;
        }
    }
}

}  // namespace menu::bench::reference
