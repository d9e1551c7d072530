#include "reference_calculation.h"

#include <cmath>
#include <string>

#include "base/base_tables.h"
#include "catalogue/fitting.h"
#include "catalogue/number_text.h"

namespace menu::bench::reference {

namespace {

using namespace menu::base;
using catalogue::chislo;
using catalogue::FormatSTR;
using catalogue::general_form;
using catalogue::XlFormatDan;

double marked_up_price(const TWorkbook& book, int b, int p)
{
    if (b < 0) return 0;
    const TSheet& requisition = *book.Sheets.Sheet(kRequisitionSheet);
    const double price = chislo(requisition.CellText(b + 2, p + 1));
    const double markup = chislo(requisition.CellText(b + 4, p + 1));
    return price + price * markup / 100;
}

SectionFigures figures_of(const TSheet& sheet, double cost)
{
    SectionFigures figures;
    figures.cost = cost != 0 ? catalogue::format_money(cost) + " руб." : "0 руб.";
    double charged = 0;
    for (int d = 5; d <= 403; d += 2)
        if (sheet.CellText(d, 0) == "1")
            charged += chislo(XlFormatDan("sLV1", 2, sheet.CellText(d, 1))) * chislo(sheet.CellText(d, 4));
    const double dev = cost - charged;
    const std::string two = catalogue::format_money(dev);
    if (two != "0,00" && two != "-0,00") {
        figures.deviation = XlFormatDan("sLV1", 2, general_form(-dev)) + " руб.";
        if (cost != 0)
            figures.deviation +=
                " (" + XlFormatDan("SG2", 3, general_form(std::fabs(dev) * 100 / cost)) + "%)";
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

void XlZapolnenCenRazdela(TWorkbook& book, std::string_view razdel, int block, int product_count, int sort)
{
    std::string prefix = "(";
    prefix += razdel;
    prefix += ')';
    for (int i = 2; i < book.Sheets.Count(); ++i) {
        TSheet& sheet = *book.Sheets.Sheet(i);
        if (!sheet.Title.starts_with(prefix)) continue;
        for (int p = 0; p < product_count; ++p) {
            if (sort == 1) sheet.SetCellText(0, p + 12, std::to_string(p));
            sheet.SetCellText(1, p + 12, book.Sheets.Sheet(1)->CellText(1, p + 1));
            sheet.SetCellText(2, p + 12, general_form(marked_up_price(book, block, p)));
        }
    }
}

std::optional<SectionFigures> XlRaschetPODRazdela(TWorkbook& book, const CalcTables& tables, int num_sh)
{
    if (num_sh < 2 || num_sh >= book.Sheets.Count()) return std::nullopt;
    TSheet& sheet = *book.Sheets.Sheet(num_sh);
    for (int d = 5; d <= 403; d += 2) sheet.SetCellText(d, 1, "0");
    double cost = 0;
    for (int p = 0; p < tables.product_count; ++p) {
        const double mp = marked_up_price(book, tables.num_nacen, p);
        sheet.SetCellText(2, p + 12, general_form(mp));
        double total = 0;
        for (int d = 5; d <= 403; d += 2) {
            const double q = chislo(sheet.CellText(d, p + 12));
            const double k = chislo(sheet.CellText(d, 4));
            const double t = k * q;
            sheet.SetCellText(d + 1, p + 12, XlFormatDan("SG2", 3, general_form(t)));
            if (sheet.CellText(d, 0) == "1") total = total + chislo(sheet.CellText(d + 1, p + 12));
            sheet.SetCellText(
                d, 1, general_form(chislo(sheet.CellText(2, p + 12)) * q + chislo(sheet.CellText(d, 1))));
        }
        sheet.SetCellText(3, p + 12, XlFormatDan("SG2", 4, general_form(total)));
        const double s =
            chislo(XlFormatDan("SG2", 1, sheet.CellText(2, p + 12))) * chislo(sheet.CellText(3, p + 12));
        sheet.SetCellText(4, p + 12, XlFormatDan("SG2", 5, general_form(s)));
        cost = cost + chislo(sheet.CellText(4, p + 12));
    }
    return figures_of(sheet, cost);
}

std::vector<SheetFigures> XlRaschetRazdela(TWorkbook& book, const CalcTables& tables)
{
    std::vector<SheetFigures> result;
    std::string prefix = "(";
    prefix += tables.kind;
    prefix += ')';
    for (int i = 2; i < book.Sheets.Count(); ++i)
        if (book.Sheets.Sheet(i)->Title.starts_with(prefix))
            result.push_back({i, *reference::XlRaschetPODRazdela(book, tables, i)});
    return result;
}

std::optional<RequisitionFigures> XlZapolnenSumm_v_Treb(TWorkbook& book, const CalcTables& tables)
{
    const int b = tables.num_nacen;
    if (b < 0) return std::nullopt;
    TSheet& requisition = *book.Sheets.Sheet(1);
    std::string prefix = "(";
    prefix += tables.kind;
    prefix += ')';
    RequisitionFigures figures;
    double total = 0;
    for (int p = 0; p < tables.product_count; ++p) {
        double qty = 0;
        for (int i = 2; i < book.Sheets.Count(); ++i)
            if (book.Sheets.Sheet(i)->Title.starts_with(prefix))
                qty = qty + chislo(book.Sheets.Sheet(i)->CellText(3, p + 12));
        const std::string quantity = XlFormatDan("SG1", 3, general_form(qty));
        requisition.SetCellText(b, p + 1, quantity);
        requisition.SetCellText(b + 1, p + 1, quantity);
        const double sum = qty * chislo(requisition.CellText(b + 2, p + 1));
        const std::string sum_text = XlFormatDan("SG1", 6, general_form(sum));
        requisition.SetCellText(b + 3, p + 1, sum_text);
        total = total + chislo(sum_text);
        figures.quantity.push_back(quantity);
        figures.sum.push_back(sum_text);
    }
    figures.total = total != 0 ? XlFormatDan("sLV1", 2, general_form(total)) : "0";
    return figures;
}

KindFigures recalculate_kind(TWorkbook& book, const CalcTables& tables)
{
    reference::XlZapolnenCenRazdela(book, tables.kind, tables.num_nacen, tables.product_count, 0);
    KindFigures figures;
    figures.sheets = reference::XlRaschetRazdela(book, tables);
    figures.requisition = reference::XlZapolnenSumm_v_Treb(book, tables);
    return figures;
}

std::optional<double> find_whole_norm(double P, double q)
{
    const std::string target = catalogue::whole_quantity_target(P, q);
    if (target.empty()) return std::nullopt;
    const double base = std::trunc(q);
    double step = 0.00001;
    double n = base;
    for (;;) {
        if (FormatSTR(general_form(P * n), 3) == target) return n;
        if (step < 0.00000001) return std::nullopt;
        const double next = n + step;
        // A pass that cannot move on (the step is lost in the norm), or that would raise the norm
        // past q whatever the sign of the portions, ends like a pass that has passed the old norm.
        if (P * next > P * q || next == n || (P <= 0 && next > q)) {
            n = base;
            step = step / 10;
        } else {
            n = next;
        }
    }
}

}  // namespace menu::bench::reference
