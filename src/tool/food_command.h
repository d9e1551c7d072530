// `menu-tool food`: the daily menus of a range of days for the school's website, one
// YYYY-MM-DD-sm.xlsx per day, as «Сохранить для сайта (food)…» writes the edited day's.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace menu::tool {

// args: FROM [TO] --kind KIND --out DIR (dates DD.MM.YYYY, TO inclusive, FROM alone for one
// day). Prints a line per day: the file written, or that the day has no menu, or why it was not
// written (on the error stream). Returns EXIT_SUCCESS when every day that has a menu was
// written, EXIT_FAILURE otherwise. Throws menu::Error for arguments that cannot be used.
int write_food(const std::filesystem::path& root, const std::vector<std::string>& args);

}  // namespace menu::tool
