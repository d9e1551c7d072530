// Paths as texts and back. Inside the program every text is UTF-8, and so are the names of the
// files and folders it makes, whatever the locale.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace menu {

// The path as UTF-8 text, for a message or a file of settings.
std::string path_text(const std::filesystem::path& path);
// The path a UTF-8 text names.
std::filesystem::path path_from_text(std::string_view utf8);

}  // namespace menu
