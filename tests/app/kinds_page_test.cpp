/*
 * Tests the settings-page commands that add, rename, delete, reorder and copy menu kinds and their
 * sections. A test writes a small base to a folder, opens a session on it, sets selections and
 * input fields in the page state, and calls a command. It then looks at what the command left in
 * the settings sheet, the requisition sheet, the titled menu tables, the lists on screen and the
 * scripted UI's messages. Refusals are checked by comparing a snapshot of the workbook's tables
 * from before the command with one from after. Commands act on the current selection, so it has to
 * be set before the call.
 */
#include "app/pages/kinds_page.h"

#include "app/session.h"
#include "app_fixture.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/secret_box.h"

namespace menu::app {
namespace {

using namespace menu::app::testing;

using Kinds = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Writes a general base with the kinds and sections given; signature 1 of each kind is
// "Подпись <kind>".
void write_kinds_base(const DataFolder& data, const Kinds& kinds,
                      const std::vector<std::string>& products = {})
{
    // Names go straight into the base without passing the page's own checks, so a test can start
    // from names the page would refuse.
    BaseBuilder base;
    for (const auto& [kind, sections] : kinds) {
        base.kind(kind, sections);
        base.signature(kind, 1, "Подпись " + kind);
        // A dish in the first slot, so a copy can be told from a new empty table.
        for (const std::string& section : sections)
            base.menu_sheet(kind, section)
                .set_cell_text(base::kFirstSlotCol, base::kSlotNameRow, "Блюдо " + section);
    }
    for (const std::string& product : products) base.product(product);
    base.save(data.path(), data.key_file());
}

// Menu table titles in workbook order, leaving out the sheets before the first menu sheet. Tables
// marked as deleted are included, so a title may carry a prefix, as in "del(Завтрак)Каша".
Texts titles(const Workbook& book)
{
    Texts result;
    for (int i = base::kFirstMenuSheet; i < book.sheets.count(); ++i)
        result.push_back(book.sheets.sheet(i)->title);
    return result;
}

// Both column bounds are inclusive: columns 4 to 13 give ten texts. Cells are addressed column
// first, then row.
Texts row_texts(const Sheet& sheet, int row, int first_col, int last_col)
{
    Texts texts;
    for (int c = first_col; c <= last_col; ++c) texts.emplace_back(sheet.cell_text(c, row));
    return texts;
}

// Column 0 of the settings sheet holds the kind's name, so its sections start at column 1. The
// full width of 20 is read, so that anything left behind the last section shows up. Index 1 reads
// row 3, the second kind's.
Texts section_row(Session& editor, int k)
{
    return row_texts(editor.document().settings_sheet(), base::kFirstKindRow + k, 1, base::kMaxSections);
}

// Pads a list to the width section_row reads: two names become two names and eighteen empty texts.
// A list longer than 20 would be cut.
Texts sections_then_empty(Texts sections)
{
    sections.resize(base::kMaxSections);
    return sections;
}

// Counts from 1, so "Р" with 20 gives "Р1" to "Р20".
std::vector<std::string> numbered(const std::string& stem, int count)
{
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(stem + std::to_string(i));
    return names;
}

// A session on the settings page, the first kind selected.
struct SettingsPageSession
{
    // The base has to be on disk before the session opens it. The log is cleared last, so a test
    // sees only the messages of its own commands.
    explicit SettingsPageSession(const Kinds& kinds, const std::vector<std::string>& products = {})
    {
        write_kinds_base(data, kinds, products);
        session = std::make_unique<TestSession>(data);
        // A constructor cannot use the fatal ASSERT form, so a refused page change is recorded as
        // a failure and the test body still runs.
        EXPECT_TRUE(editor().request_page(Page::settings));
        ui().clear_log();
    }
    Session& editor() { return session->editor; }
    // The object that carries out the commands; the list of kinds shown on screen is
    // state().kinds.
    KindsPage& kinds() { return session->editor.kinds(); }
    SettingsState& state() { return session->editor.settings_state(); }
    ScriptedUi& ui() { return session->ui; }

    // Declared before the session so that it is built first and destroyed last: the session is
    // opened on this folder.
    DataFolder data;
    std::unique_ptr<TestSession> session;
};

// ---------------------------------------------------------------------------------------------
// Adding kinds

TEST(AddKind, AppendsTheKindToTheListsTheSettingsAndTheRequisition)
{
    SettingsPageSession page(Kinds{{"Завтрак", {"Каша"}}, {"Обед", {"Первое"}}});
    page.state().new_kind = "Полдник (1-4 классы)";  // parentheses are fine when adding

    page.kinds().add_kind();

    EXPECT_TRUE(page.ui().messages().empty());
    EXPECT_EQ(page.state().kinds.captions(), (Texts{"Завтрак", "Обед", "Полдник (1-4 классы)"}));
    EXPECT_EQ(page.state().copy_targets.captions(), (Texts{"Завтрак", "Обед", "Полдник (1-4 классы)"}));
    EXPECT_EQ(page.state().kinds.selected, 2);
    EXPECT_TRUE(page.state().sections.items.empty());
    EXPECT_EQ(page.state().signatures[0], "");  // the fields show the new kind, not Завтрак
    EXPECT_EQ(page.state().new_kind, "");
    const Sheet& settings = page.editor().document().settings_sheet();
    // Kinds fill the settings sheet from row 2 and signatures from row 22, so the third kind,
    // index 2, lands in rows 4 and 24.
    EXPECT_EQ(settings.cell_text(0, 4), "Полдник (1-4 классы)");
    EXPECT_EQ(settings.cell_text(0, 24), "Полдник (1-4 классы)");
    // The requisition has 4 leading columns and then 5 per kind: the third block starts at 4 + 2 *
    // 5 = 14, and three blocks make 4 + 3 * 5 = 19 columns.
    EXPECT_EQ(base::find_kind_block(page.editor().document().book(), "Полдник (1-4 классы)"), 14);
    EXPECT_EQ(page.editor().document().requisition_sheet().col_count(), 19);
}

TEST(AddKind, TheTwentyFirstKindIsRefused)
{
    Kinds twenty;
    for (const auto& name : numbered("Вид ", 20)) twenty.push_back({name, {}});
    SettingsPageSession page(twenty);
    const Texts before = tables_of(page.editor().document().book());
    // The name is acceptable in itself, so the count of 20 is the only ground for refusing it.
    page.state().new_kind = "Ужин";

    page.kinds().add_kind();

    EXPECT_EQ(page.ui().messages(), (Texts{"Количество Видов меню не должно быть более 20"}));
    EXPECT_EQ(tables_of(page.editor().document().book()), before);
    EXPECT_EQ(page.state().kinds.items.size(), 20u);
}

// Every refused name leaves the workbook and the lists as they were.
TEST(AddKind, RefusedNamesChangeNothing)
{
    // An empty message list means that the name is dropped in silence, as happens with an empty
    // name or one with an asterisk. A reserved device name counts even with an extension
    // ("LPT1.txt"), and ".ini" counts in the middle of a name too. The last row has 101 letters,
    // one over the limit.
    const struct
    {
        std::string name;
        Texts messages;
    } cases[] = {
        {"", {}},
        {"Обед*", {}},  // silently ignored
        {"*", {}},
        {"Обед", {"Такой Вид меню уже существует"}},
        {"Обед/Ужин", {"Имя не может содержать знак /"}},
        {"Обед\\Ужин", {"Имя не может содержать знак \\"}},
        {"Обед: 1", {"Имя не может содержать знак :"}},
        {"Обед?", {"Имя не может содержать знак ?"}},
        {"\"Обед\"", {"Имя не может содержать знак \""}},
        {"<Обед>", {"Имя не может содержать знак <"}},
        {"Обед|Ужин", {"Имя не может содержать знак |"}},
        {"Обед\tУжин", {"Имя не может содержать управляющие знаки"}},
        {"Обед\r\n", {"Имя не может содержать управляющие знаки"}},
        {"Обед.", {"Имя не может оканчиваться точкой или пробелом"}},
        {"Обед ", {"Имя не может оканчиваться точкой или пробелом"}},
        {"..", {"Имя не может оканчиваться точкой или пробелом"}},
        {"con", {"Имя con зарезервировано системой"}},
        {"LPT1.txt", {"Имя LPT1.txt зарезервировано системой"}},
        {"Обед.ini.old", {"Имя не может содержать «.ini»"}},
        {"Обед \xF0\x9F\x8D\xB2", {"Имя содержит знак, которого нет в кодировке Windows-1251"}},
        {std::string(101, 'x'), {"Имя не может быть длиннее 100 знаков"}},
    };
    // One session serves the whole table, so a name that slipped through would also upset the rows
    // after it.
    SettingsPageSession page(Kinds{{"Обед", {"Первое"}}});
    const Texts before = tables_of(page.editor().document().book());
    for (const auto& c : cases) {
        // Messages pile up from call to call; without this a row would be compared with those of
        // the rows before it.
        page.ui().clear_log();
        page.state().new_kind = c.name;
        page.kinds().add_kind();
        EXPECT_EQ(page.ui().messages(), c.messages) << c.name;
        EXPECT_EQ(tables_of(page.editor().document().book()), before) << c.name;
        EXPECT_EQ(page.state().kinds.captions(), (Texts{"Обед"})) << c.name;
        EXPECT_EQ(page.state().copy_targets.captions(), (Texts{"Обед"})) << c.name;
    }
}

TEST(AddKind, NamesAtTheLimitsAreTaken)
{
    SettingsPageSession page(Kinds{{"Обед", {}}});
    // The letter takes two bytes in UTF-8, so this name has 100 characters but 200 bytes: the
    // limit has to count characters.
    const std::string hundred_letters = [] {
        std::string name;
        for (int i = 0; i < 100; ++i) name += "щ";
        return name;
    }();
    // Near misses of the refusals: a device name that is only the beginning of the word (CONSOLE),
    // a similar name that is not reserved here (COM0), a dot that is not last, and signs beyond
    // ASCII that Windows-1251 does have. The names add up in one base to six kinds, well below the
    // limit of 20.
    for (const std::string& name : {hundred_letters, std::string("Конец.x"), std::string("CONSOLE"),
                                    std::string("COM0"), std::string("«Ёлка» №1 — €")}) {
        page.ui().clear_log();
        page.state().new_kind = name;
        page.kinds().add_kind();
        EXPECT_TRUE(page.ui().messages().empty()) << name;
        EXPECT_EQ(page.state().kinds.captions().back(), name);
    }
}

// ---------------------------------------------------------------------------------------------
// Adding sections

TEST(AddSection, AppendsTheSectionAndItsMenuTable)
{
    SettingsPageSession page(Kinds{{"Обед", {"Первое"}}});
    page.state().new_section = "Второе";

    page.kinds().add_section();

    EXPECT_TRUE(page.ui().messages().empty());
    EXPECT_EQ(section_row(page.editor(), 0), sections_then_empty({"Первое", "Второе"}));
    EXPECT_EQ(page.state().sections.captions(), (Texts{"Первое", "Второе"}));
    // The new section becomes the selected one. It is the last of two, so only moving up is
    // offered.
    EXPECT_EQ(page.state().sections.selected, 1);
    EXPECT_TRUE(page.state().move_up_visible);
    EXPECT_FALSE(page.state().move_down_visible);
    EXPECT_EQ(page.state().new_section, "");
    const int sheet = base::find_menu_sheet(page.editor().document().book(), "Обед", "Второе");
    // Menu tables start at sheet 2, taken by «Первое», so the new table is sheet 3. The check is
    // fatal because the index is used right after it, and a table that is not found gives -1.
    ASSERT_EQ(sheet, 3);
    EXPECT_EQ(page.editor().document().sheet(sheet).row_count(), base::kMenuRows);
    EXPECT_EQ(page.editor().document().sheet(sheet).col_count(), base::kMenuCols);
}

TEST(AddSection, RefusalsChangeNothing)
{
    // The rows pin down the order of the checks: a kind must be selected, then it must have fewer
    // than 20 sections, and only then does the name matter. So an empty name brings up the missing
    // kind or the limit first, and is passed over in silence only where the kind has room.
    const struct
    {
        std::string name;
        int kind;  // selected kind, -1 for none
        Texts messages;
    } cases[] = {
        {"Десерт", -1, {"Вы не выбрали Вид меню"}},
        {"", -1, {"Вы не выбрали Вид меню"}},
        {"Десерт", 1, {"Количество Разделов меню не должно быть более 20"}},
        {"", 1, {"Количество Разделов меню не должно быть более 20"}},
        {"", 0, {}},
        {"Десерт*", 0, {}},
        {"Первое", 0, {"Такой Раздел уже существует"}},
        {"Суп/щи", 0, {"Имя не может содержать знак /"}},
        {"Суп.", 0, {"Имя не может оканчиваться точкой или пробелом"}},
        {"Меню",
         0,
         {"Раздел не может называться «Меню»: так называется документ «Меню.html» в папке меню дня, и один "
          "из них затёр бы другой"}},
        {"Требование-накладная",
         0,
         {"Раздел не может называться «Требование-накладная»: так называется документ "
          "«Требование-накладная.html» в папке меню дня, и один из них затёр бы другой"}},
    };
    // Kind 0 has room for more sections; kind 1 is full with "Р1" to "Р20".
    SettingsPageSession page(Kinds{{"Обед", {"Первое"}}, {"Ужин", numbered("Р", 20)}});
    const Texts before = tables_of(page.editor().document().book());
    for (const auto& c : cases) {
        page.ui().clear_log();
        page.kinds().select_kind(c.kind);
        page.state().new_section = c.name;
        page.kinds().add_section();
        EXPECT_EQ(page.ui().messages(), c.messages) << c.name << " in kind " << c.kind;
        EXPECT_EQ(tables_of(page.editor().document().book()), before) << c.name << " in kind " << c.kind;
    }
}

TEST(AddSection, ASectionMayShareItsNameWithOneOfAnotherKind)
{
    SettingsPageSession page(Kinds{{"Завтрак", {"Каша"}}, {"Обед", {"Первое"}}});
    page.kinds().select_kind(1);
    page.state().new_section = "Каша";
    page.kinds().add_section();
    EXPECT_TRUE(page.ui().messages().empty());
    // A section name has to be unique only within its kind, since a table's title carries both
    // names. Sheets 2 and 3 are taken, so "(Обед)Каша" becomes sheet 4 while "(Завтрак)Каша" stays
    // sheet 2.
    EXPECT_EQ(base::find_menu_sheet(page.editor().document().book(), "Обед", "Каша"), 4);
    EXPECT_EQ(base::find_menu_sheet(page.editor().document().book(), "Завтрак", "Каша"), 2);
}

// ---------------------------------------------------------------------------------------------
// Renaming

TEST(Rename, OpeningTheDialogNeedsASelection)
{
    SettingsPageSession page(Kinds{{"Обед", {"Первое"}}});
    // Held by reference, so the checks below see what later commands do to the dialog.
    RenameDialogState& dialog = page.editor().rename_dialog();

    // With neither a kind nor a section selected, the section command reports both gaps, so these
    // two calls give three messages.
    page.kinds().select_kind(-1);
    page.kinds().rename_selected_kind();
    page.kinds().rename_selected_section();
    EXPECT_EQ(page.ui().messages(),
              (Texts{"Вы не выбрали в списке Вид меню для переименования",
                     "Вы не выбрали в списке Вид меню, в котором необходимо переименовать Раздел",
                     "Вы не выбрали в списке Раздел меню для переименования"}));
    page.kinds().select_kind(0);
    page.ui().clear_log();
    // Now that a kind is selected, only the missing section is reported.
    page.kinds().rename_selected_section();
    EXPECT_EQ(page.ui().messages(), (Texts{"Вы не выбрали в списке Раздел меню для переименования"}));
    EXPECT_FALSE(dialog.visible);

    // Leftover text, to show that opening the dialog empties the field.
    dialog.field = "старое";
    page.kinds().rename_selected_kind();
    EXPECT_TRUE(dialog.visible);
    EXPECT_EQ(dialog.target, RenameTarget::kind);
    EXPECT_EQ(dialog.label, "Обед\r\nв...");
    EXPECT_EQ(dialog.field, "");

    page.kinds().select_section(0);
    page.kinds().rename_selected_section();
    EXPECT_EQ(dialog.target, RenameTarget::section);
    EXPECT_EQ(dialog.label, "Первое\r\nв...");
}

TEST(Rename, AKindTakesItsTablesSignaturesAndRequisitionBlockAlong)
{
    // The first kind's name begins with the second's, so a rename that matched only the beginning
    // of names would also catch "(Обеды)Первое".
    SettingsPageSession page(Kinds{{"Обеды", {"Первое"}}, {"Обед", {"Первое", "Второе"}}});
    page.kinds().select_kind(1);
    page.kinds().rename_selected_kind();
    page.editor().rename_dialog().field = "Полдник";

    page.kinds().apply_rename();

    EXPECT_TRUE(page.ui().messages().empty());
    EXPECT_FALSE(page.editor().rename_dialog().visible);
    EXPECT_EQ(titles(page.editor().document().book()),
              (Texts{"(Обеды)Первое", "(Полдник)Первое", "(Полдник)Второе"}));
    const Sheet& settings = page.editor().document().settings_sheet();
    // The second kind has rows 3 and 23. Only the name cells in column 0 change: the signature in
    // column 1 is a text of its own and still says «Обед».
    EXPECT_EQ(settings.cell_text(0, 3), "Полдник");
    EXPECT_EQ(settings.cell_text(0, 23), "Полдник");
    EXPECT_EQ(settings.cell_text(1, 23), "Подпись Обед");
    // Columns 4 to 13 are two blocks of five, with the kind's name in the first column of each and
    // the rest of row 0 empty.
    EXPECT_EQ(row_texts(page.editor().document().requisition_sheet(), 0, 4, 13),
              (Texts{"Обеды", "", "", "", "", "Полдник", "", "", "", ""}));
    EXPECT_EQ(page.state().kinds.captions(), (Texts{"Обеды", "Полдник"}));
    EXPECT_EQ(page.state().copy_targets.captions(), (Texts{"Обеды", "Полдник"}));
    EXPECT_EQ(base::find_menu_sheet(page.editor().document().book(), "Полдник", "Второе"), 4);
}

TEST(Rename, AKindWithParenthesesInItsNameKeepsItsTables)
{
    // The first title is "(Обед (5-11))Первое", so the kind's name does not end at the first
    // closing bracket. Kind 0 is already selected when the session opens.
    SettingsPageSession page(Kinds{{"Обед (5-11)", {"Первое"}}, {"Обед", {"Первое"}}});
    page.kinds().rename_selected_kind();
    page.editor().rename_dialog().field = "Полдник";

    page.kinds().apply_rename();

    EXPECT_EQ(titles(page.editor().document().book()), (Texts{"(Полдник)Первое", "(Обед)Первое"}));
}

TEST(Rename, ASectionRetitlesOnlyItsOwnTable)
{
    // Both kinds have a section «Первое», so a rename that went by the section name alone would
    // also retitle "(Завтрак)Первое".
    SettingsPageSession page(Kinds{{"Завтрак", {"Первое"}}, {"Обед", {"Первое", "Второе"}}});
    page.kinds().select_kind(1);
    page.kinds().select_section(0);
    page.kinds().rename_selected_section();
    page.editor().rename_dialog().field = "Суп";

    page.kinds().apply_rename();

    EXPECT_TRUE(page.ui().messages().empty());
    EXPECT_FALSE(page.editor().rename_dialog().visible);
    EXPECT_EQ(titles(page.editor().document().book()),
              (Texts{"(Завтрак)Первое", "(Обед)Суп", "(Обед)Второе"}));
    EXPECT_EQ(section_row(page.editor(), 1), sections_then_empty({"Суп", "Второе"}));
    EXPECT_EQ(page.state().sections.captions(), (Texts{"Суп", "Второе"}));
}

// A refused name keeps the dialog open and changes nothing.
TEST(Rename, RefusedNamesKeepTheDialogOpen)
{
    // Mode "1" renames the selected kind, "0" the selected section. Renaming is stricter than
    // adding: brackets are refused with one message per sign, and an asterisk or an empty name
    // gets a message where adding stays silent. A name in use is refused even if it is the kind's
    // own, as with «Обед».
    const struct
    {
        std::string mode;
        std::string name;
        Texts messages;
    } cases[] = {
        {"1", "", {"Имя не может быть пустым"}},
        {"1", "Обед (1)", {"Имя не может содержать знак (", "Имя не может содержать знак )"}},
        {"1", "Обед)", {"Имя не может содержать знак )"}},
        {"1", "Ужин", {"Такой Вид меню уже существует"}},
        {"1", "Обед", {"Такой Вид меню уже существует"}},
        {"1", "Обед*", {"Имя не может содержать знак *"}},
        {"1", "Обед/2", {"Имя не может содержать знак /"}},
        {"0", "", {"Имя не может быть пустым"}},
        {"0", "(Суп", {"Имя не может содержать знак ("}},
        {"0", "Второе", {"Такой Раздел уже существует"}},
        {"0", "Суп?", {"Имя не может содержать знак ?"}},
        {"0", "Суп ", {"Имя не может оканчиваться точкой или пробелом"}},
        {"0",
         "Меню",
         {"Раздел не может называться «Меню»: так называется документ «Меню.html» в папке меню дня, и один "
          "из них затёр бы другой"}},
        {"0",
         "Требование-накладная",
         {"Раздел не может называться «Требование-накладная»: так называется документ "
          "«Требование-накладная.html» в папке меню дня, и один из них затёр бы другой"}},
    };
    SettingsPageSession page(Kinds{{"Обед", {"Первое", "Второе"}}, {"Ужин", {}}});
    // The session opens with a kind selected but no section, and the rows of mode "0" need one.
    page.kinds().select_section(0);
    const Texts before = tables_of(page.editor().document().book());
    for (const auto& c : cases) {
        page.ui().clear_log();
        if (c.mode == "1")
            page.kinds().rename_selected_kind();
        else
            page.kinds().rename_selected_section();
        RenameDialogState& dialog = page.editor().rename_dialog();
        // Set only after the dialog has been opened, because opening it clears the field.
        dialog.field = c.name;
        // What the dialog says while the name is typed is what the button would say first; an
        // empty field says nothing yet.
        EXPECT_EQ(page.kinds().rename_refusal(), c.name.empty() ? "" : c.messages.front())
            << c.mode << " " << c.name;
        page.kinds().apply_rename();
        EXPECT_EQ(page.ui().messages(), c.messages) << c.mode << " " << c.name;
        EXPECT_TRUE(dialog.visible) << c.mode << " " << c.name;
        EXPECT_EQ(tables_of(page.editor().document().book()), before) << c.mode << " " << c.name;
        EXPECT_EQ(page.state().kinds.captions(), (Texts{"Обед", "Ужин"}));
        EXPECT_EQ(page.state().sections.captions(), (Texts{"Первое", "Второе"}));
    }
}

TEST(Rename, TypedNamesThatWouldBeTakenSayNothing)
{
    SettingsPageSession page(Kinds{{"Обед", {"Первое", "Второе"}}, {"Ужин", {}}});
    page.kinds().select_section(0);
    page.kinds().rename_selected_kind();
    page.editor().rename_dialog().field = "Полдник";
    EXPECT_EQ(page.kinds().rename_refusal(), "");
    // Opening the dialog again switches its target from the kind to the section, so the typed name
    // is now compared with the sections of «Обед» and no longer with the kinds.
    page.kinds().rename_selected_section();
    page.editor().rename_dialog().field = "Ужин";  // a section may be named like a kind
    EXPECT_EQ(page.kinds().rename_refusal(), "");
    // The target is set by hand, without going through the requisition. The name below has
    // brackets, which would be refused for a kind or a section.
    page.editor().rename_dialog().target = RenameTarget::product;  // products are no file names
    page.editor().rename_dialog().field = "Соль (йод.)";
    EXPECT_EQ(page.kinds().rename_refusal(), "");
}

TEST(AddKindOrSection, TheInputFieldsSayWhyATypedNameWouldBeRefused)
{
    // Both fields are asked about the same text without calling an add command. «Ужин» clashes
    // only as a kind and «Второе» only as a section of the selected «Обед». "Обед*" is explained
    // here, although adding a kind or section of such a name passes over it in silence.
    const struct
    {
        std::string name;
        std::string kind_refusal;
        std::string section_refusal;
    } cases[] = {
        {"", "", ""},
        {"Полдник (1-4)", "", ""},
        {"Ужин", "Такой Вид меню уже существует", ""},
        {"Второе", "", "Такой Раздел уже существует"},
        {"Обед/2", "Имя не может содержать знак /", "Имя не может содержать знак /"},
        {"Обед*", "Имя не может содержать знак *", "Имя не может содержать знак *"},
        {"NUL", "Имя NUL зарезервировано системой", "Имя NUL зарезервировано системой"},
        {"Суп.", "Имя не может оканчиваться точкой или пробелом",
         "Имя не может оканчиваться точкой или пробелом"},
    };
    SettingsPageSession page(Kinds{{"Обед", {"Первое", "Второе"}}, {"Ужин", {}}});
    for (const auto& c : cases) {
        page.state().new_kind = c.name;
        page.state().new_section = c.name;
        EXPECT_EQ(page.kinds().new_kind_refusal(), c.kind_refusal) << c.name;
        EXPECT_EQ(page.kinds().new_section_refusal(), c.section_refusal) << c.name;
    }
}

TEST(Rename, TheProductModeRenamesTheProductEverywhere)
{
    // Two kinds with a table each, so the product's name stands in three places: the requisition
    // sheet and menu sheets 2 and 3.
    SettingsPageSession page(Kinds{{"Обед", {"Первое"}}, {"Ужин", {"Салат"}}}, {"Молоко", "Хлеб"});
    Session& editor = page.editor();
    ASSERT_TRUE(editor.request_page(Page::canteen));
    // Row 0 counts products, not sheet rows: it is «Молоко», which stands in row 1 of the
    // requisition sheet.
    editor.requisition().point_at_row(0);
    editor.requisition().rename_product_under_pointer();
    RenameDialogState& dialog = editor.rename_dialog();
    ASSERT_TRUE(dialog.visible);
    const Texts before = tables_of(editor.document().book());

    dialog.field = "Молоко (3,2%)";  // refused without a message
    // A product rename is applied through the session, not through KindsPage as for kinds and
    // sections.
    editor.apply_rename();
    dialog.field = "";
    editor.apply_rename();
    // Two refusals but one message: brackets are refused in silence, an empty name is not.
    EXPECT_EQ(page.ui().messages(), (Texts{"Имя не может быть пустым"}));
    EXPECT_TRUE(dialog.visible);
    EXPECT_EQ(tables_of(editor.document().book()), before);

    dialog.field = "Кефир 1/2 л";  // product names never name a file: no file-name check
    editor.apply_rename();
    EXPECT_FALSE(dialog.visible);
    // Still the one message from the empty name, so the successful rename added none.
    EXPECT_EQ(page.ui().messages().size(), 1u);
    EXPECT_EQ(editor.document().requisition_sheet().cell_text(1, 1), "Кефир 1/2 л");
    EXPECT_EQ(editor.document().sheet(2).cell_text(base::kMenuNameCol, base::kFirstProductRow),
              "Кефир 1/2 л");
    EXPECT_EQ(editor.document().sheet(3).cell_text(base::kMenuNameCol, base::kFirstProductRow),
              "Кефир 1/2 л");
    EXPECT_EQ(editor.document().requisition_sheet().cell_text(1, 2), "Хлеб");
}

// ---------------------------------------------------------------------------------------------
// Deleting

TEST(DeleteKind, RemovesItsRowsBlockAndTables)
{
    SettingsPageSession page(Kinds{{"Завтрак", {"Каша"}}, {"Обед", {"Первое"}}, {"Ужин", {"Салат"}}});
    const int lunch = base::kFirstBlockCol + base::kBlockWidth;  // Обед's block
    // The price marks the second block's contents. Once the first kind is gone it has to turn up
    // one block width further left, in the block that starts at column 4.
    page.editor().document().requisition_sheet().set_cell_text(lunch + base::kBlockPrice,
                                                               base::requisition_row(0), "12,5");

    page.kinds().delete_selected_kind();

    EXPECT_EQ(page.ui().questions(),
              (Texts{"Вы действительно хотите удалить Вид меню\r\nЗавтрак\r\nи все его разделы?"}));
    const Sheet& settings = page.editor().document().settings_sheet();
    // The later kinds move up one row in both lists, and the row the last one leaves has to be
    // blank: row 4 for the kinds, row 24 for the signatures.
    EXPECT_EQ(row_texts(settings, 2, 0, 1), (Texts{"Обед", "Первое"}));
    EXPECT_EQ(row_texts(settings, 3, 0, 1), (Texts{"Ужин", "Салат"}));
    EXPECT_TRUE(settings.row_is_empty(4));
    EXPECT_EQ(row_texts(settings, 22, 0, 1), (Texts{"Обед", "Подпись Обед"}));
    EXPECT_EQ(row_texts(settings, 23, 0, 1), (Texts{"Ужин", "Подпись Ужин"}));
    EXPECT_TRUE(settings.row_is_empty(24));
    const Sheet& requisition = page.editor().document().requisition_sheet();
    // One block of five columns is gone: 19 - 5 = 14. «Обед» now starts at column 4 and «Ужин» at
    // column 9.
    EXPECT_EQ(requisition.col_count(), 14);
    EXPECT_EQ(requisition.cell_text(4, 0), "Обед");
    EXPECT_EQ(requisition.cell_text(4 + base::kBlockPrice, 1), "12,5");
    EXPECT_EQ(requisition.cell_text(9, 0), "Ужин");
    // The deleted kind's table stays in the workbook with "del" before its title. The name lookup
    // passes over it, and the sheets after it keep their indexes.
    EXPECT_EQ(titles(page.editor().document().book()),
              (Texts{"del(Завтрак)Каша", "(Обед)Первое", "(Ужин)Салат"}));
    EXPECT_EQ(base::find_menu_sheet(page.editor().document().book(), "Завтрак", "Каша"), -1);
    EXPECT_EQ(page.state().kinds.captions(), (Texts{"Обед", "Ужин"}));
    EXPECT_EQ(page.state().copy_targets.captions(), (Texts{"Обед", "Ужин"}));
    // The kind that moved up into row 0 of the list is selected, so its sections and signatures
    // have to replace those of the deleted one.
    EXPECT_EQ(page.state().kinds.selected, 0);
    EXPECT_EQ(page.state().sections.captions(), (Texts{"Первое"}));
    EXPECT_EQ(page.state().signatures[0], "Подпись Обед");
    EXPECT_FALSE(page.ui().busy_now());
}

TEST(DeleteKind, LeavesTheTablesOfAKindWhoseNameBeginsLikeIt)
{
    // The second title, "(Обед)Второй)Салат", also begins with "(Обед)", so the beginning of a
    // title alone does not tell whose table it is.
    SettingsPageSession page(Kinds{{"Обед", {"Первое"}}, {"Обед)Второй", {"Салат"}}});
    page.kinds().delete_selected_kind();
    EXPECT_EQ(titles(page.editor().document().book()), (Texts{"del(Обед)Первое", "(Обед)Второй)Салат"}));
}

TEST(DeleteKind, NoAndMissingSelectionsChangeNothing)
{
    SettingsPageSession page(Kinds{{"Обед", {"Первое"}}});
    const Texts before = tables_of(page.editor().document().book());

    // Scripts a No for the next question. A question without a scripted answer gets a Yes, which
    // the deletion further down relies on.
    page.ui().answer({false});
    page.kinds().delete_selected_kind();
    page.kinds().select_kind(-1);
    page.kinds().delete_selected_kind();

    // Only the first call got as far as asking; the second found no kind selected and gave a
    // message instead.
    EXPECT_EQ(page.ui().questions().size(), 1u);
    EXPECT_EQ(page.ui().messages(), (Texts{"Вы не выбрали в списке Вид меню, который необходимо удалить"}));
    EXPECT_EQ(tables_of(page.editor().document().book()), before);
    EXPECT_EQ(page.state().kinds.captions(), (Texts{"Обед"}));

    page.kinds().select_kind(0);
    page.kinds().delete_selected_kind();  // Yes
    page.ui().clear_log();
    // The only kind is gone by now, and an empty list has a message of its own, different from
    // that for a missing selection.
    page.kinds().delete_selected_kind();
    EXPECT_EQ(page.ui().messages(), (Texts{"Пусто ведь. Что вы собрались удалять?"}));
}

TEST(DeleteSection, TheLaterSectionsMoveLeftAndTheTableIsMarkedDeleted)
{
    SettingsPageSession page(Kinds{{"Обед", {"Первое", "Второе", "Третье"}}});
    page.kinds().select_section(1);

    page.kinds().delete_selected_section();

    EXPECT_EQ(page.ui().questions(), (Texts{"Вы действительно хотите удалить\r\nВторое"}));
    EXPECT_EQ(section_row(page.editor(), 0), sections_then_empty({"Первое", "Третье"}));
    EXPECT_EQ(titles(page.editor().document().book()),
              (Texts{"(Обед)Первое", "del(Обед)Второе", "(Обед)Третье"}));
    EXPECT_EQ(base::find_menu_sheet(page.editor().document().book(), "Обед", "Второе"), -1);
    // The marked table keeps its place as sheet 3, so «Третье» is still sheet 4 although it is now
    // the second section.
    EXPECT_EQ(base::find_menu_sheet(page.editor().document().book(), "Обед", "Третье"), 4);
    EXPECT_EQ(page.state().sections.captions(), (Texts{"Первое", "Третье"}));
    // Unlike the deletion of a kind, this leaves nothing selected.
    EXPECT_EQ(page.state().sections.selected, -1);
}

TEST(DeleteSection, TheTwentiethSectionLeavesColumnTwentyEmpty)
{
    SettingsPageSession page(Kinds{{"Обед", numbered("Р", 20)}});
    // Index 19 is column 20, the last one. No later section can move into it, so the cell has to
    // be cleared.
    page.kinds().select_section(19);
    page.kinds().delete_selected_section();
    EXPECT_EQ(section_row(page.editor(), 0), sections_then_empty(numbered("Р", 19)));
}

TEST(DeleteSection, NoAndMissingSelectionsChangeNothing)
{
    SettingsPageSession page(Kinds{{"Обед", {"Первое"}}, {"Ужин", {}}});
    const Texts before = tables_of(page.editor().document().book());

    page.kinds().delete_selected_section();  // no section selected
    page.kinds().select_section(0);
    page.ui().answer({false});
    page.kinds().delete_selected_section();
    page.kinds().select_kind(-1);  // the sections list still shows Обед's sections
    page.kinds().delete_selected_section();
    page.kinds().select_section(-1);  // neither is selected: both are named
    page.kinds().delete_selected_section();
    page.kinds().select_kind(1);
    page.kinds().delete_selected_section();

    EXPECT_EQ(page.ui().questions(), (Texts{"Вы действительно хотите удалить\r\nПервое"}));
    // In the order of the calls: no section selected; the answer No, which adds no message; no
    // kind; neither, which gives two messages; and «Ужин», which has no sections at all. That
    // makes five messages and a single question.
    EXPECT_EQ(
        page.ui().messages(),
        (Texts{"Вы не выбрали в списке Раздел меню для удаления",
               "Вы не выбрали в списке Вид меню, в котором необходимо удалить раздел",
               "Вы не выбрали в списке Вид меню, в котором необходимо удалить раздел",
               "Вы не выбрали в списке Раздел меню для удаления", "Пусто ведь. Что вы собрались удалять?"}));
    EXPECT_EQ(tables_of(page.editor().document().book()), before);
}

// ---------------------------------------------------------------------------------------------
// Moving sections

TEST(MoveSection, TheCommandsShowOnlyWhereTheyApply)
{
    SettingsPageSession page(Kinds{{"Обед", {"Первое", "Второе", "Третье"}}});
    // A command is offered only if there is a neighbour on that side, so the first of three
    // sections can only go down and the last only up. With nothing selected (-1) neither is
    // offered.
    const struct
    {
        int section;
        bool up;
        bool down;
    } cases[] = {{0, false, true}, {1, true, true}, {2, true, false}, {-1, false, false}};
    for (const auto& c : cases) {
        page.kinds().select_section(c.section);
        EXPECT_EQ(page.state().move_up_visible, c.up) << c.section;
        EXPECT_EQ(page.state().move_down_visible, c.down) << c.section;
    }
}

TEST(MoveSection, ExchangesTheNamesButNotTheTables)
{
    SettingsPageSession page(Kinds{{"Обед", {"Первое", "Второе", "Третье"}}});
    page.kinds().select_section(0);
    const Texts before = tables_of(page.editor().document().book());

    page.kinds().move_section_up();  // the first cannot move up
    EXPECT_EQ(tables_of(page.editor().document().book()), before);

    page.kinds().move_section_down();
    EXPECT_EQ(section_row(page.editor(), 0), sections_then_empty({"Второе", "Первое", "Третье"}));
    EXPECT_EQ(page.state().sections.captions(), (Texts{"Второе", "Первое", "Третье"}));
    // The selection follows the moved section, so repeated calls carry the same one on: «Первое»
    // goes from index 0 to 1 and then to 2.
    EXPECT_EQ(page.state().sections.selected, 1);
    EXPECT_TRUE(page.state().move_up_visible);
    EXPECT_TRUE(page.state().move_down_visible);
    // The order of sections lives in the settings row alone. Tables are looked up by title, so
    // they can stay where they are.
    EXPECT_EQ(titles(page.editor().document().book()),
              (Texts{"(Обед)Первое", "(Обед)Второе", "(Обед)Третье"}));

    page.kinds().move_section_down();
    EXPECT_EQ(page.state().sections.captions(), (Texts{"Второе", "Третье", "Первое"}));
    EXPECT_FALSE(page.state().move_down_visible);
    const Texts at_the_end = tables_of(page.editor().document().book());
    page.kinds().move_section_down();  // the last cannot move down
    EXPECT_EQ(tables_of(page.editor().document().book()), at_the_end);

    page.kinds().move_section_up();
    EXPECT_EQ(section_row(page.editor(), 0), sections_then_empty({"Второе", "Первое", "Третье"}));
}

// ---------------------------------------------------------------------------------------------
// Copying a section into another kind

TEST(CopySection, CopiesTheTableIntoTheNextColumnOfTheTarget)
{
    // Nineteen sections leave one free place, so the copied name goes into column 20, the last
    // one, of row 3, which belongs to the second kind.
    SettingsPageSession page(Kinds{{"Обед", {"Первое"}}, {"Ужин", numbered("Р", 19)}});
    // Changed in the open document and not in the saved base, so the copy has to come from the
    // table as it now stands.
    page.editor().document().sheet(2).set_cell_text(base::kFirstSlotCol, base::kSlotChosenRow, "1");
    page.kinds().select_section(0);
    page.kinds().select_copy_target(1);

    page.kinds().copy_sections_to();

    EXPECT_EQ(page.ui().messages(), (Texts{"Скопировано"}));
    EXPECT_EQ(page.editor().document().settings_sheet().cell_text(20, 3), "Первое");
    const int copy = base::find_menu_sheet(page.editor().document().book(), "Ужин", "Первое");
    // Sheet 2 is the source, so the copy must be a later sheet. A lookup that gives -1 also stops
    // here, before it is used as an index.
    ASSERT_GT(copy, 2);
    const Sheet& sheet = page.editor().document().sheet(copy);
    EXPECT_EQ(sheet.cell_text(base::kFirstSlotCol, base::kSlotNameRow), "Блюдо Первое");
    EXPECT_EQ(sheet.cell_text(base::kFirstSlotCol, base::kSlotChosenRow), "1");
    EXPECT_EQ(sheet.row_count(), base::kMenuRows);
    EXPECT_EQ(sheet.col_count(), base::kMenuCols);
    EXPECT_EQ(page.editor().document().sheet(2).title, "(Обед)Первое");
    EXPECT_FALSE(page.ui().busy_now());
}

TEST(CopySection, RefusalsChangeNothing)
{
    SettingsPageSession page(Kinds{{"Обед", {"Первое"}}, {"Ужин", numbered("Р", 20)}, {"Полдник", {}}});
    const Texts before = tables_of(page.editor().document().book());
    // Makes the three selections, runs the copy and returns its messages, checking the tables on
    // the way. The kind is selected before the section because a section index refers to the list
    // shown for that kind; -1 stands for no selection.
    const auto copy = [&](int kind, int section, int target) {
        page.ui().clear_log();
        page.kinds().select_kind(kind);
        page.kinds().select_section(section);
        page.kinds().select_copy_target(target);
        page.kinds().copy_sections_to();
        EXPECT_EQ(tables_of(page.editor().document().book()), before);
        return page.ui().messages();
    };

    // Copying a section into its own kind is caught as a duplicate name.
    EXPECT_EQ(copy(0, 0, 0), (Texts{"Раздел \"Первое\" уже есть в Виде меню \"Обед\""}));
    EXPECT_EQ(copy(0, 0, 1), (Texts{"Количество Разделов меню в указанном Виде меню, в которое вы копируете, "
                                    "не должно быть более 20"}));
    EXPECT_EQ(copy(0, 0, -1), (Texts{"Вы не указали Раздел меню, в который необходимо копировать"}));
    EXPECT_EQ(copy(0, -1, 2), (Texts{"Вы не указали Раздел меню, из которого необходимо копировать"}));
    // Deselecting the kind leaves its sections in the list, so section 0 still counts as selected
    // and only the kind is reported.
    EXPECT_EQ(copy(-1, 0, 2), (Texts{"Вы не указали Вид меню, из которого необходимо копировать"}));
    // The gaps are reported together and not one at a time: first the target, then the source
    // kind, then the section.
    EXPECT_EQ(copy(-1, -1, -1), (Texts{"Вы не указали Раздел меню, в который необходимо копировать",
                                       "Вы не указали Вид меню, из которого необходимо копировать",
                                       "Вы не указали Раздел меню, из которого необходимо копировать"}));
}

// ---------------------------------------------------------------------------------------------
// What the commands leave is a base that saves and loads back the same.

TEST(KindsPage, ChangesSurviveASaveAndALoad)
{
    SettingsPageSession page(Kinds{{"Обед", {"Первое", "Второе"}}, {"Ужин", {"Салат"}}});
    page.state().new_kind = "Полдник";
    page.kinds().add_kind();
    // Adding «Полдник» also selected it, so the section goes there with no selection in between.
    page.state().new_section = "Выпечка";
    page.kinds().add_section();
    page.kinds().select_kind(0);
    page.kinds().select_section(0);
    page.kinds().delete_selected_section();
    page.kinds().select_kind(1);
    page.kinds().rename_selected_kind();
    page.editor().rename_dialog().field = "Вечер";
    page.kinds().apply_rename();
    page.editor().save_current_base();

    TestSession reloaded(page.data);
    // The deleted «Первое» left a table marked "del" in the open workbook; after saving and
    // loading it is gone altogether.
    EXPECT_EQ(titles(reloaded.editor.document().book()),
              (Texts{"(Обед)Второе", "(Вечер)Салат", "(Полдник)Выпечка"}));
    EXPECT_EQ(reloaded.editor.settings_state().kinds.captions(), (Texts{"Обед", "Вечер", "Полдник"}));
    EXPECT_EQ(reloaded.editor.canteen().kinds.items, (Texts{"Обед", "Вечер", "Полдник"}));
    // Choosing the kind also settles which table and which requisition block are current: the
    // table of its only section, and column 4 + 2 * 5 = 14 for the third kind.
    reloaded.editor.choose_kind(2);
    EXPECT_EQ(reloaded.editor.canteen().sections.items, (Texts{"Выпечка"}));
    EXPECT_EQ(reloaded.editor.selection().menu_sheet_index,
              base::find_menu_sheet(reloaded.editor.document().book(), "Полдник", "Выпечка"));
    EXPECT_EQ(reloaded.editor.selection().kind_block_col, 14);
}

// ---------------------------------------------------------------------------------------------
// Pairs of kind and section that would share one table

const std::string kSharedTitle =
    "Вид меню \"А)Б\" с Разделом \"В\" и Вид меню \"А\" с Разделом \"Б)В\" получили бы одну таблицу "
    "\"(А)Б)В\". Выберите другое имя.";

TEST(SharedTitle, AddingOrCopyingASectionThatWouldShareATableIsRefusedNamingBoth)
{
    // A title is the kind in brackets followed by the section, so "А)Б" with "В" and "А" with
    // "Б)В" both give "(А)Б)В". Lookup by title could not tell the two apart, so the pair that
    // comes second is refused.
    SettingsPageSession page(Kinds{{"А", {"Б)В"}}, {"А)Б", {"Г"}}, {"Д", {"В"}}});
    const Texts before = tables_of(page.editor().document().book());

    page.kinds().select_kind(1);
    page.state().new_section = "В";
    page.kinds().add_section();
    EXPECT_EQ(page.ui().messages(), (Texts{kSharedTitle}));

    page.ui().clear_log();
    page.kinds().select_kind(2);
    // Section «В» raises no clash under «Д», its own kind; only together with the target kind does
    // its title meet an existing one.
    page.kinds().select_section(0);
    page.kinds().select_copy_target(1);
    page.kinds().copy_sections_to();
    EXPECT_EQ(page.ui().messages(), (Texts{kSharedTitle}));

    EXPECT_EQ(tables_of(page.editor().document().book()), before);

    // Brackets are fine where no table is shared.
    page.ui().clear_log();
    page.kinds().select_kind(1);
    page.state().new_section = "Каша (с маслом)";
    page.kinds().add_section();
    EXPECT_TRUE(page.ui().messages().empty());
}

TEST(SharedTitle, RenamingASectionIntoAnotherPairsTableIsRefused)
{
    SettingsPageSession page(Kinds{{"А", {"Б)В"}}, {"А)Б", {"Г"}}});
    page.kinds().select_kind(1);
    page.kinds().select_section(0);
    page.kinds().rename_selected_section();
    // «В» has no bracket and is new to this kind, so neither of those checks stops it; only
    // comparing whole titles does.
    page.editor().rename_dialog().field = "В";
    const Texts before = tables_of(page.editor().document().book());

    page.kinds().apply_rename();

    EXPECT_EQ(page.ui().messages(), (Texts{kSharedTitle}));
    EXPECT_TRUE(page.editor().rename_dialog().visible);
    EXPECT_EQ(tables_of(page.editor().document().book()), before);
}

}  // namespace
}  // namespace menu::app

namespace menu::app {
namespace {

TEST(ReservedSection, AKindMayBeNamedMenuAndACopiedSectionOfThatNameIsRefused)
{
    // Section «Меню» is part of the starting base although it could not be added on the page.
    // Copying therefore has to check the name for itself and cannot rely on it having been checked
    // before.
    SettingsPageSession page(Kinds{{"Обед", {"Первое", "Меню"}}, {"Ужин", {}}});
    page.state().new_kind = "Меню";
    page.kinds().add_kind();
    EXPECT_TRUE(page.ui().messages().empty());
    EXPECT_EQ(page.state().kinds.captions(), (Texts{"Обед", "Ужин", "Меню"}));

    page.ui().clear_log();
    // Adding the kind moved the selection to it, so the source has to be selected again. The
    // target «Ужин» has no sections, which rules out a duplicate or the limit as the ground for
    // refusal.
    page.kinds().select_kind(0);
    page.kinds().select_section(1);
    page.kinds().select_copy_target(1);
    const Texts before = tables_of(page.editor().document().book());
    page.kinds().copy_sections_to();
    EXPECT_EQ(page.ui().messages(), (Texts{"Раздел не может называться «Меню»: так называется документ "
                                           "«Меню.html» в папке меню дня, и один из них затёр бы другой"}));
    EXPECT_EQ(tables_of(page.editor().document().book()), before);
}

}  // namespace
}  // namespace menu::app
