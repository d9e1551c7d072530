// `menu-tool statement`: the cumulative statement of a period for one menu kind, as «Печатать» →
// «Ведомость за период…» makes it in the window.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace menu::tool {

// args: FROM TO --kind KIND --out FILE.xlsx (dates DD.MM.YYYY, TO inclusive); the page for
// printing goes beside the spreadsheet as FILE.html. Prints a line per day (read, no menu, no
// such kind, or on the error stream why its base could not be read), then the two files.
// Returns EXIT_SUCCESS when every day that has a base was read, EXIT_FAILURE when one could not
// be (the statement is written without it and names it). Throws menu::Error for arguments that
// cannot be used and for a statement that cannot be made.
int write_statement(const std::filesystem::path& root, const std::vector<std::string>& args);

}  // namespace menu::tool
