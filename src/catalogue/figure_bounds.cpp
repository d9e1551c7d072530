/*
 * Holds typed and stored figures to one table of bounds and words the Russian messages about those
 * that break it. Nearly every check runs through beyond_bound, so a refusal at entry and a
 * complaint about a stored base agree on where a bound lies, while read_figure applies the same
 * limit to give the calculation a value. The scan of a whole workbook collects finished lines of
 * text, and the report only counts, trims and frames them. No function keeps state or changes the
 * workbook; an empty string or list means there is nothing to object to.
 */
#include "catalogue/figure_bounds.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/base_tables.h"
#include "catalogue/number_text.h"
#include "common/utf8.h"

namespace menu::catalogue {

namespace {

using namespace menu::base;

// The label that opens a message. A Figure added without a case here falls out of the switch to
// the empty view, and its messages would lose their subject.
std::string_view name_of(Figure figure)
{
    switch (figure) {
        case Figure::price:
            return "Цена";
        case Figure::markup:
            return "Наценка";
        case Figure::norm:
            return "Норма";
        case Figure::portions:
            return "Кол-во порций";
        case Figure::calories:
            return "Калорийность";
        case Figure::proteins:
            return "Белки";
        case Figure::fats:
            return "Жиры";
        case Figure::carbohydrates:
            return "Углеводы";
    }
    return {};
}

// Lets the scan tell a nutrient cell from portions and norms by its row alone; nullopt means the
// row holds no nutrient.
std::optional<Figure> nutrient_of_row(int row)
{
    switch (row) {
        case kSlotCaloriesRow:
            return Figure::calories;
        case kSlotProteinsRow:
            return Figure::proteins;
        case kSlotFatsRow:
            return Figure::fats;
        case kSlotCarbohydratesRow:
            return Figure::carbohydrates;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::string bound_text(double value)
{
    const std::string digits = std::to_string(static_cast<long long>(value));
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A blank goes in wherever the digits still to come are a multiple of three: for 1000000
        // that is at i = 1 (six left) and i = 4 (three left). The test i > 0 keeps 100000 from
        // starting with a blank.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ' ';
        text += digits[i];
    }
    return text;
}

// The one place that ties a figure to its bound. A Figure without a case would get 0, and
// read_figure would then turn each of its values into 0.
double largest(Figure figure)
{
    switch (figure) {
        case Figure::price:
            return kLargestPrice;
        case Figure::markup:
            return kLargestMarkup;
        case Figure::norm:
            return kLargestNorm;
        case Figure::portions:
            return kLargestPortions;
        case Figure::calories:
            return kLargestCalories;
        case Figure::proteins:
        case Figure::fats:
        case Figure::carbohydrates:
            return kLargestNutrient;
    }
    return 0;
}

bool beyond_bound(Figure figure, std::string_view text)
{
    // Most figures are short: with fewer integer digits than the bound and no exponent, a text is
    // within it at once. A load looks at every norm of the base this way.
    std::size_t integer_digits = 0;
    bool in_integer = true;
    for (const char ch : text) {
        if (ch == 'e' || ch == 'E') {
            // An exponent makes the digit count meaningless, as 1e308 has a single integer digit.
            // npos is above any length, so such a text goes on to the full reading.
            integer_digits = std::string_view::npos;
            break;
        }
        if (ch == ',' || ch == '.') in_integer = false;
        if (in_integer && ch >= '0' && ch <= '9') ++integer_digits;
    }
    // For a price the bound has seven digits: «999999,5» has six and leaves here unread, «1000000»
    // has seven and is read. Leading zeros merely cost a reading, they cannot change the answer.
    if (integer_digits < std::to_string(static_cast<long long>(largest(figure))).size()) return false;

    const double value = read_number(text);
    // The comparison is strict and ignores the sign: a mark-up of -10000 stands, -10001 is beyond.
    if (std::fabs(value) > largest(figure)) return true;
    // Beyond a double it reads as 0; its digits tell it from a zero.
    if (value == 0) {
        // Only a positive power means a number too large; no power, or one of zero or less, leaves
        // the text within the bound.
        const auto power = leading_power_of_ten(text);
        return power && *power > 0;
    }
    return false;
}

double read_figure(Figure figure, std::string_view text)
{
    // Beyond a double a text reads as 0 already: one reading tells all.
    const double value = read_number(text);
    return std::fabs(value) > largest(figure) ? 0 : value;
}

std::string figure_refusal(Figure figure, std::string_view text)
{
    if (!beyond_bound(figure, text)) return {};
    // The adjective must agree with the Russian label: these four are feminine nouns, the
    // remaining labels take «допустимого».
    const bool feminine = figure == Figure::price || figure == Figure::markup || figure == Figure::norm ||
                          figure == Figure::calories;
    return std::string(name_of(figure)) + " «" + message_quote(text) + "» больше " +
           (feminine ? "допустимой" : "допустимого") + ": не больше " + bound_text(largest(figure)) + ".";
}

std::string typed_figure_refusal(Figure figure, std::string_view text)
{
    // Only blanks count as empty, as they read as no figure at all.
    if (text.find_first_not_of(" \t") == std::string_view::npos) return {};
    const std::string quoted = std::string(name_of(figure)) + " «" + message_quote(text) + "»";
    // This test has to come before the others: a text such as «дорого» reads as 0, which is
    // neither negative nor beyond a bound, and would pass them both.
    if (!is_number_text(text))
        return quoted +
               " — не число: допустимы только цифры с одной запятой или точкой, без букв и пробелов.";
    // «-0» is no figure below zero, yet a minus has no place in a price or a norm either.
    if (figure != Figure::markup && (read_number(text) < 0 || text[text.find_first_not_of(" \t")] == '-'))
        return quoted + " — отрицательное число: допустимы только числа от нуля.";
    return figure_refusal(figure, text);
}

std::string stored_figure_problem(Figure figure, std::string_view text)
{
    const std::string quoted = "«" + message_quote(text) + "»";
    const auto value = parse_number(text);
    if (!value) {
        // No parsed value can mean a number too large for a double as well as plain text, so
        // beyond_bound is asked before the text is called no number.
        if (beyond_bound(figure, text)) return quoted + " больше " + bound_text(largest(figure));
        return quoted + " не число";
    }
    // The sign is judged before the size, so calories of -200000 are reported as below zero, not
    // as too large.
    if (figure != Figure::markup && *value < 0) return quoted + " меньше нуля";
    if (std::fabs(*value) > largest(figure)) return quoted + " больше " + bound_text(largest(figure));
    return {};
}

std::string kept_value_text(std::string_view old)
{
    return old.empty() ? std::string("Поле оставлено пустым.")
                       : "Оставлено прежнее значение «" + std::string(old) + "».";
}

std::vector<std::string> figures_beyond_bounds(const spreadsheet::Workbook& book)
{
    std::vector<std::string> found;
    const Sheet* settings = book.sheets.sheet(kSettingsSheet);
    const Sheet* requisition = book.sheets.sheet(kRequisitionSheet);
    // Without both sheets the menu sheets are not scanned either, and the result looks the same as
    // for a base with nothing to report.
    if (!settings || !requisition) return found;
    const int products = product_rows(*settings);
    const auto product = [&](int p) {
        return std::string(requisition->cell_text(kProductNameCol, requisition_row(p)));
    };

    for (const std::string& kind : kind_names(*settings)) {
        const int block = find_kind_block(book, kind);
        if (block < 0) continue;
        for (int p = 0; p < products; ++p) {
            const int row = requisition_row(p);
            for (const auto& [figure, col] : {std::pair{Figure::price, block + kBlockPrice},
                                              std::pair{Figure::markup, block + kBlockMarkup}}) {
                const std::string_view text = requisition->cell_text(col, row);
                if (beyond_bound(figure, text))
                    found.push_back(std::string(name_of(figure)) + " продукта «" + product(p) +
                                    "» (вид меню «" + kind + "»): «" + message_quote(text) +
                                    "», а допустимо не больше " + bound_text(largest(figure)));
            }
        }
    }
    // The menu tables hold a few thousand cells of their 400 000: only the stored ones are read.
    for (int i = kFirstMenuSheet; i < book.sheets.count(); ++i) {
        const Sheet& sheet = *book.sheets.sheet(i);
        if (is_deleted_title(sheet.title)) continue;
        sheet.for_each_stored_cell([&](int col, int row, std::string_view text) {
            // Only every second column from the first slot on is examined. A return in this
            // callback ends the work on one cell, not the scan.
            if (col < kFirstSlotCol || col > kLastSlotCol || (col - kFirstSlotCol) % 2 != 0) return;
            const bool portions = row == kSlotPortionsRow;
            // The range is half-open, so row - menu_row(0) below is a product index from 0 to
            // products - 1.
            const bool norm = row >= menu_row(0) && row < menu_row(products);
            const auto nutrient = nutrient_of_row(row);
            // A nutrient below zero takes from the meal's sum what other dishes bring: as false as
            // one beyond its bound.
            const bool wrong_nutrient =
                nutrient && (beyond_bound(*nutrient, text) || parse_number(text).value_or(0) < 0);
            // A text that is no number passes unlisted: value_or(0) makes it a zero. It is
            // stored_figure_problem that names such a text.
            if (!(portions && beyond_bound(Figure::portions, text)) &&
                !(norm && beyond_bound(Figure::norm, text)) && !wrong_nutrient)
                return;
            const std::string_view dish = sheet.cell_text(col, kSlotNameRow);
            if (dish.empty()) return;  // a slot without a dish is shown nowhere
            const std::string where = "блюда «" + std::string(dish) + "» (" + sheet.title + ")";
            // A nutrient can be both beyond its bound and negative; the sign then decides the
            // wording. figures_beyond_bounds_report recognises these lines by the ending
            // «допустимо не меньше 0», so the two texts must change together.
            if (nutrient)
                found.push_back(std::string(name_of(*nutrient)) + " " + where + ": «" + message_quote(text) +
                                (read_number(text) < 0
                                     ? "», а допустимо не меньше 0"
                                     : "», а допустимо не больше " + bound_text(largest(*nutrient))));
            else if (portions)
                found.push_back("Кол-во порций " + where + ": «" + message_quote(text) +
                                "», а допустимо не больше " + bound_text(kLargestPortions));
            else
                found.push_back("Норма продукта «" + product(row - menu_row(0)) + "» " + where + ": «" +
                                message_quote(text) + "», а допустимо не больше " + bound_text(kLargestNorm));
        });
    }
    return found;
}

std::string figures_beyond_bounds_report(const spreadsheet::Workbook& book, std::string_view file_name)
{
    constexpr std::size_t kShown = 10;
    const std::vector<std::string> found = figures_beyond_bounds(book);
    if (found.empty()) return {};
    // Looks through all the lines, not just those shown, so the heading also fits a negative
    // nutrient hidden in the remainder.
    const bool below = std::any_of(found.begin(), found.end(), [](const std::string& line) {
        return line.ends_with("допустимо не меньше 0");
    });
    std::string report = "В базе «" + std::string(file_name) + "» есть числа " +
                         (below ? "вне допустимых пределов:" : "больше допустимых:");
    for (std::size_t i = 0; i < found.size() && i < kShown; ++i) report += "\r\n– " + found[i];
    // With 13 lines found, ten are listed and this adds «и ещё 3»; with exactly ten nothing is
    // added.
    if (found.size() > kShown) report += "\r\n… и ещё " + std::to_string(found.size() - kShown);
    report +=
        "\r\nПока они не исправлены, расчёт считает их равными 0. Исправьте их на страницах "
        "«Требование-накладная» и «База блюд» и сохраните базу.";
    return report;
}

}  // namespace menu::catalogue
