// The dish list of a section as the window lists it and the calculation cards read it: the dishes
// of a menu sheet in the list's order, each with its price of one portion, portions and yield,
// ticked when chosen.
#pragma once

#include <vector>

#include "app/page_state.h"
#include "catalogue/dishes.h"
#include "spreadsheet/workbook.h"

namespace menu::app {

// A dish as the dish list shows it: the name, the price of one portion, the portions, the yield.
ListItem dish_list_item(const catalogue::DishFields& fields);

// The dishes of a menu sheet in the list's order, each ticked as chosen, and the position of
// each in the sheet's order.
struct ListedDishes
{
    std::vector<ListItem> items;
    std::vector<int> positions;
};
ListedDishes dish_list_of(const spreadsheet::Workbook& book, int menu_sheet_index);

}  // namespace menu::app
