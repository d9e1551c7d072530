// `menu-tool demo`: puts the demo base in place as the general base of a data folder, so a
// newcomer sees a working menu at once.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace menu::tool {

// The bytes of the demo base and of its organisation name, carried inside the program.
std::string_view demo_base_container();
std::string_view demo_organisation();

// Writes the demo base as `root`/base/data.mnx. An existing base is kept unless `args` hold
// "--force"; then it is first kept beside it as data.mnx.bak, or data.mnx.bak.1, .2, … when an
// earlier backup is there (never replaced), unless it is the demo itself already. The
// organisation name is written only where none is set. Throws menu::Error with the reason when
// nothing was installed.
int install_demo(const std::filesystem::path& root, const std::vector<std::string>& args);

}  // namespace menu::tool
