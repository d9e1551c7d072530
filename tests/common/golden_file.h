// Golden files: the bytes an output must have, kept under tests/data. Run the tests with
// MENU_UPDATE_GOLDEN=1 to write what they produce instead; every file so rewritten fails its
// test, so an update is never taken for a pass (read the diff, then run again without it).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace menu::fixtures {

inline void expect_golden_file(const std::filesystem::path& file, const std::string& bytes)
{
    if (std::getenv("MENU_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        ADD_FAILURE() << "the golden file " << file << " was rewritten (MENU_UPDATE_GOLDEN is set)";
        return;
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in.good()) << "no golden file " << file;
    const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes, expected) << "differs from " << file;
}

}  // namespace menu::fixtures
