/*
 * Runs the print commands of an editing session on a small prepared day and checks the files,
 * messages and folders they leave. Each test builds a PrintedDay, which fills a base, applies the
 * test's change and opens the day from a data folder. The test calls make_forms, which asks first,
 * or make_documents, and run reports whether the command got through. The scripted UI records
 * questions, messages, previews and opened folders, so a test that prints twice clears its log in
 * between. Documents are then compared with golden files or with bytes saved earlier.
 */
#include "app/commands/print_commands.h"

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <map>
#include <string>

#include "../documents/golden.h"
#include "../documents/small_day.h"
#include "app/organisation.h"
#include "app/session.h"
#include "app_fixture.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/cp1251.h"
#include "base/secret_box.h"
#include "folder_snapshot.h"

namespace menu::app {
namespace {

using namespace menu::app::testing;
using documents::testing::expect_golden;
using documents::testing::SmallDay;

constexpr const char* kKindFolder = "menu/01.09.2026/Обед/";
constexpr const char* kQuestion =
    "Создать меню на 01.09.2026?\r\nРанее созданное меню на эту дату будет отменено. Продолжить?";

// The small day of the document tests as the day 01.09.2026 of a data folder, with the settings
// the golden documents were made with, opened for editing.
struct PrintedDay
{
    // The change runs after the defaults and before open_day receives the base, so a test can
    // override a setting or add kinds and dishes that the session then has from the start.
    explicit PrintedDay(const std::function<void(SmallDay&)>& change = {})
    {
        SmallDay day;
        day.base.field(base::kOkudRequisitionCol, "0504202");
        day.base.field(base::kOkudCardCol, "0330501");
        day.base.field(base::kOkpoCol, "12345678");
        day.base.field(base::kLogoInMenuCol, "1");
        // The figures in the file are stale on purpose: the command recomputes before it prints.
        day.base.menu_sheet("Обед", "Первое")
            .set_cell_text(base::kMenuQuantityCol, base::menu_row(day.meat), "99");
        if (change) change(day);
        write_organisation(data.path(), "МБОУ «СОШ № 5»");
        session = open_day(data, day.base, "01.09.2026");
    }
    Session& editor() { return session->editor; }
    ScriptedUi& ui() { return session->ui; }
    // Returns the file's bytes undecoded: the HTML pages are in Windows-1251, so a search for
    // Russian text has to convert them first.
    std::string document(const std::string& name) const { return data.read(kKindFolder + name); }

    // Members are destroyed in reverse order, so the folder is declared first and outlives the
    // session that works in it.
    DataFolder data;
    std::unique_ptr<TestSession> session;
};

TEST(PrintCommands, AsksThenWritesEveryDocumentOfTheKindAsTheGoldenFilesHoldThem)
{
    PrintedDay day;
    day.data.watch({"base/01.09.2026/data.mnx"});
    ASSERT_TRUE(day.editor().editing());

    EXPECT_TRUE(day.editor().run([&] { day.editor().print().make_forms(); }));

    EXPECT_EQ(day.ui().questions(), (Texts{kQuestion}));
    EXPECT_EQ(day.ui().messages(), (Texts{"Меню сформировано"}));
    EXPECT_FALSE(day.ui().busy_now());
    expect_golden("small_day/requisition.html", day.document("Требование-накладная.html"));
    expect_golden("small_day/section_first.html", day.document("Первое.html"));
    expect_golden("small_day/section_second.html", day.document("Второе.html"));
    expect_golden("small_day/section_nothing_chosen.html", day.document("Третье.html"));
    expect_golden("small_day/menu.html", day.document("Меню.html"));
    // An xlsx file is a zip archive and opens with the letters PK. Only this signature is checked
    // here, not the content of the workbook.
    EXPECT_TRUE(day.data.read(std::string(kKindFolder) + "01.09.2026_Обед.xlsx").starts_with("PK"));
    // The requisition page shows what the requisition prints; the base file is not written.
    EXPECT_EQ(day.editor().requisition().state().total, "592,00");
    EXPECT_FALSE(day.data.changed("base/01.09.2026/data.mnx"));
}

TEST(PrintCommands, NoWritesNothing)
{
    PrintedDay day;
    day.ui().answer({false});
    // Called without run, so an exception on a No would reach the test and fail it: declining has
    // to be an ordinary return.
    day.editor().print().make_forms();
    EXPECT_EQ(day.ui().questions(), (Texts{kQuestion}));
    EXPECT_TRUE(day.ui().messages().empty());
    // Not even the day's folder may appear, so the question has to come before any directory is
    // made.
    EXPECT_FALSE(day.data.exists("menu/01.09.2026"));
}

TEST(PrintCommands, APriceThatIsNotANumberIsNamedAndNoDocumentChanges)
{
    PrintedDay day;
    ASSERT_TRUE(day.editor().run([&] { day.editor().print().make_documents(); }));
    const std::string requisition = day.document("Требование-накладная.html");
    const std::string menu = day.document("Меню.html");
    const std::string xlsx = day.document("01.09.2026_Обед.xlsx");
    // The price column is the start of the selected kind's block plus the price offset within it.
    // Row 1 holds «Мясо», the product the message has to name.
    day.editor().document().requisition_sheet().set_cell_text(
        day.editor().selection().kind_block_col + base::kBlockPrice, 1, "50 руб");
    day.ui().clear_log();

    EXPECT_FALSE(day.editor().run([&] { day.editor().print().make_forms(); }));

    EXPECT_EQ(day.ui().messages(), (Texts{"Цена товара «Мясо» не число: «50 руб»"}));
    EXPECT_FALSE(day.ui().busy_now());
    EXPECT_EQ(day.document("Требование-накладная.html"), requisition);
    EXPECT_EQ(day.document("Меню.html"), menu);
    EXPECT_EQ(day.document("01.09.2026_Обед.xlsx"), xlsx);
}

// Files may not grow past a few bytes while it is set; writes past it fail with EFBIG.
class FileSizeLimit
{
  public:
    // SIGXFSZ ends the process by default, so it is ignored before the limit is lowered; a write
    // past the limit then returns an error instead. Only the soft limit changes, because an
    // unprivileged process cannot raise a hard limit again once it has lowered it.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone with the limit first: it is lifted while the signal is still ignored, so no write in
    // between can end the process.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*previous_handler_)(int) = nullptr;
};

TEST(PrintCommands, AFailedWriteTellsTheSystemsReasonAndKeepsThePreviousFiles)
{
    PrintedDay day;
    ASSERT_TRUE(day.editor().run([&] { day.editor().print().make_documents(); }));
    const std::string xlsx = day.document("01.09.2026_Обед.xlsx");
    const std::string requisition = day.document("Требование-накладная.html");
    day.ui().clear_log();
    {
        // 64 bytes is too little for a document, so the print fails while writing. The limit binds
        // the whole process, including test output sent to a file, so the block ends it before the
        // checks report anything.
        const FileSizeLimit limit(64);
        EXPECT_FALSE(day.editor().run([&] { day.editor().print().make_documents(); }));
    }
    ASSERT_EQ(day.ui().messages().size(), 1u);
    EXPECT_NE(day.ui().messages()[0].find("файл слишком велик"), std::string::npos) << day.ui().messages()[0];
    EXPECT_EQ(day.document("01.09.2026_Обед.xlsx"), xlsx);
    EXPECT_EQ(day.document("Требование-накладная.html"), requisition);
    // No temporary file or folder is left beside the documents.
    for (const auto& entry : std::filesystem::directory_iterator(day.data.file(kKindFolder)))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

// All or none: a document that cannot be written (a folder in the place of Меню.html) leaves
// every earlier document of the day as it was, and the message says so.
TEST(PrintCommands, ADocumentThatCannotBeWrittenReplacesNoneOfTheOthers)
{
    PrintedDay day;
    ASSERT_TRUE(day.editor().run([&] { day.editor().print().make_documents(); }));
    std::map<std::string, std::string> before;
    // Printing the same day again could give the same bytes and hide a replacement. The files are
    // therefore overwritten with marker text that no print produces, such as «previous
    // Первое.html».
    for (const std::string name :
         {"Требование-накладная.html", "Первое.html", "Третье.html", "01.09.2026_Обед.xlsx"}) {
        day.data.write(kKindFolder + name, "previous " + name);
        before[name] = day.data.read(kKindFolder + name);
    }
    // The file has to go first, since create_directories fails where a regular file stands. A
    // directory of that name can then be neither opened for writing nor replaced by renaming a
    // file onto it.
    std::filesystem::remove(day.data.file(std::string(kKindFolder) + "Меню.html"));
    std::filesystem::create_directories(day.data.file(std::string(kKindFolder) + "Меню.html"));
    day.ui().clear_log();

    EXPECT_FALSE(day.editor().run([&] { day.editor().print().make_documents(); }));

    ASSERT_EQ(day.ui().messages().size(), 1u);
    const std::string& told = day.ui().messages()[0];
    EXPECT_NE(told.find("Меню.html"), std::string::npos) << told;
    EXPECT_NE(told.find("Ни один документ не заменён"), std::string::npos) << told;
    for (const auto& [name, bytes] : before) EXPECT_EQ(day.data.read(kKindFolder + name), bytes) << name;
    for (const auto& entry : std::filesystem::directory_iterator(day.data.file(kKindFolder)))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

// Part folders and temporary files that killed runs of earlier versions left in the kind folder
// go with the next print; the canteen's own files stay.
TEST(PrintCommands, LeftoversOfInterruptedRunsGoAndTheCanteensOwnFilesStay)
{
    PrintedDay day;
    const std::string folder = kKindFolder;
    day.data.write(folder + ".xlsx-parts-Ab12cd/xl/worksheets/sheet1.xml", "<x/>");
    day.data.write(folder + ".Меню.html.tmp-0badf00d", "half");
    day.data.write(folder + ".01.09.2026_Обед.xlsx.tmp-12345678", "half");
    day.data.write(folder + "заметки.txt", "own");
    // Shares the prefix of a part folder but is a plain file with a three-letter ending, so the
    // prefix alone is not enough to delete something.
    day.data.write(folder + ".xlsx-parts-own", "own");

    ASSERT_TRUE(day.editor().run([&] { day.editor().print().make_documents(); }));

    // Comparing the whole listing catches an unexpected extra file as well as a missing one. The
    // names stand in byte order, dot and digits before Cyrillic.
    EXPECT_EQ(day.data.entries(folder),
              (Texts{".xlsx-parts-own", "01.09.2026_Обед.xlsx", "Второе.html", "Меню.html", "Первое.html",
                     "Требование-накладная.html", "Третье.html", "заметки.txt"}));
}

TEST(PrintCommands, ASectionOfAnotherKindWhosePrefixIsLongerIsNotCounted)
{
    // The added kind's name starts with the whole of «Обед», so choosing sections by a bare name
    // prefix would count its meat too: 40 × 0,05 = 2,000 on top of 1,374, giving 3,374.
    PrintedDay day([](SmallDay& small) {
        const int extra = small.base.kind("Обед)Доп", {"Первое"});
        small.base.price(extra, small.meat, "250");
        small.base.dish("Обед)Доп", "Первое", 5, "Гуляш", "40", true, {{small.meat, "0,05"}});
        small.base.menu_sheet("Обед)Доп", "Первое")
            .set_cell_text(base::kMenuNameCol, base::menu_row(small.meat), "Мясо");
    });
    ASSERT_TRUE(day.editor().run([&] { day.editor().print().make_documents(); }));
    // Мясо of «Обед» alone: 1,250 in Первое and 0,124 in Второе; the 2,000 of «Обед)Доп» stay out.
    const std::string requisition = base::cp1251_to_utf8(day.document("Требование-накладная.html"));
    EXPECT_NE(requisition.find("<td>кг</td>\r\n<td>1,374</td>"), std::string::npos);
}

TEST(PrintCommands, EveryPrintEntryOpensItsDocumentOnceMadeAndTheFoldersOpen)
{
    PrintedDay day;
    const auto& entries = day.editor().canteen().print_menu;
    ASSERT_EQ(captions(entries), (Texts{"Первое", "Второе", "Третье", "Требование-накладная", "Меню"}));

    // Before "Создать печатную форму" nothing is there to print or to open.
    day.editor().print().preview_document(entries.front());
    day.editor().print().open_menu_folder();
    day.editor().print().open_cards_folder();
    // Three calls give three messages; the last two literals join into one string. What is missing
    // is told to the user, and nothing is passed on to be previewed or opened.
    EXPECT_EQ(day.ui().messages(),
              (Texts{"Вы не сформировали меню", "Вы не сформировали меню",
                     "Калькуляционных карточек раздела «Первое» ещё нет: их делают на странице «База блюд», "
                     "правой кнопкой по списку блюд, пункт «Калькуляционная карточка»"}));
    EXPECT_TRUE(day.ui().previewed_.empty());
    EXPECT_TRUE(day.ui().opened_.empty());

    ASSERT_TRUE(day.editor().run([&] { day.editor().print().make_documents(); }));
    day.ui().clear_log();
    for (const PrintEntry& entry : entries) day.editor().print().preview_document(entry);
    EXPECT_TRUE(day.ui().messages().empty());
    std::vector<std::filesystem::path> expected;
    for (const char* name : {"Первое", "Второе", "Третье", "Требование-накладная", "Меню"})
        expected.push_back(day.data.file(std::string(kKindFolder) + name + ".html"));
    EXPECT_EQ(day.ui().previewed_, expected);

    day.editor().print().open_menu_folder();
    // Spelled without the closing slash of kKindFolder: paths are compared element by element, and
    // a trailing slash adds an empty last element that would make them differ.
    EXPECT_EQ(day.ui().opened_, (std::vector{day.data.file("menu/01.09.2026/Обед")}));
}

TEST(PrintCommands, ASectionNamedWithAnAmpersandPrintsItsOwnDocument)
{
    PrintedDay day([](SmallDay& small) { small.base.kind("Полдник", {"Чай & выпечка"}); });
    // The added kind comes after «Обед», so its index is 1. The print menu is read after the
    // choice because it lists the sections of the chosen kind.
    day.editor().choose_kind(1);
    const auto& entries = day.editor().canteen().print_menu;
    ASSERT_EQ(captions(entries), (Texts{"Чай & выпечка", "Требование-накладная", "Меню"}));
    ASSERT_TRUE(day.editor().run([&] { day.editor().print().make_documents(); }));
    day.ui().clear_log();
    day.editor().print().preview_document(entries.front());
    EXPECT_TRUE(day.ui().messages().empty());
    // The & has to reach the file name as it stands, neither doubled as in menu captions nor
    // escaped as in HTML.
    EXPECT_EQ(day.ui().previewed_,
              (std::vector{day.data.file("menu/01.09.2026/Полдник/Чай & выпечка.html")}));
}

}  // namespace
}  // namespace menu::app

namespace menu::app {
namespace {

// A link where the day's or the kind's folder belongs is removed and a folder made in its place:
// the documents stay in the data folder, and the folder the link pointed to is left as it was.
TEST(PrintCommands, DocumentsFollowNoLinkOutOfTheDataFolder)
{
    for (const std::string linked : {"menu/01.09.2026", "menu/01.09.2026/Обед"}) {
        PrintedDay day;
        DataFolder elsewhere;
        elsewhere.write("kept.txt", "the canteen's own");
        const FolderSnapshot before = folder_snapshot(elsewhere.path());
        std::filesystem::create_directories(day.data.file(linked).parent_path());
        std::filesystem::create_directory_symlink(elsewhere.path(), day.data.file(linked));

        EXPECT_TRUE(day.editor().run([&] { day.editor().print().make_forms(); })) << linked;

        EXPECT_EQ(day.ui().messages(), (Texts{"Меню сформировано"})) << linked;
        EXPECT_EQ(folder_snapshot(elsewhere.path()), before) << linked;
        // Both checks are needed: is_directory follows links and would also be true for a link to
        // a folder, while is_symlink looks at the entry itself.
        EXPECT_FALSE(std::filesystem::is_symlink(day.data.file(linked))) << linked;
        EXPECT_TRUE(std::filesystem::is_directory(day.data.file(linked))) << linked;
        expect_golden("small_day/menu.html", day.document("Меню.html"));
    }
}

}  // namespace
}  // namespace menu::app
