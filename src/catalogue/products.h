// The products of the base: the rows of the requisition sheet and the product rows of every menu
// sheet, which always stay in the same order. These rules touch only the workbook; the
// requisition page of the editor keeps its grid in step with them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/calculation.h"
#include "spreadsheet/workbook.h"

namespace menu::catalogue {

// Settings (0,0): the number of product rows, at least 1.
void write_product_rows(Workbook& book, int rows);

// Indexes of the menu sheets that the product commands touch: every sheet from index 2 whose
// title does not begin with "del(".
std::vector<int> live_menu_sheets(const Workbook& book);

// The names of the menu kinds, settings rows 2–21 from the top.
std::vector<std::string> kind_names(const Workbook& book);

// Writes the name of product p into the requisition sheet and every live menu sheet: a new product
// gets only its name, a renamed one keeps everything else.
void write_product_name(Workbook& book, int p, std::string_view name);

// Removes product p: the later products move up one row in the requisition sheet and in every live
// menu sheet, norms of every dish included, and the last row of each is emptied.
void delete_product(Workbook& book, int p);

// Numbers the accounts: requisition (0, p+1) := p+1 for every row.
void number_accounts(Workbook& book, int product_count);

// Exchanges products n1 and n2 in every column of the requisition sheet and of every live menu sheet.
void swap_products(Workbook& book, int n1, int n2);

// Puts the products in a new order: the product at position order[k] moves to position k, with
// all its cells in the requisition sheet and in every live menu sheet. `order` is a permutation
// of 0…order.size()-1.
void reorder_products(Workbook& book, const std::vector<int>& order);

// True when a comes before b in ordinal order of UTF-16 code units.
bool utf16_less(std::string_view a, std::string_view b);

// The order of the names sorted by name in lower case (UTF-16 code units, so ё follows я), equal
// names keeping their order: position k of the result is the old position of the k-th name.
std::vector<int> sorted_by_name(const std::vector<std::string>& names);

// For every product, whether some live menu sheet holds a norm that reads as a number other
// than 0 in its row.
std::vector<bool> used_products(const Workbook& book, int product_count, const Pump& pump = {});

}  // namespace menu::catalogue
