/*
 * Turns requisition figures into whole thousandths and kopecks, then lays the days side by side in
 * one table. read_statement_day takes one day out of its workbook, and build_period_statement
 * merges the days by product name using integer sums alone, so no rounding error builds up over
 * the period. The text functions turn those integers back into decimals.
 */
#include "documents/period_statement.h"

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <list>
#include <unordered_map>
#include <utility>

#include "base/base_tables.h"
#include "catalogue/calculation.h"
#include "catalogue/number_text.h"

namespace menu::documents {

using namespace menu::base;

namespace {

// A figure the requisition holds rounded (quantities to three decimals, sums to two) as a whole
// number of its last decimal: `scale` is 1000 or 100.
std::int64_t scaled(std::string_view text, double scale)
{
    // Rounding, not truncation: a decimal such as 0,29 has no exact binary form, and its product
    // with the scale may land just below the whole number.
    return std::llround(catalogue::read_number(text) * scale);
}

}  // namespace

// Needs `decimals` of at least 1. The sign is written apart from the digits, since a whole part of
// 0 would lose it: (-5, 3, ',') gives "-0,005".
std::string fixed_point_text(std::int64_t value, int decimals, char point)
{
    std::uint64_t unit = 1;
    for (int i = 0; i < decimals; ++i) unit *= 10;
    const bool negative = value < 0;
    // Negated as unsigned, because the smallest int64 has no positive counterpart and negating it
    // as signed would overflow.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string fraction = std::to_string(magnitude % unit);
    // Pads the remainder on the left: 1205 with two decimals leaves 5, which must print as "12,05"
    // and not "12,5".
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    return (negative ? "-" : "") + std::to_string(magnitude / unit) + point + fraction;
}

std::string quantity_text(Thousandths quantity)
{
    return quantity == 0 ? std::string() : fixed_point_text(quantity, 3, ',');
}

std::string money_text(Kopecks sum)
{
    return fixed_point_text(sum, 2, ',');
}

std::optional<StatementDay> read_statement_day(Workbook& book, std::string_view date, std::string_view kind)
{
    const int k = kind_index(book, kind);
    const int block = find_kind_block(book, kind);
    const Sheet* settings = book.sheets.sheet(kSettingsSheet);
    if (k < 0 || block < 0 || !settings) return std::nullopt;

    const catalogue::CalcTables tables = catalogue::tables_of(book, kind);
    // This fills the kind's figures into `book`, so the workbook passed in is changed.
    const auto figures = catalogue::kind_figures(book, kind).requisition;

    StatementDay day;
    day.date = std::string(date);
    day.signatures = kind_signatures(book, k);
    const Sheet& requisition = *book.sheets.sheet(kRequisitionSheet);
    // Without requisition figures the day still gets its column, with no products in it; nullopt
    // is kept for a kind that is absent.
    for (int p = 0; figures && p < tables.product_count; ++p) {
        const auto index = static_cast<std::size_t>(p);
        const Thousandths quantity = scaled(figures->quantity[index], 1000);
        if (quantity == 0) continue;
        const int row = requisition_row(p);
        day.products.push_back({std::string(requisition.cell_text(kProductNameCol, row)),
                                std::string(requisition.cell_text(kUnitCol, row)), quantity,
                                scaled(figures->sum[index], 100)});
    }
    return day;
}

PeriodStatement build_period_statement(std::string kind, std::string from, std::string to,
                                       const std::vector<StatementDay>& days, std::vector<OmittedDay> omitted)
{
    PeriodStatement statement;
    statement.kind = std::move(kind);
    statement.from = std::move(from);
    statement.to = std::move(to);
    statement.omitted = std::move(omitted);
    const std::size_t columns = days.size();

    struct Row
    {
        StatementRow row;
        std::vector<std::string> units;
    };
    // A list, because by_name holds iterators to its rows and they must stay valid while rows are
    // inserted in the middle.
    std::list<Row> rows;
    std::unordered_map<std::string, std::list<Row>::iterator> by_name;

    for (std::size_t c = 0; c < columns; ++c) {
        const StatementDay& day = days[c];
        statement.columns.push_back(day.date);
        Kopecks day_sum = 0;
        auto previous = rows.end();  // the row of the product before this one on the day's list
        for (const IssuedProduct& product : day.products) {
            auto found = by_name.find(product.name);
            if (found == by_name.end()) {
                // With A, C on the first day and A, B, C on the second, B goes after A. A new
                // product that opens its day's list goes to the top.
                const auto place = previous == rows.end() ? rows.begin() : std::next(previous);
                Row fresh;
                fresh.row.name = product.name;
                fresh.row.quantities.assign(columns, 0);
                found = by_name.emplace(product.name, rows.insert(place, std::move(fresh))).first;
            }
            Row& row = *found->second;
            previous = found->second;
            // Added, not assigned: a name that occurs twice on one day's requisition shares one
            // cell.
            row.row.quantities[c] += product.quantity;
            row.row.total_quantity += product.quantity;
            row.row.sum += product.sum;
            day_sum += product.sum;
            bool seen = false;
            for (const std::string& unit : row.units) seen = seen || unit == product.unit;
            if (!seen) row.units.push_back(product.unit);
        }
        statement.day_sums.push_back(day_sum);
        statement.total_sum += day_sum;
        // Overwritten by each day, which leaves the last day's signatures.
        statement.signatures = day.signatures;
    }

    for (Row& row : rows) {
        for (const std::string& unit : row.units) {
            if (!row.row.unit.empty()) row.row.unit += ", ";
            row.row.unit += unit;
        }
        // The total quantity of such a row adds up numbers of different units.
        row.row.mixed_units = row.units.size() > 1;
        statement.rows.push_back(std::move(row.row));
    }
    return statement;
}

}  // namespace menu::documents
