/*
 * Puts change and event notices into words, and hands them to the views of a page part. The text
 * functions keep no state and build on one helper for row and column spans. Delivery walks a copy
 * of the part's views in stored order and skips a view that has no callback for that sort of
 * notice.
 */
#include "app/ports.h"

#include <array>
#include <string_view>

namespace menu::app {

namespace {

// Both ends are inclusive: 0 and kEnd give "all", 3 and 3 give "3", 2 and kEnd give "2-end".
std::string range(int first, int last)
{
    if (first == 0 && last == kEnd) return "all";
    if (first == last) return std::to_string(first);
    return std::to_string(first) + "-" + (last == kEnd ? std::string("end") : std::to_string(last));
}

}  // namespace

std::string to_string(const Change& change)
{
    // A default-made Change has a null part.
    const std::string area = change.part ? change.part->name() : std::string("?");
    switch (change.kind) {
        case Change::Kind::reset:
            return area + " reset";
        case Change::Kind::cells:
            return area + " cells rows " + range(change.first_row, change.last_row) + " columns " +
                   range(change.first_col, change.last_col);
        case Change::Kind::inserted:
            return area + " inserted " + range(change.first_row, change.last_row);
        case Change::Kind::removed:
            return area + " removed " + range(change.first_row, change.last_row);
        case Change::Kind::current:
            return area + " current";
    }
    return area;
}

std::string to_string(const Event& event)
{
    // Indexed by the value of Event::Kind, so the order must follow the enum: start_cook is 3.
    static constexpr std::array<std::string_view, 10> names = {
        "focus_product_entry", "focus_dish_name", "focus_dish_cell", "start_cook",  "show_rename",
        "hide_rename",         "show_copy",       "hide_copy",       "show_unused", "hide_unused",
    };
    std::string text(names[static_cast<std::size_t>(event.kind)]);
    // Column first, then row: "focus_dish_cell 2,5" is column 2, row 5.
    if (event.col >= 0 || event.row >= 0)
        text += " " + std::to_string(event.col) + "," + std::to_string(event.row);
    return text;
}

void PagePart::tell(const Change& change) const
{
    // A view may begin or stop to follow while it hears: the views of now hear it.
    const std::vector<View> views = views_;
    for (const View& view : views)
        if (view.on_change) view.on_change(change);
}

void PagePart::tell(const Event& event) const
{
    // Copied because a callback that changes views_ would invalidate the loop.
    const std::vector<View> views = views_;
    for (const View& view : views)
        if (view.on_event) view.on_event(event);
}

}  // namespace menu::app
