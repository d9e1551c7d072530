/*
 * Computes the figures of menu sheets and of the requisition in a chain of steps joined by the
 * cells they write. product_prices prepares the prices once, recompute_sheet fills a menu sheet
 * with them, section_figures reads the portion prices left there, and recompute_requisition adds
 * up the product totals of the kind's sheets. A step run before the one it depends on would work
 * from old cells; kind_figures runs the whole chain in order. Many intermediate amounts are
 * formatted and read back before they are summed, so that totals agree with the texts in the
 * cells.
 */
#include "catalogue/calculation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/base_tables.h"
#include "catalogue/dishes.h"
#include "catalogue/figure_bounds.h"
#include "catalogue/number_text.h"

namespace menu::catalogue {

namespace {

using namespace menu::base;

constexpr std::string_view kRub = " руб.";
constexpr std::string_view kHintLower =
    "Уменьшите граммовку какого-нибудь продукта без изменения цены за порцию";
constexpr std::string_view kHintRaise =
    "Увеличьте граммовку какого-нибудь продукта без изменения цены за порцию";
constexpr std::string_view kHintFine = "Граммовка продуктов в норме";

constexpr int kSlotCount = kMaxDishes;

// A slot takes two columns, norm and quantity, so d must be a norm column: kFirstSlotCol + 6 gives
// index 3. A column outside the slots would index past the arrays of recompute_sheet.
int slot_index(int d)
{
    return (d - kFirstSlotCol) / 2;
}

// Indexes below kFirstMenuSheet, -1 included, give null, so a caller needs only one test before it
// touches the sheet.
const Sheet* menu_sheet(const Workbook& book, int sheet_index)
{
    return sheet_index >= kFirstMenuSheet ? book.sheets.sheet(sheet_index) : nullptr;
}

Sheet* menu_sheet(Workbook& book, int sheet_index)
{
    return sheet_index >= kFirstMenuSheet ? book.sheets.sheet(sheet_index) : nullptr;
}

void service(const Pump& pump)
{
    // Calling an empty std::function throws, hence the test.
    if (pump) pump();
}

// The marked-up price of every product, in the three forms the sheet computation reads: the
// text stored in column 2, the value read back from it, and that value rounded to two decimals
// as the dish-composition grid shows it (the sums are taken with the latter).
struct ProductPrices
{
    std::vector<std::string> text;
    std::vector<double> value;
    std::vector<double> rounded;
};

ProductPrices product_prices(const Workbook& book, int block, int product_count)
{
    ProductPrices prices;
    const auto count = static_cast<std::size_t>(std::max(product_count, 0));
    prices.text.reserve(count);
    prices.value.reserve(count);
    prices.rounded.reserve(count);
    for (int p = 0; p < product_count; ++p) {
        // The other two forms are read from this text, not from the computed price, so the
        // calculation works with the digits the cell will hold. That is also why the text is moved
        // away last.
        std::string text = general_form(marked_up_price(book, block, p));
        prices.value.push_back(read_number(text));
        prices.rounded.push_back(read_number(format_sum(text)));
        prices.text.push_back(std::move(text));
    }
    return prices;
}

// A norm of the sheet that reads as a number other than 0: only these change any figure.
struct Norm
{
    int row;
    // The norm's own column; its quantity lies kSlotQuantityOffset to the right.
    int slot_col;
    double value;
};

// Recomputes one menu sheet with the given prices; returns the section cost.
//
// A cell-by-cell pass would visit every product and all 200 slots. For a slot whose norm reads
// as 0 it writes an empty quantity, adds nothing to the product's total, and rewrites the price
// of one portion as the general form of the value read back from it, which is the same text. So
// only the stored norms that read as non-zero are computed here; the quantity cells left from
// earlier norms are emptied; and the per-product columns are written for every product.
double recompute_sheet(Sheet& sheet, const ProductPrices& prices, int product_count, const Pump& pump)
{
    const int first_row = kFirstProductRow;
    const int end_row = kFirstProductRow + product_count;

    std::array<double, kSlotCount> portions{};
    std::array<bool, kSlotCount> chosen{};
    std::array<double, kSlotCount> portion_price{};  // the price of one portion as read back
    for (int d = kFirstSlotCol; d <= kLastSlotCol; d += 2) {
        portions[slot_index(d)] = read_figure(Figure::portions, sheet.cell_text(d, kSlotPortionsRow));
        chosen[slot_index(d)] = is_chosen(sheet, d);
    }

    std::vector<Norm> norms;
    std::vector<std::pair<int, int>> stale;  // (col, row) of quantities without a norm behind them
    int norm_row = -1;
    int norm_col = -1;
    // The visit has to go row by row with columns rising. The product loop below walks the norms
    // once in that order, and a quantity is recognised by the norm met just before it.
    sheet.for_each_stored_cell([&](int col, int row, std::string_view text) {
        if (row < first_row || row >= end_row || col < kFirstSlotCol ||
            col > kLastSlotCol + kSlotQuantityOffset)
            return;
        // An even distance from kFirstSlotCol is a norm, an odd one a quantity.
        if ((col - kFirstSlotCol) % 2 == 0) {
            const double q = read_figure(Figure::norm, text);
            if (q != 0) {
                norms.push_back({row, col, q});
                norm_row = row;
                norm_col = col;
            }
        } else if (!text.empty() && !(norm_row == row && norm_col == col - kSlotQuantityOffset)) {
            // A quantity whose slot has no non-zero norm in this row is a leftover. It is noted
            // here and emptied after the visit, so the cells do not change while they are being
            // walked.
            stale.emplace_back(col, row);
        }
    });
    for (const auto& [col, row] : stale) sheet.set_cell_text(col, row, {});

    const std::string zero_total = format_total_quantity("0");
    const std::string zero_sum = format_total_sum("0");
    double cost = 0;
    auto norm = norms.begin();
    for (int p = 0; p < product_count; ++p) {
        const int row = kFirstProductRow + p;
        const auto index = static_cast<std::size_t>(p);
        sheet.set_cell_text(kMenuPriceCol, row, prices.text[index]);
        double total = 0;
        // norm only moves forward: each product takes the norms of its own row and leaves the
        // iterator at the next row that has some.
        for (; norm != norms.end() && norm->row == row; ++norm) {
            const int s = slot_index(norm->slot_col);
            // With 10 portions, a norm of 0.15 and a price of 200, the quantity is 1.5 and the
            // portion price grows by 30. If the dish is chosen, the product's total also grows by
            // 1.5, which adds 300 to its sum. A dish that is not chosen still gets its quantity
            // and portion price.
            const std::string quantity = format_quantity(GeneralForm(portions[s] * norm->value).view());
            if (chosen[s]) total += read_number(quantity);
            sheet.set_cell_text(norm->slot_col + kSlotQuantityOffset, row, quantity);
            // Read back after every product, so the running price carries the rounding of its text
            // form on to the next product, as repeated writes to the cell would.
            portion_price[s] =
                read_number(GeneralForm(prices.value[index] * norm->value + portion_price[s]).view());
        }
        // A product that no chosen dish uses adds nothing to the cost, but its cells are still
        // written, or a total from earlier choices would remain.
        if (total == 0) {
            sheet.set_cell_text(kMenuQuantityCol, row, zero_total);
            sheet.set_cell_text(kMenuSumCol, row, zero_sum);
        } else {
            const std::string total_text = format_total_quantity(GeneralForm(total).view());
            // Multiplies the rounded price by the total as formatted, so the sum follows from the
            // two numbers a reader sees.
            const std::string sum_text =
                format_total_sum(GeneralForm(prices.rounded[index] * read_number(total_text)).view());
            cost += read_number(sum_text);
            sheet.set_cell_text(kMenuQuantityCol, row, total_text);
            sheet.set_cell_text(kMenuSumCol, row, sum_text);
        }
        service(pump);
    }
    // Written for every slot, so a dish that lost its last norm gets the price 0 instead of
    // keeping the old one.
    for (int d = kFirstSlotCol; d <= kLastSlotCol; d += 2)
        sheet.set_cell_text(d, kSlotPriceRow, GeneralForm(portion_price[slot_index(d)]).view());
    return cost;
}

// "Стоимость одного дня:" and "Погрешность:" of a recomputed sheet.
SectionFigures section_figures(const Sheet& sheet, double cost)
{
    SectionFigures figures;
    figures.cost = cost != 0 ? format_money(cost) + std::string(kRub) : "0" + std::string(kRub);

    // What the menu charges for the chosen dishes: each price of one portion as the list shows it.
    double charged = 0;
    for (int d = kFirstSlotCol; d <= kLastSlotCol; d += 2) {
        if (sheet.cell_text(d, kSlotChosenRow) != "1") continue;
        charged += read_number(format_portion_price(sheet.cell_text(d, kSlotPriceRow))) *
                   read_figure(Figure::portions, sheet.cell_text(d, kSlotPortionsRow));
    }
    // Positive when the products cost more than the menu charges. The text shows the opposite
    // sign: a cost of 1000 against 980 charged gives dev 20, shown as -20 with 2% of the cost and
    // the hint to lower a norm.
    const double dev = cost - charged;
    const std::string two_decimals = format_money(dev);
    // Judged by the rounded text, so a difference too small for two decimals counts as none. A
    // tiny negative one can come out as "-0,00", hence the second comparison.
    if (two_decimals != "0,00" && two_decimals != "-0,00") {
        figures.deviation = format_portion_price(GeneralForm(-dev).view()) + std::string(kRub);
        // With no cost the share of it is undefined; the amount alone is shown then.
        if (cost != 0)
            figures.deviation +=
                " (" + format_quantity(GeneralForm(std::fabs(dev) * 100 / cost).view()) + "%)";
        figures.deviation_hint = dev > 0 ? kHintLower : kHintRaise;
    } else {
        figures.deviation = "0" + std::string(kRub);
        figures.deviation_hint = kHintFine;
    }
    return figures;
}

// Names are copied from the requisition by product index, so product p has to be the same product
// in both sheets. Without a requisition sheet the names become empty.
void write_prices(Workbook& book, std::string_view kind, const ProductPrices& prices, int product_count,
                  ProductPositions positions, const Pump& pump)
{
    const Sheet* requisition = book.sheets.sheet(kRequisitionSheet);
    for (const int index : kind_sheets(book, kind)) {
        Sheet& sheet = *book.sheets.sheet(index);
        for (int p = 0; p < product_count; ++p) {
            const int row = kFirstProductRow + p;
            if (positions == ProductPositions::renumbered)
                sheet.set_cell_text(kMenuPositionCol, row, std::to_string(p));
            sheet.set_cell_text(
                kMenuNameCol, row,
                requisition ? requisition->cell_text(kProductNameCol, requisition_row(p)) : std::string());
            sheet.set_cell_text(kMenuPriceCol, row, prices.text[static_cast<std::size_t>(p)]);
            service(pump);
        }
    }
}

}  // namespace

// The size test leaves room for both brackets, so the last index is in range. The closing bracket
// must follow the kind at once: for «Обед», "(Обед)Первое" matches and "(Обеды)Первое" does not.
bool is_kind_sheet(std::string_view title, std::string_view kind)
{
    return title.size() >= kind.size() + 2 && title.front() == '(' && title.substr(1, kind.size()) == kind &&
           title[kind.size() + 1] == ')';
}

std::vector<int> kind_sheets(const Workbook& book, std::string_view kind)
{
    // Kinds «Обед» and «Обед)Доп» both match "(Обед)Доп)Первое"; the table is the one of the kind
    // with the longer name, so it counts for that kind only.
    std::vector<std::string> longer;
    // Names of equal length need no check: two that match the same title are the same name.
    // Without the settings sheet nothing competes, and the prefix alone decides.
    if (const Sheet* settings = book.sheets.sheet(kSettingsSheet))
        for (std::string& other : base::kind_names(*settings))
            if (other.size() > kind.size()) longer.push_back(std::move(other));
    std::vector<int> sheets;
    for (int i = kFirstMenuSheet; i < book.sheets.count(); ++i) {
        const std::string& title = book.sheets.sheet(i)->title;
        if (!is_kind_sheet(title, kind)) continue;
        const bool claimed = std::any_of(longer.begin(), longer.end(), [&](const std::string& other) {
            return is_kind_sheet(title, other);
        });
        if (!claimed) sheets.push_back(i);
    }
    return sheets;
}

// Titles are compared whole, so tables must carry the section; tables_of leaves it empty unless
// one is given.
bool is_shown_sheet(const Workbook& book, const CalcTables& tables, int sheet_index)
{
    const Sheet* sheet = menu_sheet(book, sheet_index);
    return sheet && sheet->title == menu_sheet_title(tables.kind, tables.section);
}

double marked_up_price(const Workbook& book, int block, int p)
{
    const Sheet* requisition = book.sheets.sheet(kRequisitionSheet);
    // A missing requisition sheet is treated like a missing block, so callers still get a price to
    // write for every product.
    if (block < 0 || !requisition) return 0;
    const double price =
        read_figure(Figure::price, requisition->cell_text(block + kBlockPrice, requisition_row(p)));
    const double markup =
        read_figure(Figure::markup, requisition->cell_text(block + kBlockMarkup, requisition_row(p)));
    // A price of 200 with a mark-up of 15 gives 230. Nothing is rounded here; product_prices does
    // that through the text.
    return price + price * markup / 100;
}

// Touches names, prices and positions only: quantities, sums and portion prices stay as they were
// until the sheets are recomputed.
void write_kind_prices(Workbook& book, std::string_view kind, int block, int product_count,
                       ProductPositions positions, const Pump& pump)
{
    write_prices(book, kind, product_prices(book, block, product_count), product_count, positions, pump);
}

std::optional<SectionFigures> recompute_section(Workbook& book, const CalcTables& tables, int sheet_index,
                                                const Pump& pump)
{
    Sheet* sheet = menu_sheet(book, sheet_index);
    if (!sheet) return std::nullopt;
    const ProductPrices prices = product_prices(book, tables.kind_block_col, tables.product_count);
    // The inner call finishes before section_figures begins, so the portion prices read from the
    // sheet are the new ones.
    return section_figures(*sheet, recompute_sheet(*sheet, prices, tables.product_count, pump));
}

std::vector<SheetFigures> recompute_kind_sections(Workbook& book, const CalcTables& tables, const Pump& pump)
{
    // Prices depend on the kind and not on the section, so one set serves all its sheets.
    const ProductPrices prices = product_prices(book, tables.kind_block_col, tables.product_count);
    std::vector<SheetFigures> result;
    for (const int index : kind_sheets(book, tables.kind)) {
        Sheet& sheet = *book.sheets.sheet(index);
        result.push_back(
            {index, section_figures(sheet, recompute_sheet(sheet, prices, tables.product_count, pump))});
    }
    return result;
}

// Takes the product totals as the menu sheets store them, so those sheets must be recomputed
// first.
std::optional<RequisitionFigures> recompute_requisition(Workbook& book, const CalcTables& tables,
                                                        const Pump& pump)
{
    Sheet* requisition = book.sheets.sheet(kRequisitionSheet);
    const int b = tables.kind_block_col;
    if (!requisition || b < 0) return std::nullopt;
    std::vector<const Sheet*> sheets;
    for (const int index : kind_sheets(book, tables.kind)) sheets.push_back(book.sheets.sheet(index));

    RequisitionFigures figures;
    double total = 0;
    for (int p = 0; p < tables.product_count; ++p) {
        const int row = requisition_row(p);
        // Sheets holding 1.5 and 2 of a product give 3.5, and at a price of 200 the sum is 700.
        // The price is the plain one, without mark-up.
        double qty = 0;
        for (const Sheet* sheet : sheets)
            qty += read_number(sheet->cell_text(kMenuQuantityCol, kFirstProductRow + p));
        std::string quantity = format_quantity(GeneralForm(qty).view());
        requisition->set_cell_text(b + kBlockRequested, row, quantity);
        // The issued quantity is set equal to the requested one, replacing what the column held.
        requisition->set_cell_text(b + kBlockIssued, row, quantity);
        const double sum = qty * read_figure(Figure::price, requisition->cell_text(b + kBlockPrice, row));
        std::string sum_text = format_sum(GeneralForm(sum).view());
        requisition->set_cell_text(b + kBlockSum, row, sum_text);
        // Adds the sums as written, so the grand total agrees with the column above it.
        total += read_number(sum_text);
        figures.quantity.push_back(std::move(quantity));
        figures.sum.push_back(std::move(sum_text));
        service(pump);
    }
    figures.total = total != 0 ? format_portion_price(GeneralForm(total).view()) : "0";
    return figures;
}

// Only formats the stored totals, so they are as fresh as the last recomputation of the sheet.
std::optional<DishTotals> section_totals(const Workbook& book, int menu_sheet_index, int product_count,
                                         const Pump& pump)
{
    const Sheet* sheet = menu_sheet(book, menu_sheet_index);
    if (!sheet) return std::nullopt;
    DishTotals totals;
    for (int p = 0; p < product_count; ++p) {
        const int row = kFirstProductRow + p;
        totals.quantity.push_back(format_total_quantity(sheet->cell_text(kMenuQuantityCol, row)));
        totals.sum.push_back(format_total_sum(sheet->cell_text(kMenuSumCol, row)));
        service(pump);
    }
    return totals;
}

CalcTables tables_of(const Workbook& book, std::string_view kind, std::string_view section)
{
    // Without a settings sheet one product row is assumed. A kind without a block still gets its
    // tables: its prices become 0 and recompute_requisition returns nothing.
    const Sheet* settings = book.sheets.sheet(kSettingsSheet);
    return {std::string(kind), std::string(section), find_kind_block(book, kind),
            settings ? std::max(product_rows(*settings), 1) : 1};
}

KindFigures kind_figures(Workbook& book, std::string_view kind, const Pump& pump)
{
    const CalcTables tables = tables_of(book, kind);
    const ProductPrices prices = product_prices(book, tables.kind_block_col, tables.product_count);
    // Names and prices go in first, then each sheet is recomputed, and the requisition comes last
    // because it sums the product totals those sheets have just received.
    write_prices(book, tables.kind, prices, tables.product_count, ProductPositions::kept, pump);
    KindFigures figures;
    for (const int index : kind_sheets(book, tables.kind)) {
        Sheet& sheet = *book.sheets.sheet(index);
        figures.sheets.push_back(
            {index, section_figures(sheet, recompute_sheet(sheet, prices, tables.product_count, pump))});
    }
    figures.requisition = recompute_requisition(book, tables, pump);
    return figures;
}

}  // namespace menu::catalogue
