/*
 * Keeps the dishes of a menu sheet in two places: a slot, whose column holds the dish's fields,
 * norms and chosen flag, and an order list in kDishListRow with one name per column from 0. Only
 * the name links them, through find_dish_slot, so a dish added to or removed from one has to be
 * handled in the other too. The list must have no gaps, because reading stops at its first empty
 * cell. Nothing here recomputes figures; that is left to the calculation.
 */
#include "catalogue/dishes.h"

#include <set>

#include "base/base_tables.h"
#include "catalogue/calculation.h"
#include "catalogue/number_text.h"
#include "common/letter_case.h"

namespace menu::catalogue {

namespace {

using base::kDishListRow;
using base::kMaxDishes;

// The slot row that keeps each header field.
struct FieldRow
{
    std::string DishFields::*field;
    int row;
};

// Reading and writing both walk this table, so a header field added here is handled both ways. The
// chosen flag is not among them: write_dish_fields leaves it alone.
constexpr FieldRow kFieldRows[] = {
    {&DishFields::price, base::kSlotPriceRow},
    {&DishFields::name, base::kSlotNameRow},
    {&DishFields::calories, base::kSlotCaloriesRow},
    {&DishFields::portions, base::kSlotPortionsRow},
    {&DishFields::yield, base::kSlotYieldRow},
    {&DishFields::section, base::kSlotSectionRow},
    {&DishFields::recipe, base::kSlotRecipeRow},
    {&DishFields::proteins, base::kSlotProteinsRow},
    {&DishFields::fats, base::kSlotFatsRow},
    {&DishFields::carbohydrates, base::kSlotCarbohydratesRow},
};

bool is_blank_or_break(char c)
{
    // Compared as unsigned: where char is signed, the UTF-8 bytes of Cyrillic letters are negative
    // and would pass for blanks.
    return static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

DishFields read_dish_fields(const Sheet& sheet, int slot)
{
    DishFields fields;
    for (const FieldRow& f : kFieldRows) fields.*f.field = sheet.cell_text(slot, f.row);
    return fields;
}

void write_dish_fields(Sheet& sheet, int slot, const DishFields& fields)
{
    for (const FieldRow& f : kFieldRows) sheet.set_cell_text(slot, f.row, fields.*f.field);
}

void store_norm(Sheet& sheet, int slot, int p, std::string_view typed)
{
    const double v = read_number(typed);
    const int row = base::kFirstProductRow + p;
    // A norm that reads as 0 is removed rather than stored, which keeps the product rows sparse.
    // Any other is written from the number read, not as typed.
    if (v != 0)
        sheet.set_cell_text(slot, row, normalise_decimal(GeneralForm(v).view()));
    else
        sheet.clear_cell(slot, row);
}

std::string name_from_text(std::string_view typed)
{
    while (!typed.empty() && is_blank_or_break(typed.back())) typed.remove_suffix(1);
    std::string name;
    name.reserve(typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        // A CR LF pair counts as one break: "Суп", CR LF, "дня", CR LF becomes "Суп дня", the last
        // pair having been trimmed above. Leading blanks are kept.
        if (c == '\r') {
            if (i + 1 < typed.size() && typed[i + 1] == '\n') ++i;
            name += ' ';
        } else if (static_cast<unsigned char>(c) < ' ' || c == '\x7F') {
            name += ' ';
        } else {
            name += c;
        }
    }
    return name;
}

std::vector<DishEntry> dish_order(const Workbook& book, int sheet_index)
{
    std::vector<DishEntry> dishes;
    const Sheet* sheet = book.sheets.sheet(sheet_index);
    if (!sheet) return dishes;
    for (int i = 0; i < kMaxDishes; ++i) {
        const std::string_view name = sheet->cell_text(i, kDishListRow);
        if (name.empty()) break;
        const int slot = base::find_dish_slot(book, sheet_index, name);
        // A name without a slot is skipped, but i still counts it: if the name at 1 has none, the
        // next dish is reported at position 2, the place remove_from_order and swap_in_order
        // expect.
        if (slot >= 0) dishes.push_back({std::string(name), slot, i});
    }
    return dishes;
}

int slot_for_new_dish(const Workbook& book, int sheet_index, std::string_view name)
{
    const int existing = base::find_dish_slot(book, sheet_index, name);
    // A name that already has a slot gets that one back, so the sheet does not hold it twice.
    // Otherwise an unnamed slot is looked for, and a negative result means there is none.
    return existing >= 0 ? existing : base::find_dish_slot(book, sheet_index, {});
}

void append_to_order(Workbook& book, int sheet_index, std::string_view name)
{
    Sheet* sheet = book.sheets.sheet(sheet_index);
    if (!sheet) return;
    const auto first_free = [&] {
        for (int i = 0; i < kMaxDishes; ++i)
            if (sheet->cell_text(i, kDishListRow).empty()) return i;
        return -1;
    };
    // The name standing earlier in the order belongs to a dish whose slot was gone (a listed dish
    // is changed, not added): it gives up that place, so the order names the new dish once.
    for (int i = 0; i < kMaxDishes && !sheet->cell_text(i, kDishListRow).empty();) {
        // After a removal i stays where it is, because the next name has moved into that place.
        if (sheet->cell_text(i, kDishListRow) == name)
            remove_from_order(*sheet, i);
        else
            ++i;
    }
    int position = first_free();
    if (position < 0) {
        // Keep only the names that still have a slot, each once.
        std::set<std::string, std::less<>> seen;
        std::vector<std::string> kept;
        // A list A, B, A in which B has no slot shrinks to A, and the new name then goes to
        // position 1.
        for (DishEntry& dish : dish_order(book, sheet_index))
            if (seen.insert(dish.name).second) kept.push_back(std::move(dish.name));
        // Rewrites the whole list, with empty texts after the kept names, so no dropped name stays
        // behind them.
        for (int i = 0; i < kMaxDishes; ++i)
            sheet->set_cell_text(
                i, kDishListRow,
                i < static_cast<int>(kept.size()) ? kept[static_cast<std::size_t>(i)] : std::string());
        position = first_free();
        // Each place is held by a different dish that has a slot, so the list stays as it is,
        // without the new name.
        if (position < 0) return;
    }
    sheet->set_cell_text(position, kDishListRow, name);
}

void remove_from_order(Sheet& sheet, int position)
{
    if (position < 0 || position >= kMaxDishes) return;
    // Closes the gap: A, B, C, D without position 1 becomes A, C, D. The last cell has no
    // successor and is cleared separately.
    for (int i = position; i < kMaxDishes - 1; ++i)
        sheet.set_cell_text(i, kDishListRow, std::string(sheet.cell_text(i + 1, kDishListRow)));
    sheet.clear_cell(kMaxDishes - 1, kDishListRow);
}

void swap_in_order(Sheet& sheet, int first, int second)
{
    if (first < 0 || second < 0 || first >= kMaxDishes || second >= kMaxDishes || first == second) return;
    // Both texts are copied first, since the first write replaces one that the second still needs.
    std::string a(sheet.cell_text(first, kDishListRow));
    std::string b(sheet.cell_text(second, kDishListRow));
    sheet.set_cell_text(first, kDishListRow, b);
    sheet.set_cell_text(second, kDishListRow, a);
}

// slot and position must belong to the same dish. A position outside the list is ignored, and then
// only the slot is removed.
void delete_dish(Workbook& book, int sheet_index, int slot, int position)
{
    Sheet* sheet = book.sheets.sheet(sheet_index);
    if (!sheet) return;
    base::remove_dish_slot(book, sheet_index, slot);
    remove_from_order(*sheet, position);
}

void set_chosen(Sheet& sheet, int slot, bool chosen)
{
    sheet.set_cell_text(slot, base::kSlotChosenRow, base::flag_text(chosen));
}

bool is_chosen(const Sheet& sheet, int slot)
{
    return base::is_flag_on(sheet.cell_text(slot, base::kSlotChosenRow));
}

void choose_dishes_of_kind(Workbook& book, std::string_view kind, bool chosen)
{
    for (const int i : kind_sheets(book, kind)) {
        Sheet& sheet = *book.sheets.sheet(i);
        // Goes over every slot, whether or not it holds a dish.
        for (int d = base::kFirstSlotCol; d <= base::kLastSlotCol; d += 2) set_chosen(sheet, d, chosen);
    }
}

bool matches_search(std::string_view caption, std::string_view search)
{
    // find reports an empty text as present everywhere, so without this test an empty search would
    // match every caption.
    if (search.empty()) return false;
    return lower_case(caption).find(lower_case(search)) != std::string::npos;
}

}  // namespace menu::catalogue
