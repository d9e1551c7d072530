#include "app/document/products.h"

#include "base/base_tables.h"
#include "catalogue/products.h"

namespace menu::app {

std::string product_name(const MenuDocument& document, int p)
{
    return std::string(document.requisition_sheet().cell_text(base::kProductNameCol, base::requisition_row(p)));
}

int add_product(MenuDocument& document, std::string_view name)
{
    const MenuDocument::Edit edit(document, "добавление продукта «" + std::string(name) + "»");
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
    const MenuDocument::Edit edit(document, "переименование продукта «" + product_name(document, p) + "»");
    catalogue::write_product_name(document.book(), p, name);
    document.mark_unsaved();
    document.tell(BaseEvent::products(BaseEvent::Kind::product_renamed, p, p));
}

void delete_product(MenuDocument& document, int p)
{
    const MenuDocument::Edit edit(document, "удаление продукта «" + product_name(document, p) + "»");
    const int rows = document.product_rows();
    catalogue::delete_product(document.book(), p);
    catalogue::write_product_rows(document.book(), std::max(rows - 1, 1));
    document.mark_unsaved();
    document.tell(rows > 1 ? BaseEvent::products(BaseEvent::Kind::products_removed, p, p)
                           : BaseEvent::products(BaseEvent::Kind::product_renamed, p, p));
}

}  // namespace menu::app
