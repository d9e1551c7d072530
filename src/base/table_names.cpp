#include "base/table_names.h"

#include <algorithm>
#include <array>

#include "base/cp1251.h"
#include "common/utf8.h"

namespace menu::base {

namespace {

std::string upper_ascii(std::string_view text)
{
    std::string upper(text);
    for (char& ch : upper)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return upper;
}

// Device names that Windows keeps for itself, with or without an extension.
bool reserved_device_name(std::string_view name)
{
    std::string stem = upper_ascii(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    static constexpr std::array<std::string_view, 4> kPlain{"CON", "PRN", "AUX", "NUL"};
    if (std::find(kPlain.begin(), kPlain.end(), stem) != kPlain.end()) return true;
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' &&
           stem[3] <= '9';
}

}  // namespace

std::string table_name_refusal(std::string_view name)
{
    for (const char ch : name) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7F) return "Имя не может содержать управляющие знаки";
    }
    for (const char ch : name)
        if (std::string_view("\\/:*?\"<>|").find(ch) != std::string_view::npos)
            return std::string("Имя не может содержать знак ") + ch;
    // The base keeps its texts in Windows-1251; a letter it lacks would come back as "?" and
    // part the kind or section from its table.
    if (!first_unstorable_character(name).empty())
        return "Имя содержит знак, которого нет в кодировке Windows-1251";
    if (!name.empty() && (name.back() == '.' || name.back() == ' '))
        return "Имя не может оканчиваться точкой или пробелом";
    if (reserved_device_name(name)) return "Имя " + std::string(name) + " зарезервировано системой";
    // A table is stored as "<title>.ini" and read back up to the first ".ini" of that name.
    if (name.find(".ini") != std::string_view::npos) return "Имя не может содержать «.ini»";
    if (utf8_characters(name) > kMaxNameLength)
        return "Имя не может быть длиннее " + std::to_string(kMaxNameLength) + " знаков";
    return {};
}

}  // namespace menu::base
