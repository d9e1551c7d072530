// The cumulative statement of a period (накопительная ведомость): for one menu kind, every
// product the storeroom issued on the days FROM to TO, each day's quantity and the sum it cost.
// The figures are those of each day's requisition-invoice after the recomputation that printing
// does, so a day's column adds up to that day's M-11 total.
//
// The statement is made day by day: read_statement_day takes what it needs from one day's base
// (a month of the largest bases does not fit in memory at once), build_period_statement lays the
// days side by side. Nothing here reads or writes a file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/day_source.h"

namespace menu::documents {

// Quantities are kept in thousandths of the unit and money in kopecks: the requisition rounds
// them to three and two decimals, so a month of them adds up exactly.
using Thousandths = std::int64_t;
using Kopecks = std::int64_t;

// One product line of a day's requisition that issued something.
struct IssuedProduct
{
    std::string name;
    std::string unit;
    Thousandths quantity = 0;  // «Количество отпущено»
    Kopecks sum = 0;           // «Сумма»: the quantity × the day's price without the mark-up
};

// What the statement takes from one day's base.
struct StatementDay
{
    std::string date;                     // DD.MM.YYYY
    std::vector<IssuedProduct> products;  // in the order of the requisition
    Signatures signatures;                // the kind's, as that day's base holds them
};

// The products issued for the kind as the day's requisition holds them once the kind's figures are
// made from the day's stored choices (catalogue::kind_figures, which writes them into `book`, a
// copy of the day's own). nullopt when the base has no such kind (no row in the settings or no
// block in the requisition).
std::optional<StatementDay> read_statement_day(Workbook& book, std::string_view date, std::string_view kind);

// A day of the period that has no column, and why.
struct OmittedDay
{
    enum class Reason
    {
        no_base,     // no menu was made for the day
        no_kind,     // the day's base has no such kind
        unreadable,  // the day's base could not be read; `problem` says why
    };
    std::string date;
    Reason reason = Reason::no_base;
    std::string problem;
};

// A product's row: its quantity on each day of the statement (0 where none was issued), the
// period's quantity and sum.
struct StatementRow
{
    std::string name;
    std::string unit;  // the units seen, joined by ", " when the days differ
    bool mixed_units = false;
    std::vector<Thousandths> quantities;  // one per column
    Thousandths total_quantity = 0;
    Kopecks sum = 0;
};

struct PeriodStatement
{
    std::string kind;
    std::string from;  // DD.MM.YYYY
    std::string to;
    std::vector<std::string> columns;  // the dates of the days read, in order
    std::vector<StatementRow> rows;
    std::vector<Kopecks> day_sums;  // one per column: the day's requisition total
    Kopecks total_sum = 0;
    std::vector<OmittedDay> omitted;  // in date order
    Signatures signatures;            // those of the last day read
};

// Lays the days (in date order) side by side. Products are matched by their name: a product
// renamed within the period has a row under each name. A product first met on a later day is put
// after the product that precedes it on that day's requisition, so the rows keep the
// requisition's order and a renamed product's rows stand together.
PeriodStatement build_period_statement(std::string kind, std::string from, std::string to,
                                       const std::vector<StatementDay>& days,
                                       std::vector<OmittedDay> omitted);

// A whole number of the last decimal as a decimal text: (-12345, 3, ',') gives "-12,345".
std::string fixed_point_text(std::int64_t value, int decimals, char point);

// "12,345"; "" for 0.
std::string quantity_text(Thousandths quantity);
// "1234,56"; "0,00" for 0.
std::string money_text(Kopecks sum);

}  // namespace menu::documents
