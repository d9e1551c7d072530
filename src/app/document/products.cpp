/*
 * Changes the products of the open base, wrapping each operation in one Edit so that its cell
 * writes and catalogue calls are undone together. Products are addressed by a position p counted
 * from 0, which requisition_row and menu_row turn into sheet rows. Adding, renaming, deleting and
 * field changes tell observers which product was touched, while sorting, numbering and clearing
 * mark-ups only mark the base unsaved. A typed field is checked before its edit opens, and its
 * step name is rebuilt later to find the step to take back.
 */
#include "app/document/products.h"

#include "base/base_tables.h"
#include "base/cp1251.h"
#include "catalogue/figure_bounds.h"
#include "catalogue/products.h"

namespace menu::app {

namespace {

// The field's caption in messages, and its name among the steps to undo.
std::string_view caption_of(ProductField field)
{
    switch (field) {
        case ProductField::account:
            return "Корреспондирующий счет";
        case ProductField::unit:
            return "Единицы измерения";
        case ProductField::card:
            return "Порядковый номер по складской карточке";
        case ProductField::price:
            return "Цена";
        case ProductField::markup:
            return "Наценка %";
    }
    return {};
}

// A field added to the enum needs a case here and in caption_of; without one the text is empty and
// the undo name lacks its first word.
std::string_view step_of(ProductField field)
{
    switch (field) {
        case ProductField::account:
            return "счёт";
        case ProductField::unit:
            return "единица измерения";
        case ProductField::card:
            return "номер по складской карточке";
        case ProductField::price:
            return "цена";
        case ProductField::markup:
            return "наценка";
    }
    return {};
}

// Set on the step by set_product_field and compared by take_back_product_field, so both must build
// it here. It uses the product's present name: the price of «Молоко» gives «цена «Молоко»».
std::string step_name(const MenuDocument& document, int p, ProductField field)
{
    return std::string(step_of(field)) + " «" + product_name(document, p) + "»";
}

}  // namespace

std::vector<int> sort_products_by_name(MenuDocument& document, const catalogue::Pump& pump)
{
    const MenuDocument::Edit edit(document, "сортировка продуктов по алфавиту");
    Workbook& book = document.book();
    // Names and accounts are read by old position before any row moves; the account loop at the
    // end depends on that.
    const int count = document.product_rows();
    std::vector<std::string> names;
    std::vector<std::string> accounts;
    for (int p = 0; p < count; ++p) {
        names.push_back(product_name(document, p));
        accounts.emplace_back(
            document.requisition_sheet().cell_text(base::kAccountCol, base::requisition_row(p)));
    }
    // Each kind's sheets get its own marked-up prices, so no sheet is left with another kind's
    // prices until it is next recomputed.
    for (const std::string& kind : catalogue::kind_names(book))
        catalogue::write_kind_prices(book, kind, base::find_kind_block(book, kind), count,
                                     catalogue::ProductPositions::renumbered, pump);
    // order[k] is the old position of the product that goes to row k. For the names Б, А it is {1,
    // 0}. The kind prices above are written first, while the rows still have their old order.
    const std::vector<int> order = catalogue::sorted_by_name(names);
    catalogue::reorder_products(book, order);
    // The positions moved with their rows; each product gets its own again, so a calculation card
    // prints the code of the product on its line.
    for (const std::string& kind : catalogue::kind_names(book))
        for (const int index : catalogue::kind_sheets(book, kind))
            for (int p = 0; p < count; ++p)
                document.sheet(index).set_cell_text(base::kMenuPositionCol, base::menu_row(p),
                                                    std::to_string(p));
    Sheet& requisition = document.requisition_sheet();
    // Puts each account beside its product again. With accounts 10 and 20 and the order {1, 0},
    // row 0 gets accounts[1], which is 20, and row 1 gets 10.
    for (int p = 0; p < count; ++p)
        requisition.set_cell_text(base::kAccountCol, base::requisition_row(p),
                                  accounts[static_cast<std::size_t>(order[static_cast<std::size_t>(p)])]);
    document.mark_unsaved();
    return order;
}

void number_accounts(MenuDocument& document)
{
    const MenuDocument::Edit edit(document, "счета по порядку");
    catalogue::number_accounts(document.book(), document.product_rows());
    document.mark_unsaved();
}

void clear_markups(MenuDocument& document, std::string_view kind)
{
    const int block = base::find_kind_block(document.book(), kind);
    // An empty or unknown kind leaves before the edit is opened, so no step appears and the base
    // is not marked.
    if (kind.empty() || block < 0) return;
    const MenuDocument::Edit edit(document, "наценка убрана для вида «" + std::string(kind) + "»");
    Sheet& requisition = document.requisition_sheet();
    for (int p = 0; p < document.product_rows(); ++p)
        requisition.set_cell_text(block + base::kBlockMarkup, base::requisition_row(p), "0");
    document.mark_unsaved();
}

FieldOutcome set_product_field(MenuDocument& document, int p, ProductField field, std::string_view kind,
                               std::string_view typed, const catalogue::Pump& pump,
                               MenuDocument::Joining joining)
{
    FieldOutcome outcome;
    // Both checks come before the edit, so a refused text leaves the cell, the history and the
    // unsaved state alone. Storability is checked for any field, the figure only for price and
    // mark-up.
    if (std::string refusal = base::unstorable_text_refusal(std::string(caption_of(field)), typed);
        !refusal.empty()) {
        outcome.kind = FieldOutcome::Kind::refused;
        outcome.message = std::move(refusal);
        return outcome;
    }
    const bool price = field == ProductField::price;
    if (price || field == ProductField::markup) {
        const catalogue::Figure figure = price ? catalogue::Figure::price : catalogue::Figure::markup;
        if (std::string refusal = catalogue::typed_figure_refusal(figure, typed); !refusal.empty()) {
            outcome.kind = FieldOutcome::Kind::no_figure;
            outcome.message = std::move(refusal);
            return outcome;
        }
    }
    // Account, unit and card belong to the product itself and ignore the kind. Price and mark-up
    // lie at a fixed offset inside the kind's block, so without a block their column is -1.
    const int block = kind.empty() ? -1 : base::find_kind_block(document.book(), kind);
    const int col = [&] {
        switch (field) {
            case ProductField::account:
                return base::kAccountCol;
            case ProductField::unit:
                return base::kUnitCol;
            case ProductField::card:
                return base::kCardCol;
            // A mark-up takes effect in the dish prices at the next making of the kind's figures.
            case ProductField::price:
                return block < 0 ? -1 : block + base::kBlockPrice;
            case ProductField::markup:
                return block < 0 ? -1 : block + base::kBlockMarkup;
        }
        return -1;
    }();
    // Leaves before the edit opens, so there is no step and no event; the outcome keeps its
    // default kind.
    if (col < 0) return outcome;  // no kind chosen: its fields are not shown
    // Lives until the function returns, so the recomputation after a price falls into the same
    // step and undoing the price restores those figures too.
    const MenuDocument::Edit edit(document, step_name(document, p, field), joining);
    Sheet& requisition = document.requisition_sheet();
    const int row = base::requisition_row(p);
    // The same text typed again neither marks the base nor tells observers. When the text differs,
    // the event goes out before the recomputation below, so an observer cannot count on new
    // requisition figures yet.
    if (requisition.cell_text(col, row) != typed) {
        requisition.set_cell_text(col, row, typed);
        document.mark_unsaved();
        BaseEvent event = BaseEvent::products(BaseEvent::Kind::product_field, p, p);
        event.kind_name = std::string(kind);
        document.tell(event);
    }
    // Outside the comparison on purpose of the result: the caller receives the kind's figures
    // after any accepted price, even an unchanged one.
    if (price)
        outcome.requisition = catalogue::recompute_requisition(
            document.book(), catalogue::tables_of(document.book(), kind), pump);
    return outcome;
}

void take_back_product_field(MenuDocument& document, int p, ProductField field)
{
    // Keystrokes joined into one step are taken back together. If the product has been renamed
    // since, the names differ and nothing happens.
    document.take_back(step_name(document, p, field));
}

std::string product_name(const MenuDocument& document, int p)
{
    // Returns an own copy, which stays valid when the caller goes on to overwrite the cell.
    return std::string(
        document.requisition_sheet().cell_text(base::kProductNameCol, base::requisition_row(p)));
}

int add_product(MenuDocument& document, std::string_view name)
{
    const MenuDocument::Edit edit(document, "добавление продукта «" + std::string(name) + "»");
    // Asked before the name is written, since that write makes row 0 count as a product. With 3
    // products p is 3 and the count becomes 4; with none p is 0, the count is 1, and observers
    // hear of a rename because the row was there already.
    const bool new_row = !document.no_products();
    const int p = new_row ? document.product_rows() : 0;
    catalogue::write_product_name(document.book(), p, name);
    catalogue::write_product_rows(document.book(), p + 1);
    document.mark_unsaved();
    document.tell(new_row ? BaseEvent::products(BaseEvent::Kind::products_inserted, p, p)
                          : BaseEvent::products(BaseEvent::Kind::product_renamed, p, p));
    return p;
}

void rename_product(MenuDocument& document, int p, std::string_view name)
{
    // The edit is built before the write, so the step carries the old name.
    const MenuDocument::Edit edit(document, "переименование продукта «" + product_name(document, p) + "»");
    catalogue::write_product_name(document.book(), p, name);
    document.mark_unsaved();
    document.tell(BaseEvent::products(BaseEvent::Kind::product_renamed, p, p));
}

void delete_product(MenuDocument& document, int p)
{
    const MenuDocument::Edit edit(document, "удаление продукта «" + product_name(document, p) + "»");
    // Read before the deletion, because both the new count and the event depend on it. 3 rows
    // become 2 and a removal is told; 1 stays 1, and the row left empty is told as renamed.
    const int rows = document.product_rows();
    catalogue::delete_product(document.book(), p);
    catalogue::write_product_rows(document.book(), std::max(rows - 1, 1));
    document.mark_unsaved();
    document.tell(rows > 1 ? BaseEvent::products(BaseEvent::Kind::products_removed, p, p)
                           : BaseEvent::products(BaseEvent::Kind::product_renamed, p, p));
}

}  // namespace menu::app
