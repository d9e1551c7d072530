// The operations of a document on its kinds of menu and their sections. Each is one edit of the
// document (it can be undone) and tells the observers that the kinds changed. The page that asks
// checks the person's input first (a name the base or a file cannot take, one already there).
#pragma once

#include <string_view>

#include "app/document/menu_document.h"

namespace menu::app {

// Kind `name` in the first free row of the settings, with its block in the requisition.
void add_kind(MenuDocument& document, std::string_view name);
// Section `name` after the last section of kind k, with its menu table.
void add_section(MenuDocument& document, int k, std::string_view name);
// Kind k renamed `name` in the settings, its block and the titles of its tables.
void rename_kind(MenuDocument& document, int k, std::string_view name);
// Section j of kind k renamed `name` in the settings and the title of its table.
void rename_section(MenuDocument& document, int k, int j, std::string_view name);
// Section `section` of kind `from` copied, with its table, to the end of kind `to` (settings row
// `to_row`).
void copy_section(MenuDocument& document, const std::string& from, const std::string& section,
                  const std::string& to, int to_row);
// Sections j and `to` of kind k exchange their places.
void swap_sections(MenuDocument& document, int k, int j, int to);
// Kind k gone from the settings with its block; its tables are marked deleted.
void delete_kind(MenuDocument& document, int k);
// Section j gone from kind k, the later ones moving up; its table is marked deleted.
void delete_section(MenuDocument& document, int k, int j);

}  // namespace menu::app
