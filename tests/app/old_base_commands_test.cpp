// The conversion of a base of the previous version, end to end through the editor: the old text
// files are read when a folder without data.mnx is loaded, saved as data.mnx at once, and may go.
#include <initializer_list>

#include "app/organisation.h"
#include "app_fixture.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/cp1251.h"
#include "base/secret_box.h"
#include "common/error.h"
#include "common/version.h"
#include "folder_snapshot.h"

namespace menu::app {
namespace {

namespace fs = std::filesystem;
using namespace menu::app::testing;

const std::string kDeleteQuestion =
    "База данных предыдущей версии программы успешно конвертинована в новый формат\r\n"
    "Удалить файлы старой бызы данных?";
const std::string kSaved = "Данные успешно сохранены";
const std::string kDeleted = "Файлы старой бызы данных успешно удалены";
const std::string kKept = "Ну как хотите. Я б с удовольствием.";
const std::string kFirstRun =
    "По всей видимости это первый запуск программы.\r\n"
    "Вам необходимо создать разделы и подразделы меню для дальнейшей работы";

// An old text file as the previous version wrote it: Windows-1251, every line ended by CR LF.
std::string old_file(std::initializer_list<std::string_view> lines)
{
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text += "\r\n";
    }
    return base::utf8_to_cp1251(text);
}

const std::string kSettingIni = old_file({
    "Школа № 1",
    "не используется",
    "Обед;;Первое;Второе;",
    "~end~",
    ";Кухня;",
    "~end~",
    "0504202",   // OKUD of the requisition-invoice
    "12345678",  // OKPO
    "",
    "1",  // the server is used
    "menu.example",
    "4000",
    "stolovaya",
    "секрет",
    "0330501",  // OKUD of the calculation card
    "0",
});

// Two products, their prices and mark-ups for kind 1, and one dish in section 1 of kind 1.
void write_old_base(const DataFolder& data, const std::string& folder)
{
    data.write(folder + "/nakladnaya.ini", old_file({"101$Молоко$л$", "102$Хлеб$шт$"}));
    data.write(folder + "/1nacenka.ini", old_file({"10", "20"}));
    data.write(folder + "/1cena.ini", old_file({"50,00", "30,00"}));
    data.write(folder + "/1$1.ini", old_file({"12,50$1$", "Каша$Р1$", "200$Первое|5|6|7|$", "$$", "1$$",
                                              "250$$", "0,2$0,2$", "0,05$0,05$"}));
}

void write_old_data(const DataFolder& data, const std::string& folder = "base")
{
    data.write("setting.ini", kSettingIni);
    write_old_base(data, folder);
}

TEST(ConvertOldBase, AtStartTheOldGeneralBaseBecomesTheWorkbookAndDataMnx)
{
    DataFolder data;
    write_old_data(data);
    TestSession session(data, "31.08.2026", {false});
    const Session& editor = session.editor;

    EXPECT_EQ(session.ui.questions(), (Texts{kDeleteQuestion}));
    EXPECT_EQ(session.ui.messages(), (Texts{kSaved, kKept}));

    // The workbook: kinds and sections, products with the kind's prices, the dish.
    const Sheet& settings = *editor.document().book().sheets.sheet(base::kSettingsSheet);
    EXPECT_EQ(settings.cell_text(0, base::kFirstKindRow), "Обед");
    EXPECT_EQ(settings.cell_text(2, base::kFirstKindRow), "Второе");
    EXPECT_EQ(settings.cell_text(2, base::kFirstSignatureRow), "Кухня");
    EXPECT_EQ(settings.cell_text(0, 0), "2");
    const Sheet& requisition = *editor.document().book().sheets.sheet(base::kRequisitionSheet);
    EXPECT_EQ(requisition.cell_text(1, 2), "Хлеб");
    EXPECT_EQ(requisition.cell_text(base::kFirstBlockCol + base::kBlockPrice, 1), "50,00");
    EXPECT_EQ(requisition.cell_text(base::kFirstBlockCol + base::kBlockMarkup, 2), "20");
    ASSERT_EQ(editor.document().book().sheets.count(), 4);
    EXPECT_EQ(editor.document().book().sheets.sheet(2)->title, "(Обед)Первое");
    EXPECT_EQ(editor.document().book().sheets.sheet(2)->cell_text(base::kFirstSlotCol, base::kSlotNameRow),
              "Каша");

    // The window: lists, selectors, fields, organisation.
    EXPECT_EQ(editor.settings_state().kinds.captions(), (Texts{"Обед"}));
    EXPECT_EQ(editor.settings_state().copy_targets.captions(), (Texts{"Обед"}));
    EXPECT_EQ(editor.canteen().kinds.items, (Texts{"Обед"}));
    EXPECT_EQ(editor.canteen().sections.items, (Texts{"Первое", "Второе"}));
    EXPECT_EQ(editor.selection().kind_block_col, base::kFirstBlockCol);
    EXPECT_EQ(editor.selection().menu_sheet_index, 2);
    EXPECT_EQ(editor.page(), Page::canteen);
    EXPECT_EQ(editor.settings_state().okpo, "12345678");
    EXPECT_EQ(editor.settings_state().okud_card, "0330501");
    EXPECT_TRUE(editor.settings_state().use_server);
    EXPECT_EQ(editor.settings_state().password, "секрет");
    EXPECT_EQ(editor.settings_state().organisation, "Школа № 1");
    EXPECT_EQ(editor.caption(), "Редактор меню v " MENU_VERSION " - Школа № 1");
    EXPECT_EQ(read_organisation(data.path()), "Школа № 1");
    EXPECT_FALSE(session.ui.busy_now());
    EXPECT_GT(session.ui.pumps(), 0);

    // data.mnx holds the converted base, the password protected.
    base::SecretBox secrets(data.key_file());
    const auto stored = base::load_base_container(data.file("base/data.mnx"), secrets);
    EXPECT_EQ(stored->sheets.sheet(base::kRequisitionSheet)->cell_text(1, 1), "Молоко");
    EXPECT_EQ(stored->sheets.sheet(base::kSettingsSheet)->cell_text(7, 1), "секрет");
    EXPECT_EQ(data.read("base/data.mnx").find("секрет"), std::string::npos);
    EXPECT_EQ(data.read("base/data.mnx").find(base::utf8_to_cp1251("секрет")), std::string::npos);
}

TEST(ConvertOldBase, NoKeepsEveryOldFile)
{
    DataFolder data;
    write_old_data(data);
    const FolderSnapshot before = folder_snapshot(data.path());
    TestSession session(data, "31.08.2026", {false});

    FolderSnapshot after = folder_snapshot(data.path());
    for (const auto& [name, bytes] : before) EXPECT_EQ(after[name], bytes) << name;
}

TEST(ConvertOldBase, YesDeletesTheOldFilesButKeepsDayFoldersAndTheSettingsFile)
{
    DataFolder data;
    write_old_data(data);
    data.write("base/notes.txt", "x");
    write_old_base(data, "base/01.09.2026");
    const FolderSnapshot day_before = folder_snapshot(data.file("base/01.09.2026"));
    TestSession session(data, "31.08.2026", {true});

    EXPECT_EQ(session.ui.questions(), (Texts{kDeleteQuestion}));
    EXPECT_EQ(session.ui.messages(), (Texts{kSaved, kDeleted}));
    EXPECT_EQ(data.entries("base"), (Texts{"01.09.2026", "data.mnx"}));
    EXPECT_EQ(folder_snapshot(data.file("base/01.09.2026")), day_before);
    EXPECT_EQ(data.read("setting.ini"), kSettingIni);
}

TEST(ConvertOldBase, TheNextStartReadsDataMnxAndConvertsNothing)
{
    DataFolder data;
    write_old_data(data);
    {
        TestSession first(data, "31.08.2026", {false});
    }
    data.write("setting.ini", old_file({"Другая школа", "", "Ужин;Первое;", "~end~"}));
    const FolderSnapshot before = folder_snapshot(data.path());

    TestSession second(data);

    EXPECT_TRUE(second.ui.questions().empty());
    EXPECT_TRUE(second.ui.messages().empty());
    EXPECT_EQ(second.editor.canteen().kinds.items, (Texts{"Обед"}));
    EXPECT_EQ(second.editor.settings_state().organisation, "Школа № 1");
    EXPECT_EQ(folder_snapshot(data.path()), before);
}

TEST(ConvertOldBase, AnOldDayIsConvertedWhenItIsEdited)
{
    DataFolder data;
    write_old_data(data, "base/01.09.2026");
    TestSession session(data);  // an empty general base: the first run
    Session& editor = session.editor;
    session.ui.clear_log();

    editor.days().edit_day();  // Yes to deleting the old files; nothing unsaved asks nothing

    EXPECT_EQ(session.ui.questions(), (Texts{kDeleteQuestion}));
    EXPECT_EQ(session.ui.messages(), (Texts{kSaved, kDeleted}));
    EXPECT_EQ(data.entries("base/01.09.2026"), (Texts{"data.mnx"}));
    EXPECT_TRUE(editor.editing());
    EXPECT_FALSE(editor.canteen().date_enabled);
    EXPECT_EQ(editor.document().requisition_sheet().cell_text(1, 1), "Молоко");
    EXPECT_EQ(hints(editor.canteen().toolbar),
              (Texts{"Создать печатную форму", "Печатать", "Опубликовать", "Отменить публикацию", "Сохранить",
                     "Выйти из режима редактирования"}));
}

TEST(ConvertOldBase, WithoutTheSettingsFileTheBaseHasNoKindsAndTheOrganisationStays)
{
    DataFolder data;
    write_organisation(data.path(), "Школа № 2");
    write_old_base(data, "base");
    TestSession session(data, "31.08.2026", {false});

    EXPECT_EQ(session.ui.questions(), (Texts{kDeleteQuestion}));
    EXPECT_EQ(session.ui.messages(), (Texts{kSaved, kKept, kFirstRun}));
    EXPECT_EQ(session.editor.page(), Page::settings);
    EXPECT_EQ(session.editor.document().requisition_sheet().cell_text(1, 2), "Хлеб");
    EXPECT_EQ(session.editor.settings_state().organisation, "Школа № 2");
    EXPECT_TRUE(data.exists("base/data.mnx"));
}

// Fails in the middle of reading the dish files, as a read error would.
class FailingReadUi : public ScriptedUi
{
  public:
    void pump() override { throw Error("Не удалось прочитать файл «1$1.ini»"); }
};

TEST(ConvertOldBase, AConversionThatFailsLeavesNoDataMnxSoTheNextStartTriesAgain)
{
    DataFolder data;
    write_old_data(data);
    {
        FailingReadUi ui;
        FixedClock clock("31.08.2026");
        Session editor(data.path(), ui, clock, data.key_file());
        EXPECT_TRUE(ui.questions().empty());
        EXPECT_EQ(ui.messages(), (Texts{"Не удалось прочитать файл «1$1.ini»"}));
        // An empty data.mnx here would hide the old base for good.
        EXPECT_FALSE(data.exists("base/data.mnx"));
        EXPECT_TRUE(data.exists("base/nakladnaya.ini"));
        EXPECT_FALSE(ui.busy_now());
    }

    TestSession again(data, "31.08.2026", {false});
    EXPECT_EQ(again.ui.questions(), (Texts{kDeleteQuestion}));
    EXPECT_EQ(again.ui.messages(), (Texts{kSaved, kKept}));
    EXPECT_EQ(again.editor.canteen().kinds.items, (Texts{"Обед"}));
    EXPECT_TRUE(data.exists("base/data.mnx"));
}

// Kind "А" with section "Б)В" and kind "А)Б" with section "В" would share the table "(А)Б)В":
// the conversion stops before anything is written, naming both, and no old file is deleted.
TEST(ConvertOldBase, TwoPairsThatWouldShareATableStopTheConversionBeforeAnythingIsWritten)
{
    DataFolder data;
    data.write("setting.ini", old_file({"Школа", "", "А;Б)В;", "А)Б;В;", "~end~", "~end~"}));
    data.write("base/nakladnaya.ini", old_file({"101$Молоко$л$"}));
    data.write("base/1$1.ini", old_file({"Каша$"}));
    data.write("base/2$1.ini", old_file({"Суп$"}));
    const FolderSnapshot before = folder_snapshot(data.path());

    TestSession session(data);  // Yes to every question, the deletion of the old files included

    ASSERT_EQ(session.ui.messages().size(), 1u);
    const std::string& message = session.ui.messages()[0];
    EXPECT_NE(message.find("Вид меню \"А\" с Разделом \"Б)В\" и Вид меню \"А)Б\" с Разделом \"В\" получили "
                           "бы одну таблицу \"(А)Б)В\""),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("setting.ini"), std::string::npos);
    FolderSnapshot after = folder_snapshot(data.path());
    after.erase("menu/");  // the output folder of the documents, made at every start
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace menu::app
