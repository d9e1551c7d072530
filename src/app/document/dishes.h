// The operations of a document on the dishes of its menu tables. Each is one edit of the document
// (it can be undone) and tells the observers what changed.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "app/document/menu_document.h"
#include "catalogue/calculation.h"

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

}  // namespace menu::app
