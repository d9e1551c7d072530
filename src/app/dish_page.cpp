/*
 * Defines the page's reset, row setting and refresh as operations without effect.
 */
#include "app/dish_page.h"

#include "app/editor.h"

namespace menu::app {

void DishPage::reset() {}

void DishPage::set_rows(int) {}

void DishPage::refresh() {}

}  // namespace menu::app
