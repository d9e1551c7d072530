// Golden files of the documents: the bytes a document must have, kept under tests/data/documents
// (MENU_UPDATE_GOLDEN: see golden_file.h).
#pragma once

#include <filesystem>
#include <string>

#include "golden_file.h"

namespace menu::documents::testing {

inline std::filesystem::path golden_path(const std::string& name)
{
    return std::filesystem::path(MENU_TEST_DATA) / "documents" / name;
}

inline void expect_golden(const std::string& name, const std::string& bytes)
{
    fixtures::expect_golden_file(golden_path(name), bytes);
}

}  // namespace menu::documents::testing
