/*
 * Checks how the data folder is chosen. resolve_data_folder tries an explicit root, then
 * MENU_EDITOR_HOME, then the program's own folder, then the XDG data folder and last HOME. The
 * table test feeds it a context with a made-up environment, executable folder and set of writable
 * folders, so the rules run without depending on the machine. The last two tests ask the real
 * process and a temporary folder instead.
 */
#include "base/data_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/error.h"
#include "data_folder.h"

namespace menu::base {
namespace {

namespace fs = std::filesystem;
using Environment = std::map<std::string, std::string>;

// The lambdas capture their own copies of the map and the set, so the context stays usable after
// the arguments are gone. An executable of nullopt stands for a program folder that is not known.
DataFolderContext context_of(const Environment& environment, std::optional<fs::path> executable,
                             std::set<fs::path> writable)
{
    return {[environment](const std::string& name) -> std::optional<std::string> {
                const auto found = environment.find(name);
                return found == environment.end() ? std::nullopt : std::optional(found->second);
            },
            std::move(executable), [writable](const fs::path& folder) { return writable.contains(folder); }};
}

TEST(DataFolder, ChoosesTheFirstRuleThatApplies)
{
    const fs::path program = "/home/cook/menu";
    struct Case
    {
        const char* what;
        std::optional<fs::path> explicit_root;
        Environment environment;
        std::optional<fs::path> executable;
        std::set<fs::path> writable;
        fs::path expected;
    };
    const Environment home{{"HOME", "/home/cook"}};
    // The first cases satisfy later rules as well, so it is the order that decides: with
    // MENU_EDITOR_HOME, a writable program folder and HOME all present, /data must win.
    const std::vector<Case> cases{
        {"explicit root first",
         "/srv/canteen",
         {{"MENU_EDITOR_HOME", "/data"}, {"HOME", "/home/cook"}},
         program,
         {program},
         "/srv/canteen"},
        {"then the variable",
         std::nullopt,
         {{"MENU_EDITOR_HOME", "/data"}, {"HOME", "/home/cook"}},
         program,
         {program},
         "/data"},
        {"empty variable counts as unset",
         std::nullopt,
         {{"MENU_EDITOR_HOME", ""}, {"HOME", "/home/cook"}},
         program,
         {program},
         program},
        {"portable install", std::nullopt, home, program, {program}, program},
        {"program folder not writable",
         std::nullopt,
         home,
         program,
         {},
         "/home/cook/.local/share/menu-editor"},
        {"program folder unknown",
         std::nullopt,
         home,
         std::nullopt,
         {},
         "/home/cook/.local/share/menu-editor"},
        {"system folder even when writable",
         std::nullopt,
         home,
         "/usr/bin",
         {"/usr/bin"},
         "/home/cook/.local/share/menu-editor"},
        {"system folder below /usr/local",
         std::nullopt,
         home,
         "/usr/local/bin",
         {"/usr/local/bin"},
         "/home/cook/.local/share/menu-editor"},
        {"XDG data folder",
         std::nullopt,
         {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/cook"}},
         "/usr/bin",
         {},
         "/xdg/menu-editor"},
        {"relative XDG data folder is ignored",
         std::nullopt,
         {{"XDG_DATA_HOME", "xdg"}, {"HOME", "/home/cook"}},
         "/usr/bin",
         {},
         "/home/cook/.local/share/menu-editor"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolve_data_folder(c.explicit_root, context_of(c.environment, c.executable, c.writable)),
                  c.expected)
            << c.what;
}

TEST(DataFolder, WithoutAnyHomeThereIsNoFolder)
{
    // The rules fail in turn: no root, no variables, and /usr/bin is a system folder. Nothing is
    // left to build a path from, so the call throws.
    EXPECT_THROW(resolve_data_folder(std::nullopt, context_of({}, "/usr/bin", {})), Error);
}

TEST(DataFolder, ThisProcessRunsFromTheTestFolder)
{
    const auto folder = executable_folder();
    ASSERT_TRUE(folder.has_value());
    // The folder must contain base_tests, so renaming or moving that target fails here.
    EXPECT_TRUE(fs::exists(*folder / "base_tests"));
    // No context is passed. The explicit root comes first, so the result holds whatever
    // environment the test runs in.
    EXPECT_EQ(resolve_data_folder(fs::path("/srv/canteen")), fs::path("/srv/canteen"));
}

TEST(DataFolder, WritableMeansAnExistingFolderWeMayWriteInto)
{
    fixtures::DataFolder folder{fixtures::DataFolder::empty};
    fixtures::write_file(folder / "file", "x");
    EXPECT_TRUE(is_writable_folder(folder.path()));
    EXPECT_FALSE(is_writable_folder(folder / "missing"));
    EXPECT_FALSE(is_writable_folder(folder / "file"));
}

}  // namespace
}  // namespace menu::base
