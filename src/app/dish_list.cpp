/*
 * Turns the dishes of a menu sheet into list items, keeping two vectors in step: entry i of both
 * is the same dish.
 */
#include "app/dish_list.h"

#include <utility>

#include "base/base_tables.h"
#include "catalogue/number_text.h"

namespace menu::app {

ListItem dish_list_item(const catalogue::DishFields& fields)
{
    return {
        fields.name, {catalogue::format_portion_price(fields.price), fields.portions, fields.yield}, false};
}

ListedDishes dish_list_of(const spreadsheet::Workbook& book, int menu_sheet_index)
{
    ListedDishes listed;
    const spreadsheet::Sheet* sheet = book.sheets.sheet(menu_sheet_index);
    // A missing sheet, or an index below the first menu sheet, gives an empty list, not an error.
    if (!sheet || menu_sheet_index < base::kFirstMenuSheet) return listed;
    for (const catalogue::DishEntry& dish : catalogue::dish_order(book, menu_sheet_index)) {
        ListItem item = dish_list_item(catalogue::read_dish_fields(*sheet, dish.slot));
        item.checked = catalogue::is_chosen(*sheet, dish.slot);
        listed.items.push_back(std::move(item));
        listed.positions.push_back(dish.position);
    }
    return listed;
}

}  // namespace menu::app
