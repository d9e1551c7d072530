// Counting what a person sees in a UTF-8 text: characters, not bytes (a Cyrillic letter takes two).
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace menu {

// The characters of a UTF-8 text: every byte that does not continue a character begins one.
inline std::size_t utf8_characters(std::string_view utf8)
{
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

}  // namespace menu
