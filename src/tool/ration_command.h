// `menu-tool ration`: the control of the ration over a period for one menu kind, as «Печатать» →
// «Контроль рациона за период…» makes it in the window.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace menu::tool {

// args: FROM TO --kind KIND [--out FILE.xlsx] [--tsv] (dates DD.MM.YYYY, TO inclusive, at most
// 31 days). Without --tsv: a line per day, then the statement written to FILE.xlsx and
// FILE.html (menu/Ведомости/Контроль рациона KIND FROM-TO.xlsx of the data folder without
// --out) and their names. With --tsv: the statement's line of every group on standard output,
// the files written only with --out. Returns 0 when every group is within the allowed
// deviation and every day's base was read, 1 when one is not or one could not be read, 2 when
// nothing could be checked; throws menu::Error for arguments that cannot be used.
int write_ration(const std::filesystem::path& root, const std::vector<std::string>& args);

}  // namespace menu::tool
