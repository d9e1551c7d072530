// The files of a ration statement: a spreadsheet and a page printed like the period statement,
// holding the same table, the same lines under it and the same signatures; and the lines of
// menu-tool's --tsv.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "documents/ration_statement.h"
#include "documents/statement_forms.h"

namespace menu::documents {

// "Контроль рациона <kind> <from>-<to>": the name of both files without its extension.
std::string ration_file_stem(std::string_view kind, std::string_view from, std::string_view to);

// What is said under the table, in this order: the products used that belong to no group
// («Продукты без группы: …», or that there are none), the days left out and why, how the
// figures are made.
std::vector<std::string> ration_notes(const RationStatement& statement);

// «Медицинский работник», «Руководитель организации», «Ответственный за питание», with the
// names of the kind's signatures where it has them.
std::vector<SignatureLine> ration_signatures(const RationStatement& statement);

// The workbook of the .xlsx: the title rows, the ruled table with its header row and the group
// column frozen, every figure a number, a «!» beside each deviation outside the allowed one;
// the nutrients, the notes and the signatures under it; landscape, one page wide.
std::unique_ptr<Workbook> ration_book(const RationStatement& statement, const DocumentSettings& settings);
std::string ration_xlsx(const RationStatement& statement, const DocumentSettings& settings);

// The .html page: the same, a deviation outside the allowed one in red, A4 across.
std::string ration_html(const RationStatement& statement, const DocumentSettings& settings);

// One line per group: group, norm, the days in date order, average, deviation, «норма», «мало»
// or «много»; tab-separated, decimal commas.
std::string ration_tsv(const RationStatement& statement);

}  // namespace menu::documents
