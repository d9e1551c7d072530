// `menu-tool eaters`, `budget` and `cost`: how many eat on a day, what one child's day may cost,
// and what it did cost.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace menu::tool {

// args: DATE --kind KIND COUNT [--portions]. Keeps the day's eaters of the kind; with --portions
// every chosen dish of the kind gets that many portions and the day's base is saved. Throws
// menu::Error for what cannot be used, before anything is changed.
int set_eaters(const std::filesystem::path& root, const std::vector<std::string>& args);

// args: --kind KIND (SUM | --clear). The kind's budget per child per day, kept in the data folder.
int set_budget(const std::filesystem::path& root, const std::vector<std::string>& args);

// args: FROM TO --kind KIND [--tsv]. A line per day with a menu: the eaters, the day cost, the cost
// per child, the budget and how it stands. EXIT_SUCCESS when no day is over its budget,
// EXIT_FAILURE when one is; throws menu::Error (a 2) when nothing can be told. Only reads.
int report_cost(const std::filesystem::path& root, const std::vector<std::string>& args);

}  // namespace menu::tool
