// What changed in the base, in the base's own terms: the observers of a document (the pages, the
// window's caption) decide themselves what that means for what they show.
#pragma once

#include <string>

namespace menu::app {

struct BaseEvent
{
    enum class Kind
    {
        everything,  // another base, or a change taken back or done again: read it all anew
        unsaved,     // whether the base differs from its file
        history,     // what can be undone or redone
    };

    Kind kind = Kind::everything;

    bool operator==(const BaseEvent&) const = default;
};

}  // namespace menu::app
