#include "catalogue/calculation.h"

namespace menu::catalogue {

bool is_kind_sheet(std::string_view title, std::string_view kind)
{
    return title.size() >= kind.size() + 2 && title.front() == '(' && title.substr(1, kind.size()) == kind &&
           title[kind.size() + 1] == ')';
}

std::vector<int> kind_sheets(const TWorkbook&, std::string_view)
{
    return {};
}
bool is_shown_sheet(const TWorkbook&, const CalcTables&, int)
{
    return false;
}
double marked_up_price(const TWorkbook&, int, int)
{
    return 0;
}
void XlZapolnenCenRazdela(TWorkbook&, std::string_view, int, int, int, const Pump&) {}
std::optional<SectionFigures> XlRaschetPODRazdela(TWorkbook&, const CalcTables&, int, const Pump&)
{
    return {};
}
std::vector<SheetFigures> XlRaschetRazdela(TWorkbook&, const CalcTables&, const Pump&)
{
    return {};
}
std::optional<RequisitionFigures> XlZapolnenSumm_v_Treb(TWorkbook&, const CalcTables&, const Pump&)
{
    return {};
}
std::optional<DishTotals> XlZapolnenItogo_v_Blud(const TWorkbook&, int, int, const Pump&)
{
    return {};
}
KindFigures recalculate_kind(TWorkbook&, const CalcTables&, const Pump&)
{
    return {};
}

}  // namespace menu::catalogue
