/*
 * Changes the dishes in a document's menu tables: which are chosen, their portions, fields, norms
 * and order. Each operation first opens a named Edit and holds it to the end of its scope, so its
 * changes make one step to undo. A table is found by kind and section or given as a sheet index,
 * and a dish inside it is addressed by slot. The operations that choose dishes or set portions
 * then tell the observers, and figures are made only after the cells are written.
 */
#include "app/document/dishes.h"

#include <string>

#include "base/base_tables.h"
#include "catalogue/calculation.h"
#include "catalogue/dishes.h"

namespace menu::app {

void choose_dishes_of_kind(MenuDocument& document, std::string_view kind, bool chosen,
                           const std::function<void()>& pump)
{
    // With `chosen` false and kind «Платное» the step is named "отмена выбора всех блюд вида
    // «Платное»".
    const MenuDocument::Edit edit(document, std::string(chosen ? "выбор" : "отмена выбора") +
                                                " всех блюд вида «" + std::string(kind) + "»");
    catalogue::choose_dishes_of_kind(document.book(), kind, chosen);
    document.mark_unsaved();
    // The event keeps only a pointer to these figures, so they must be a local that outlives tell;
    // an observer that needs them later has to copy them.
    const catalogue::KindFigures figures = catalogue::kind_figures(document.book(), kind, pump);
    document.tell(BaseEvent::figures_of(std::string(kind), figures));
}

std::optional<catalogue::SectionFigures> choose_dish(MenuDocument& document, std::string_view kind,
                                                     std::string_view section, std::string_view dish,
                                                     bool chosen, const std::function<void()>& pump)
{
    const MenuDocument::Edit edit(
        document, std::string(chosen ? "выбор" : "отмена выбора") + " блюда «" + std::string(dish) + "»");
    const int sheet = base::find_menu_sheet(document.book(), kind, section);
    const int slot = base::find_dish_slot(document.book(), sheet, std::string(dish));
    if (slot >= 0) catalogue::set_chosen(document.sheet(sheet), slot, chosen);
    document.mark_unsaved();
    // Told before the recomputation: the event says only which section changed, while the new
    // figures go to the caller as the return value.
    document.tell(BaseEvent::dishes_of(std::string(kind), std::string(section)));
    return catalogue::recompute_section(document.book(), catalogue::tables_of(document.book(), kind, section),
                                        sheet, pump);
}

int set_portions_of_kind(MenuDocument& document, std::string_view kind, int portions,
                         const std::function<void()>& pump)
{
    const MenuDocument::Edit edit(document, "порции вида «" + std::string(kind) + "»");
    const std::string text = std::to_string(portions);
    int chosen = 0;
    for (const base::KindSection& pair : base::kind_sections(document.settings_sheet())) {
        if (pair.kind != kind) continue;
        const int sheet = base::find_menu_sheet(document.book(), pair.kind, pair.section);
        // A section listed in the settings without a menu table is passed over.
        if (sheet < 0) continue;
        for (const catalogue::DishEntry& dish : catalogue::dish_order(document.book(), sheet)) {
            if (!catalogue::is_chosen(document.sheet(sheet), dish.slot)) continue;
            // Counted before the texts are compared: with `portions` 25 and two chosen dishes at
            // "25" and "30", one cell is written and 2 is returned.
            ++chosen;
            if (document.sheet(sheet).cell_text(dish.slot, base::kSlotPortionsRow) != text)
                document.sheet(sheet).set_cell_text(dish.slot, base::kSlotPortionsRow, text);
        }
        document.tell(BaseEvent::dishes_of(pair.kind, pair.section));
    }
    // Made after the loop, so that the figures rest on the new portions of every section.
    const catalogue::KindFigures figures = catalogue::kind_figures(document.book(), kind, pump);
    document.tell(BaseEvent::figures_of(std::string(kind), figures));
    return chosen;
}

void choose_dishes(MenuDocument& document, std::string_view kind, std::string_view section,
                   const std::vector<std::string>& dishes, bool chosen)
{
    const MenuDocument::Edit edit(document, std::string(chosen ? "выбор" : "отмена выбора") +
                                                " всех блюд раздела «" + std::string(section) + "»");
    const int sheet = base::find_menu_sheet(document.book(), kind, section);
    for (const std::string& dish : dishes)
        if (const int slot = base::find_dish_slot(document.book(), sheet, dish); slot >= 0)
            catalogue::set_chosen(document.sheet(sheet), slot, chosen);
    document.mark_unsaved();
    // Unlike choose_dish, this makes no figures itself; the observers hear only which section
    // changed.
    document.tell(BaseEvent::dishes_of(std::string(kind), std::string(section)));
}

void write_dish(MenuDocument& document, int sheet, int slot, const catalogue::DishFields& fields,
                const std::vector<std::string>& norms, bool is_new)
{
    const MenuDocument::Edit edit(document, "блюдо «" + fields.name + "»");
    Sheet& menu = document.sheet(sheet);
    if (is_new) catalogue::set_chosen(menu, slot, false);
    catalogue::write_dish_fields(menu, slot, fields);
    // The place in `norms` is the index the norm is stored under, so the caller's order matters;
    // indexes past the end of the vector are not touched here.
    for (int p = 0; p < static_cast<int>(norms.size()); ++p)
        catalogue::store_norm(menu, slot, p, norms[static_cast<std::size_t>(p)]);
    // Only a new dish is added to the order; an edited one keeps its position.
    if (is_new) catalogue::append_to_order(document.book(), sheet, fields.name);
}

void delete_dish(MenuDocument& document, int sheet, int slot, int position)
{
    const MenuDocument::Edit edit(document, "удаление блюда");
    // An entry of the order may have no slot (-1); then only the entry is removed, as there is no
    // dish data to clear.
    if (slot >= 0)
        catalogue::delete_dish(document.book(), sheet, slot, position);
    else
        catalogue::remove_from_order(document.sheet(sheet), position);
}

void swap_dishes(MenuDocument& document, int sheet, int first, int second)
{
    const MenuDocument::Edit edit(document, "порядок блюд");
    catalogue::swap_in_order(document.sheet(sheet), first, second);
}

}  // namespace menu::app
