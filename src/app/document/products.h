// The operations of a document on its products. Each is one edit of the document (it can be
// undone) and tells the observers what changed: the product rows inserted or removed, or a product
// renamed. The page that asks checks the person's input first.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/document/menu_document.h"
#include "catalogue/calculation.h"

namespace menu::app {

// Adds the product at the end: into the one empty row of a base without products, else a new row.
// Returns its row.
int add_product(MenuDocument& document, std::string_view name);
// Gives product p its new name everywhere.
void rename_product(MenuDocument& document, int p, std::string_view name);
// Removes product p from every table; the products below move up. The last product leaves one
// empty row behind.
void delete_product(MenuDocument& document, int p);

// The products in the order of their names, each kind's tables following with their marked-up
// prices and positions: one step to undo. Returns the new order: row k holds what row order[k] did.
std::vector<int> sort_products_by_name(MenuDocument& document, const catalogue::Pump& pump = {});

// The accounts numbered 1, 2, … in the order of the products.
void number_accounts(MenuDocument& document);
// Every mark-up of `kind` made 0.
void clear_markups(MenuDocument& document, std::string_view kind);

// The name of product p as the base holds it.
std::string product_name(const MenuDocument& document, int p);

// What the requisition keeps of a product: its account, unit and card number, and for each kind
// its price and mark-up.
enum class ProductField
{
    account,
    unit,
    card,
    price,
    markup,
};

// What became of a text typed for a field of a product.
struct FieldOutcome
{
    enum class Kind
    {
        stored,     // kept as typed
        refused,    // a text the base cannot keep: `message` says why; nothing changed
        no_figure,  // a price or mark-up that is no sound figure (yet): `message` says why;
                    // nothing changed
    };
    Kind kind = Kind::stored;
    std::string message;
    // The kind's requisition made anew, when a price was stored.
    std::optional<catalogue::RequisitionFigures> requisition;
};

// Keeps `typed` (one line) as field `field` of product p, the price and the mark-up those of
// `kind`: one step to undo («цена «Молоко»»), and after a price the kind's requisition made anew.
// A text the base cannot keep, or a price or mark-up that is no number, is negative or beyond its
// bound, changes nothing.
// `joining` joins the step to the one just done (the same field typed on, key by key).
FieldOutcome set_product_field(MenuDocument& document, int p, ProductField field, std::string_view kind,
                               std::string_view typed, const catalogue::Pump& pump = {},
                               MenuDocument::Joining joining = MenuDocument::Joining::separate);

// Takes back what was stored of field `field` of product p while it was typed, key by key, when
// that is the last step: the entry was refused in the end, and every figure is as it was.
void take_back_product_field(MenuDocument& document, int p, ProductField field);

}  // namespace menu::app
