/*
 * Checks on a real folder that a file is replaced whole or not at all, whether the writer throws,
 * the target cannot be replaced or the process is killed. New content goes into a hidden temporary
 * file beside the target and takes the target's name at the end; a folder writer holds several
 * such files back until finish(), and a group adds a list from which a later start can complete
 * the replacement. Most checks therefore compare both the content and the exact names left in the
 * folder. Forked children stand in for killed processes, and file locks for writes still running.
 */
#include "base/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/error.h"
#include "data_folder.h"

namespace menu::base {
namespace {

namespace fs = std::filesystem;
using fixtures::DataFolder;
using fixtures::read_file;
using fixtures::write_file;
using Names = std::vector<std::string>;

// Keeps just the mode bits, so the result can be compared with an octal value such as 0640.
fs::perms permissions_of(const fs::path& file)
{
    return fs::status(file).permissions() & fs::perms::mask;
}

// Makes a little over 3,000,000 bytes, counted in bytes and not letters, and ends with a whole
// line. The running number makes each line different, so a block lost, repeated or out of place
// shows up in a comparison.
std::string big_text()
{
    std::string text;
    for (int i = 0; text.size() < 3'000'000; ++i) text += std::to_string(i) + ",1=Компот из сухофруктов\r\n";
    return text;
}

TEST(AtomicFile, NewFileGetsTheContentAndTheUsualPermissions)
{
    DataFolder folder{DataFolder::empty};
    // The mask can be read only by setting another one, so it is set to 0 for a moment and put
    // back on the next line.
    const mode_t mask = ::umask(0);
    ::umask(mask);

    write_file_atomically(folder / "data.mnx", std::string_view("PK\x05\x06", 4));

    EXPECT_EQ(read_file(folder / "data.mnx"), std::string("PK\x05\x06", 4));
    EXPECT_EQ(folder.names(), Names{"data.mnx"});
    // With a mask of 022 this is 0644, the mode an ordinary newly created file would get. A
    // private mode left over from the temporary file would fail here.
    EXPECT_EQ(permissions_of(folder / "data.mnx"), static_cast<fs::perms>(0666 & ~mask));
}

// A backup is created once and never replaced: a second attempt finds the name taken.
TEST(AtomicFile, CreatingNeverReplacesAnExistingFile)
{
    DataFolder folder{DataFolder::empty};
    EXPECT_TRUE(create_file_atomically(folder / "data.mnx.bak", "first"));
    // A name already taken is an expected outcome, reported by false and not by an exception.
    EXPECT_FALSE(create_file_atomically(folder / "data.mnx.bak", "second"));
    EXPECT_EQ(read_file(folder / "data.mnx.bak"), "first");
    // The link points to nothing, so a check that follows links would call the name free. The name
    // is still taken, and writing through the link would create the file it points to.
    fs::create_symlink("nowhere", folder / "link.bak");
    EXPECT_FALSE(create_file_atomically(folder / "link.bak", "third"));
    EXPECT_FALSE(fs::exists(folder / "nowhere"));
    Names names = folder.names();
    std::sort(names.begin(), names.end());
    // The exact list also shows that the two refused attempts left no temporary files of their
    // own.
    EXPECT_EQ(names, (Names{"data.mnx.bak", "link.bak"}));
}

// Leftovers of writes that were killed go; a write still running keeps its file, and nothing
// else in the folder is touched.
TEST(AtomicFile, LeftoversOfKilledWritesGoAndAWriteInProgressStays)
{
    DataFolder folder{DataFolder::empty};
    // Each name stays for its own reason: the first is locked below, the second belongs to a
    // target the filter refuses, the third does not end in hexadecimal digits, and the last two
    // are not temporary files. They are written in sorted order, because the names found are
    // sorted before the comparison.
    const Names kept{".2026-09-02-sm.xlsx.tmp-89abcdef", ".notes.txt.tmp-01234567", ".x.tmp-0123zzzz",
                     "2026-09-01-sm.xlsx", "other.txt"};
    for (const std::string& name : kept) write_file(folder / name, "x");
    write_file(folder / ".2026-09-01-sm.xlsx.tmp-0123abcd", "left by a killed run");
    write_file(folder / ".2026-09-03-sm.xlsx.tmp-00000000", "left by another");
    // A write of another process in progress holds its temporary file locked.
    const int held = ::open((folder / ".2026-09-02-sm.xlsx.tmp-89abcdef").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    // Such a lock belongs to the opened file and not to the process, so it also stands in the way
    // of a second open made by this same process. That is why no child is needed here.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    // The filter is given the final name held in the temporary one: for
    // .2026-09-01-sm.xlsx.tmp-0123abcd that is 2026-09-01-sm.xlsx, which passes, while notes.txt
    // does not.
    remove_abandoned_temporaries(folder.path(),
                                 [](std::string_view target) { return target.ends_with("-sm.xlsx"); });

    Names names = folder.names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, kept);
    ::close(held);
}

// A job stopped by cron, Ctrl+C or a closed terminal takes its temporary files with it, staged
// ones included, and ends as the signal ends it; the targets keep their content.
TEST(AtomicFile, ATerminationSignalRemovesTheFilesBeingWrittenAndEndsTheProcess)
{
    for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal_number);
        DataFolder folder{DataFolder::empty};
        write_file(folder / "2026-09-01-sm.xlsx", "old");
        write_file(folder / "Борщ.html", "old card");
        // The pipe lets the child report that it is in the middle of writing, so the signal is
        // never sent too early and no sleep is needed.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            // Called in the child alone, so the signal handling of the test program itself stays
            // as it was.
            remove_temporaries_on_termination();
            AtomicFolderWriter cards(folder.path());
            // The cards are staged and finish() is not called, so their two temporary files exist
            // side by side with that of the table when the signal arrives.
            cards.write("Борщ.html", "new card");
            cards.write("Щи.html", "new card");
            write_file_atomically(folder / "2026-09-01-sm.xlsx", [&](std::ostream& out) {
                out << "new";
                out.flush();
                const char mark = '1';
                (void)!::write(ready[1], &mark, 1);
                // The writer never returns, so the table's file is still being written when the
                // signal comes. The loop is there because pause() returns after a handled signal.
                for (;;) ::pause();  // stopped here by the signal
            });
            ::_exit(0);
        }
        ::close(ready[1]);
        char mark = 0;
        // Waits for the child's mark. The parent has closed its own writing end, so if the child
        // dies early the read returns 0 and the test fails instead of hanging.
        ASSERT_EQ(::read(ready[0], &mark, 1), 1);
        ::close(ready[0]);
        EXPECT_EQ(folder.names().size(), 5u);  // the two targets and three temporary files

        ::kill(child, signal_number);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        // The parent has to see death by that very signal. A handler that cleaned up and then
        // called _exit() would be reported as an ordinary exit and fail here.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << status;
        Names names = folder.names();
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (Names{"2026-09-01-sm.xlsx", "Борщ.html"}));
        EXPECT_EQ(read_file(folder / "2026-09-01-sm.xlsx"), "old");
        EXPECT_EQ(read_file(folder / "Борщ.html"), "old card");
    }
}

TEST(AtomicFile, ReplacedFileGetsTheNewContentAndKeepsItsPermissions)
{
    DataFolder folder{DataFolder::empty};
    write_file(folder / "data.mnx", "old content that is longer than the new one");
    // Chosen to differ from what a new file would get under the common mask 022, which is 0644, so
    // the check below shows that the mode was taken from the old file.
    fs::permissions(folder / "data.mnx", static_cast<fs::perms>(0640));

    write_file_atomically(folder / "data.mnx", "new");

    EXPECT_EQ(read_file(folder / "data.mnx"), "new");
    EXPECT_EQ(folder.names(), Names{"data.mnx"});
    EXPECT_EQ(permissions_of(folder / "data.mnx"), static_cast<fs::perms>(0640));
}

// Small pieces go through the buffer, large blocks straight to the file; the order must hold.
TEST(AtomicFile, StreamWriterMixingSmallAndLargeWritesKeepsTheOrder)
{
    DataFolder folder{DataFolder::empty};
    const std::string big = big_text();
    // The three bytes at the start are still in the buffer when the large block comes, so they
    // have to go out before it. The small pieces that follow make 108,890 bytes in all, and
    // whatever remains of them must again precede the last block.
    write_file_atomically(folder / "data.mnx", [&](std::ostream& out) {
        out << "3\r\n";
        out.write(big.data(), static_cast<std::streamsize>(big.size()));
        for (int i = 0; i < 20000; ++i) out << i << ';';
        out.write(big.data(), static_cast<std::streamsize>(big.size()));
    });

    std::string expected = "3\r\n" + big;
    for (int i = 0; i < 20000; ++i) expected += std::to_string(i) + ';';
    expected += big;
    EXPECT_EQ(read_file(folder / "data.mnx"), expected);
}

// Whatever stops the writer halfway, the previous base stays and no temporary file is left.
TEST(AtomicFile, WriterFailingHalfwayLeavesTheTargetUntouched)
{
    const std::string big = big_text();
    struct Case
    {
        const char* what;
        std::function<void(std::ostream&)> writer;
        bool our_error;  // menu::Error, or the writer's own exception passed on
    };
    const std::vector<Case> cases{
        {"writer throws",
         [&](std::ostream& out) {
             out.write(big.data(), static_cast<std::streamsize>(big.size()));
             throw std::runtime_error("сбой при формировании");
         },
         false},
        {"writer marks the stream bad",
         [&](std::ostream& out) {
             out.write(big.data(), static_cast<std::streamsize>(big.size()));
             // Setting the bit does not throw by itself, and the writer returns normally. The
             // state of the stream has to be looked at afterwards, or a file cut short would take
             // the target's place.
             out.setstate(std::ios::badbit);
         },
         true},
    };
    for (const auto& c : cases) {
        DataFolder folder{DataFolder::empty};
        write_file(folder / "data.mnx", "old");
        try {
            write_file_atomically(folder / "data.mnx", c.writer);
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const Error& e) {
            // Error is caught first, so that the branch below sees the writer's own exception and
            // nothing else, even if Error is derived from runtime_error.
            EXPECT_TRUE(c.our_error) << c.what;
            // The message has to name the target. The path of the temporary file would not pass,
            // since its name begins with a dot and so does not contain this path.
            EXPECT_NE(std::string(e.what()).find((folder / "data.mnx").string()), std::string::npos)
                << e.what();
        } catch (const std::runtime_error& e) {
            EXPECT_FALSE(c.our_error) << c.what;
            EXPECT_STREQ(e.what(), "сбой при формировании");
        }
        EXPECT_EQ(read_file(folder / "data.mnx"), "old") << c.what;
        EXPECT_EQ(folder.names(), Names{"data.mnx"}) << c.what;
    }
}

// Returns the message of the expected error. If the write succeeds, the failure is recorded and an
// empty text returned, so the caller goes on to its other checks; an exception of another type
// passes through and fails the test.
std::string error_of(const fs::path& target)
{
    try {
        write_file_atomically(target, "new");
    } catch (const Error& e) {
        return e.what();
    }
    ADD_FAILURE() << "no menu::Error for " << target;
    return {};
}

TEST(AtomicFile, MissingFolderIsNotCreated)
{
    DataFolder folder{DataFolder::empty};
    const fs::path target = folder / "base" / "01.09.2026" / "data.mnx";
    const std::string message = error_of(target);
    EXPECT_NE(message.find(target.string()), std::string::npos) << message;
    // The reason is built by the same helper and not spelled out, so the check does not depend on
    // the system's wording for the error.
    EXPECT_NE(message.find(system_reason(ENOENT)), std::string::npos) << message;
    // Two levels of the path are missing, and neither may be created on the way to the failure.
    EXPECT_TRUE(folder.names().empty());
}

TEST(AtomicFile, FolderInTheWayOfTheTargetStaysAndNothingIsLeft)
{
    DataFolder folder{DataFolder::empty};
    fs::create_directory(folder / "data.mnx");
    write_file(folder / "data.mnx" / "inside", "kept");

    const std::string message = error_of(folder / "data.mnx");

    // The text is compared whole: it has to say what stands in the target's place, which a bare
    // system error would not.
    EXPECT_EQ(message, "Не удалось записать файл «" + (folder / "data.mnx").string() +
                           "»: на его месте находится папка, а не файл");
    EXPECT_EQ(read_file(folder / "data.mnx" / "inside"), "kept");
    EXPECT_EQ(folder.names(), Names{"data.mnx"});
}

TEST(AtomicFile, AFifoInTheTargetsPlaceIsRefusedAtOnceAndStays)
{
    // A rename would replace it without a word.
    DataFolder folder{DataFolder::empty};
    // Nobody reads from this FIFO, so simply opening it for writing would block the test for good.
    // Its kind has to be noticed without such an open.
    ASSERT_EQ(::mkfifo((folder / "data.mnx").c_str(), 0600), 0);

    const std::string message = error_of(folder / "data.mnx");

    EXPECT_EQ(message, "Не удалось записать файл «" + (folder / "data.mnx").string() +
                           "»: на его месте находится именованный канал (FIFO), а не файл");
    EXPECT_TRUE(fs::is_fifo(folder / "data.mnx"));
    EXPECT_EQ(folder.names(), Names{"data.mnx"});
}

// The superuser writes into any folder; while it holds, file access is checked as for an ordinary
// user (the file system's user id of this thread is "nobody"), so the folder's mode counts again.
class OrdinaryUserFiles
{
  public:
    // setfsuid() returns the id that was in force before, and the destructor puts it back. On
    // Linux, leaving id 0 this way also takes away the right to override file modes, for this
    // thread alone.
    OrdinaryUserFiles() : previous_(static_cast<uid_t>(::setfsuid(kNobody))) {}
    ~OrdinaryUserFiles() { ::setfsuid(previous_); }
    // A copy would restore the id a second time, at a moment nobody expects.
    OrdinaryUserFiles(const OrdinaryUserFiles&) = delete;
    OrdinaryUserFiles& operator=(const OrdinaryUserFiles&) = delete;

  private:
    static constexpr uid_t kNobody = 65534;
    uid_t previous_;
};

TEST(AtomicFile, ReadOnlyFolderKeepsTheOldFile)
{
    DataFolder folder{DataFolder::empty};
    write_file(folder / "data.mnx", "old");
    // Mode 0555 lets files be found and read but allows no new name in the folder, so already the
    // temporary file cannot be made.
    fs::permissions(folder.path(), static_cast<fs::perms>(0555));

    std::string message;
    {
        // The switch is made just for the superuser: an ordinary user has no right to it and is
        // held by the folder's mode anyway. The object is built in place inside the optional,
        // since it cannot be copied.
        const std::optional<OrdinaryUserFiles> ordinary =
            ::geteuid() == 0 ? std::make_optional<OrdinaryUserFiles>() : std::nullopt;
        message = error_of(folder / "data.mnx");
    }

    // This comes after the scope above has ended, because changing the mode of a folder takes its
    // owner or the superuser. Without write permission an ordinary user could not remove the
    // folder's content after the test.
    fs::permissions(folder.path(), static_cast<fs::perms>(0700));
    EXPECT_NE(message.find(system_reason(EACCES)), std::string::npos) << message;
    EXPECT_EQ(read_file(folder / "data.mnx"), "old");
    EXPECT_EQ(folder.names(), Names{"data.mnx"});
}

TEST(AtomicFile, LeftoversOfAKilledSaveGoAtTheNextSave)
{
    DataFolder folder{DataFolder::empty};
    const fs::path target = folder / "data.mnx";
    // Of these three names just the first joins this target's name with eight hexadecimal digits.
    // The second belongs to another target, and the ending of the third is not of that form.
    write_file(folder / ".data.mnx.tmp-0badc0de", "half a container");
    write_file(folder / ".other.mnx.tmp-0badc0de", "another file's");
    write_file(folder / ".data.mnx.tmp-keep", "not one of ours");
    write_file_atomically(target, std::string_view("complete"));
    EXPECT_EQ(read_file(target), "complete");
    EXPECT_FALSE(fs::exists(folder / ".data.mnx.tmp-0badc0de"));
    EXPECT_TRUE(fs::exists(folder / ".other.mnx.tmp-0badc0de"));
    EXPECT_TRUE(fs::exists(folder / ".data.mnx.tmp-keep"));
}

TEST(AtomicFolderWriter, WritesEveryFileWholeAndClearsTheirLeftoversOnceAtTheEnd)
{
    DataFolder folder{DataFolder::empty};
    write_file(folder / "Суп.html", "old soup");
    write_file(folder / ".Суп.html.tmp-0badc0de", "half a card of a killed write");
    write_file(folder / ".Чай.html.tmp-0badc0de", "a card not written now");
    write_file(folder / ".Суп.html.tmp-keep", "not one of ours");
    AtomicFolderWriter writer(folder.path());

    writer.write("Суп.html", "new soup");
    writer.write("Каша.html", big_text());
    // Nothing is in place before the end: all or none.
    EXPECT_EQ(read_file(folder / "Суп.html"), "old soup");
    EXPECT_FALSE(fs::exists(folder / "Каша.html"));
    // Now both cards take their final names, and the leftover of Суп.html goes because that card
    // was written in this run. The leftover of Чай.html stays, since nobody wrote that card.
    writer.finish();

    EXPECT_EQ(read_file(folder / "Суп.html"), "new soup");
    EXPECT_EQ(read_file(folder / "Каша.html"), big_text());
    EXPECT_FALSE(fs::exists(folder / ".Суп.html.tmp-0badc0de"));
    EXPECT_TRUE(fs::exists(folder / ".Чай.html.tmp-0badc0de"));
    EXPECT_TRUE(fs::exists(folder / ".Суп.html.tmp-keep"));
    // The two cards and the two leftovers that had to stay make four, so none of the writer's own
    // temporary files remain.
    EXPECT_EQ(folder.names().size(), 4u);
}

TEST(AtomicFolderWriter, AFileThatCannotBeWrittenStopsAndKeepsTheOthers)
{
    DataFolder folder{DataFolder::empty};
    write_file(folder / "Каша.html", "old porridge");
    fs::create_directory(folder / "Рагу.html");
    ASSERT_EQ(::mkfifo((folder / "Чай.html").c_str(), 0600), 0);
    AtomicFolderWriter writer(folder.path());
    writer.write("Суп.html", "soup");

    // The refusal comes from write() already and not from finish(), and the writer stays usable
    // after it: the second name is tried on the same object, and Суп.html staged earlier is still
    // put in place.
    for (const char* name : {"Рагу.html", "Чай.html"}) {
        try {
            writer.write(name, "new");
            ADD_FAILURE() << "no menu::Error for " << name;
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find((folder / name).string()), std::string::npos) << e.what();
        }
    }
    writer.finish();

    EXPECT_EQ(read_file(folder / "Суп.html"), "soup");
    EXPECT_EQ(read_file(folder / "Каша.html"), "old porridge");
    EXPECT_TRUE(fs::is_directory(folder / "Рагу.html"));
    EXPECT_TRUE(fs::is_fifo(folder / "Чай.html"));
    // One card written, one old card, the folder and the FIFO: four names, so the refused writes
    // left nothing staged.
    EXPECT_EQ(folder.names().size(), 4u);
}

TEST(AtomicFolderWriter, AWriterGivenUpBeforeTheEndLeavesTheFolderAsItWas)
{
    DataFolder folder{DataFolder::empty};
    write_file(folder / "Суп.html", "old soup");
    {
        // The writer is destroyed without finish(), which has to remove both staged files and
        // leave the old card as it was.
        AtomicFolderWriter writer(folder.path());
        writer.write("Суп.html", "new soup");
        writer.write("Каша.html", "porridge");
    }
    EXPECT_EQ(read_file(folder / "Суп.html"), "old soup");
    EXPECT_EQ(folder.names(), Names{"Суп.html"});

    // Finishing without a single write is allowed and changes nothing.
    AtomicFolderWriter nothing(folder.path());
    nothing.finish();
    EXPECT_EQ(folder.names(), Names{"Суп.html"});
}

// The statement's table and page: a child killed after each step of the write, or stopped by
// SIGTERM, leaves them both old or, once the next start has finished what was left, both new;
// 3 of 600 kills used to leave a new table beside an old page.
TEST(FilesTogether, AKillAtAnyStepLeavesBothOldOrBothNewAndNothingStaged)
{
    const std::string long_name(230, 'x');  // the staged names stay short whatever the final ones
    for (const int signal_number : {SIGKILL, SIGTERM}) {
        // Round 0 runs to the end without a kill; the others stop at steps 1 to 5. By the checks
        // below the list is complete from step 3 on, so steps 1 and 2 fall before the point where
        // the new pair is bound to win.
        for (int kill_after = 0; kill_after <= 5; ++kill_after) {
            SCOPED_TRACE(std::to_string(signal_number) + " after step " + std::to_string(kill_after));
            DataFolder folder{DataFolder::empty};
            write_file(folder / (long_name + ".xlsx"), "old table");
            write_file(folder / (long_name + ".html"), "old page");
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // This matters for SIGTERM. SIGKILL cannot be handled, so after it the folder is
                // left just as the step found it.
                remove_temporaries_on_termination();
                int steps = 0;
                write_files_together(folder.path(),
                                     {{long_name + ".xlsx", "new table"}, {long_name + ".html", "new page"}},
                                     [&] {
                                         // Raised by the child on itself, the signal falls exactly
                                         // after the chosen step, with no race against the parent.
                                         // If the step never comes, the child exits with 3 and the
                                         // check of its status fails.
                                         if (++steps == kill_after) ::raise(signal_number);
                                     });
                ::_exit(kill_after == 0 ? 0 : 3);  // a kill that never came
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            if (kill_after == 0) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            } else {
                EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << status;
            }
            const std::string table = read_file(folder / (long_name + ".xlsx"));
            const std::string page = read_file(folder / (long_name + ".html"));
            // Until the next start, a mixed pair only ever stands beside its complete list.
            const Names left = folder.names();
            const bool listed = std::any_of(left.begin(), left.end(),
                                            [](const std::string& name) { return name.ends_with(".list"); });
            if (!listed) {
                // Compares two yes-or-no answers, so it holds when both files are new and when
                // both are old, and fails for a mixture.
                EXPECT_EQ(table == "new table", page == "new page") << table << " / " << page;
            }
            // SIGTERM waits while the files are put in place: it never leaves a list.
            if (signal_number == SIGTERM) {
                EXPECT_FALSE(listed);
            }

            // Plays the part of the next start: a complete list is carried out, and staged files
            // without one are removed.
            finish_interrupted_groups(folder.path());

            Names names = folder.names();
            std::sort(names.begin(), names.end());
            EXPECT_EQ(names, (Names{long_name + ".html", long_name + ".xlsx"}));
            const std::string after_table = read_file(folder / (long_name + ".xlsx"));
            const std::string after_page = read_file(folder / (long_name + ".html"));
            EXPECT_EQ(after_table == "new table", after_page == "new page")
                << after_table << " / " << after_page;
            // Killed once the list was complete, the new pair is what stays.
            if (signal_number == SIGKILL && kill_after >= 3) {
                // Checking the page is enough, as the line before has tied the table to it.
                EXPECT_EQ(after_page, "new page");
            }
            // At steps 1 and 2 there is no complete list yet, so under either signal the staged
            // files are dropped and the old pair stays.
            if (kill_after > 0 && kill_after < 3) {
                EXPECT_EQ(after_page, "old page");
            }
        }
    }
}

TEST(FilesTogether, TheCleanUpLeavesWhatARunningWriteHoldsAndDropsAListCutShort)
{
    DataFolder folder{DataFolder::empty};
    write_file(folder / "a.xlsx", "old");
    // Staged by a write that is still running: it holds its lock.
    write_file(folder / ".group-0000000a.0", "running");
    const int held = ::open((folder / ".group-0000000a.0").c_str(), O_RDONLY);
    // The lock belongs to this opened file, so the clean-up meets it as it would meet one held by
    // another process.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // A list the kill cut short before its end: nothing of it goes in place.
    write_file(folder / ".group-0000000b.0", "new");
    // The line pairs staged file 0 with its final name a.xlsx. Carried out, it would put the new
    // content over the old, which the check of a.xlsx would show.
    write_file(folder / ".group-0000000b.list", "0\ta.xlsx\n");
    // What is no name of a group stays.
    write_file(folder / ".group-notours.0", "someone's");

    finish_interrupted_groups(folder.path());

    Names names = folder.names();
    std::sort(names.begin(), names.end());
    // Of group 0000000b both the staged file and its list are gone, while the locked file and the
    // foreign name remain.
    EXPECT_EQ(names, (Names{".group-0000000a.0", ".group-notours.0", "a.xlsx"}));
    EXPECT_EQ(read_file(folder / "a.xlsx"), "old");
    ::close(held);
    // Closing the file has released the lock, so the same staged file now counts as abandoned. It
    // has no list, so it is removed and not put in place.
    finish_interrupted_groups(folder.path());
    EXPECT_FALSE(fs::exists(folder / ".group-0000000a.0"));

    // The list holds one file to a line, so a name with a line break could not be read back from
    // it and is refused with an error.
    EXPECT_THROW(write_files_together(folder.path(), {{"a\nb.xlsx", "x"}}), Error);
}

}  // namespace
}  // namespace menu::base
