// What the documents of a day read from the base: the kind's row in the settings, its sections
// and signatures, and the dishes listed for the day. The calculation has already written every
// figure into the base; these functions only read.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/base_tables.h"
#include "spreadsheet/workbook.h"

namespace menu::documents {

using spreadsheet::Sheet;
using spreadsheet::Workbook;

// The settings the documents print besides the base: the organisation (kept beside the base)
// and the codes and the logo switch of the settings page.
struct DocumentSettings
{
    std::string organisation;
    std::string okud_requisition;  // "ОКУД (требование-накладная)"
    std::string okud_card;         // "ОКУД (калькуляционная карточка)"
    std::string okpo;              // "ОКПО"
    bool logo = false;             // "Вставлять лого в меню"
};

// The day and kind whose documents are made, with the tables of that kind.
struct DayKind
{
    std::string date;         // DD.MM.YYYY
    std::string kind;         // the kind as the kind selector shows it
    int kind_block_col = -1;  // the kind's block in the requisition sheet
    int product_count = 1;    // the rows of the requisition grid
};

using base::Signature;

// The 14 signature fields of a kind, in the order of the settings.
using Signatures = std::array<std::string, base::kSignatureFields>;

inline const std::string& signature_of(const Signatures& signatures, base::Signature field)
{
    return signatures[base::signature_index(field)];
}

// A section of the kind, with its menu sheet (-1 when the base has no table for it).
struct KindSection
{
    std::string name;
    int sheet = -1;
};

// The position k of the kind in the settings (its rows are k + 2 and k + 22); -1 when none.
int kind_index(const Workbook& book, std::string_view kind);

// The signature fields of kind k; all empty when k is -1.
Signatures kind_signatures(const Workbook& book, int k);

// The sections 1 to 20 of the kind that exist, in order.
std::vector<KindSection> kind_sections(const Workbook& book, std::string_view kind);

// The slots of the dishes listed for the day in the menu sheet: the names of the dish order
// (row 11) in order, an empty place or a name without a slot skipped, each dish whose chosen
// mark is exactly "1". Nothing for a missing sheet.
std::vector<int> listed_dishes(const Workbook& book, int sheet);

// The price of one portion of the dish in slot d as printed: rounded to two decimals.
std::string portion_price(const Sheet& sheet, int d);

// The sum of the printed prices of the listed dishes; a section whose sum is 0 is not shown in
// the menu of the day.
double section_sum(const Sheet& sheet, const std::vector<int>& slots);

}  // namespace menu::documents
