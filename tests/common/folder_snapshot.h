// Every file below a folder with its bytes, so a test can tell that a command left the disk as
// it was, or exactly what it changed.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "common/path_text.h"

namespace menu::fixtures {

// Relative path (with "/" separators) → bytes; a folder is listed with a trailing "/" and no bytes,
// anything else that is not a file (a FIFO, which would wait to be read) with a trailing "|".
using FolderSnapshot = std::map<std::string, std::string>;

inline FolderSnapshot folder_snapshot(const std::filesystem::path& root)
{
    FolderSnapshot snapshot;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string name = path_text(entry.path().lexically_relative(root));
        if (entry.is_directory()) {
            snapshot[name + "/"] = {};
        } else if (!entry.is_regular_file()) {
            snapshot[name + "|"] = {};
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            snapshot[name] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        }
    }
    return snapshot;
}

}  // namespace menu::fixtures
