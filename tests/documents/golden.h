// Golden files of the documents: the bytes a document must have, kept under tests/data/documents.
// Run a test with MENU_UPDATE_GOLDEN=1 to write what it produces instead (then read the diff).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace menu::documents::testing {

inline std::filesystem::path golden_path(const std::string& name)
{
    return std::filesystem::path(MENU_TEST_DATA) / "documents" / name;
}

inline void expect_golden(const std::string& name, const std::string& bytes)
{
    const std::filesystem::path file = golden_path(name);
    if (std::getenv("MENU_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return;
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in.good()) << "no golden file " << file;
    const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes, expected) << "differs from " << file;
}

}  // namespace menu::documents::testing
