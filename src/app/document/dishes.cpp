#include "app/document/dishes.h"

#include <string>

#include "catalogue/calculation.h"
#include "catalogue/dishes.h"

namespace menu::app {

void choose_dishes_of_kind(MenuDocument& document, std::string_view kind, bool chosen,
                           const std::function<void()>& pump)
{
    const MenuDocument::Edit edit(document, std::string(chosen ? "выбор" : "отмена выбора") + " всех блюд вида «" +
                                                std::string(kind) + "»");
    catalogue::choose_dishes_of_kind(document.book(), kind, chosen);
    document.mark_unsaved();
    const catalogue::KindFigures figures = catalogue::kind_figures(document.book(), kind, pump);
    document.tell(BaseEvent::figures_of(std::string(kind), figures));
}

}  // namespace menu::app
