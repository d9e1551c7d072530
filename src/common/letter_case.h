// Small letters for capitals, for comparing and searching names whatever their case.
#pragma once

#include <string>
#include <string_view>

namespace menu {

// Latin capitals (the letters of Latin-1 among them) and Cyrillic ones (Ё, Ђ … Џ among them)
// always have their small letters; Greek ones only where asked, as the readers of a workbook
// compare the names of its sheets.
enum class Greek
{
    kept,
    lowered
};

constexpr char32_t lower_case(char32_t c, Greek greek = Greek::kept)
{
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (greek == Greek::lowered && c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
    return c;
}

// The same for a UTF-8 text; bytes that are no well-formed UTF-8 stay as they are.
std::string lower_case(std::string_view utf8, Greek greek = Greek::kept);

}  // namespace menu
