/*
 * Takes the chosen dishes out of one base as names and portions, and marks them in another.
 * Reading and clearing walk the kind and section pairs of the settings sheet and visit the slots
 * that hold a dish, while marking looks up each dish by name. No slot number is carried over,
 * because the same dish may stand in a different slot of the other base.
 */
#include "catalogue/day_choices.h"

#include "base/base_tables.h"
#include "catalogue/dishes.h"

namespace menu::catalogue {

namespace {

// The slots of a menu sheet that hold a dish.
template <class Visit>
void for_each_dish_slot(const Sheet& sheet, Visit&& visit)
{
    for (int d = base::kFirstSlotCol; d <= base::kLastSlotCol; d += 2)
        if (!sheet.cell_text(d, base::kSlotNameRow).empty()) visit(d);
}

}  // namespace

std::vector<ChosenDish> chosen_dishes(const Workbook& book)
{
    std::vector<ChosenDish> chosen;
    const Sheet* settings = book.sheets.sheet(base::kSettingsSheet);
    if (!settings) return chosen;
    for (const base::KindSection& pair : base::kind_sections(*settings)) {
        const Sheet* sheet = book.sheets.sheet(base::find_menu_sheet(book, pair.kind, pair.section));
        if (!sheet) continue;
        for_each_dish_slot(*sheet, [&](int d) {
            if (!is_chosen(*sheet, d)) return;
            chosen.push_back({pair.kind, pair.section, std::string(sheet->cell_text(d, base::kSlotNameRow)),
                              std::string(sheet->cell_text(d, base::kSlotPortionsRow))});
        });
    }
    return chosen;
}

std::vector<ChosenDish> apply_choices(Workbook& book, const std::vector<ChosenDish>& choices)
{
    std::vector<ChosenDish> missing;
    const Sheet* settings = book.sheets.sheet(base::kSettingsSheet);
    if (settings) {
        for (const base::KindSection& pair : base::kind_sections(*settings)) {
            Sheet* sheet = book.sheets.sheet(base::find_menu_sheet(book, pair.kind, pair.section));
            if (!sheet) continue;
            for_each_dish_slot(*sheet, [&](int d) {
                // Only a slot marked as chosen is rewritten; the others keep their cell as it is,
                // empty included.
                if (is_chosen(*sheet, d)) set_chosen(*sheet, d, false);
            });
        }
    }
    // Runs after the clearing, so that no new mark is wiped. If a dish is named twice, the
    // portions of the later entry stand.
    for (const ChosenDish& choice : choices) {
        const int sheet_index = base::find_menu_sheet(book, choice.kind, choice.section);
        Sheet* sheet = book.sheets.sheet(sheet_index);
        // The lookup takes an empty name as a request for a free slot, so an empty dish gets -1
        // here and is reported as missing.
        const int slot = choice.dish.empty() ? -1 : base::find_dish_slot(book, sheet_index, choice.dish);
        if (!sheet || slot < 0) {
            missing.push_back(choice);
            continue;
        }
        set_chosen(*sheet, slot, true);
        sheet->set_cell_text(slot, base::kSlotPortionsRow, choice.portions);
    }
    return missing;
}

}  // namespace menu::catalogue
