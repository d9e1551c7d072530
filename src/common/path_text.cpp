/*
 * Both ways go through char8_t strings, which std::filesystem takes as UTF-8 whatever the locale.
 */
#include "common/path_text.h"

namespace menu {

std::string path_text(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::filesystem::path path_from_text(std::string_view utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace menu
