// A base that did not load is never saved over, and a key that cannot be used never costs the
// server password: the roads on which a careless or unlucky user could lose a whole base.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "app_fixture.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/secret_box.h"
#include "folder_snapshot.h"
#include "spreadsheet/zip_archive.h"

namespace menu::app {
namespace {

namespace fs = std::filesystem;
using namespace menu::app::testing;

constexpr std::string_view kSaved = "Данные успешно сохранены";

// A base with one kind, one section, a product and a server password, sealed with the data
// folder's key; written to base/<day>/data.mnx, or base/data.mnx.
void write_base(const DataFolder& data, const std::string& password, const std::string& day = {})
{
    BaseBuilder base;
    base.field(base::kUseServerCol, "1");
    base.field(base::kAddressCol, "menu.example.org");
    base.field(base::kPasswordCol, password);
    base.kind("Обед", {"Первое"});
    base.requisition_name(0, "Молоко");
    base.save(data.path(), data.key_file(), day);
}

// The tables of a stored base, name by name, as the container holds them (the time stamps of
// the entries aside).
std::vector<spreadsheet::ZipEntry> tables(const DataFolder& data, const std::string& relative)
{
    return spreadsheet::read_zip(data.file(relative));
}

std::string password_cell(const DataFolder& data, const std::string& relative)
{
    for (const auto& entry : tables(data, relative)) {
        if (entry.name != "Настройки.ini") continue;
        const std::string key =
            std::to_string(base::kPasswordCol) + "," + std::to_string(base::kFieldsRow) + "=";
        const std::size_t at = entry.bytes.find(key);
        if (at == std::string::npos) return {};
        const std::size_t text = at + key.size();
        return entry.bytes.substr(text, entry.bytes.find('\r', text) - text);
    }
    return {};
}

bool has_text(const Texts& texts, std::string_view part)
{
    for (const auto& text : texts)
        if (text.find(part) != std::string::npos) return true;
    return false;
}

// --- a key that cannot be used --------------------------------------------------------------

struct KeyCase
{
    const char* what;
    std::function<void(const DataFolder&)> spoil;
    const char* told;  // a part of the notice
};

const std::vector<KeyCase>& key_cases()
{
    static const std::vector<KeyCase> cases{
        // A restore from a backup, or a copy made by hand.
        {"readable by others",
         [](const DataFolder& data) { fs::permissions(data.key_file(), fs::perms(0644)); },
         "права должны быть 0600"},
        {"missing (the base moved to another computer)",
         [](const DataFolder& data) { fs::remove(data.key_file()); }, "не найден"},
        {"another user's key",
         [](const DataFolder& data) {
             fs::remove(data.key_file());
             base::SecretBox(data.key_file()).protect("другой ключ");
         },
         "не подходит"},
        {"wrong size", [](const DataFolder& data) { fs::resize_file(data.key_file(), 31); }, "повреждён"},
    };
    return cases;
}

TEST(UnusableKey, TheBaseLoadsWithAnEmptyPasswordAndTheUserIsToldOnce)
{
    for (const auto& c : key_cases()) {
        SCOPED_TRACE(c.what);
        DataFolder data;
        write_base(data, "секрет столовой");
        c.spoil(data);
        TestSession session(data);
        const Session& editor = session.editor;

        EXPECT_TRUE(editor.document().failed_load().empty());
        EXPECT_EQ(editor.canteen().kinds.items, (Texts{"Обед"}));
        EXPECT_EQ(editor.settings_state().address, "menu.example.org");
        EXPECT_EQ(editor.settings_state().password, "");
        ASSERT_EQ(session.ui.messages().size(), 1u);
        EXPECT_TRUE(
            session.ui.messages()[0].starts_with("Пароль сервера из базы не удалось расшифровать.\r\n"));
        EXPECT_NE(session.ui.messages()[0].find(c.told), std::string::npos) << session.ui.messages()[0];

        // Loading the same base again tells nothing new.
        session.ui.clear_log();
        session.editor.load_base(base::base_folder(data.path()));
        EXPECT_TRUE(session.ui.messages().empty());
    }
}

// The key file turned 0644, the load failed, and «Сохранить» must not write the empty workbook
// over the real base: every table stays as it was, the sealed password included.
TEST(UnusableKey, SavingKeepsEveryTableAndTheSealedPasswordAsStored)
{
    for (const auto& c : key_cases()) {
        SCOPED_TRACE(c.what);
        DataFolder data;
        write_base(data, "секрет столовой");
        {
            // As the editor keeps it: once loaded and saved with the user's own key.
            TestSession own(data);
            own.editor.days().save();
        }
        const auto before = tables(data, "base/data.mnx");
        const std::string sealed = password_cell(data, "base/data.mnx");
        ASSERT_TRUE(sealed.starts_with("enc1:"));
        const fs::path key_copy = data.path() / "key.copy";
        fs::copy_file(data.key_file(), key_copy);
        c.spoil(data);
        TestSession session(data);
        session.ui.clear_log();

        session.editor.days().save();  // «Сохранить», Yes
        EXPECT_EQ(session.ui.messages(), (Texts{std::string(kSaved)}));
        EXPECT_EQ(tables(data, "base/data.mnx"), before);

        // Settings saved from the page keep it too, as long as no password is typed.
        session.editor.settings_state().okpo = "12345678";
        session.editor.settings().save_settings();
        EXPECT_EQ(password_cell(data, "base/data.mnx"), sealed);

        // With the user's own key back in place the password opens again.
        fs::remove(data.key_file());
        fs::copy_file(key_copy, data.key_file());
        fs::permissions(data.key_file(), fs::perms(0600));
        TestSession later(data);
        EXPECT_EQ(later.editor.settings_state().password, "секрет столовой");
        EXPECT_EQ(later.editor.settings_state().okpo, "12345678");
    }
}

TEST(UnusableKey, OnlyAPasswordTheUserTypedIsWrittenAnew)
{
    DataFolder data;
    write_base(data, "старый");
    fs::remove(data.key_file());  // the base came from another computer
    TestSession session(data);
    session.editor.settings_state().password = "новый";
    session.editor.settings().save_settings();
    EXPECT_EQ(session.ui.messages().back(), kSaved);

    TestSession later(data);
    EXPECT_TRUE(later.ui.messages().empty());
    EXPECT_EQ(later.editor.settings_state().password, "новый");
}

TEST(UnusableKey, AnUnchangedPasswordKeepsItsStoredTextWithAGoodKeyToo)
{
    DataFolder data;
    write_base(data, "секрет");
    const std::string sealed = password_cell(data, "base/data.mnx");
    TestSession session(data);
    EXPECT_EQ(session.editor.settings_state().password, "секрет");
    session.editor.days().save();
    EXPECT_EQ(password_cell(data, "base/data.mnx"), sealed);
}

// --- a base that did not load -----------------------------------------------------------------

TEST(FailedLoad, NothingIsSavedOverADamagedBaseUntilABaseHasLoaded)
{
    const std::vector<std::pair<const char*, std::string>> damaged{
        {"not a container", "PK\x03\x04 обрыв"},
        {"a broken table", spreadsheet::write_zip({{"Настройки.ini", "42\r\n21\r\nx,1=1\r\n"},
                                                   {"Требование-накладная.ini", "1\r\n4\r\n"}})},
    };
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        DataFolder data;
        data.write("base/data.mnx", bytes);
        write_base(data, "", "01.09.2026");
        const FolderSnapshot before = folder_snapshot(data.path() / "base");
        TestSession session(data);
        Session& editor = session.editor;
        const std::string file = data.file("base/data.mnx").string();

        // The message names the damaged file and says it was left alone.
        ASSERT_EQ(session.ui.messages().size(), 1u);
        EXPECT_NE(session.ui.messages()[0].find("Файл «" + file + "» оставлен без изменений."),
                  std::string::npos)
            << session.ui.messages()[0];
        EXPECT_EQ(editor.document().failed_load(), data.file("base/data.mnx"));

        // «Сохранить», and the settings page's saves, say why and write nothing.
        session.ui.clear_log();
        editor.run([&] { editor.days().save(); });
        editor.run([&] { editor.settings().save_settings(); });
        EXPECT_TRUE(session.ui.questions().empty());
        ASSERT_EQ(session.ui.messages().size(), 2u);
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_TRUE(session.ui.messages()[i].starts_with("Сохранение невозможно: база «" + file +
                                                             "» не загрузилась"))
                << session.ui.messages()[i];
        EXPECT_FALSE(has_text(session.ui.messages(), kSaved));
        EXPECT_EQ(folder_snapshot(data.path() / "base"), before);
        EXPECT_FALSE(data.exists("organisation.txt"));

        // A day that loads is a base again: its save goes through, and only to the day.
        editor.set_day("01.09.2026");
        editor.days().edit_day();
        ASSERT_TRUE(editor.editing());
        EXPECT_TRUE(editor.document().failed_load().empty());
        session.ui.clear_log();
        editor.days().save();
        EXPECT_EQ(session.ui.messages(), (Texts{std::string(kSaved)}));
        EXPECT_EQ(data.read("base/data.mnx"), bytes);
    }
}

// A day kept on a share that is not mounted: its data.mnx points nowhere. Editing it says so,
// the general base stays open and savable, and the link stays as it was.
TEST(FailedLoad, ADayWhoseBaseLinkPointsNowhereIsReportedNotTakenForMissing)
{
    DataFolder data;
    write_base(data, "");
    fs::create_directories(data.file("base/01.09.2026"));
    fs::create_symlink(data.path() / "share" / "data.mnx", data.file("base/01.09.2026/data.mnx"));
    TestSession session(data);
    Session& editor = session.editor;
    editor.set_day("01.09.2026");
    session.ui.clear_log();

    EXPECT_FALSE(editor.run([&] { editor.days().edit_day(); }));

    ASSERT_EQ(session.ui.messages().size(), 1u);
    EXPECT_NE(session.ui.messages()[0].find("ссылка"), std::string::npos) << session.ui.messages()[0];
    EXPECT_FALSE(editor.editing());
    EXPECT_TRUE(editor.document().failed_load().empty());
    EXPECT_TRUE(fs::is_symlink(data.file("base/01.09.2026/data.mnx")));
    EXPECT_FALSE(fs::exists(data.path() / "share"));
}

// Saving the damaged file at start-up must not happen either: the first-run save is for a
// folder without any base.
TEST(FailedLoad, TheStartWritesNoFreshBaseOverADamagedOne)
{
    DataFolder data;
    data.write("base/data.mnx", "");
    TestSession session(data);
    EXPECT_EQ(data.read("base/data.mnx"), "");
    EXPECT_FALSE(has_text(session.ui.messages(), "первый запуск"));
}

// --- texts that would break the base ---------------------------------------------------------

// A signature, the organisation or a server field pasted with a line break would break the base's
// lines: the break is stored as a space and the base loads.
TEST(SettingsTexts, LineBreaksAreStoredAsSpacesAndTheBaseStillLoads)
{
    DataFolder data;
    write_base(data, "");
    TestSession session(data);
    Session& editor = session.editor;
    ASSERT_TRUE(editor.request_page(Page::settings));
    SettingsState& state = editor.settings_state();
    state.organisation = "МБОУ\r\nСОШ № 1";
    state.address = "menu.example.org\n";
    state.login = "сто\rловая";
    editor.settings().save_settings();
    editor.kinds().select_kind(0);
    state.signatures[0] = "Иванова\r\nИ. И.";
    state.signatures[13] = "Петров\nП. П.";
    editor.settings().store_signatures();
    EXPECT_FALSE(has_text(session.ui.messages(), "нельзя сохранить"));

    TestSession later(data);
    EXPECT_TRUE(later.editor.document().failed_load().empty());
    EXPECT_EQ(later.editor.settings_state().organisation, "МБОУ СОШ № 1");
    EXPECT_EQ(later.editor.settings_state().address, "menu.example.org ");
    EXPECT_EQ(later.editor.settings_state().login, "сто ловая");
    const Sheet& settings = later.editor.document().settings_sheet();
    EXPECT_EQ(settings.cell_text(1, base::kFirstSignatureRow), "Иванова И. И.");
    EXPECT_EQ(settings.cell_text(14, base::kFirstSignatureRow), "Петров П. П.");
}

// Whatever slips past the commands, the writer refuses rather than write a base that no longer
// loads: the save names the table and the product, and the file stays as it was.
TEST(SettingsTexts, ATextThatWouldBreakTheFileIsRefusedAndTheFileKept)
{
    DataFolder data;
    write_base(data, "");
    TestSession session(data);
    Session& editor = session.editor;
    data.watch({"base/data.mnx"});
    editor.document().requisition_sheet().set_cell_text(base::kProductNameCol, base::requisition_row(4),
                                                        "Молоко\r\n3,2%");
    session.ui.clear_log();

    editor.run([&] { editor.days().save(); });

    ASSERT_EQ(session.ui.messages().size(), 1u);
    EXPECT_NE(session.ui.messages()[0].find("«Требование-накладная»"), std::string::npos);
    EXPECT_NE(session.ui.messages()[0].find("наименование продукта «Молоко 3,2%»"), std::string::npos)
        << session.ui.messages()[0];
    EXPECT_EQ(session.ui.messages()[0].find("(1,5)"), std::string::npos);
    EXPECT_FALSE(data.changed("base/data.mnx"));
}

}  // namespace
}  // namespace menu::app
