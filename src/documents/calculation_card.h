// The calculation card of one dish in the layout of form OP-1: the products of one portion with
// their norms, prices and sums, the cost of the raw set for all portions, the sale price and the
// yield. The card is a pure function of the menu sheet and the settings; the card commands of the
// editor write it into the section's folder.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "documents/day_source.h"
#include "spreadsheet/workbook.h"

namespace menu::documents {

using spreadsheet::Sheet;

// The card's own head: 51 lines, each ending with CR LF, 1292 characters in all.
extern const std::string_view kCardHead;

// What a card prints besides the dish: the organisation, the codes of the settings, the
// signature fields of the kind (signature n at index n - 1), the date and the document number.
struct CardSource
{
    std::string organisation;
    std::string okud;  // "ОКУД (калькуляция)"
    std::string okpo;  // "ОКПО"
    Signatures signatures;
    std::string date;             // DD.MM.YYYY
    std::string document_number;  // strip_dots_and_colons of the date and the time of day
    int product_count = 0;        // the product rows of the base
};

// The text without its "." and ":" characters.
std::string strip_dots_and_colons(std::string_view s);

// The file name of the dish's card: the name without "<", ">", ":", "«", "/", "\", "|", "?", "*",
// the double quote and control characters, followed by ".html". So no dish name can put its card
// outside the section folder.
std::string card_file_name(std::string_view dish_name);

// The file names of the cards of a section's dishes, one per name in the order given (the order
// of their slots): card_file_name of each, its stem cut short at a whole character where the
// name and its temporary name beside it would not fit the file system, and told apart: a name
// given before gets " (2)", " (3)", … before ".html". So two dishes never share one card, whatever
// characters their names lose; a name that fits and meets no other is card_file_name's.
std::vector<std::string> card_file_names(const std::vector<std::string>& dish_names);

// The body of the card of the dish in slot `d` of the menu sheet, as the sheet stands (nothing
// is recomputed): UTF-8, every line ending with CR LF where the form has one.
std::string card_body(const Sheet& menu, int d, const CardSource& source);

// The bytes of the card file: head and body in Windows-1251, then one CR LF.
std::string card_bytes(const Sheet& menu, int d, const CardSource& source);

}  // namespace menu::documents
