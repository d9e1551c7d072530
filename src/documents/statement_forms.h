// The two files of a period statement: a spreadsheet the accountant can add up and a page printed
// like the day's documents. Both hold the same table, the same notes under it and the same
// signatures.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "documents/period_statement.h"

namespace menu::documents {

// "Ведомость <kind> <from>-<to>": the name of both files without its extension.
std::string statement_file_stem(std::string_view kind, std::string_view from, std::string_view to);

// "05.09.2026–06.09.2026, 12.09.2026": dates in order, those that follow one another as a run.
std::string date_runs(const std::vector<std::string>& dates);

// What is said under the table, in this order: the days left out and why, the products with
// more than one unit, how products are matched and where the figures come from.
std::vector<std::string> statement_notes(const PeriodStatement& statement);

// The signature lines under the notes: «Составил» (the kind's calculator), «Отпустил» and
// «Получил» with the positions and names of the kind's signatures.
struct SignatureLine
{
    std::string role;      // "Составил:"
    std::string position;  // may be empty
    std::string name;      // may be empty
};
std::vector<SignatureLine> statement_signatures(const PeriodStatement& statement);

// The workbook of the .xlsx: one sheet, the title rows, the ruled table with its header row (and
// the name columns) frozen, quantities and sums as numbers, the notes and the signatures under
// it; landscape, one page wide.
std::unique_ptr<Workbook> statement_book(const PeriodStatement& statement, const DocumentSettings& settings);

// The bytes of the .xlsx file, packed in memory.
std::string statement_xlsx(const PeriodStatement& statement, const DocumentSettings& settings);

// The bytes of the .html page: UTF-8, declared so, the organisation and the kind in its title,
// laid out for A4 across.
std::string statement_html(const PeriodStatement& statement, const DocumentSettings& settings);

// What the statements of a period share: the workbook as the bytes of its XLSX file (menu::Error
// when it has no sheet), and the start of the HTML file up to the first table: the head with
// `title` and `style`, the organisation, `heading`, the kind and `period`, a line each.
// The page of a statement's sheet: printed across, as wide as one page, the rows above
// `first_row` and the columns before `first_col` kept in sight while the reader scrolls.
void set_statement_page(spreadsheet::SheetOptions& options, int first_row, int first_col);
std::string statement_book_xlsx(const Workbook& book);
void open_statement_html(std::string& out, std::string_view title, std::string_view style,
                         std::string_view organisation, std::string_view heading, std::string_view kind,
                         std::string_view period);

}  // namespace menu::documents
