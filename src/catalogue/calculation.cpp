#include "catalogue/calculation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/base_tables.h"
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

int slot_index(int d)
{
    return (d - kFirstSlotCol) / 2;
}

const TSheet* menu_sheet(const TWorkbook& book, int num_sh)
{
    return num_sh >= kFirstMenuSheet ? book.Sheets.Sheet(num_sh) : nullptr;
}

TSheet* menu_sheet(TWorkbook& book, int num_sh)
{
    return num_sh >= kFirstMenuSheet ? book.Sheets.Sheet(num_sh) : nullptr;
}

void service(const Pump& pump)
{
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

ProductPrices product_prices(const TWorkbook& book, int block, int product_count)
{
    ProductPrices prices;
    const auto count = static_cast<std::size_t>(std::max(product_count, 0));
    prices.text.reserve(count);
    prices.value.reserve(count);
    prices.rounded.reserve(count);
    for (int p = 0; p < product_count; ++p) {
        std::string text = general_form(marked_up_price(book, block, p));
        prices.value.push_back(chislo(text));
        prices.rounded.push_back(chislo(XlFormatDan("SG2", 1, text)));
        prices.text.push_back(std::move(text));
    }
    return prices;
}

// A norm of the sheet that reads as a number other than 0: only these change any figure.
struct Norm
{
    int row;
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
double recompute_sheet(TSheet& sheet, const ProductPrices& prices, int product_count, const Pump& pump)
{
    const int first_row = kFirstProductRow;
    const int end_row = kFirstProductRow + product_count;

    std::array<double, kSlotCount> portions{};
    std::array<bool, kSlotCount> chosen{};
    std::array<double, kSlotCount> portion_price{};  // the price of one portion as read back
    for (int d = kFirstSlotCol; d <= kLastSlotCol; d += 2) {
        portions[slot_index(d)] = chislo(sheet.CellText(d, kSlotPortionsRow));
        chosen[slot_index(d)] = sheet.CellText(d, kSlotChosenRow) == "1";
    }

    std::vector<Norm> norms;
    std::vector<std::pair<int, int>> stale;  // (col, row) of quantities without a norm behind them
    int norm_row = -1;
    int norm_col = -1;
    sheet.ForEachStoredCell([&](int col, int row, std::string_view text) {
        if (row < first_row || row >= end_row || col < kFirstSlotCol ||
            col > kLastSlotCol + kSlotQuantityOffset)
            return;
        if ((col - kFirstSlotCol) % 2 == 0) {
            const double q = chislo(text);
            if (q != 0) {
                norms.push_back({row, col, q});
                norm_row = row;
                norm_col = col;
            }
        } else if (!text.empty() && !(norm_row == row && norm_col == col - kSlotQuantityOffset)) {
            stale.emplace_back(col, row);
        }
    });
    for (const auto& [col, row] : stale) sheet.SetCellText(col, row, {});

    const std::string zero_total = XlFormatDan("SG2", 4, "0");
    const std::string zero_sum = XlFormatDan("SG2", 5, "0");
    double cost = 0;
    auto norm = norms.begin();
    for (int p = 0; p < product_count; ++p) {
        const int row = kFirstProductRow + p;
        const auto index = static_cast<std::size_t>(p);
        sheet.SetCellText(kMenuPriceCol, row, prices.text[index]);
        double total = 0;
        for (; norm != norms.end() && norm->row == row; ++norm) {
            const int s = slot_index(norm->slot_col);
            const std::string quantity = XlFormatDan("SG2", 3, GeneralForm(portions[s] * norm->value).view());
            if (chosen[s]) total += chislo(quantity);
            sheet.SetCellText(norm->slot_col + kSlotQuantityOffset, row, quantity);
            portion_price[s] =
                chislo(GeneralForm(prices.value[index] * norm->value + portion_price[s]).view());
        }
        if (total == 0) {
            sheet.SetCellText(kMenuQuantityCol, row, zero_total);
            sheet.SetCellText(kMenuSumCol, row, zero_sum);
        } else {
            const std::string total_text = XlFormatDan("SG2", 4, GeneralForm(total).view());
            const std::string sum_text =
                XlFormatDan("SG2", 5, GeneralForm(prices.rounded[index] * chislo(total_text)).view());
            cost += chislo(sum_text);
            sheet.SetCellText(kMenuQuantityCol, row, total_text);
            sheet.SetCellText(kMenuSumCol, row, sum_text);
        }
        service(pump);
    }
    for (int d = kFirstSlotCol; d <= kLastSlotCol; d += 2)
        sheet.SetCellText(d, kSlotPriceRow, GeneralForm(portion_price[slot_index(d)]).view());
    return cost;
}

// "Стоимость одного дня:" and "Погрешность:" of a recomputed sheet.
SectionFigures section_figures(const TSheet& sheet, double cost)
{
    SectionFigures figures;
    figures.cost = cost != 0 ? format_money(cost) + std::string(kRub) : "0" + std::string(kRub);

    // What the menu charges for the chosen dishes: each price of one portion as the list shows it.
    double charged = 0;
    for (int d = kFirstSlotCol; d <= kLastSlotCol; d += 2) {
        if (sheet.CellText(d, kSlotChosenRow) != "1") continue;
        charged += chislo(XlFormatDan("sLV1", 2, sheet.CellText(d, kSlotPriceRow))) *
                   chislo(sheet.CellText(d, kSlotPortionsRow));
    }
    const double dev = cost - charged;
    const std::string two_decimals = format_money(dev);
    if (two_decimals != "0,00" && two_decimals != "-0,00") {
        figures.deviation = XlFormatDan("sLV1", 2, GeneralForm(-dev).view()) + std::string(kRub);
        // With no cost the share of it is undefined; the amount alone is shown then.
        if (cost != 0)
            figures.deviation +=
                " (" + XlFormatDan("SG2", 3, GeneralForm(std::fabs(dev) * 100 / cost).view()) + "%)";
        figures.deviation_hint = dev > 0 ? kHintLower : kHintRaise;
    } else {
        figures.deviation = "0" + std::string(kRub);
        figures.deviation_hint = kHintFine;
    }
    return figures;
}

void write_prices(TWorkbook& book, std::string_view razdel, const ProductPrices& prices, int product_count,
                  int sort, const Pump& pump)
{
    const TSheet* requisition = book.Sheets.Sheet(kRequisitionSheet);
    for (const int index : kind_sheets(book, razdel)) {
        TSheet& sheet = *book.Sheets.Sheet(index);
        for (int p = 0; p < product_count; ++p) {
            const int row = kFirstProductRow + p;
            if (sort == 1) sheet.SetCellText(kMenuPositionCol, row, std::to_string(p));
            sheet.SetCellText(
                kMenuNameCol, row,
                requisition ? requisition->CellText(kProductNameCol, requisition_row(p)) : std::string());
            sheet.SetCellText(kMenuPriceCol, row, prices.text[static_cast<std::size_t>(p)]);
            service(pump);
        }
    }
}

}  // namespace

bool is_kind_sheet(std::string_view title, std::string_view kind)
{
    return title.size() >= kind.size() + 2 && title.front() == '(' && title.substr(1, kind.size()) == kind &&
           title[kind.size() + 1] == ')';
}

std::vector<int> kind_sheets(const TWorkbook& book, std::string_view kind)
{
    // Kinds «Обед» and «Обед)Доп» both match "(Обед)Доп)Первое"; the table is the one of the kind
    // with the longer name, so it counts for that kind only.
    std::vector<std::string> longer;
    if (const TSheet* settings = book.Sheets.Sheet(kSettingsSheet))
        for (std::string& other : base::kind_names(*settings))
            if (other.size() > kind.size()) longer.push_back(std::move(other));
    std::vector<int> sheets;
    for (int i = kFirstMenuSheet; i < book.Sheets.Count(); ++i) {
        const std::string& title = book.Sheets.Sheet(i)->Title;
        if (!is_kind_sheet(title, kind)) continue;
        const bool claimed = std::any_of(longer.begin(), longer.end(),
                                         [&](const std::string& other) { return is_kind_sheet(title, other); });
        if (!claimed) sheets.push_back(i);
    }
    return sheets;
}

bool is_shown_sheet(const TWorkbook& book, const CalcTables& tables, int num_sh)
{
    const TSheet* sheet = menu_sheet(book, num_sh);
    return sheet && sheet->Title == menu_sheet_title(tables.kind, tables.section);
}

double marked_up_price(const TWorkbook& book, int block, int p)
{
    const TSheet* requisition = book.Sheets.Sheet(kRequisitionSheet);
    if (block < 0 || !requisition) return 0;
    const double price = chislo(requisition->CellText(block + kBlockPrice, requisition_row(p)));
    const double markup = chislo(requisition->CellText(block + kBlockMarkup, requisition_row(p)));
    return price + price * markup / 100;
}

void XlZapolnenCenRazdela(TWorkbook& book, std::string_view razdel, int block, int product_count, int sort,
                          const Pump& pump)
{
    write_prices(book, razdel, product_prices(book, block, product_count), product_count, sort, pump);
}

std::optional<SectionFigures> XlRaschetPODRazdela(TWorkbook& book, const CalcTables& tables, int num_sh,
                                                  const Pump& pump)
{
    TSheet* sheet = menu_sheet(book, num_sh);
    if (!sheet) return std::nullopt;
    const ProductPrices prices = product_prices(book, tables.num_nacen, tables.product_count);
    return section_figures(*sheet, recompute_sheet(*sheet, prices, tables.product_count, pump));
}

std::vector<SheetFigures> XlRaschetRazdela(TWorkbook& book, const CalcTables& tables, const Pump& pump)
{
    const ProductPrices prices = product_prices(book, tables.num_nacen, tables.product_count);
    std::vector<SheetFigures> result;
    for (const int index : kind_sheets(book, tables.kind)) {
        TSheet& sheet = *book.Sheets.Sheet(index);
        result.push_back(
            {index, section_figures(sheet, recompute_sheet(sheet, prices, tables.product_count, pump))});
    }
    return result;
}

std::optional<RequisitionFigures> XlZapolnenSumm_v_Treb(TWorkbook& book, const CalcTables& tables,
                                                        const Pump& pump)
{
    TSheet* requisition = book.Sheets.Sheet(kRequisitionSheet);
    const int b = tables.num_nacen;
    if (!requisition || b < 0) return std::nullopt;
    std::vector<const TSheet*> sheets;
    for (const int index : kind_sheets(book, tables.kind)) sheets.push_back(book.Sheets.Sheet(index));

    RequisitionFigures figures;
    double total = 0;
    for (int p = 0; p < tables.product_count; ++p) {
        const int row = requisition_row(p);
        double qty = 0;
        for (const TSheet* sheet : sheets)
            qty += chislo(sheet->CellText(kMenuQuantityCol, kFirstProductRow + p));
        std::string quantity = XlFormatDan("SG1", 3, GeneralForm(qty).view());
        requisition->SetCellText(b + kBlockRequested, row, quantity);
        requisition->SetCellText(b + kBlockIssued, row, quantity);
        const double sum = qty * chislo(requisition->CellText(b + kBlockPrice, row));
        std::string sum_text = XlFormatDan("SG1", 6, GeneralForm(sum).view());
        requisition->SetCellText(b + kBlockSum, row, sum_text);
        total += chislo(sum_text);
        figures.quantity.push_back(std::move(quantity));
        figures.sum.push_back(std::move(sum_text));
        service(pump);
    }
    figures.total = total != 0 ? XlFormatDan("sLV1", 2, GeneralForm(total).view()) : "0";
    return figures;
}

std::optional<DishTotals> XlZapolnenItogo_v_Blud(const TWorkbook& book, int num_sheet, int product_count,
                                                 const Pump& pump)
{
    const TSheet* sheet = menu_sheet(book, num_sheet);
    if (!sheet) return std::nullopt;
    DishTotals totals;
    for (int p = 0; p < product_count; ++p) {
        const int row = kFirstProductRow + p;
        totals.quantity.push_back(XlFormatDan("SG2", 4, sheet->CellText(kMenuQuantityCol, row)));
        totals.sum.push_back(XlFormatDan("SG2", 5, sheet->CellText(kMenuSumCol, row)));
        service(pump);
    }
    return totals;
}

KindFigures recalculate_kind(TWorkbook& book, const CalcTables& tables, const Pump& pump)
{
    const ProductPrices prices = product_prices(book, tables.num_nacen, tables.product_count);
    write_prices(book, tables.kind, prices, tables.product_count, 0, pump);
    KindFigures figures;
    for (const int index : kind_sheets(book, tables.kind)) {
        TSheet& sheet = *book.Sheets.Sheet(index);
        figures.sheets.push_back(
            {index, section_figures(sheet, recompute_sheet(sheet, prices, tables.product_count, pump))});
    }
    figures.requisition = XlZapolnenSumm_v_Treb(book, tables, pump);
    return figures;
}

}  // namespace menu::catalogue
