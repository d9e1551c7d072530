// The operations of a document on the dishes of its menu tables. Each is one edit of the document
// (it can be undone) and tells the observers what changed.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/document/menu_document.h"
#include "catalogue/calculation.h"
#include "catalogue/dishes.h"

namespace menu::app {

// Every dish of every section of `kind` chosen or not, then the kind's figures made anew (told as
// the kind's figures).
void choose_dishes_of_kind(MenuDocument& document, std::string_view kind, bool chosen,
                           const std::function<void()>& pump = {});

// Dish `dish` of `kind`, `section` chosen for the menu or not, then the section's figures made anew
// from the kind's prices: one step to undo («выбор блюда «Гуляш»»). Returns the section's figures;
// none when the base has no such section.
std::optional<catalogue::SectionFigures> choose_dish(MenuDocument& document, std::string_view kind,
                                                     std::string_view section, std::string_view dish,
                                                     bool chosen, const std::function<void()>& pump = {});

// The portions of every chosen dish of every section of `kind` set to `portions` (the kind's
// eaters), then the kind's figures made anew: one step to undo («порции вида «Платное»»). Returns
// how many dishes were chosen.
int set_portions_of_kind(MenuDocument& document, std::string_view kind, int portions,
                         const std::function<void()>& pump = {});

// The dishes named of `kind`, `section` chosen for the menu or not (those without a slot are left
// out): one step to undo.
void choose_dishes(MenuDocument& document, std::string_view kind, std::string_view section,
                   const std::vector<std::string>& dishes, bool chosen);

// The fields and norms of a dish into slot `slot` of menu table `sheet` (the dish stored from the
// editor): a new dish is not chosen and goes at the end of the section's order.
void write_dish(MenuDocument& document, int sheet, int slot, const catalogue::DishFields& fields,
                const std::vector<std::string>& norms, bool is_new);
// The dish at `position` of the section's order gone, with its slot (none: -1).
void delete_dish(MenuDocument& document, int sheet, int slot, int position);
// The dishes at two positions of the section's order exchanged.
void swap_dishes(MenuDocument& document, int sheet, int first, int second);

}  // namespace menu::app
