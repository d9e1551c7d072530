// What changed in the base, in the base's own terms: the observers of a document (the pages, the
// window's caption) decide themselves what that means for what they show.
#pragma once

#include <string>

#include "catalogue/calculation.h"

namespace menu::app {

struct BaseEvent
{
    enum class Kind
    {
        everything,         // another base, or a change taken back or done again: read it all anew
        unsaved,            // whether the base differs from its file
        history,            // what can be undone or redone
        figures,            // the figures of kind `kind_name` were made anew: `figures`
        products_inserted,  // product rows first…last are new; the rows from there on moved down
        products_removed,   // product rows first…last went; the rows below moved up
        product_renamed,    // products first…last have new names (or the one row was emptied)
        dishes,             // the dishes of kind `kind_name`, section `section` (chosen, portions)
        kinds,              // the kinds of menu or their sections (added, renamed, moved, removed)
        product_field,      // a field of product `first`: its account, unit or card, or its price
                            // or mark-up in kind `kind_name`
        settings,           // the organisation's codes, the server, signatures or colours
    };

    Kind kind = Kind::everything;
    int first = -1;
    int last = -1;
    std::string kind_name;
    std::string section;
    // The figures, for the observers to show while they hear of them.
    const catalogue::KindFigures* figures = nullptr;

    static BaseEvent of(Kind kind)
    {
        BaseEvent event;
        event.kind = kind;
        return event;
    }
    static BaseEvent products(Kind kind, int first, int last)
    {
        BaseEvent event = of(kind);
        event.first = first;
        event.last = last;
        return event;
    }
    static BaseEvent dishes_of(std::string kind, std::string section)
    {
        BaseEvent event = of(Kind::dishes);
        event.kind_name = std::move(kind);
        event.section = std::move(section);
        return event;
    }
    static BaseEvent figures_of(std::string kind, const catalogue::KindFigures& figures)
    {
        BaseEvent event = of(Kind::figures);
        event.kind_name = std::move(kind);
        event.figures = &figures;
        return event;
    }

    bool operator==(const BaseEvent&) const = default;
};

}  // namespace menu::app
