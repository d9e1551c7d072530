// Colour texts: how a colour is kept in a settings cell. A colour that has a name is written as
// the name (clWhite), any other as "$" and eight upper-case hexadecimal digits of 0x00BBGGRR.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace menu::app {

// The text of a colour 0x00BBGGRR.
std::string colour_text(std::uint32_t colour);

// Reads a name (any letter case) or "$" followed by one to eight hexadecimal digits; nullopt
// for anything else.
std::optional<std::uint32_t> read_colour_text(std::string_view text);

}  // namespace menu::app
