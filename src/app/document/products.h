// The operations of a document on its products. Each is one edit of the document (it can be
// undone) and tells the observers what changed: the product rows inserted or removed, or a product
// renamed. The page that asks checks the person's input first.
#pragma once

#include <string>
#include <string_view>

#include "app/document/menu_document.h"

namespace menu::app {

// Adds the product at the end: into the one empty row of a base without products, else a new row.
// Returns its row.
int add_product(MenuDocument& document, std::string_view name);
// Gives product p its new name everywhere.
void rename_product(MenuDocument& document, int p, std::string_view name);
// Removes product p from every table; the products below move up. The last product leaves one
// empty row behind.
void delete_product(MenuDocument& document, int p);

// The name of product p as the base holds it.
std::string product_name(const MenuDocument& document, int p);

}  // namespace menu::app
