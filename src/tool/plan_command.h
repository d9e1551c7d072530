// `menu-tool plan`: a period filled from the cyclic menu, as «Заполнить период по циклу…» fills it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace menu::tool {

// args: FROM TO --cycle FIRST LAST [--start K] [--six-days] [--skip DD.MM.YYYY,…] [--replace].
// Prints a line per day of the period (the cycle day it was made from, or why it was skipped),
// then the dishes that could not be carried over. Returns EXIT_SUCCESS when every school day was
// made or kept, EXIT_FAILURE when a day failed. Throws menu::Error for arguments or a cycle that
// cannot be used; nothing is made then.
int plan_period(const std::filesystem::path& root, const std::vector<std::string>& args);

}  // namespace menu::tool
