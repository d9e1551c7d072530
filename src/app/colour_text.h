// Colour texts: how a colour is kept in a settings cell. A colour that has a name is written as
// the name (clWhite), any other as "$" and eight upper-case hexadecimal digits of the stored value
// 0x00BBGGRR (red in the low byte). This is where the base's colours become the RGB colours of the
// page states and the window, and back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/rgb.h"

namespace menu::app {

// The text of a colour as the base stores it.
std::string colour_text(Rgb colour);

// Reads a name (any letter case) or "$" followed by one to eight hexadecimal digits; nullopt
// for anything else. A system colour ($FF000005) paints in its desktop value and is written back
// as it was read (see Rgb::from_bgr).
std::optional<Rgb> read_colour_text(std::string_view text);

}  // namespace menu::app
