#include "app/document/dishes.h"

#include <string>

#include "base/base_tables.h"
#include "catalogue/calculation.h"
#include "catalogue/dishes.h"

namespace menu::app {

void choose_dishes_of_kind(MenuDocument& document, std::string_view kind, bool chosen,
                           const std::function<void()>& pump)
{
    const MenuDocument::Edit edit(document, std::string(chosen ? "выбор" : "отмена выбора") +
                                                " всех блюд вида «" + std::string(kind) + "»");
    catalogue::choose_dishes_of_kind(document.book(), kind, chosen);
    document.mark_unsaved();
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
    document.tell(BaseEvent::dishes_of(std::string(kind), std::string(section)));
    return catalogue::recompute_section(document.book(), catalogue::tables_of(document.book(), kind, section),
                                        sheet, pump);
}

}  // namespace menu::app
