#include "catalogue/figure_bounds.h"

#include <cmath>

#include "base/base_tables.h"
#include "catalogue/number_text.h"

namespace menu::catalogue {

namespace {

using namespace menu::base;

std::string_view name_of(Figure figure)
{
    switch (figure) {
        case Figure::price: return "Цена";
        case Figure::markup: return "Наценка";
        case Figure::norm: return "Норма";
        case Figure::portions: return "Кол-во порций";
    }
    return {};
}

// 1 000 000: the bound as the canteen reads figures.
std::string bound_text(double value)
{
    std::string digits = std::to_string(static_cast<long long>(value));
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), " ");
    return digits;
}

}  // namespace

double largest(Figure figure)
{
    switch (figure) {
        case Figure::price: return kLargestPrice;
        case Figure::markup: return kLargestMarkup;
        case Figure::norm: return kLargestNorm;
        case Figure::portions: return kLargestPortions;
    }
    return 0;
}

bool beyond_bound(Figure figure, std::string_view text)
{
    const double value = read_number(text);
    if (std::fabs(value) > largest(figure)) return true;
    // Beyond a double it reads as 0; its digits tell it from a zero.
    if (value == 0) {
        const auto power = leading_power_of_ten(text);
        return power && *power > 0;
    }
    return false;
}

double read_figure(Figure figure, std::string_view text)
{
    return beyond_bound(figure, text) ? 0 : read_number(text);
}

std::string figure_refusal(Figure figure, std::string_view text)
{
    if (!beyond_bound(figure, text)) return {};
    return std::string(name_of(figure)) + " «" + std::string(text) + "» больше " +
           (figure == Figure::portions ? "допустимого" : "допустимой") + ": не больше " +
           bound_text(largest(figure)) + ".";
}

std::vector<std::string> figures_beyond_bounds(const spreadsheet::Workbook& book)
{
    std::vector<std::string> found;
    const Sheet* settings = book.sheets.sheet(kSettingsSheet);
    const Sheet* requisition = book.sheets.sheet(kRequisitionSheet);
    if (!settings || !requisition) return found;
    const int products = product_rows(*settings);
    const auto product = [&](int p) { return std::string(requisition->cell_text(kProductNameCol, requisition_row(p))); };

    for (const std::string& kind : kind_names(*settings)) {
        const int block = find_kind_block(book, kind);
        if (block < 0) continue;
        for (int p = 0; p < products; ++p) {
            const int row = requisition_row(p);
            for (const auto& [figure, col] : {std::pair{Figure::price, block + kBlockPrice},
                                             std::pair{Figure::markup, block + kBlockMarkup}}) {
                const std::string_view text = requisition->cell_text(col, row);
                if (beyond_bound(figure, text))
                    found.push_back(std::string(name_of(figure)) + " продукта «" + product(p) + "» (вид меню «" + kind +
                                    "»): «" + std::string(text) + "», а допустимо не больше " +
                                    bound_text(largest(figure)));
            }
        }
    }
    for (int i = kFirstMenuSheet; i < book.sheets.count(); ++i) {
        const Sheet& sheet = *book.sheets.sheet(i);
        if (is_deleted_title(sheet.title)) continue;
        for (int d = kFirstSlotCol; d <= kLastSlotCol; d += 2) {
            const std::string_view dish = sheet.cell_text(d, kSlotNameRow);
            if (dish.empty()) continue;
            const std::string where = "блюда «" + std::string(dish) + "» (" + sheet.title + ")";
            if (const std::string_view text = sheet.cell_text(d, kSlotPortionsRow); beyond_bound(Figure::portions, text))
                found.push_back("Кол-во порций " + where + ": «" + std::string(text) + "», а допустимо не больше " +
                                bound_text(kLargestPortions));
            for (int p = 0; p < products; ++p)
                if (const std::string_view text = sheet.cell_text(d, menu_row(p)); beyond_bound(Figure::norm, text))
                    found.push_back("Норма продукта «" + product(p) + "» " + where + ": «" + std::string(text) +
                                    "», а допустимо не больше " + bound_text(kLargestNorm));
        }
    }
    return found;
}

std::string figures_beyond_bounds_report(const spreadsheet::Workbook& book, std::string_view file_name)
{
    constexpr std::size_t kShown = 10;
    const std::vector<std::string> found = figures_beyond_bounds(book);
    if (found.empty()) return {};
    std::string report = "В базе «" + std::string(file_name) + "» есть числа больше допустимых:";
    for (std::size_t i = 0; i < found.size() && i < kShown; ++i) report += "\r\n– " + found[i];
    if (found.size() > kShown) report += "\r\n… и ещё " + std::to_string(found.size() - kShown);
    report += "\r\nПока они не исправлены, расчёт считает их равными 0. Исправьте их на страницах "
              "«Требование-накладная» и «База блюд» и сохраните базу.";
    return report;
}

}  // namespace menu::catalogue
