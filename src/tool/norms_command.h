// `menu-tool norms`: the days' menus checked against the children's nutrition norms.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/nutrition_settings.h"

namespace menu::tool {

// args: FROM [TO] --kind KIND [--tsv]. Prints the check of every day with a base: a readable
// table, or with --tsv one tab-separated line per figure. Returns EXIT_SUCCESS when every figure
// checked is within its range, EXIT_FAILURE when one is not (or a day could not be read), 2 when no
// day could be checked at all (the reason on the error stream). Throws
// menu::Error for arguments that cannot be used. Only reads the bases.
int check_norms(const std::filesystem::path& root, const std::vector<std::string>& args);

// The norms of the data folder's nutrition.txt; each of its lines not taken is named on the
// error stream, once.
app::NutritionSettings nutrition_settings_told(const std::filesystem::path& root);

}  // namespace menu::tool
