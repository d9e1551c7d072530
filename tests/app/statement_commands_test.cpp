/*
 * Runs statement making end to end against a real data folder: fixture days are saved, a session
 * is opened on them, and the spreadsheet and page that come out are compared with hand-worked
 * figures. StatementFolder sets up the disk, TestSession opens it and records previews, messages
 * and the busy sign, and a StatementCommands is built on the session's editor for the call under
 * test. The order matters: files, links or damage must be in place before the statement is asked
 * for, and snapshots are taken before it. Refusals go through the editor's run, so the tests can
 * look at both its result and the message told. The last tests cover leftovers of killed
 * statements, names near the length limit, and a link in the folder's place.
 */
#include "app/commands/statement_commands.h"

#include <filesystem>
#include <string>

#include "../documents/statement_days.h"
#include "app/organisation.h"
#include "app/session.h"
#include "app_fixture.h"
#include "base/base_tables.h"
#include "common/path_text.h"
#include "documents/requisition_form.h"
#include "folder_snapshot.h"

namespace menu::app {
namespace {

namespace fs = std::filesystem;
using namespace menu::app::testing;
using documents::testing::kStatementDays;
using documents::testing::statement_day;

// The paths are relative to the data folder, and both file names are built from the kind and the
// two dates, so they fit only request("01.09.2026", "04.09.2026") with its default kind.
constexpr const char* kFolder = "menu/Ведомости";
constexpr const char* kXlsx = "menu/Ведомости/Ведомость Обед 01.09.2026-04.09.2026.xlsx";
constexpr const char* kHtml = "menu/Ведомости/Ведомость Обед 01.09.2026-04.09.2026.html";

// Both texts must be real dates, because the parsed values are dereferenced unchecked. Their order
// is free: one refusal below asks for 04.09.2026 to 01.09.2026.
StatementRequest request(const char* from, const char* to, const char* kind = "Обед")
{
    return {*parse_date_text(from), *parse_date_text(to), kind};
}

// The hand-worked days saved in a data folder, the general base beside them.
struct StatementFolder
{
    StatementFolder()
    {
        // Saved with a day as the last argument, a base belongs to that day; the unreadable-day
        // test relies on this when it overwrites base/03.09.2026/data.mnx.
        for (const char* day : kStatementDays) statement_day(day).save(data.path(), data.key_file(), day);
        // Without a day the same content becomes the general base, which a session needs when it
        // opens on the folder.
        statement_day("01.09.2026").save(data.path(), data.key_file());
        // The name is looked for in the finished page, so it must be written before a statement is
        // made.
        write_organisation(data.path(), "МБОУ «СОШ № 5»");
    }
    DataFolder data;
};

TEST(StatementCommands, WritesBothFilesFromTheSavedDaysAndShowsThePage)
{
    StatementFolder folder;
    TestSession session(folder.data);
    // Taken once the session is open, so the comparison at the end covers only what making the
    // statement does to the bases: it may read them and must change nothing.
    const FolderSnapshot bases = folder_snapshot(folder.data.file("base"));

    const StatementFiles files =
        StatementCommands(session.editor).make_statement(request("01.09.2026", "04.09.2026"));

    EXPECT_EQ(files.xlsx, folder.data.file(kXlsx));
    EXPECT_EQ(files.html, folder.data.file(kHtml));
    // The listing is compared whole, so a third name in it would fail the test as surely as a
    // missing one.
    EXPECT_EQ(folder.data.entries(kFolder), (Texts{"Ведомость Обед 01.09.2026-04.09.2026.html",
                                                   "Ведомость Обед 01.09.2026-04.09.2026.xlsx"}));
    EXPECT_EQ(session.ui.previewed_, (std::vector<fs::path>{folder.data.file(kHtml)}));
    EXPECT_TRUE(session.ui.messages().empty());
    EXPECT_EQ(folder_snapshot(folder.data.file("base")), bases);
    EXPECT_FALSE(session.ui.busy_now());
    const std::string page = folder.data.read(kHtml);
    EXPECT_NE(page.find("МБОУ «СОШ № 5»"), std::string::npos);
    // The row is matched with its tags, which fixes the order of the cells as well as the figures.
    // The empty cell adds nothing to the last one: 321,00 + 571,88 + 168,75 = 1061,63.
    EXPECT_NE(
        page.find("<td class=\"number\">321,00</td><td class=\"number\">571,88</td><td class=\"number\">"
                  "168,75</td><td></td><td class=\"number\">1061,63</td>"),
        std::string::npos);
}

// Checks the statement against a second way to the same figure: each day is opened and printed as
// a user would do it, and the requisition's total must stand in a cell of the page.
TEST(StatementCommands, EachDaysSumIsTheTotalOfTheRequisitionThatPrintingMakes)
{
    StatementFolder folder;
    {
        // The inner scope ends this session before others are opened on the same folder; the page
        // is then read from disk.
        TestSession session(folder.data);
        StatementCommands(session.editor).make_statement(request("01.09.2026", "04.09.2026"));
    }
    const std::string page = folder.data.read(kHtml);
    for (const char* day : kStatementDays) {
        SCOPED_TRACE(day);
        TestSession session(folder.data);
        // Setting the day only moves the date field; edit_day opens that day's base. The
        // assertions below stop the test if the day or the kind is not the intended one, since the
        // total would then belong to another menu.
        session.editor.set_day(day);
        session.editor.days().edit_day();
        ASSERT_TRUE(session.editor.editing());
        session.editor.choose_kind(1);
        ASSERT_EQ(session.editor.chosen_kind(), "Обед");
        session.editor.print().make_documents();
        // Read after make_documents, so that it is the total of the requisition printing has just
        // made.
        const std::string total =
            documents::requisition_total(session.editor.document().book(), session.editor.print().day_kind());
        // The tags around the figure keep a short total from matching inside a longer one, as
        // 61,63 would inside 1061,63.
        EXPECT_NE(page.find("<td class=\"number\">" + total + "</td>"), std::string::npos) << total;
    }
}

// The period includes 02.09.2026, the very day being edited, so the statement has to read that day
// without disturbing the workbook the session holds.
TEST(StatementCommands, RunsWhileADayIsEditedAndLeavesItsWorkbookAlone)
{
    StatementFolder folder;
    auto session = open_day(folder.data, statement_day("02.09.2026"), "02.09.2026");
    // Cell contents are copied out before the call; comparing the book with itself afterwards
    // would prove nothing.
    const Cells before = cells_of(session->editor.document().book());

    StatementCommands(session->editor).make_statement(request("01.09.2026", "04.09.2026"));

    EXPECT_TRUE(session->editor.editing());
    EXPECT_EQ(cells_of(session->editor.document().book()), before);
    EXPECT_TRUE(folder.data.exists(kXlsx));
    EXPECT_EQ(session->ui.previewed_.size(), 1u);
}

TEST(StatementCommands, ProposesTheMonthOfTheDateFieldAndTheChosenKind)
{
    // The month is that of the next day, not of today: 31.08.2026 gives a field of 01.09.2026 and
    // so all of September, while 30.12.2026 gives 31.12.2026 and stays in December. 2028 is a leap
    // year, hence the 29th.
    const struct
    {
        const char* today;  // the date field shows the next day
        const char* from;
        const char* to;
    } cases[] = {
        {"14.09.2026", "01.09.2026", "30.09.2026"},
        {"31.08.2026", "01.09.2026", "30.09.2026"},
        {"01.02.2028", "01.02.2028", "29.02.2028"},
        {"30.12.2026", "01.12.2026", "31.12.2026"},
    };
    StatementFolder folder;
    for (const auto& c : cases) {
        TestSession session(folder.data, c.today);
        // The second kind is chosen, so a proposal that took the first one would show Завтрак and
        // fail.
        session.editor.choose_kind(1);
        const StatementRequest proposed = StatementCommands(session.editor).proposed_request();
        EXPECT_EQ(date_text(proposed.from), c.from) << c.today;
        EXPECT_EQ(date_text(proposed.to), c.to) << c.today;
        EXPECT_EQ(proposed.kind, "Обед");
        EXPECT_EQ(StatementCommands(session.editor).kinds(), (Texts{"Завтрак", "Обед"}));
    }
}

// One damaged day does not stop the statement: the files are made and shown without it, and the
// gap is told twice, in a message and in the page itself.
TEST(StatementCommands, ADayThatCannotBeReadIsToldAndNamedUnderTheTable)
{
    StatementFolder folder;
    // Written over the sound base that the fixture saved, and before the session opens.
    folder.data.write("base/03.09.2026/data.mnx", "not a base");
    TestSession session(folder.data);

    StatementCommands(session.editor).make_statement(request("01.09.2026", "04.09.2026"));

    ASSERT_EQ(session.ui.messages().size(), 1u);
    // Only the start and the end of the message are fixed; the reason that follows the date is
    // left open.
    EXPECT_TRUE(session.ui.messages()[0].starts_with(
        "Ведомость составлена без дней, базы которых не удалось прочитать:\r\n03.09.2026: "));
    EXPECT_TRUE(session.ui.messages()[0].ends_with("\r\nЭти дни названы и под таблицей ведомости."));
    EXPECT_EQ(session.ui.previewed_.size(), 1u);
    EXPECT_NE(folder.data.read(kHtml).find("База дня 03.09.2026 не прочитана"), std::string::npos);
}

TEST(StatementCommands, WhatCannotBeMadeIsToldAndWritesNothing)
{
    // Each row is a request with the whole message it must give. «Обед/Ужин» is refused for the
    // sign in its name and not for having no menus, so the name is judged first.
    const struct
    {
        StatementRequest request;
        const char* message;
    } cases[] = {
        {request("01.09.2026", "04.09.2026", "Ужин"),
         "С 01.09.2026 по 04.09.2026 нет ни одного меню вида «Ужин»: ведомость не составлена. Проверьте "
         "период и вид меню."},
        {request("05.09.2026", "30.09.2026"),
         "С 05.09.2026 по 30.09.2026 нет ни одного меню вида «Обед»: ведомость не составлена. Проверьте "
         "период и вид меню."},
        {request("04.09.2026", "01.09.2026"), "Первый день 04.09.2026 позже последнего 01.09.2026"},
        {request("01.09.2026", "02.09.2027"),
         "Слишком много дней: с 01.09.2026 по 02.09.2027 — в одной ведомости не больше 366"},
        {request("01.09.2026", "04.09.2026", ""), "Не указан вид меню"},
        {request("01.09.2026", "04.09.2026", "Обед/Ужин"),
         "Ведомость вида меню «Обед/Ужин» нельзя сохранить в файл: имя содержит знак /. Переименуйте вид "
         "меню в настройках."},
    };
    StatementFolder folder;
    // A new session for each case starts with no messages, while the data folder is shared, so a
    // file left by one refusal would also show up in the next case.
    for (const auto& c : cases) {
        TestSession session(folder.data);
        // Through run a refusal comes back as false with its text in the messages, and the busy
        // sign has to be gone afterwards.
        EXPECT_FALSE(
            session.editor.run([&] { StatementCommands(session.editor).make_statement(c.request); }));
        EXPECT_EQ(session.ui.messages(), Texts{c.message});
        EXPECT_TRUE(session.ui.previewed_.empty());
        EXPECT_FALSE(session.ui.busy_now());
        EXPECT_TRUE(folder.data.entries(kFolder).empty()) << c.message;
    }
    // A year and a day is the longest period.
    TestSession session(folder.data);
    // With both ends counted this is 366 days, exactly the limit; the refused period above ends
    // one day later and has 367.
    EXPECT_TRUE(session.editor.run(
        [&] { StatementCommands(session.editor).make_statement(request("01.09.2026", "01.09.2027")); }));
}

TEST(StatementCommands, AFileThatCannotBeWrittenLeavesTheFolderAsItWas)
{
    StatementFolder folder;
    // A folder where the page should go: the spreadsheet must not be left alone in its place.
    fs::create_directories(folder.data.file(kHtml));
    TestSession session(folder.data);

    EXPECT_FALSE(session.editor.run(
        [&] { StatementCommands(session.editor).make_statement(request("01.09.2026", "04.09.2026")); }));

    // The message must name the path that could not be written, so that the person can find what
    // is in the way.
    ASSERT_EQ(session.ui.messages().size(), 1u);
    EXPECT_NE(session.ui.messages()[0].find(path_text(folder.data.file(kHtml))), std::string::npos)
        << session.ui.messages()[0];
    // The one entry left is the folder made above: the spreadsheet of the failed pair is not
    // there, and the page was not previewed.
    EXPECT_EQ(folder.data.entries(kFolder), (Texts{"Ведомость Обед 01.09.2026-04.09.2026.html"}));
    EXPECT_TRUE(session.ui.previewed_.empty());
}

// What statements killed on the way left, whichever kind and period they were of, is cleared at
// the start of the next one: a pair put half in place is finished, staged files go.
TEST(StatementCommands, TheNextStatementFinishesOrClearsWhatKilledOnesLeft)
{
    StatementFolder folder;
    // Another kind and another period than the statement made below, so clearing up cannot depend
    // on the names being the same.
    const std::string other = "menu/Ведомости/Ведомость Платное 01.10.2026-31.10.2026";
    folder.data.write(other + ".xlsx", "new table");  // renamed before the kill
    folder.data.write(other + ".html", "old page");
    // The second file of a pair still waiting under its staged name. The first has no staged file
    // any more, because it already stands under its final name.
    folder.data.write("menu/Ведомости/.group-0000abcd.1", "new page");
    // The list gives the number of each staged file and its final name, and ends with the line
    // «end». With it the pair can be finished: number 1 goes over the old page.
    folder.data.write("menu/Ведомости/.group-0000abcd.list",
                      "0\tВедомость Платное 01.10.2026-31.10.2026.xlsx\n"
                      "1\tВедомость Платное 01.10.2026-31.10.2026.html\nend\n");
    // This group has no list, so nothing tells where the file belongs and it can only be removed.
    folder.data.write("menu/Ведомости/.group-0000beef.0", "staged, never listed");
    folder.data.write("menu/Ведомости/.Ведомость Обед 01.05.2026-31.05.2026.xlsx.tmp-0badf00d", "older");
    TestSession session(folder.data);

    StatementCommands(session.editor).make_statement(request("01.09.2026", "04.09.2026"));

    EXPECT_EQ(folder.data.entries(kFolder),
              (Texts{"Ведомость Обед 01.09.2026-04.09.2026.html", "Ведомость Обед 01.09.2026-04.09.2026.xlsx",
                     "Ведомость Платное 01.10.2026-31.10.2026.html",
                     "Ведомость Платное 01.10.2026-31.10.2026.xlsx"}));
    // The old page gives way to the staged one, so the pair is carried forward to the new
    // statement and not turned back to the old.
    EXPECT_EQ(folder.data.read(other + ".html"), "new page");
    EXPECT_EQ(folder.data.read(other + ".xlsx"), "new table");
}

// A kind of 98 letters, two short of the longest name: the statement's own names take 242 of
// the 255 bytes a name may have; what it writes on the way must not take more.
TEST(StatementCommands, AKindWithTheLongestNameHasItsStatement)
{
    std::string kind;
    // The letter takes two bytes in UTF-8, so the kind alone is 196 bytes long.
    for (int i = 0; i < 98; ++i) kind += "я";
    DataFolder data;
    for (const char* day : {"01.09.2026", "02.09.2026"}) {
        fixtures::BaseBuilder base;
        // The returned block and product numbers are what price and dish refer to, so the kind and
        // the product must be added first.
        const int block = base.kind(kind, {"Первое"});
        const int milk = base.product("Молоко");
        base.codes(milk, "10.1", "л", "1");
        base.price(block, milk, "80");
        base.dish(kind, "Первое", 5, "Каша", "20", true, {{milk, "0,15"}});
        base.save(data.path(), data.key_file(), day);
        // The first day's base is also saved as the general one, as in StatementFolder, for the
        // session to open.
        if (std::string_view(day) == "01.09.2026") base.save(data.path(), data.key_file());
    }
    TestSession session(data);
    const StatementFiles files =
        StatementCommands(session.editor)
            .make_statement({*parse_date_text("01.09.2026"), *parse_date_text("02.09.2026"), kind});
    // 18 bytes of «Ведомость», 1 space, 196 of the kind, 1 space, 21 of the dates and 5 of the
    // extension make 242. A temporary name with a leading dot and a tail like «.tmp-0badf00d»
    // would take 1 + 242 + 13 = 256, one byte too many.
    EXPECT_EQ(path_text(files.html.filename()).size(), 242u);
    EXPECT_TRUE(fs::exists(files.xlsx));
    EXPECT_TRUE(fs::exists(files.html));
    EXPECT_EQ(data.entries(kFolder).size(), 2u);
    // The streamed front() is evaluated only when the check fails, that is when there is a message
    // to show.
    EXPECT_TRUE(session.ui.messages().empty()) << session.ui.messages().front();
}

// The extension is recognised in either case and replaced by a small-letter .html, the folder
// being kept. Another extension, none, or a bare folder is refused; «.xlsx» alone is too, since a
// path reads it as a name without an extension.
TEST(StatementFiles, ThePageGoesBesideTheSpreadsheetTheUserNamed)
{
    EXPECT_EQ(statement_files_beside("/tmp/v/Сентябрь.xlsx").html, fs::path("/tmp/v/Сентябрь.html"));
    EXPECT_EQ(statement_files_beside("итог.XLSX").html, fs::path("итог.html"));
    for (const char* name : {"итог.xls", "итог", ".xlsx", "/tmp/v/"})
        EXPECT_THROW(statement_files_beside(name), Error) << name;
}

}  // namespace
}  // namespace menu::app

namespace menu::app {
namespace {

// A link in the place of the statements' folder is replaced by a folder of the data folder.
TEST(StatementCommands, TheStatementFollowsNoLinkOutOfTheDataFolder)
{
    StatementFolder folder;
    // A second data folder stands for a place outside the first; its snapshot must be the same
    // after the statement.
    DataFolder elsewhere;
    const FolderSnapshot before = folder_snapshot(elsewhere.path());
    // The parent must exist first, because creating a link does not create the folders above it.
    fs::create_directories(folder.data.file(kFolder).parent_path());
    fs::create_directory_symlink(elsewhere.path(), folder.data.file(kFolder));
    TestSession session(folder.data);

    StatementCommands(session.editor).make_statement(request("01.09.2026", "04.09.2026"));

    EXPECT_EQ(folder_snapshot(elsewhere.path()), before);
    // The name must now be a real folder holding both files; the link itself is gone, and what it
    // pointed to is untouched.
    EXPECT_FALSE(fs::is_symlink(folder.data.file(kFolder)));
    EXPECT_EQ(folder.data.entries(kFolder).size(), 2u);
}

}  // namespace
}  // namespace menu::app
