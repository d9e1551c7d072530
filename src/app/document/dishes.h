// The operations of a document on the dishes of its menu tables. Each is one edit of the document
// (it can be undone) and tells the observers what changed.
#pragma once

#include <functional>
#include <string_view>

#include "app/document/menu_document.h"

namespace menu::app {

// Every dish of every section of `kind` chosen or not, then the kind's figures made anew (told as
// the kind's figures).
void choose_dishes_of_kind(MenuDocument& document, std::string_view kind, bool chosen,
                           const std::function<void()>& pump = {});

}  // namespace menu::app
