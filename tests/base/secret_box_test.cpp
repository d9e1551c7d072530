/*
 * Checks how passwords are sealed for storage and opened again with a key kept in a file. The key
 * file is made by the first protect call that needs it, and unprotect only reads it. Two kinds of
 * failure are kept apart: a text that does not open under the key gives nullopt, while a key file
 * in a wrong state throws Error from both calls. Most tests work in a temporary folder of their
 * own, so no key is shared between them.
 */
#include "base/secret_box.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/error.h"
#include "data_folder.h"

namespace menu::base {
namespace {

namespace fs = std::filesystem;
using fixtures::DataFolder;
using fixtures::write_file;

fs::perms permissions_of(const fs::path& path)
{
    return fs::status(path).permissions() & fs::perms::mask;
}

// The list includes characters that could clash with separators, text outside ASCII, a long
// password and one with a zero byte. That last one needs its length of 10, 3 + 1 + 6; without it
// the string would end at the zero byte and be just nul.
const std::vector<std::string> passwords{
    "x",
    "pa$$w0rd",
    "Пароль столовой №1",
    "a=b,c",
    "=,=",
    std::string(500, 'q'),
    std::string("nul\0inside", 10),
};

TEST(SecretBox, PasswordsComeBack)
{
    DataFolder folder{DataFolder::empty};
    const SecretBox box(folder / "secret.key");
    for (const auto& password : passwords)
        EXPECT_EQ(box.unprotect(box.protect(password)), password) << password;
}

// The protected form sits in a line of a Windows-1251 text: one line of plain ASCII, without the
// password in it, and different each time so that equal passwords do not show.
TEST(SecretBox, ProtectedFormIsOneAsciiLineWithoutThePassword)
{
    DataFolder folder{DataFolder::empty};
    const SecretBox box(folder / "secret.key");
    for (const auto& password : passwords) {
        const std::string stored = box.protect(password);
        ASSERT_TRUE(stored.starts_with("enc1:")) << stored;
        // The first five characters are the prefix. The rest may use letters, digits, - and _
        // only, so not even a trailing = is allowed. The cast is needed because isalnum is
        // undefined for negative values.
        for (const char c : stored.substr(5))
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') << stored;
        // A one-letter password turns up in random text by chance; longer ones must not show.
        if (password.size() >= 8) {
            EXPECT_EQ(stored.find(password), std::string::npos) << password;
        }
        // The second call must differ although password and key are the same, so stored texts
        // cannot be compared to find out whether a password has changed.
        EXPECT_NE(box.protect(password), stored);
    }
}

TEST(SecretBox, EmptyPasswordIsAnEmptyCellAndNeedsNoKey)
{
    DataFolder folder{DataFolder::empty};
    const SecretBox box(folder / "config" / "secret.key");
    EXPECT_EQ(box.protect(""), "");
    EXPECT_EQ(box.unprotect(""), "");
    // Neither call got as far as the key, or the config folder would have been created on the way
    // to it.
    EXPECT_FALSE(fs::exists(folder / "config"));
}

TEST(SecretBox, KeyFileIsCreatedPrivateToItsOwner)
{
    DataFolder folder{DataFolder::empty};
    const fs::path key = folder / "config" / "menu-editor" / "secret.key";
    const SecretBox box(key);
    const std::string stored = box.protect("secret");

    EXPECT_EQ(permissions_of(key), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::file_size(key), 32u);
    // Two levels of folders are missing at the start. Both are created for the owner alone, not
    // just the innermost one.
    EXPECT_EQ(permissions_of(folder / "config"), fs::perms::owner_all);
    EXPECT_EQ(permissions_of(folder / "config" / "menu-editor"), fs::perms::owner_all);
    // Nothing but the key may be left in the folder, such as a temporary file from writing it.
    EXPECT_EQ(std::vector<std::string>{"secret.key"}, DataFolder::names_in(key.parent_path()));

    // The key is kept: a second box over the same file opens what the first one sealed.
    EXPECT_EQ(SecretBox(key).unprotect(stored), "secret");
}

TEST(SecretBox, AnotherKeyCannotOpenIt)
{
    DataFolder folder{DataFolder::empty};
    const std::string stored = SecretBox(folder / "mine.key").protect("secret");
    const SecretBox other(folder / "other.key");
    // This call is there for its side effect, the creation of other.key. Without it the next line
    // would meet a missing key and repeat the test below.
    other.protect("makes the other key");
    EXPECT_EQ(other.unprotect(stored), std::nullopt);
}

// Opening must not create a key: a new one could not open the stored text anyway.
TEST(SecretBox, NoKeyFileYetOpensNothingAndCreatesNothing)
{
    DataFolder folder{DataFolder::empty};
    const std::string stored = SecretBox(folder / "mine.key").protect("secret");
    EXPECT_EQ(SecretBox(folder / "absent.key").unprotect(stored), std::nullopt);
    EXPECT_FALSE(fs::exists(folder / "absent.key"));
}

TEST(SecretBox, ChangedOrForeignTextOpensNothing)
{
    DataFolder folder{DataFolder::empty};
    const SecretBox box(folder / "secret.key");
    const std::string stored = box.protect("secret");
    std::string flipped = stored;
    // The choice between A and B makes sure that the character really changes, whatever it was.
    flipped[stored.size() / 2] = flipped[stored.size() / 2] == 'A' ? 'B' : 'A';
    std::string flipped_last = stored;
    // The last character of a Base64 text can carry bits that belong to no byte. A decoder that
    // ignored them would accept this change.
    flipped_last.back() = flipped_last.back() == 'A' ? 'B' : 'A';

    // Taking off four characters removes three whole bytes and leaves a possible Base64 length, so
    // the length alone does not give the cut away. The line break shows that callers must strip CR
    // LF before they pass a stored text.
    const std::map<std::string, std::string> cases{
        {"one character changed", flipped},
        {"last character changed", flipped_last},
        {"cut short", stored.substr(0, stored.size() - 4)},
        {"only the prefix", "enc1:"},
        {"character appended", stored + "A"},
        {"line break appended", stored + "\r\n"},
        {"not Base64", "enc1:!!!!"},
        {"other prefix", "enc2:" + stored.substr(5)},
        {"no prefix", stored.substr(5)},
        {"password in clear", "secret"},
    };
    for (const auto& [what, text] : cases) EXPECT_EQ(box.unprotect(text), std::nullopt) << what;
}

// The key is made first and then spoiled, in a new folder for each case. The proper size is 32
// bytes, so 31 and 33 test both sides. protect has to throw as well: replacing the key would make
// the texts already sealed unreadable.
TEST(SecretBox, UnsafeOrDamagedKeyFileIsRefused)
{
    struct Case
    {
        const char* what;
        std::function<void(const fs::path&)> spoil;
    };
    const std::vector<Case> cases{
        {"readable by others",
         [](const fs::path& key) { fs::permissions(key, static_cast<fs::perms>(0644)); }},
        {"too short", [](const fs::path& key) { fs::resize_file(key, 31); }},
        {"too long", [](const fs::path& key) { fs::resize_file(key, 33); }},
    };
    for (const auto& c : cases) {
        DataFolder folder{DataFolder::empty};
        const SecretBox box(folder / "secret.key");
        const std::string stored = box.protect("secret");
        c.spoil(folder / "secret.key");
        EXPECT_THROW(box.unprotect(stored), Error) << c.what;
        EXPECT_THROW(box.protect("secret"), Error) << c.what;
    }
}

// The superuser can normally read the file whoever owns it, so the refusal has to come from a
// check of the owner and not from a failed open.
TEST(SecretBox, KeyFileOfAnotherUserIsRefused)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file away: run ./dev test as root";
    DataFolder folder{DataFolder::empty};
    const SecretBox box(folder / "secret.key");
    const std::string stored = box.protect("secret");
    ASSERT_EQ(::chown((folder / "secret.key").c_str(), 65534, 65534), 0);
    EXPECT_THROW(box.unprotect(stored), Error);
}

// An XDG_CONFIG_HOME that is empty or relative counts as unset, and .config under HOME is used.
// With neither variable there is no place for the key, and the call throws.
TEST(SecretBox, DefaultKeyFileFollowsTheConfigFolder)
{
    struct Case
    {
        std::map<std::string, std::string> environment;
        const char* expected;
    };
    const std::vector<Case> cases{
        {{{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/home/cook"}}, "/cfg/menu-editor/secret.key"},
        {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/cook"}}, "/home/cook/.config/menu-editor/secret.key"},
        {{{"XDG_CONFIG_HOME", "cfg"}, {"HOME", "/home/cook"}}, "/home/cook/.config/menu-editor/secret.key"},
        {{{"HOME", "/home/cook"}}, "/home/cook/.config/menu-editor/secret.key"},
    };
    for (const auto& c : cases) {
        // The lookup refers to the current case, so it must not be used after this pass of the
        // loop.
        const EnvironmentLookup lookup = [&](const std::string& name) -> std::optional<std::string> {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? std::nullopt : std::optional(found->second);
        };
        EXPECT_EQ(default_key_file(lookup), fs::path(c.expected));
    }
    EXPECT_THROW(default_key_file([](const std::string&) { return std::nullopt; }), Error);
}

}  // namespace
}  // namespace menu::base
