/*
 * Checks the writing of a day's menu as a workbook for the school's site: the file's name, its
 * contents, the folder and kind remembered for the next time, and the run over a range of days.
 * Most tests open one small day for editing, lay a folder or an answer ready in the scripted
 * interface, run the command and then look at the messages and the files. The choice of folder,
 * kind and branch lives in a file of the data folder, apart from the bases, and many tests check
 * that the bases stay unwritten. The range works from the data folder alone, without an editor.
 */
#include "app/commands/food_commands.h"

#include <filesystem>
#include <functional>
#include <string>

#include "../documents/small_day.h"
#include "app/commands/print_commands.h"
#include "app/organisation.h"
#include "app/session.h"
#include "app_fixture.h"
#include "base/atomic_file.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/secret_box.h"
#include "common/path_text.h"
#include "documents/daily_menu_file.h"
#include "spreadsheet/zip_archive.h"

namespace menu::app {
namespace {

namespace fs = std::filesystem;
using namespace menu::app::testing;
using documents::testing::SmallDay;

// The paths are relative to the data folder. The same day is written day first in the program's
// own folders and year first in the name of the site's file.
constexpr const char* kDay = "base/01.09.2026/data.mnx";
constexpr const char* kSiteFile = "site/food/2026-09-01-sm.xlsx";
constexpr const char* kDailyMenuFile = "menu/01.09.2026/Обед/01.09.2026_Обед.xlsx";

// The small day of the document tests as the day 01.09.2026 of a data folder, opened for editing
// with its kind «Обед» chosen, and the site's folder made.
struct SiteDay
{
    explicit SiteDay(const std::function<void(SmallDay&)>& change = {})
    {
        // The order counts: the organisation and the site's folder are made before the day is
        // opened, and the watch starts last, so that what opening itself may write is not taken
        // for a change made by a test.
        SmallDay day;
        if (change) change(day);
        write_organisation(data.path(), "МБОУ «СОШ № 5»");
        fs::create_directories(data.file("site/food"));
        session = open_day(data, day.base, "01.09.2026");
        data.watch({kDay, "base/data.mnx"});
    }
    Session& editor() { return session->editor; }
    ScriptedUi& ui() { return session->ui; }
    fs::path site() const { return data.file("site/food"); }
    std::string told_written() const
    {
        return "Меню на 01.09.2026 («Обед») сохранено для сайта:\r\n" + path_text(data.file(kSiteFile));
    }

    // The session is held by pointer because it can only be opened in the constructor's body,
    // after the files are in place. Declared after data, it is destroyed first, while its folder
    // is still there.
    DataFolder data;
    std::unique_ptr<TestSession> session;
};

TEST(FoodFileName, IsTheDateYearFirstWithTheSuffixTheMonitoringExpects)
{
    // Months and days keep their leading zero, so the names sort by date. The leap day passes
    // through like any other.
    const struct
    {
        const char* day;
        const char* name;
    } cases[] = {
        {"01.09.2026", "2026-09-01-sm.xlsx"},
        {"31.12.2099", "2099-12-31-sm.xlsx"},
        {"01.01.2000", "2000-01-01-sm.xlsx"},
        {"29.02.2028", "2028-02-29-sm.xlsx"},
    };
    for (const auto& c : cases) EXPECT_EQ(food_file_name(*parse_date_text(c.day)), c.name) << c.day;
}

TEST(FoodCommands, WritesTheDaysDailyMenuRecomputedUnderItsDateAndSavesNoBase)
{
    SiteDay day;
    ASSERT_EQ(day.editor().chosen_kind(), "Обед");
    // A figure of the workbook gone stale: the file must hold what printing would.
    const int sheet = base::find_menu_sheet(day.editor().document().book(), "Обед", "Второе");
    // Changed in memory only. If the command wrote the sheet as it stands, the 99 would end up in
    // the site's file, and the comparison with the rebuilt one below would fail.
    day.editor().document().sheet(sheet).set_cell_text(base::kFirstSlotCol, base::kSlotPriceRow, "99");
    // Lays ready the folder that the dialog will return; without it the command counts as
    // cancelled.
    day.ui().choose_folder(day.site());

    EXPECT_TRUE(day.editor().run([&] { day.editor().food().save_for_site(); }));

    EXPECT_TRUE(day.ui().questions().empty());
    EXPECT_EQ(day.ui().messages(), (Texts{day.told_written()}));
    EXPECT_FALSE(day.ui().busy_now());
    ASSERT_TRUE(day.data.exists(kSiteFile));
    // The figures are recomputed for the file, but the recomputed base is not saved: that stays
    // with the user's own command.
    EXPECT_FALSE(day.data.changed(kDay));
    EXPECT_FALSE(day.data.changed("base/data.mnx"));
    // Nothing but the file is left in the site's folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(day.site()), fs::directory_iterator()), 1);

    // The figures printing makes: the site's form of the workbook printing recomputes.
    ASSERT_TRUE(day.editor().run([&] { day.editor().print().make_documents(); }));
    // Printing did its work, and with it the document now holds fresh figures. From these the
    // second file is built by hand.
    ASSERT_TRUE(day.data.exists(kDailyMenuFile));
    const MenuDocument& printed = day.editor().document();
    // Passed by pointer, it turns the daily menu into the site's form. It is left at its defaults,
    // with no branch set, as in the file under test.
    const documents::SiteFile form{};
    const fs::path rebuilt = day.data.file("rebuilt.xlsx");
    base::write_file_atomically(
        rebuilt, documents::daily_menu_xlsx(
                     *documents::daily_menu_book(printed.book(),
                                                 day_kind(printed, *parse_date_text("01.09.2026"), "Обед"),
                                                 document_settings(printed, day.data.path()), &form),
                     rebuilt));
    // Every part alike but the time stamps of docProps/core.xml: the two were written at
    // different moments, maybe in different seconds.
    const auto parts = [](const fs::path& file) {
        std::vector<spreadsheet::ZipEntry> entries = spreadsheet::read_zip(file);
        std::erase_if(entries,
                      [](const spreadsheet::ZipEntry& entry) { return entry.name == "docProps/core.xml"; });
        return entries;
    };
    // The entries are compared after unpacking, not the files byte for byte.
    const auto site = parts(day.data.file(kSiteFile));
    EXPECT_EQ(site, parts(rebuilt));
    // Guards the comparison above: two archives that are nearly empty would be equal too.
    EXPECT_GT(site.size(), 5u);
}

// «Отд./корп» of the site's file is a field of the settings: saved with them, undone with them,
// and empty until it is set.
TEST(FoodCommands, TheBranchOfTheSettingsStandsBesideOtdKorp)
{
    SiteDay day;
    // Joins the contents of all entries under xl/, so the search does not depend on which part of
    // the workbook holds the text.
    const auto written_texts = [&] {
        std::string texts;
        for (const spreadsheet::ZipEntry& entry : spreadsheet::read_zip(day.data.file(kSiteFile)))
            if (entry.name.starts_with("xl/")) texts += entry.bytes;
        return texts;
    };
    day.ui().choose_folder(day.site());
    ASSERT_TRUE(day.editor().run([&] { day.editor().food().save_for_site(); }));
    // The first file is written before the branch is set, which shows that the text found later
    // comes from the setting and not from the small day.
    EXPECT_EQ(written_texts().find("Корпус 2"), std::string::npos);

    // Typing alone is not enough: the branch reaches the file of choices with save_settings.
    day.editor().settings().type_field(SettingsField::branch, "Корпус 2");
    ASSERT_TRUE(day.editor().run([&] { day.editor().settings().save_settings(); }));
    EXPECT_EQ(read_food_choice(day.data.path()).branch, "Корпус 2");
    // A folder laid ready serves one call only, so it has to be given again.
    day.ui().choose_folder(day.site());
    ASSERT_TRUE(day.editor().run([&] { day.editor().food().save_for_site(); }));
    EXPECT_NE(written_texts().find("Корпус 2"), std::string::npos);
    // The folder and the kind remembered by the save keep the branch.
    EXPECT_EQ(read_food_choice(day.data.path()).branch, "Корпус 2");

    // The undo also reaches the file on disk, not just the state of the page. The second save for
    // the site came after the settings but made no step of its own, so one undo is enough to get
    // back to the empty branch.
    day.editor().undo();
    EXPECT_EQ(read_food_choice(day.data.path()).branch, "");
    EXPECT_EQ(day.editor().settings_state().branch, "");
    day.editor().redo();
    EXPECT_EQ(read_food_choice(day.data.path()).branch, "Корпус 2");
}

// What killed runs left in the site's folder (part folders of earlier versions, temporary files
// of day files) goes with the next file written; what the school keeps there stays.
TEST(FoodCommands, LeftoversOfKilledRunsInTheSitesFolderGo)
{
    SiteDay day;
    // Leftovers of two shapes: folders of unpacked parts, and temporary files named after a day's
    // file. The latter go for any day, not just for the one being written.
    day.data.write("site/food/.xlsx-parts-a1B2c3/xl/worksheets/sheet1.xml", "<worksheet/>");
    day.data.write("site/food/.xlsx-parts-Zz9Zz9/[Content_Types].xml", "<Types/>");
    day.data.write("site/food/.2026-09-05-sm.xlsx.tmp-0123abcd", "half a file");
    day.data.write("site/food/.2026-09-01-sm.xlsx.tmp-deadbeef", "half a file");
    day.data.write("site/food/index.html", "the school's own");
    // It has the shape of a temporary file, but the name inside is not that of a day's file, so it
    // must stay.
    day.data.write("site/food/.index.html.tmp-0123abcd", "the school's own");

    // Calls the writing step directly with a folder, with no dialog and no question.
    ASSERT_TRUE(day.editor().run([&] { FoodCommands(day.editor()).write_site_file(day.site()); }));

    EXPECT_EQ(day.data.entries("site/food"),
              (Texts{".index.html.tmp-0123abcd", "2026-09-01-sm.xlsx", "index.html"}));
    // The rule the cleaning relies on is narrow: a month of one digit, another extension or a
    // letter in the year is enough for a name not to count. A looser rule would delete files of
    // the school.
    for (const std::string name :
         {"2026-09-01-sm.xlsx", "2026-9-01-sm.xlsx", "2026-09-01-sm.xls", "x026-09-01-sm.xlsx"})
        EXPECT_EQ(is_food_file_name(name), name == "2026-09-01-sm.xlsx") << name;
}

TEST(FoodCommands, RemembersTheFolderAndKindAndStartsThereNextTime)
{
    SiteDay day;
    day.ui().choose_folder(day.site());
    ASSERT_TRUE(day.editor().run([&] { day.editor().food().save_for_site(); }));
    // Nothing has been remembered yet, so the dialog starts from an empty path.
    EXPECT_EQ(day.ui().folder_starts_, (std::vector<fs::path>{fs::path()}));
    const FoodChoice kept = read_food_choice(day.data.path());
    EXPECT_EQ(kept.folder, day.site());
    EXPECT_EQ(kept.kind, "Обед");
    EXPECT_FALSE(day.data.changed(kDay));

    // Cancelled: nothing written, nothing forgotten.
    fs::remove(day.data.file(kSiteFile));
    // No folder is laid ready this time, so the dialog is cancelled. The run still returns true,
    // since to cancel is not to fail. The dialog did open, at the folder of the last save.
    EXPECT_TRUE(day.editor().run([&] { day.editor().food().save_for_site(); }));
    EXPECT_EQ(day.ui().folder_starts_, (std::vector<fs::path>{fs::path(), day.site()}));
    EXPECT_FALSE(day.data.exists(kSiteFile));
    EXPECT_EQ(read_food_choice(day.data.path()).folder, day.site());
    // The one message is that of the first save; a cancelled one says nothing.
    EXPECT_EQ(day.ui().messages().size(), 1u);
}

TEST(FoodCommands, AnotherKindIntoTheFolderOfTheLastIsAskedAboutFirst)
{
    SiteDay day;
    // Stands in for an earlier save of another kind into this folder. The fields are the folder,
    // the kind and the branch.
    write_food_choice(day.data.path(), {day.site(), "Завтрак", ""});
    const std::string question = "В папку «" + path_text(day.site()) +
                                 "» сохранялось меню вида «Завтрак».\r\nСохранить в неё меню вида «Обед»? "
                                 "Файл этого дня будет заменён.";

    day.ui().choose_folder(day.site());
    // The answer no leaves the remembered kind as it was, so the next attempt has to ask again,
    // and it does below.
    day.ui().answer({false});
    EXPECT_TRUE(day.editor().run([&] { day.editor().food().save_for_site(); }));
    EXPECT_EQ(day.ui().questions(), (Texts{question}));
    EXPECT_TRUE(day.ui().messages().empty());
    EXPECT_FALSE(day.data.exists(kSiteFile));
    EXPECT_EQ(read_food_choice(day.data.path()).kind, "Завтрак");

    day.ui().clear_log();
    day.ui().choose_folder(day.site());
    day.ui().answer({true});
    EXPECT_TRUE(day.editor().run([&] { day.editor().food().save_for_site(); }));
    EXPECT_EQ(day.ui().questions(), (Texts{question}));
    EXPECT_EQ(day.ui().messages(), (Texts{day.told_written()}));
    // Only after the file is written does the new kind take the place of the old one; a further
    // save of Обед would have nothing to ask.
    EXPECT_EQ(read_food_choice(day.data.path()).kind, "Обед");

    // Another folder holds no file of the other kind: nothing to ask.
    write_food_choice(day.data.path(), {day.data.file("elsewhere"), "Завтрак", ""});
    // The remembered kind still differs from the chosen one, but the folder does too. Both have to
    // be looked at: the question is due only for the same folder with another kind.
    day.ui().clear_log();
    day.ui().choose_folder(day.site());
    EXPECT_TRUE(day.editor().run([&] { day.editor().food().save_for_site(); }));
    EXPECT_TRUE(day.ui().questions().empty());
}

TEST(FoodCommands, AFolderThatCannotTakeTheFileIsNamedAndNothingIsRemembered)
{
    SiteDay day;
    // The folder does not exist, and the command must not make it: a mistyped or unplugged place
    // should be told to the user, with the full path of the file.
    day.ui().choose_folder(day.data.file("site/gone"));
    // The error ends in run, which shows the message and returns false.
    EXPECT_FALSE(day.editor().run([&] { day.editor().food().save_for_site(); }));
    ASSERT_EQ(day.ui().messages().size(), 1u);
    EXPECT_NE(day.ui().messages()[0].find(path_text(day.data.file("site/gone/2026-09-01-sm.xlsx"))),
              std::string::npos)
        << day.ui().messages()[0];
    EXPECT_FALSE(day.ui().busy_now());
    EXPECT_FALSE(day.data.exists("site/gone"));
    // The choice is remembered only after a successful write, so a folder that failed is not
    // offered next time.
    EXPECT_FALSE(day.data.exists(std::string(kFoodChoiceFileName)));
    EXPECT_FALSE(day.data.changed(kDay));
}

TEST(FoodCommands, OnlyWhileADayIsEditedAndWithAKindChosen)
{
    SiteDay day;
    // -1 means that no kind is chosen. This is checked before the dialog, so the user is not asked
    // for a folder in vain.
    day.editor().canteen().kinds.chosen = -1;
    day.ui().choose_folder(day.site());
    day.editor().food().save_for_site();
    EXPECT_EQ(day.ui().messages(), (Texts{"Вы не выбрали Вид меню"}));
    EXPECT_TRUE(day.ui().folder_starts_.empty());

    day.ui().clear_log();
    day.editor().days().leave_day();  // back to the general base
    // Leaving the day may show something of its own; the log is emptied so that what follows
    // belongs to the command alone.
    day.ui().clear_log();
    // With the general base open there is no day to write, and the command returns without a
    // message or a dialog.
    day.editor().food().save_for_site();
    EXPECT_TRUE(day.ui().messages().empty());
    EXPECT_TRUE(day.ui().folder_starts_.empty());
}

TEST(FoodChoice, KeepsWhatOneLineCanHold)
{
    DataFolder data;
    // No file yet: the folder reads as empty, without an error.
    EXPECT_EQ(read_food_choice(data.path()).folder, fs::path());
    // Cyrillic letters in the path and spaces in the kind have to survive the way to the file and
    // back.
    write_food_choice(data.path(), {data.file("сайт/food"), "Обед 1-4 кл.", ""});
    EXPECT_EQ(read_food_choice(data.path()).folder, data.file("сайт/food"));
    EXPECT_EQ(read_food_choice(data.path()).kind, "Обед 1-4 кл.");
    // A line break would start a line of its own: such a text is not kept.
    write_food_choice(data.path(), {data.file("a\nkind=Завтрак"), "Обед", ""});
    // The folder is dropped and the kind kept. Written as it was, the second half of the path
    // would read as a line of its own and turn the kind into Завтрак.
    EXPECT_EQ(read_food_choice(data.path()).folder, fs::path());
    EXPECT_EQ(read_food_choice(data.path()).kind, "Обед");
}

// The days of a range: one written, one missing, one kept in the previous version's files (its
// load would convert and so write it), one damaged; the others go on when one fails.
TEST(FoodRange, EachDayIsWrittenSkippedOrToldWhyAndNoBaseIsWritten)
{
    // Four folders for five days: 01.09 holds a sound base, 02.09 only an old file, 03.09 a
    // damaged base and 05.09 a copy of the first. 04.09 has no folder at all.
    SiteDay day;
    day.data.write("base/02.09.2026/nakladnaya.ini", "1\r\n");
    day.data.write("base/03.09.2026/data.mnx", "not a base");
    day.data.write("base/05.09.2026/data.mnx", day.data.read(kDay));
    day.data.watch({kDay, "base/03.09.2026/data.mnx", "base/05.09.2026/data.mnx"});
    ScriptedUi ui;
    std::vector<std::string> told;

    // The callback is called once for each day, in order, also for days that fail or are skipped,
    // so progress can be shown while the run goes on.
    const std::vector<FoodDay> days = write_food_files(
        day.data.path(), {*parse_date_text("01.09.2026"), *parse_date_text("05.09.2026"), "Обед", day.site()},
        ui, day.data.key_file(), [&](const FoodDay& d) { told.push_back(date_text(d.day)); });

    ASSERT_EQ(days.size(), 5u);
    EXPECT_EQ(told, (Texts{"01.09.2026", "02.09.2026", "03.09.2026", "04.09.2026", "05.09.2026"}));
    EXPECT_EQ(days[0].outcome, FoodDay::Outcome::written);
    EXPECT_EQ(days[0].file, day.data.file(kSiteFile));
    // The reason names the command that converts the old files. The run leaves that to the user,
    // and no data.mnx appears in the folder of that day.
    EXPECT_EQ(days[1].outcome, FoodDay::Outcome::failed);
    EXPECT_NE(days[1].reason.find("menu-tool convert"), std::string::npos) << days[1].reason;
    EXPECT_EQ(days[2].outcome, FoodDay::Outcome::failed);
    EXPECT_NE(days[2].reason.find("03.09.2026"), std::string::npos) << days[2].reason;
    // A day without a base is no failure: a range may well cover days on which nothing was
    // planned.
    EXPECT_EQ(days[3].outcome, FoodDay::Outcome::skipped);
    EXPECT_EQ(days[4].outcome, FoodDay::Outcome::written);
    EXPECT_TRUE(day.data.exists("site/food/2026-09-05-sm.xlsx"));
    EXPECT_FALSE(day.data.exists("site/food/2026-09-02-sm.xlsx"));
    EXPECT_FALSE(day.data.exists("base/02.09.2026/data.mnx"));
    EXPECT_FALSE(day.data.changed(kDay));
    EXPECT_FALSE(day.data.changed("base/03.09.2026/data.mnx"));
    EXPECT_FALSE(day.data.changed("base/05.09.2026/data.mnx"));
    // The two days are the same base: the same file under two names.
    EXPECT_EQ(spreadsheet::read_zip(days[0].file).size(), spreadsheet::read_zip(days[4].file).size());
}

TEST(FoodRange, ARangeThatCannotBeMeantIsRefusedBeforeAnyDayIsRead)
{
    DataFolder data;
    const fs::path site = data.file("site");
    const auto day = [](const char* text) { return *parse_date_text(text); };
    const struct
    {
        FoodRange range;
        const char* told;
    } cases[] = {
        {{day("05.09.2026"), day("01.09.2026"), "Обед", site},
         "Первый день 05.09.2026 позже последнего 01.09.2026"},
        {{day("01.09.2026"), day("02.09.2027"), "Обед", site},
         "Слишком много дней: с 01.09.2026 по 02.09.2027 — за один раз не больше 366"},
        {{day("01.09.2026"), day("01.09.2026"), "", site}, "Не указан вид меню"},
        {{day("01.09.2026"), day("01.09.2026"), "Обед", {}}, "Не указана папка для файлов сайта"},
    };
    for (const auto& c : cases) {
        // Caught by hand because the wording is compared as well; if nothing is thrown,
        // ADD_FAILURE reports the case.
        try {
            check_food_range(c.range);
            ADD_FAILURE() << c.told;
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()), c.told);
        }
    }
    // None of the refused ranges has made the folder, so the checks come before anything is
    // touched on disk.
    EXPECT_FALSE(data.exists("site"));
    // A year and a day of a leap year is still a year.
    check_food_range({day("01.01.2028"), day("31.12.2028"), "Обед", site});
    // The whole of 2028 is 366 days, just within the limit. A range that passes also gets its
    // folder made, unlike the command for a single day, which refuses a folder that is not there.
    EXPECT_TRUE(fs::is_directory(site));
}

}  // namespace
}  // namespace menu::app
