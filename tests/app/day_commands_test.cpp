/*
 * Runs the commands that create, copy, open, leave and save the menu of a day, and checks them
 * against real files in a data folder. The first product name of a base serves as its mark:
 * write_base stores it, stored_mark reads it back from disk and mark reads it from the open
 * workbook, so a test can tell which base was loaded, copied or written. A typical test lays out
 * the bases, starts a session, queues the person's answers, runs one command, then compares the
 * questions, messages, toolbar and folder contents. Answers have to be queued before the command
 * that asks, and a yes/no question with nothing queued counts as Yes.
 */
#include "app/day_commands.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "app_fixture.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/secret_box.h"
#include "folder_snapshot.h"

namespace menu::app {
namespace {

namespace fs = std::filesystem;
using namespace menu::app::testing;

// Has to match the button's hint letter for letter, because offers compares whole strings. The
// same text stands in the general mode's toolbar list in the LeaveEditing tests.
constexpr std::string_view kEdit = "Редактировать данные на указанный день";

// A base of one kind and section whose first product name in the requisition sheet is `mark`,
// so a test can tell which file the workbook came from. Written to base/<day>/data.mnx, or base/data.mnx.
void write_base(const DataFolder& data, const std::string& mark, const std::string& day = {},
                bool use_server = false)
{
    BaseBuilder base;
    // The switch is stored per base. A test can therefore give the day a 1 and the general base a
    // 0, and the publication buttons then show which of the two the toolbar was built from.
    base.field(base::kUseServerCol, use_server ? "1" : "0");
    base.kind("Обед", {"Первое"});
    base.requisition_name(0, mark);
    base.save(data.path(), data.key_file(), day);
}

// The mark of a stored base (see write_base).
std::string stored_mark(const DataFolder& data, const std::string& relative)
{
    // Opens the file with the same key file write_base saved it with.
    base::SecretBox secrets(data.key_file());
    // The load result is dereferenced unchecked, so call this just for a file that must exist and
    // load; tests check for existence first where it may be missing. The text is copied into a
    // string because the loaded container is a temporary that is gone at the end of the statement.
    return std::string(base::load_base_container(data.file(relative), secrets)
                           ->sheets.sheet(base::kRequisitionSheet)
                           ->cell_text(base::kProductNameCol, base::requisition_row(0)));
}

// The mark of the workbook in memory. It differs from stored_mark as soon as something is edited
// without saving, and many tests here rest on that difference.
std::string mark(Session& editor)
{
    return std::string(
        editor.document().requisition_sheet().cell_text(base::kProductNameCol, base::requisition_row(0)));
}

// Tells whether the toolbar as it stands now holds a button with this hint. The toolbar depends on
// the mode and on the chosen day, so choose the day before asking.
bool offers(const Session& editor, std::string_view command)
{
    const auto toolbar = hints(editor.canteen().toolbar);
    return std::find(toolbar.begin(), toolbar.end(), command) != toolbar.end();
}

// Enters the editing mode for `day` (answering Yes) and forgets what was asked on the way.
void enter_day(TestSession& session, const std::string& day)
{
    // The day is chosen first because edit_day opens whichever day is chosen. The day's base must
    // already be on disk, and the general base must have no unsaved changes, or a save question
    // would come up on the way.
    session.editor.set_day(day);
    session.editor.days().edit_day();
    // A failed ASSERT returns from this helper alone; the calling test carries on after it.
    ASSERT_TRUE(session.editor.editing());
    // Later checks compare the whole list of questions and messages, so whatever was logged on the
    // way in has to go.
    session.ui.clear_log();
}

// --- create -------------------------------------------------------------------------------------

TEST(CreateDay, CopiesTheGeneralBaseFileAsLastSavedNotTheWorkbook)
{
    DataFolder data;
    write_base(data, "общая");
    TestSession session(data);
    Session& editor = session.editor;
    // The cell is set directly on the sheet, not through a command. create_day then asks its own
    // question and no more, whereas a change made with rename_product, as in the next test, also
    // brings the offer to save.
    editor.document().requisition_sheet().set_cell_text(base::kProductNameCol, base::requisition_row(0),
                                                        "не сохранено");
    EXPECT_FALSE(offers(editor, kEdit));

    editor.days().create_day();

    EXPECT_EQ(session.ui.questions(), (Texts{"Создать новое меню на 01.09.2026?\r\nПродолжить?"}));
    EXPECT_TRUE(session.ui.messages().empty());
    // Equal bytes show that the saved file itself was copied. Writing the workbook out would have
    // carried the edited name into the day.
    EXPECT_EQ(data.read("base/01.09.2026/data.mnx"), data.read("base/data.mnx"));
    EXPECT_EQ(mark(editor), "не сохранено");  // neither saved nor reloaded
    // The day was not chosen again in between, so create_day itself must refresh the toolbar for
    // the new menu to become editable.
    EXPECT_TRUE(offers(editor, kEdit));
    EXPECT_FALSE(editor.editing());
    EXPECT_FALSE(session.ui.busy_now());
}

// A day made from the general base gets what is saved: changes the screen shows are offered to
// be saved first, so the day never gets prices other than those in front of the cook.
TEST(CreateDay, AGeneralBaseWithChangesIsOfferedToBeSavedFirst)
{
    struct Case
    {
        SaveAnswer answer;
        std::optional<std::string> day_mark;  // none: no day made
    };
    // Save puts the change into the general base first, so the day gets the new name; discard
    // copies the file as it was, so the day gets the old one; cancel gives up the creation
    // although the first question was answered Yes.
    const Case cases[] = {
        {SaveAnswer::save, "изменено"},
        {SaveAnswer::discard, "общая"},
        {SaveAnswer::cancel, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        DataFolder data;
        write_base(data, "общая");
        TestSession session(data);
        Session& editor = session.editor;
        ASSERT_TRUE(editor.requisition().rename_product(0, "изменено"));
        session.ui.clear_log();
        // Save questions take their answers from a separate queue. The yes/no question that comes
        // first has nothing queued and counts as Yes, which is how the command gets as far as the
        // offer to save.
        session.ui.answer_save({c.answer});

        editor.days().create_day();

        EXPECT_EQ(session.ui.questions(),
                  (Texts{"Создать новое меню на 01.09.2026?\r\nПродолжить?",
                         "Общая база изменена и не сохранена.\r\nСохранить изменения перед созданием меню на "
                         "01.09.2026?"}));
        EXPECT_EQ(data.exists("base/01.09.2026/data.mnx"), c.day_mark.has_value());
        if (c.day_mark) {
            EXPECT_EQ(stored_mark(data, "base/01.09.2026/data.mnx"), *c.day_mark);
        }
        // Holds for all three answers: even after discard the workbook keeps the edit, since
        // creating a day does not reload the general base.
        EXPECT_EQ(mark(editor), "изменено");
    }
}

TEST(CreateDay, ReplacingAnExistingDayAsksFirst)
{
    DataFolder data;
    write_base(data, "общая");
    write_base(data, "день", "01.09.2026");
    TestSession session(data);

    session.editor.days().create_day();

    // The warning about the existing menu takes the place of the usual creation question, so the
    // person still answers just once.
    EXPECT_EQ(session.ui.questions(),
              (Texts{"Меню на 01.09.2026 уже существует.\r\nудалить существующее и создать новое меню?"}));
    EXPECT_EQ(data.read("base/01.09.2026/data.mnx"), data.read("base/data.mnx"));
    EXPECT_TRUE(session.ui.messages().empty());
}

TEST(CreateDay, NoChangesNothing)
{
    // The wording of the question depends on whether the day exists, but No must have the same
    // effect either way: one question, no message, and the disk, workbook and toolbar as before.
    for (const bool day_exists : {false, true}) {
        SCOPED_TRACE(day_exists ? "day present" : "day absent");
        DataFolder data;
        write_base(data, "общая");
        if (day_exists) write_base(data, "день", "01.09.2026");
        TestSession session(data);
        const FolderSnapshot before = folder_snapshot(data.path());
        const auto toolbar = session.editor.canteen().toolbar;

        session.ui.answer({false});
        session.editor.days().create_day();

        EXPECT_EQ(session.ui.questions().size(), 1u);
        EXPECT_TRUE(session.ui.messages().empty());
        EXPECT_EQ(folder_snapshot(data.path()), before);
        EXPECT_EQ(mark(session.editor), "общая");
        EXPECT_EQ(session.editor.canteen().toolbar, toolbar);
    }
}

// What can stand in a day's place instead of its base file: each is refused at once, before any
// question, and stays as it was.
struct NotAFile
{
    // Goes into the expected message right after «находится не файл, а», so it must be worded
    // exactly as the program words it.
    std::string what;
    // Puts the obstacle at the given path. The parent folder must exist already, since mkfifo does
    // not create it.
    std::function<void(const fs::path&)> make;
};

std::vector<NotAFile> not_files()
{
    // The folder is given a child so that it is not empty and cannot be removed by a plain delete.
    // Opening a FIFO normally waits for the other end, so a command that opened the path to find
    // out what it is could hang the test; the type has to be looked up without opening. The ASSERT
    // inside the lambda is allowed because the lambda returns nothing.
    return {
        {"папка", [](const fs::path& file) { fs::create_directories(file / "inside"); }},
        {"именованный канал (FIFO)",
         [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
    };
}

TEST(CreateDay, SomethingThatIsNotAFileInTheDaysPlaceIsRefusedBeforeTheQuestion)
{
    for (const NotAFile& place : not_files()) {
        SCOPED_TRACE(place.what);
        DataFolder data;
        write_base(data, "общая");
        fs::create_directories(data.file("base/01.09.2026"));
        place.make(data.file("base/01.09.2026/data.mnx"));
        TestSession session(data);
        const FolderSnapshot before = folder_snapshot(data.path());

        // The refusal goes through run, which returns false and shows the reason as a message. The
        // empty list of questions then proves that the check comes before the person is asked
        // anything.
        EXPECT_FALSE(session.editor.run([&] { session.editor.days().create_day(); }));

        EXPECT_TRUE(session.ui.questions().empty());
        EXPECT_EQ(
            session.ui.messages(),
            (Texts{"На месте файла базы «" + data.file("base/01.09.2026/data.mnx").string() +
                   "» находится не файл, а " + place.what +
                   ". Меню на 01.09.2026 нельзя создать: уберите или переименуйте то, что там находится."}));
        EXPECT_EQ(folder_snapshot(data.path()), before);
        EXPECT_FALSE(session.ui.busy_now());
    }
}

TEST(CreateDay, WithoutAGeneralBaseMakesNoDayAndSaysNothing)
{
    for (const bool day_exists : {false, true}) {
        SCOPED_TRACE(day_exists ? "day present" : "day absent");
        DataFolder data;
        write_base(data, "общая");
        if (day_exists) write_base(data, "день", "01.09.2026");
        TestSession session(data);
        // Removed after the session has started, because the session opens the general base at the
        // start. The command thus finds its source missing at the moment of copying.
        fs::remove(data.file("base/data.mnx"));
        const FolderSnapshot before = folder_snapshot(data.path());

        session.editor.days().create_day();  // answered Yes

        EXPECT_EQ(session.ui.questions().size(), 1u);
        EXPECT_TRUE(session.ui.messages().empty());
        // An existing day keeps its menu rather than losing it to a copy that cannot be made.
        EXPECT_EQ(folder_snapshot(data.path()), before);
        EXPECT_FALSE(session.ui.busy_now());
    }
}

TEST(CreateDay, AnOldBaseInTheFolderStaysAndIsIgnoredFromNowOn)
{
    DataFolder data;
    write_base(data, "общая");
    data.write("base/01.09.2026/nakladnaya.ini", "1$Молоко$л$\r\n");
    TestSession session(data);
    // The toolbar takes a folder with the old nakladnaya.ini for an existing day, while create_day
    // looks for data.mnx alone. Hence editing is offered here, yet the question below is the one
    // for a new menu.
    EXPECT_TRUE(offers(session.editor, kEdit));

    session.editor.days().create_day();

    // Only data.mnx counts for creating: the old day is not "already there".
    EXPECT_EQ(session.ui.questions(), (Texts{"Создать новое меню на 01.09.2026?\r\nПродолжить?"}));
    // Creating a day leaves other files in its folder alone. Copying a day differs: it leaves
    // nothing in the target folder but the copy.
    EXPECT_EQ(data.read("base/01.09.2026/nakladnaya.ini"), "1$Молоко$л$\r\n");
    EXPECT_EQ(data.read("base/01.09.2026/data.mnx"), data.read("base/data.mnx"));

    session.ui.clear_log();
    enter_day(session, "01.09.2026");
    EXPECT_EQ(mark(session.editor), "общая");  // loaded from data.mnx, nothing converted
}

TEST(CreateDay, LaterChangesOfTheGeneralBaseNeverReachTheDay)
{
    DataFolder data;
    write_base(data, "общая");
    TestSession session(data);
    Session& editor = session.editor;
    editor.days().create_day();

    editor.document().requisition_sheet().set_cell_text(base::kProductNameCol, base::requisition_row(1),
                                                        "Новый продукт");
    editor.days().save();
    // The mark is in the first product row and the edit went into the second, so the mark is
    // unchanged; reading it shows that the general base is still a loadable file after the save.
    ASSERT_EQ(stored_mark(data, "base/data.mnx"), "общая");
    enter_day(session, "01.09.2026");

    EXPECT_EQ(editor.document().requisition_sheet().cell_text(1, 2), "");
}

// --- copy ---------------------------------------------------------------------------------------

TEST(CopyDay, TheDialogOpensWithTheChosenDayAndTheNextAndClosesAgain)
{
    DataFolder data;
    write_base(data, "общая");
    TestSession session(data);
    Session& editor = session.editor;
    // The last day of a month, so the proposed target must roll over: 30.09.2026 gives 01.10.2026.
    editor.set_day("30.09.2026");

    editor.days().open_copy_dialog();
    EXPECT_TRUE(editor.copy_dialog().visible);
    EXPECT_EQ(date_text(editor.copy_dialog().from), "30.09.2026");
    EXPECT_EQ(date_text(editor.copy_dialog().to), "01.10.2026");

    editor.days().close_copy_dialog();
    EXPECT_FALSE(editor.copy_dialog().visible);
    EXPECT_TRUE(session.ui.questions().empty());
}

TEST(CopyDay, RefusalsKeepTheDialogOpenAndTheDiskAsItWas)
{
    struct Case
    {
        std::string from, to, message;
    };
    // The first case names a day that does exist, so it is refused for being its own target and
    // not for being absent. The second has no folder at all. The third has a folder with an old
    // file, which does not count as a menu that can be copied.
    const Case cases[] = {
        {"01.09.2026", "01.09.2026", "Нельзя копировать день сам в себя"},
        {"05.09.2026", "06.09.2026", "Меню на 05.09.2026 не существует"},
        {"03.09.2026", "04.09.2026", "Меню на 03.09.2026 не существует"},  // an old day only
    };
    DataFolder data;
    write_base(data, "общая");
    write_base(data, "первый", "01.09.2026");
    data.write("base/03.09.2026/nakladnaya.ini", "1$Молоко$л$\r\n");
    TestSession session(data);
    Session& editor = session.editor;
    const FolderSnapshot before = folder_snapshot(data.path());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.from + " → " + c.to);
        // One session serves all the cases, and the refusal before has left its message in the log
        // and the dialog open.
        session.ui.clear_log();
        editor.set_day(c.from);
        editor.days().open_copy_dialog();
        // Set after opening, because opening the dialog fills in the chosen day and the one after
        // it and would overwrite an earlier value. For 01.09.2026 it proposes 02.09.2026, which
        // the first case turns back into 01.09.2026.
        editor.copy_dialog().to = *parse_date_text(c.to);

        editor.days().confirm_copy();

        EXPECT_TRUE(session.ui.questions().empty());
        EXPECT_EQ(session.ui.messages(), (Texts{c.message}));
        EXPECT_TRUE(editor.copy_dialog().visible);
        EXPECT_EQ(folder_snapshot(data.path()), before);
    }
}

TEST(CopyDay, TheTargetFolderEndsWithOnlyAByteCopyOfTheSource)
{
    DataFolder data;
    write_base(data, "общая");
    write_base(data, "первый", "01.09.2026");
    data.write("base/02.09.2026/nakladnaya.ini", "1$Молоко$л$\r\n");
    data.write("base/02.09.2026/1$1.ini", "$$\r\n");
    data.write("base/02.09.2026/старое/заметки.txt", "x");
    TestSession session(data);
    Session& editor = session.editor;
    editor.set_day("01.09.2026");
    editor.days().open_copy_dialog();

    editor.days().confirm_copy();

    EXPECT_TRUE(session.ui.questions().empty());  // no data.mnx in the target: nothing to overwrite
    EXPECT_EQ(session.ui.messages(), (Texts{"Скопировано"}));
    // The whole folder is compared, so the old files and the nested folder with its note must all
    // be gone, not just data.mnx be present.
    EXPECT_EQ(folder_snapshot(data.file("base/02.09.2026")),
              (FolderSnapshot{{"data.mnx", data.read("base/01.09.2026/data.mnx")}}));
    EXPECT_FALSE(editor.copy_dialog().visible);
    EXPECT_FALSE(editor.editing());
    // Copying works on the files alone: the general base stays open, and neither the source nor
    // the target day is loaded.
    EXPECT_EQ(mark(editor), "общая");
}

TEST(CopyDay, AnExistingTargetIsOverwrittenOnlyAfterYes)
{
    DataFolder data;
    write_base(data, "общая");
    write_base(data, "первый", "01.09.2026");
    write_base(data, "второй", "02.09.2026");
    TestSession session(data);
    Session& editor = session.editor;
    editor.set_day("01.09.2026");
    editor.days().open_copy_dialog();
    const FolderSnapshot before = folder_snapshot(data.path());
    const std::string question = "Меню на 02.09.2026 уже существует.\r\nПерезаписать?";

    session.ui.answer({false});
    editor.days().confirm_copy();
    EXPECT_EQ(session.ui.questions(), (Texts{question}));
    EXPECT_TRUE(session.ui.messages().empty());
    EXPECT_EQ(folder_snapshot(data.path()), before);
    // The dialog stays open after No, so the second confirm_copy below needs neither reopening nor
    // choosing the days again.
    EXPECT_TRUE(editor.copy_dialog().visible);

    session.ui.answer({true});
    editor.days().confirm_copy();
    // The log was not cleared between the two attempts, so the same question is listed twice, once
    // for No and once for Yes.
    EXPECT_EQ(session.ui.questions(), (Texts{question, question}));
    EXPECT_EQ(session.ui.messages(), (Texts{"Скопировано"}));
    EXPECT_EQ(data.read("base/02.09.2026/data.mnx"), data.read("base/01.09.2026/data.mnx"));
    EXPECT_EQ(stored_mark(data, "base/02.09.2026/data.mnx"), "первый");
}

TEST(CopyDay, ACopyThatFailsIsReportedAndLosesNothingOfTheTarget)
{
    DataFolder data;
    write_base(data, "общая");
    // A folder under the file's name passes as an existing menu, so the copy gets beyond the check
    // for a missing day and fails when the source is read.
    fs::create_directories(data.file("base/01.09.2026/data.mnx"));  // a source that cannot be read
    write_base(data, "второй", "02.09.2026");
    data.write("base/02.09.2026/notes.txt", "x");
    TestSession session(data);
    Session& editor = session.editor;
    editor.set_day("01.09.2026");
    editor.days().open_copy_dialog();
    const FolderSnapshot before = folder_snapshot(data.path());

    EXPECT_FALSE(editor.run([&] { editor.days().confirm_copy(); }));  // Yes to overwriting

    ASSERT_EQ(session.ui.messages().size(), 1u);
    EXPECT_NE(session.ui.messages().front().find("Не удалось прочитать файл"), std::string::npos);
    EXPECT_NE(session.ui.messages().front().find("data.mnx"), std::string::npos);
    // The target still has its base and notes.txt although overwriting was agreed to. This holds
    // only if the source is read before anything in the target is removed; with the order
    // reversed, a failed read would cost the person the old menu.
    EXPECT_EQ(folder_snapshot(data.path()), before);
    EXPECT_TRUE(editor.copy_dialog().visible);
}

TEST(CopyDay, SomethingThatIsNotAFileInTheTargetsPlaceIsRefusedBeforeTheQuestion)
{
    for (const NotAFile& place : not_files()) {
        SCOPED_TRACE(place.what);
        DataFolder data;
        write_base(data, "общая");
        write_base(data, "первый", "01.09.2026");
        fs::create_directories(data.file("base/02.09.2026"));
        place.make(data.file("base/02.09.2026/data.mnx"));
        TestSession session(data);
        Session& editor = session.editor;
        editor.set_day("01.09.2026");
        editor.days().open_copy_dialog();
        const FolderSnapshot before = folder_snapshot(data.path());

        EXPECT_FALSE(editor.run([&] { editor.days().confirm_copy(); }));

        EXPECT_TRUE(session.ui.questions().empty());
        ASSERT_EQ(session.ui.messages().size(), 1u);
        EXPECT_EQ(
            session.ui.messages().front(),
            "На месте файла базы «" + data.file("base/02.09.2026/data.mnx").string() +
                "» находится не файл, а " + place.what +
                ". Меню нельзя скопировать на 02.09.2026: уберите или переименуйте то, что там находится.");
        EXPECT_EQ(folder_snapshot(data.path()), before);
        EXPECT_TRUE(editor.copy_dialog().visible);
    }
}

TEST(CopyDay, TheCopiedDayIsOfferedForEditing)
{
    DataFolder data;
    write_base(data, "общая");
    write_base(data, "первый", "01.09.2026");
    TestSession session(data);
    Session& editor = session.editor;
    editor.set_day("01.09.2026");
    editor.days().open_copy_dialog();
    editor.days().confirm_copy();

    // The target day is chosen by hand because the toolbar speaks for the chosen day, and copying
    // does not open the day it made.
    editor.set_day("02.09.2026");
    EXPECT_TRUE(offers(editor, kEdit));
    enter_day(session, "02.09.2026");
    EXPECT_EQ(mark(editor), "первый");
}

// --- edit and leave -----------------------------------------------------------------------------

TEST(EditDay, AMissingDayIsReportedAndNothingChanges)
{
    DataFolder data;
    write_base(data, "общая");
    TestSession session(data);
    Session& editor = session.editor;

    // No day was chosen explicitly, so the command takes the session's starting day, 01.09.2026,
    // as the message shows.
    editor.days().edit_day();

    EXPECT_TRUE(session.ui.questions().empty());
    EXPECT_EQ(session.ui.messages(), (Texts{"Меню на 01.09.2026 не существует"}));
    EXPECT_FALSE(editor.editing());
    EXPECT_TRUE(editor.canteen().date_enabled);
}

// How a question about the unsaved base was answered, and what then lies where.
struct LeaveCase
{
    bool changed;                      // a command changed the base in memory first
    std::optional<SaveAnswer> answer;  // none: no question is expected
    bool left;                         // the base in memory was left
    std::string saved_mark;            // the mark of the file that was left, afterwards
};

// Shared by the tests for entering and for leaving a day. Both must write the base that is about
// to be left with the mark «прежнее» and rename its product to «не сохранено», or the last column
// will not fit. Of the four cases, save alone changes the file, and cancel alone keeps the base
// open.
const LeaveCase kLeaveCases[] = {
    {false, std::nullopt, true, "прежнее"},
    {true, SaveAnswer::cancel, false, "прежнее"},
    {true, SaveAnswer::discard, true, "прежнее"},
    {true, SaveAnswer::save, true, "не сохранено"},
};

// Names the case in the trace of a failed check.
std::string answer_name(const std::optional<SaveAnswer>& answer)
{
    if (!answer) return "no question";
    switch (*answer) {
        case SaveAnswer::save:
            return "Сохранить";
        case SaveAnswer::discard:
            return "Не сохранять";
        case SaveAnswer::cancel:
            return "Отмена";
    }
    return {};
}

TEST(EditDay, TheGeneralBaseIsOfferedToBeSavedOnlyWhenItIsUnsaved)
{
    for (const LeaveCase& c : kLeaveCases) {
        SCOPED_TRACE(answer_name(c.answer));
        DataFolder data;
        write_base(data, "прежнее");
        write_base(data, "день", "01.09.2026");
        TestSession session(data);
        Session& editor = session.editor;
        if (c.changed) {
            ASSERT_TRUE(editor.requisition().rename_product(0, "не сохранено"));
        }
        EXPECT_EQ(editor.document().unsaved(), c.changed);
        if (c.answer) session.ui.answer_save({*c.answer});
        // Watching starts after the files are written and before the command, so a change seen
        // later can come only from the command.
        data.watch({"base/01.09.2026/data.mnx"});

        editor.days().edit_day();

        EXPECT_EQ(session.ui.questions(),
                  c.answer ? Texts{"Общая база изменена и не сохранена.\r\n"
                                   "Сохранить изменения перед переходом к меню на 01.09.2026?"}
                           : Texts{});
        EXPECT_EQ(editor.editing(), c.left);
        EXPECT_EQ(editor.canteen().date_enabled, !c.left);
        // A base stays open only in the cancel case, where the rename was made, so «не сохранено»
        // is the right mark whenever the base was not left.
        EXPECT_EQ(mark(editor), c.left ? "день" : "не сохранено");
        // Whatever was answered, a base just loaded counts as saved: the unsaved state must not
        // carry over from the general base to the day. After cancel the change is still pending.
        EXPECT_EQ(editor.document().unsaved(), !c.left);
        EXPECT_EQ(stored_mark(data, "base/data.mnx"), c.saved_mark);
        EXPECT_FALSE(data.changed("base/01.09.2026/data.mnx"));
        EXPECT_TRUE(session.ui.messages().empty());
    }
}

TEST(EditDay, YesLoadsTheDayLocksTheDateAndShowsTheDaysToolbar)
{
    DataFolder data;
    write_base(data, "общая");
    // The general base has the switch off, so the publication buttons expected below can come only
    // from the day's own setting.
    write_base(data, "день", "01.09.2026", /*use_server*/ true);
    TestSession session(data);
    Session& editor = session.editor;
    const FolderSnapshot before = folder_snapshot(data.path());

    editor.days().edit_day();

    EXPECT_TRUE(editor.editing());
    EXPECT_FALSE(editor.canteen().date_enabled);
    EXPECT_EQ(date_text(editor.day()), "01.09.2026");
    EXPECT_EQ(mark(editor), "день");
    // The publication pair follows the server switch of the day that was loaded.
    EXPECT_EQ(hints(editor.canteen().toolbar),
              (Texts{"Создать печатную форму", "Печатать", "Опубликовать", "Отменить публикацию", "Сохранить",
                     "Выйти из режима редактирования"}));
    EXPECT_EQ(folder_snapshot(data.path()), before);
    EXPECT_FALSE(session.ui.busy_now());
}

TEST(EditDay, ADayThatDoesNotLoadLeavesTheGeneralBaseOpen)
{
    DataFolder data;
    write_base(data, "общая");
    // The file exists, so the day passes for present and the command fails only while loading it.
    data.write("base/01.09.2026/data.mnx", "not a zip");
    TestSession session(data);
    Session& editor = session.editor;

    EXPECT_FALSE(editor.run([&] { editor.days().edit_day(); }));

    ASSERT_EQ(session.ui.messages().size(), 1u);
    EXPECT_NE(session.ui.messages().front().find("data.mnx"), std::string::npos);
    // A save now writes the general base, never the half-loaded workbook over the day.
    EXPECT_FALSE(editor.editing());
    EXPECT_TRUE(editor.canteen().date_enabled);
    // The open workbook must be replaced only once the new one has loaded completely; otherwise a
    // failed load would leave neither base usable.
    EXPECT_EQ(mark(editor), "общая");
    EXPECT_EQ(data.read("base/01.09.2026/data.mnx"), "not a zip");
    EXPECT_FALSE(session.ui.busy_now());
}

TEST(LeaveEditing, TheDayIsOfferedToBeSavedOnlyWhenItIsUnsaved)
{
    for (const LeaveCase& c : kLeaveCases) {
        SCOPED_TRACE(answer_name(c.answer));
        DataFolder data;
        write_base(data, "общая");
        write_base(data, "прежнее", "05.09.2026");
        TestSession session(data);
        Session& editor = session.editor;
        enter_day(session, "05.09.2026");
        if (c.changed) {
            ASSERT_TRUE(editor.requisition().rename_product(0, "не сохранено"));
        }
        if (c.answer) session.ui.answer_save({*c.answer});
        // Roles are swapped compared with entering a day: the day is the base being left, and the
        // general base must not be written, whatever is answered.
        data.watch({"base/data.mnx"});

        editor.days().leave_day();

        EXPECT_EQ(session.ui.questions(),
                  c.answer ? Texts{"Меню на 05.09.2026 изменено и не сохранено.\r\n"
                                   "Сохранить изменения перед выходом из режима редактирования?"}
                           : Texts{});
        EXPECT_EQ(editor.editing(), !c.left);
        EXPECT_EQ(date_text(editor.day()), "05.09.2026");  // left or not, the day edited stays chosen
        EXPECT_EQ(mark(editor), c.left ? "общая" : "не сохранено");
        EXPECT_EQ(editor.document().unsaved(), !c.left);
        EXPECT_EQ(stored_mark(data, "base/05.09.2026/data.mnx"), c.saved_mark);
        EXPECT_FALSE(data.changed("base/data.mnx"));
        EXPECT_TRUE(session.ui.messages().empty());
    }
}

TEST(LeaveEditing, ASaveThatDoesNotGoThroughKeepsTheDayOpen)
{
    DataFolder data;
    write_base(data, "общая");
    write_base(data, "прежнее", "05.09.2026");
    TestSession session(data);
    Session& editor = session.editor;
    enter_day(session, "05.09.2026");
    ASSERT_TRUE(editor.requisition().rename_product(0, "не сохранено"));
    // Someone else saved the day meanwhile, and the person keeps their file.
    write_base(data, "чужое", "05.09.2026");
    // Two questions are expected: the offer to save, answered with Save, and then the one about
    // the file that has changed on disk since it was opened, answered No. The save is thereby
    // abandoned, so leaving must be abandoned too, or the rename would be lost.
    session.ui.answer_save({SaveAnswer::save});
    session.ui.answer({false});

    editor.days().leave_day();

    EXPECT_EQ(session.ui.questions().size(), 2u);
    EXPECT_TRUE(editor.editing());
    EXPECT_TRUE(editor.document().unsaved());
    EXPECT_EQ(mark(editor), "не сохранено");
    EXPECT_EQ(stored_mark(data, "base/05.09.2026/data.mnx"), "чужое");
}

TEST(LeaveEditing, YesReturnsToTheGeneralBaseOnTheDayJustLeftAndDropsTheDaysChanges)
{
    DataFolder data;
    write_base(data, "общая");
    write_base(data, "день", "05.09.2026");
    // The day edited, 05.09.2026, is neither this date nor the day after it, so the date checked
    // below cannot be right by falling back to a default.
    TestSession session(data, "31.08.2026");
    Session& editor = session.editor;
    enter_day(session, "05.09.2026");
    editor.document().requisition_sheet().set_cell_text(base::kProductNameCol, base::requisition_row(0),
                                                        "не сохранено");
    // Taken after the edit and before leaving, so an equal snapshot later proves that the edit was
    // dropped and not written to either base.
    const FolderSnapshot before = folder_snapshot(data.path());

    editor.days().leave_day();

    EXPECT_FALSE(editor.editing());
    EXPECT_TRUE(editor.canteen().date_enabled);
    EXPECT_EQ(date_text(editor.day()), "05.09.2026");  // the day just left, not tomorrow
    EXPECT_EQ(editor.canteen().weekday, "Суббота");
    EXPECT_EQ(mark(editor), "общая");
    EXPECT_EQ(editor.sub_page(), SubPage::requisition);
    EXPECT_EQ(hints(editor.canteen().toolbar),
              (Texts{"Создать новое меню на день", "Копировать меню указанного дня",
                     "Заполнить период по циклу…", "Редактировать данные на указанный день", "Печатать",
                     "Сохранить"}));  // the day left has its menu
    EXPECT_EQ(folder_snapshot(data.path()), before);
    EXPECT_TRUE(session.ui.messages().empty());
    EXPECT_FALSE(session.ui.busy_now());
}

// --- save ---------------------------------------------------------------------------------------

TEST(SaveDay, EachModeAsksItsQuestionAndWritesOnlyItsFile)
{
    struct Case
    {
        bool editing;
        std::string question, written, untouched;
    };
    const Case cases[] = {
        {false, "Сохранить данные?", "base/data.mnx", "base/01.09.2026/data.mnx"},
        {true, "Сохранить данные на 01.09.2026?", "base/01.09.2026/data.mnx", "base/data.mnx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        DataFolder data;
        write_base(data, "общая");
        write_base(data, "день", "01.09.2026");
        TestSession session(data);
        Session& editor = session.editor;
        if (c.editing) enter_day(session, "01.09.2026");
        // A direct change to the sheet, which does not bring an offer to save elsewhere. The save
        // command asks and writes all the same, so it does not depend on the base being marked as
        // changed.
        editor.document().requisition_sheet().set_cell_text(base::kProductNameCol, base::requisition_row(0),
                                                            "изменено");
        const FolderSnapshot before = folder_snapshot(data.path());

        // No comes first and must leave the disk alone. The second save has no answer queued,
        // counts as Yes and writes the same edit, which is still in memory.
        session.ui.answer({false});
        editor.days().save();
        EXPECT_EQ(session.ui.questions(), (Texts{c.question}));
        EXPECT_TRUE(session.ui.messages().empty());
        EXPECT_EQ(folder_snapshot(data.path()), before);

        session.ui.clear_log();
        data.watch({c.written, c.untouched});
        editor.days().save();
        EXPECT_EQ(session.ui.questions(), (Texts{c.question}));
        EXPECT_EQ(session.ui.messages(), (Texts{"Данные успешно сохранены"}));
        EXPECT_EQ(stored_mark(data, c.written), "изменено");
        // Guards against mixing up the modes: while a day is edited the general base must not be
        // written, and the other way round.
        EXPECT_FALSE(data.changed(c.untouched));
        EXPECT_EQ(editor.editing(), c.editing);
        EXPECT_FALSE(session.ui.busy_now());
    }
}

TEST(SaveDay, SomethingThatIsNotAFileInTheDaysPlaceIsRefusedAndStays)
{
    for (const NotAFile& place : not_files()) {
        SCOPED_TRACE(place.what);
        DataFolder data;
        write_base(data, "общая");
        write_base(data, "день", "01.09.2026");
        TestSession session(data);
        // The day has to be opened while its file is still good; the obstacle is put in its place
        // afterwards, as if it had appeared during editing.
        enter_day(session, "01.09.2026");
        const fs::path file = data.file("base/01.09.2026/data.mnx");
        fs::remove(file);
        place.make(file);
        const FolderSnapshot before = folder_snapshot(data.path());

        session.ui.answer({true});
        EXPECT_FALSE(session.editor.run([&] { session.editor.days().save(); }));

        ASSERT_EQ(session.ui.messages().size(), 1u);
        EXPECT_EQ(session.ui.messages().front(),
                  "На месте файла базы «" + file.string() + "» находится не файл, а " + place.what +
                      ". Базу нельзя записать на его место: уберите или переименуйте то, что там находится.");
        EXPECT_EQ(folder_snapshot(data.path()), before);
        EXPECT_FALSE(session.ui.busy_now());
    }
}

// --- modes --------------------------------------------------------------------------------------

TEST(DayCommands, CommandsOfTheOtherModeDoNothing)
{
    DataFolder data;
    write_base(data, "общая");
    write_base(data, "день", "01.09.2026");
    TestSession session(data);
    Session& editor = session.editor;

    // Nothing is being edited yet, so there is no day to leave and the command returns without a
    // question.
    editor.days().leave_day();  // leaving, in the general mode
    EXPECT_TRUE(session.ui.questions().empty());

    enter_day(session, "01.09.2026");
    // Taken once the day is open. The three commands after it belong to the general mode and must
    // do nothing at all, without even a message. With 01.09.2026 on disk, create_day would
    // otherwise ask about replacing the very day being edited.
    const FolderSnapshot before = folder_snapshot(data.path());
    editor.days().create_day();
    editor.days().open_copy_dialog();
    editor.days().edit_day();

    EXPECT_TRUE(session.ui.questions().empty());
    EXPECT_TRUE(session.ui.messages().empty());
    EXPECT_FALSE(editor.copy_dialog().visible);
    EXPECT_TRUE(editor.editing());
    EXPECT_EQ(mark(editor), "день");
    EXPECT_EQ(folder_snapshot(data.path()), before);
}

}  // namespace
}  // namespace menu::app
