// The dish base of one menu sheet: a dish's slot (its header rows and its norms), the display
// order in row 11, and the choice marks. These rules touch only the workbook; the dish page of
// the editor drives them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/workbook.h"

namespace menu::catalogue {

using spreadsheet::Sheet;
using spreadsheet::Workbook;

// The texts of a dish's header rows 1–10 as the dish editor holds them; stored as typed.
struct DishFields
{
    std::string price;  // row 1: price of one portion, general form
    std::string name;   // row 2: the key of the slot
    std::string calories;
    std::string portions;
    std::string yield;
    std::string section;  // the dish's own section text, for the daily-menu file
    std::string recipe;   // number in the recipe collection, technical card or standard
    std::string proteins;
    std::string fats;
    std::string carbohydrates;

    bool operator==(const DishFields&) const = default;
};

DishFields read_dish_fields(const Sheet& sheet, int slot);
// Writes rows 1–10 of the slot; row 0, the choice, is left as it is.
void write_dish_fields(Sheet& sheet, int slot, const DishFields& fields);

// Stores the norm of product p typed for the dish: its general form when it reads as a number
// other than 0; otherwise the cell is emptied.
void store_norm(Sheet& sheet, int slot, int p, std::string_view typed);

// The name typed or pasted for a dish or a product: trailing blanks dropped, every line break
// (CR LF, or a lone CR or LF) and every other control character (a tab) replaced by one blank,
// so the name stays one line of the base.
std::string name_from_text(std::string_view typed);

// One dish of the display order: its name, its slot column and its position in row 11.
struct DishEntry
{
    std::string name;
    int slot = -1;
    int position = -1;

    bool operator==(const DishEntry&) const = default;
};

// The dishes of menu sheet sheet_index in display order: the names of row 11 up to the first empty
// cell, each with its slot; a name whose slot is missing is skipped.
std::vector<DishEntry> dish_order(const Workbook& book, int sheet_index);

// The slot a new dish of this name is stored in: a slot that already holds the name (a dish
// missing from the display order, so names stay unique), otherwise the first free slot; -1 when
// all 200 slots are taken.
int slot_for_new_dish(const Workbook& book, int sheet_index, std::string_view name);

// Puts the name at the end of the display order; a place the name already had there, left by a
// dish whose slot was gone, is given up. When row 11 has no room left (it holds names whose slots
// are gone), those names are dropped first.
void append_to_order(Workbook& book, int sheet_index, std::string_view name);

// Removes the name at `position` of the display order: the later names move up one place and
// position 199 is emptied.
void remove_from_order(Sheet& sheet, int position);

// Exchanges the names at two positions of the display order.
void swap_in_order(Sheet& sheet, int first, int second);

// Deletes a dish: its slot is removed (the slots to its right move one slot left) and its name
// leaves the display order at `position`.
void delete_dish(Workbook& book, int sheet_index, int slot, int position);

// Sets the choice mark of a slot: "1" chosen, "0" not.
void set_chosen(Sheet& sheet, int slot, bool chosen);
bool is_chosen(const Sheet& sheet, int slot);

// Writes "1" (chosen) or "0" into row 0 of every slot, free or taken, of every menu sheet of the
// kind (kind_sheets: titles beginning with "(" + kind + ")" that no longer kind name claims).
void choose_dishes_of_kind(Workbook& book, std::string_view kind, bool chosen);

// The search of the dish list: true when the caption, in lower case, contains the search text in
// lower case. An empty search matches nothing.
bool matches_search(std::string_view caption, std::string_view search);

}  // namespace menu::catalogue
