// The shared test helpers fail loudly where a quiet answer would let a broken test pass.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data_folder.h"
#include "golden_file.h"

namespace menu::fixtures {
namespace {

TEST(DataFolderChanged, AFileNotWatchedFailsTheTestAndNamesIt)
{
    DataFolder folder;
    folder.write("base/data.mnx", "old");
    folder.watch({"base/data.mnx"});
    // The macro catches the failure that changed() adds, and passes only if there is exactly one,
    // non-fatal, with this text in it.
    EXPECT_NONFATAL_FAILURE(folder.changed("base/other.mnx"), "base/other.mnx is not watched");
}

TEST(DataFolderChanged, TellsAWatchedFileThatChangedCameOrWent)
{
    struct Case
    {
        const char* what;
        bool there_before;
        bool there_after;
        // Written only when there_after is true; the cases that end without the file leave it
        // empty.
        std::string after;
        bool changed;
    };
    const Case cases[] = {
        {"left alone", true, true, "bytes", false}, {"rewritten with other bytes", true, true, "other", true},
        {"removed", true, false, "", true},         {"made", false, true, "bytes", true},
        {"still missing", false, false, "", false},
    };
    for (const Case& c : cases) {
        DataFolder folder;
        if (c.there_before) folder.write("menu/file.html", "bytes");
        // Watching a file that does not exist is allowed: a marker is remembered instead of bytes,
        // so "made" compares as different and "still missing" as equal.
        folder.watch({"menu/file.html"});
        if (c.there_after)
            folder.write("menu/file.html", c.after);
        else
            std::filesystem::remove(folder.file("menu/file.html"));
        EXPECT_EQ(folder.changed("menu/file.html"), c.changed) << c.what;
    }
}

TEST(DataFolder, AnEmptyOneHoldsNothingADataFolderItsBaseFolder)
{
    EXPECT_TRUE(DataFolder(DataFolder::empty).names().empty());
    EXPECT_EQ(DataFolder().names(), (std::vector<std::string>{"base"}));
}

// The update mode writes the golden file and still fails, saying so.
TEST(GoldenFile, TheUpdateModeRewritesTheFileAndFails)
{
    DataFolder folder(DataFolder::empty);
    // The "golden" folder does not exist yet; the update mode has to create it before writing.
    const std::filesystem::path golden = folder / "golden" / "part.xml";
    ::setenv("MENU_UPDATE_GOLDEN", "1", 1);
    // The variable is set around this call alone, since the calls below must compare instead of
    // rewriting.
    EXPECT_NONFATAL_FAILURE(expect_golden_file(golden, "new bytes"), "was rewritten");
    ::unsetenv("MENU_UPDATE_GOLDEN");
    EXPECT_EQ(read_file(golden), "new bytes");
    // Outside the macro any failure would count against this test, so equal bytes must pass
    // silently.
    expect_golden_file(golden, "new bytes");
    EXPECT_NONFATAL_FAILURE(expect_golden_file(golden, "other bytes"), "differs from");
}

}  // namespace
}  // namespace menu::fixtures
