// The data folder: the one folder that holds base/, menu/, logo.jpg and the files of the old text
// base; every path of the program is relative to it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "base/environment.h"

namespace menu::base {

// What the choice depends on, passed in so that it can be tested without touching the process.
struct DataFolderContext
{
    EnvironmentLookup environment;
    std::optional<std::filesystem::path> executable_folder;  // nullopt when it cannot be found
    std::function<bool(const std::filesystem::path&)> is_writable;
};

// In this order: the explicit root when given; $MENU_EDITOR_HOME when set and not empty; the
// folder holding the executable when it is writable (a portable install, the program and its data
// side by side) and is not a system folder such as /usr/bin, where a program run by the superuser
// must not scatter data; $XDG_DATA_HOME/menu-editor, when XDG_DATA_HOME is set and absolute;
// otherwise $HOME/.local/share/menu-editor. Paths are returned as given, the folder is not
// created. Throws menu::Error when it comes to the last rule and HOME is not set.
std::filesystem::path resolve_data_folder(const std::optional<std::filesystem::path>& explicit_root,
                                          const DataFolderContext& context);

// The same for this process: its environment, /proc/self/exe and the access rights of the user.
std::filesystem::path resolve_data_folder(const std::optional<std::filesystem::path>& explicit_root);

// The folder of the running executable, nullopt when /proc/self/exe cannot be read.
std::optional<std::filesystem::path> executable_folder();

// An existing folder in which this user may create files.
bool is_writable_folder(const std::filesystem::path& folder);

}  // namespace menu::base
