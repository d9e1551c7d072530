#include "app/instance_lock.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app_fixture.h"

namespace menu::app {
namespace {

using testing::DataFolder;

TEST(InstanceLock, ASecondCopyIsRefusedUntilTheFirstEnds)
{
    DataFolder data;
    {
        auto first = InstanceLock::acquire(data.path());
        ASSERT_TRUE(first.has_value());
        EXPECT_FALSE(InstanceLock::acquire(data.path()).has_value());
        InstanceLock moved = std::move(*first);  // moving keeps the lock
        EXPECT_FALSE(InstanceLock::acquire(data.path()).has_value());
    }
    EXPECT_TRUE(InstanceLock::acquire(data.path()).has_value());
}

TEST(InstanceLock, ACrashedCopyNeverBlocksTheNextStart)
{
    DataFolder data;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto lock = InstanceLock::acquire(data.path());
        const char held = lock ? '1' : '0';
        (void)!::write(ready[1], &held, 1);
        ::pause();  // killed while holding the lock
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, '1');
    EXPECT_FALSE(InstanceLock::acquire(data.path()).has_value());
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(InstanceLock::acquire(data.path()).has_value());
    ::close(ready[0]);
    ::close(ready[1]);
}

// The start of the window on a data folder: made and held, refused in the program's words when a
// copy has it already or when it cannot be made.
TEST(InstanceLock, TheWindowsStartHoldsTheFolderOrSaysWhyNot)
{
    DataFolder data;
    const HeldDataFolder first = hold_data_folder(data.path() / "canteen");
    EXPECT_EQ(first.refusal, "");
    EXPECT_TRUE(first.lock.has_value());
    EXPECT_TRUE(std::filesystem::is_directory(data.path() / "canteen"));
    EXPECT_EQ(hold_data_folder(data.path() / "canteen").refusal, kAlreadyRunning);

    data.write("file", "x");
    const HeldDataFolder below_a_file = hold_data_folder(data.path() / "file" / "canteen");
    EXPECT_FALSE(below_a_file.lock.has_value());
    EXPECT_EQ(below_a_file.refusal, "Ошибка при работе с файлом «" +
                                        (data.path() / "file" / "canteen").string() +
                                        "»: часть пути не является папкой");
}

// The user a test runs a second copy as: "nobody", whose copy may hold a lock or be refused.
constexpr uid_t kOtherUser = 65534;

std::string name_of(uid_t uid)
{
    const passwd* entry = ::getpwuid(uid);
    return entry ? entry->pw_name : std::to_string(uid);
}

// A copy of the program run by another user of the computer, in a process of its own: it takes
// the lock (or is refused) at once, says what happened, and holds what it took until it ends.
class OtherUsersCopy
{
  public:
    explicit OtherUsersCopy(const std::filesystem::path& data_folder)
    {
        int said[2];
        int end[2];
        if (::pipe(said) != 0 || ::pipe(end) != 0) throw std::runtime_error("pipe");
        child_ = ::fork();
        if (child_ == 0) {
            ::close(said[0]);
            ::close(end[1]);
            std::string text;
            std::optional<InstanceLock> lock;
            if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0) {
                text = "no other user";
            } else {
                try {
                    lock = InstanceLock::acquire(data_folder);
                    text = lock ? "holds" : "already running";
                } catch (const std::exception& error) {
                    text = error.what();
                }
            }
            (void)!::write(said[1], text.data(), text.size());
            ::close(said[1]);
            char ignored = 0;
            (void)!::read(end[0], &ignored, 1);  // until the test ends this copy
            ::_exit(0);
        }
        ::close(said[1]);
        ::close(end[0]);
        end_ = end[1];
        char buffer[4096];
        for (ssize_t n; (n = ::read(said[0], buffer, sizeof buffer)) > 0;)
            said_.append(buffer, static_cast<std::size_t>(n));
        ::close(said[0]);
    }
    ~OtherUsersCopy() { quit(); }
    OtherUsersCopy(const OtherUsersCopy&) = delete;
    OtherUsersCopy& operator=(const OtherUsersCopy&) = delete;

    const std::string& said() const { return said_; }
    void quit()
    {
        if (child_ <= 0) return;
        ::close(end_);
        ::waitpid(child_, nullptr, 0);
        child_ = -1;
    }

  private:
    pid_t child_ = -1;
    int end_ = -1;
    std::string said_;
};

// A folder shared by two accounts of the canteen's computer: each takes it in turn, whatever the
// other left behind (a lock file an earlier version made private included), and a copy refused
// because the other holds the folder is told whose copy it is.
TEST(InstanceLock, TwoUsersOfOneFolderTakeItInTurn)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a copy as another user: run ./dev test as root";
    DataFolder data;
    std::filesystem::permissions(data.path(), std::filesystem::perms::all);
    std::filesystem::permissions(data.path() / "base", std::filesystem::perms::all);
    {
        auto first = InstanceLock::acquire(data.path());
        ASSERT_TRUE(first.has_value());
    }
    // As an earlier version left it: the lock file readable by its owner alone.
    ::chmod((data.path() / ".menu-editor.lock").c_str(), 0600);

    {
        OtherUsersCopy other(data.path());
        EXPECT_EQ(other.said(), "holds");
        try {
            InstanceLock::acquire(data.path());
            ADD_FAILURE() << "the folder held by another user's copy was taken";
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Папку данных «" + data.path().string() +
                          "» сейчас занимает «Редактор меню» пользователя «" + name_of(kOtherUser) +
                          "». Две копии программы на одних данных теряли бы изменения друг друга.\r\n"
                          "Дождитесь, пока он закроет программу, и запустите её снова.");
        }
    }
    EXPECT_TRUE(InstanceLock::acquire(data.path()).has_value());
}

// A folder whose permissions keep a user out, or let him read but not save, is refused at the
// start with the folder, the user, the owner and what to do.
TEST(InstanceLock, AFolderTheUserMayNotWriteIsRefusedInWords)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a copy as another user: run ./dev test as root";
    struct Case
    {
        std::filesystem::path folder;  // below the data folder
        mode_t mode;
        std::string begins;
    };
    DataFolder data;
    const Case cases[] = {
        {"", 0755, "Не удаётся сохранять в папку данных «" + data.path().string() + "»"},
        {"", 0700, "Не удалось открыть папку данных «" + data.path().string() + "»"},
        {"base", 0755, "Не удаётся сохранять в папку базы «" + (data.path() / "base").string() + "»"},
    };
    for (const Case& c : cases) {
        ::chmod(data.path().c_str(), 0777);
        ::chmod((data.path() / "base").c_str(), 0777);
        ::chmod((data.path() / c.folder).c_str(), c.mode);
        OtherUsersCopy other(data.path());
        EXPECT_TRUE(other.said().starts_with(c.begins)) << other.said();
        EXPECT_NE(other.said().find(": её права не дают этого вам (пользователь «" + name_of(kOtherUser) +
                                    "»), её владелец — пользователь «" + name_of(0) + "»."),
                  std::string::npos)
            << other.said();
        EXPECT_NE(other.said().find("Попросите администратора компьютера дать права"), std::string::npos);
    }
}

}  // namespace
}  // namespace menu::app
