/*
 * Exercises the settings page against base files on disk: saving the fields, signatures for each
 * menu kind, colour schemes and the logo. A test writes a base into its own DataFolder, opens a
 * TestSession on it, changes SettingsState or calls the page's methods, then checks sheet cells,
 * files and the log kept by session.ui. Replies to questions and to the file and colour dialogs
 * are queued on session.ui before the call that raises them; a file or colour dialog with nothing
 * queued counts as cancelled. Calls to clear_log() and watch() also precede the action, because
 * the later checks concern what happens after them.
 */
#include "app/pages/settings_page.h"

#include <jpeglib.h>

#include <cstdio>

#include "app/colour_text.h"
#include "app/logo.h"
#include "app/organisation.h"
#include "app/session.h"
#include "app_fixture.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/secret_box.h"
#include "common/version.h"

namespace menu::app {
namespace {

using namespace menu::app::testing;

// Writes a base with one kind per name (no sections) into base/data.mnx or base/<day>/data.mnx,
// with extra settings cells.
void write_settings_base(const DataFolder& data, const std::vector<std::string>& kinds,
                         const std::string& day = {},
                         const std::vector<std::tuple<int, int, std::string>>& cells = {})
{
    // Kinds go in first and the raw cells after them, so a cell given by a test wins over what the
    // builder put at that position. A tuple is column, row, text, in the order set_cell_text takes
    // them.
    BaseBuilder base;
    for (const std::string& kind : kinds) base.kind(kind, {});
    // The stored texts as they are, by position: the colour tests are about the raw cells.
    for (const auto& [col, row, text] : cells) base.settings().set_cell_text(col, row, text);
    // An empty day selects the general base, base/data.mnx; a day such as "01.09.2026" selects
    // that day's own folder.
    base.save(data.path(), data.key_file(), day);
}

// Both column ends are included, so columns 0 to 8 give nine texts. The row comes first here,
// while cell_text takes the column first; swapping them would compile and read the wrong cells.
Texts row_texts(const Sheet& sheet, int row, int first_col, int last_col)
{
    Texts texts;
    for (int c = first_col; c <= last_col; ++c) texts.emplace_back(sheet.cell_text(c, row));
    return texts;
}

// ---------------------------------------------------------------------------------------------
// Fields, signatures and saving

// A month filled ahead kept the old server and signatures without a word: the days from today on
// are counted and offered the new settings, and only the settings go there.
TEST(SaveSettings, DaysFromTodayOnAreOfferedTheNewSettingsAndKeepTheirMenus)
{
    // Runs once for each answer to the question, on a fresh folder, so days changed by the first
    // run cannot influence the second.
    for (const bool carry : {true, false}) {
        SCOPED_TRACE(carry ? "Да" : "Нет");
        DataFolder data;
        // The general base lists «Обед» first and the days below list «Завтрак» first. Matching
        // kinds by position instead of by name would therefore put signatures in the wrong row.
        write_settings_base(data, {"Обед", "Завтрак"});
        // Days of their own: a product the general base lacks, the kinds in another order.
        for (const char* day : {"30.08.2026", "01.09.2026", "02.09.2026"}) {
            BaseBuilder base;
            base.kind("Завтрак", {});
            base.kind("Обед", {});
            base.product(std::string("продукт дня ") + day);
            base.save(data.path(), data.key_file(), day);
        }
        // The whole file is kept as bytes, so the later comparison notices a rewrite that altered
        // so much as one byte.
        const std::string yesterday = data.read("base/30.08.2026/data.mnx");
        // The second argument is the session's today. With 01.09.2026 the days 01.09 and 02.09 are
        // open to the offer and 30.08 is not.
        TestSession session(data, "01.09.2026");
        Session& editor = session.editor;
        ASSERT_TRUE(editor.request_page(Page::settings));
        SettingsState& state = editor.settings_state();
        state.use_server = true;
        state.address = "menu.school.ru";
        state.port = "5000";
        session.ui.clear_log();
        // The question is raised inside save_settings(), so the answer has to be waiting before
        // the call.
        session.ui.answer({carry});

        editor.settings().save_settings();

        ASSERT_EQ(session.ui.questions().size(), 1u);
        // The count of 2 includes today itself: 01.09 and 02.09 are in the range, 30.08 is outside
        // it.
        EXPECT_EQ(session.ui.questions()[0],
                  "Меню дней с сегодняшнего уже созданы с прежними настройками: 2 (с 01.09.2026 по "
                  "02.09.2026).\r\nПеренести в них новые коды, данные сервера и подписи? Меню, продукты и "
                  "цены дней не изменятся.");
        EXPECT_EQ(data.read("base/30.08.2026/data.mnx"), yesterday);  // before today: left alone
        for (const char* day : {"01.09.2026", "02.09.2026"}) {
            SCOPED_TRACE(day);
            // The day is loaded again from disk with the folder's key file, so what is checked is
            // the stored file and not the editor's open document.
            base::SecretBox secrets(data.key_file());
            const auto book = base::load_base_container(base::base_file(data.path(), day), secrets);
            const Sheet& settings = *book->sheets.sheet(base::kSettingsSheet);
            // After «Нет» the day keeps the blank address it was built with, although the general
            // base already holds the new one.
            EXPECT_EQ(settings.cell_text(base::kAddressCol, base::kFieldsRow), carry ? "menu.school.ru" : "");
            // The product exists only in this day's base, so finding it proves that the day was
            // not replaced by a copy of the general base.
            EXPECT_EQ(book->sheets.sheet(base::kRequisitionSheet)->cell_text(base::kProductNameCol, 1),
                      std::string("продукт дня ") + day);
            // The day's own order of kinds survives both answers; the general base would have
            // «Обед» here.
            EXPECT_EQ(settings.cell_text(base::kKindNameCol, base::kFirstKindRow), "Завтрак");
        }
        EXPECT_EQ(session.ui.messages().back(),
                  carry ? "Настройки перенесены в меню дней: 2." : "Данные успешно сохранены");

        // Signatures of «Обед» reach the day's «Обед», whatever its place among the day's kinds.
        if (carry) {
            session.ui.clear_log();
            // Index 0 is «Обед» in the general base. In the day's base the same kind is second,
            // hence the check at kFirstSignatureRow + 1 below.
            editor.choose_settings_kind(0);
            editor.settings().type_signature(0, "Иванова И. И.");
            session.ui.answer({true});
            ASSERT_TRUE(editor.settings().store_signatures());
            base::SecretBox secrets(data.key_file());
            const auto book = base::load_base_container(base::base_file(data.path(), "02.09.2026"), secrets);
            const Sheet& settings = *book->sheets.sheet(base::kSettingsSheet);
            EXPECT_EQ(settings.cell_text(base::kKindNameCol, base::kFirstSignatureRow + 1), "Обед");
            EXPECT_EQ(settings.cell_text(base::kFirstSignatureCol, base::kFirstSignatureRow + 1),
                      "Иванова И. И.");
            // The first signature row of the day belongs to «Завтрак», and a copy made by position
            // would have landed here.
            EXPECT_EQ(settings.cell_text(base::kFirstSignatureCol, base::kFirstSignatureRow), "");
        }
        // Saved again with nothing changed: nothing asked.
        session.ui.clear_log();
        // In the «Нет» run the days still lack the new address, yet no question may come. A
        // difference between the days and the general base is thus not enough to ask; the save
        // itself has to change something.
        editor.settings().save_settings();
        EXPECT_TRUE(session.ui.questions().empty());
    }
}

// Checks the same save twice: in the open document and, through a second session, in what reached
// the disk.
TEST(SaveSettings, StoresRowOneAndTheOrganisationAndSavesTheGeneralBase)
{
    DataFolder data;
    write_settings_base(data, {"Обед"});
    TestSession session(data);
    Session& editor = session.editor;
    SettingsState& state = editor.settings_state();
    // Must precede the save, as changed() below tells whether the file was touched since this
    // point.
    data.watch({"base/data.mnx"});
    state.organisation = "МБОУ СОШ №1";
    state.okud_requisition = "0504202";
    state.okud_card = "0330501";
    state.okpo = "12345678";
    state.use_server = true;
    state.address = "menu.example.org";
    state.port = "8080";
    state.login = "school1";
    state.password = "секрет";
    state.logo_in_menu = true;

    editor.settings().save_settings();

    EXPECT_EQ(session.ui.messages(), (Texts{"Данные успешно сохранены"}));
    EXPECT_TRUE(data.changed("base/data.mnx"));
    // Columns 0 to 8 of row 1 hold the two OKUD codes, OKPO, the server switch, address, port,
    // login, password and the logo switch. Switches are stored as "1". The organisation is not
    // among these cells, so the caption and the reloaded state cover it.
    EXPECT_EQ(
        row_texts(editor.document().settings_sheet(), 1, 0, 8),
        (Texts{"0504202", "0330501", "12345678", "1", "menu.example.org", "8080", "school1", "секрет", "1"}));
    EXPECT_EQ(editor.caption(), "Редактор меню v " MENU_VERSION " - МБОУ СОШ №1");
    EXPECT_FALSE(session.ui.busy_now());

    // A second session on the same folder starts from the files, so nothing left in the first
    // editor's memory can satisfy the checks.
    TestSession reloaded(data);
    const SettingsState& loaded = reloaded.editor.settings_state();
    EXPECT_EQ(loaded.organisation, "МБОУ СОШ №1");
    EXPECT_EQ(loaded.okpo, "12345678");
    EXPECT_TRUE(loaded.use_server);
    // Nothing in this test sets the group flag; the load has to derive it from the stored switch,
    // without a call to toggle_use_server().
    EXPECT_TRUE(loaded.server_group_enabled);
    EXPECT_EQ(loaded.password, "секрет");
    EXPECT_TRUE(loaded.logo_in_menu);
    EXPECT_EQ(reloaded.editor.caption(), "Редактор меню v " MENU_VERSION " - МБОУ СОШ №1");
}

// Both switch cells start as "1", so the test sees a real change. A cleared switch must be written
// as "0", not left as it was and not blanked.
TEST(SaveSettings, TheSwitchesAreStoredAsZeroWhenCleared)
{
    DataFolder data;
    write_settings_base(data, {"Обед"}, {}, {{3, 1, "1"}, {8, 1, "1"}});
    TestSession session(data);
    session.editor.settings_state().use_server = false;
    session.editor.settings_state().logo_in_menu = false;
    session.editor.settings().save_settings();
    EXPECT_EQ(session.editor.document().settings_sheet().cell_text(3, 1), "0");
    EXPECT_EQ(session.editor.document().settings_sheet().cell_text(8, 1), "0");
}

// Both bases exist, so the save has two possible targets and the mode has to decide between them.
TEST(SaveSettings, InTheEditingModeWritesTheDaysBaseOnly)
{
    DataFolder data;
    write_settings_base(data, {"Обед"});
    write_settings_base(data, {"Обед"}, "01.09.2026");
    TestSession session(data);
    Session& editor = session.editor;
    // The day is set and its base loaded before the mode changes, so by the time of the save the
    // open document is the day's base and not the general one loaded at the start.
    editor.set_day("01.09.2026");
    editor.load_base(base::base_folder(data.path(), "01.09.2026"));
    editor.set_mode(Mode::editing);
    // Both files are watched because the test needs two answers: the day's file was written and
    // the general one was not.
    data.watch({"base/data.mnx", "base/01.09.2026/data.mnx"});
    editor.settings_state().okpo = "87654321";

    editor.settings().save_settings();

    EXPECT_EQ(session.ui.messages(), (Texts{"Данные успешно сохранены"}));
    EXPECT_TRUE(data.changed("base/01.09.2026/data.mnx"));
    EXPECT_FALSE(data.changed("base/data.mnx"));
    base::SecretBox secrets(data.key_file());
    const auto day_book = base::load_base_container(base::base_file(data.path(), "01.09.2026"), secrets);
    // Column 2 of row 1 is the OKPO cell, the same position that a save outside the editing mode
    // fills in the general base.
    EXPECT_EQ(day_book->sheets.sheet(0)->cell_text(2, 1), "87654321");
}

TEST(Signatures, AreStoredForTheSelectedKindAndShownWhenItIsSelected)
{
    DataFolder data;
    write_settings_base(data, {"Завтрак", "Обед"});
    TestSession session(data);
    Session& editor = session.editor;
    ASSERT_TRUE(editor.request_page(Page::settings));
    // Drops what opening the page may have logged, so the exact comparison of messages below
    // covers the store alone.
    session.ui.clear_log();
    data.watch({"base/data.mnx"});
    // The kind is selected before the fields are filled, because selecting a kind replaces the
    // shown signatures with the stored ones and would wipe the new texts.
    editor.kinds().select_kind(1);
    Texts fields;
    // Each field gets a different text, so a shifted or swapped column shows up in the row
    // comparison.
    for (int i = 1; i <= kSignatureFields; ++i) fields.push_back("Подпись " + std::to_string(i));
    std::copy(fields.begin(), fields.end(), editor.settings_state().signatures.begin());

    editor.settings().store_signatures();

    EXPECT_EQ(session.ui.messages(), (Texts{"Данные успешно сохранены"}));
    EXPECT_TRUE(data.changed("base/data.mnx"));
    // The signature rows begin at 22, so kind 1 is in row 23. Column 0 holds the kind's name and
    // columns 1 to 14 its signatures; the comparison holds only while kSignatureFields is 14.
    EXPECT_EQ(row_texts(editor.document().settings_sheet(), 23, 0, 14), [&] {
        Texts row{"Обед"};
        row.insert(row.end(), fields.begin(), fields.end());
        return row;
    }());
    // The row of «Завтрак» is not empty, since it carries the kind's name, but its first signature
    // cell must still be blank.
    EXPECT_TRUE(editor.document().settings_sheet().row_is_empty(22) == false);
    EXPECT_EQ(editor.document().settings_sheet().cell_text(1, 22), "");
    // They stay shown, as the kind's own.
    EXPECT_EQ(Texts(editor.settings_state().signatures.begin(), editor.settings_state().signatures.end()),
              fields);
    EXPECT_EQ(editor.settings_state().signatures_caption, "Подписи вида меню «Обед»");

    // Going to the other kind and back makes the page fetch the signatures anew, which shows that
    // they are kept by kind and not merely left in the fields.
    editor.kinds().select_kind(0);
    EXPECT_EQ(editor.settings_state().signatures_caption, "Подписи вида меню «Завтрак»");
    EXPECT_EQ(editor.settings_state().signatures[0], "");
    editor.kinds().select_kind(1);
    EXPECT_EQ(Texts(editor.settings_state().signatures.begin(), editor.settings_state().signatures.end()),
              fields);
}

// Signatures typed and not added were dropped without a word when another kind was chosen.
TEST(Signatures, ChoosingAnotherKindOffersToAddTheSignaturesTyped)
{
    DataFolder data;
    write_settings_base(data, {"Завтрак", "Обед"});
    TestSession session(data);
    Session& editor = session.editor;
    ASSERT_TRUE(editor.request_page(Page::settings));
    SettingsState& state = editor.settings_state();
    // The log is cleared after the typing, so the questions and messages compared later come from
    // the choice of a kind alone.
    const auto typed = [&] {
        editor.settings().type_signature(0, "Иванова И. И.");
        session.ui.clear_log();
    };

    // «Отмена»: the kind and what was typed stay.
    typed();
    session.ui.answer_save({SaveAnswer::cancel});
    editor.choose_settings_kind(1);
    EXPECT_EQ(session.ui.questions(),
              (Texts{"Подписи вида меню «Завтрак» изменены и не добавлены.\r\nСохранить их?"}));
    // The selection must still be 0 after a cancel; had it moved, the typed text would appear
    // under the wrong kind.
    EXPECT_EQ(state.kinds.selected, 0);
    EXPECT_EQ(state.signatures[0], "Иванова И. И.");
    // A cancelled choice must not mark the document as changed: the typed text lives in the page
    // state and has not entered the sheet.
    EXPECT_FALSE(editor.document().unsaved());

    // «Не сохранять»: the other kind's signatures are shown, nothing stored.
    session.ui.answer_save({SaveAnswer::discard});
    editor.choose_settings_kind(1);
    EXPECT_EQ(state.kinds.selected, 1);
    EXPECT_EQ(state.signatures[0], "");
    // Column 1 of row 22 is the first signature of «Завтрак»; it stays blank because the text was
    // dropped.
    EXPECT_EQ(editor.document().settings_sheet().cell_text(1, 22), "");

    // «Сохранить»: added to the kind shown, then the other one chosen.
    editor.choose_settings_kind(0);
    typed();
    session.ui.answer_save({SaveAnswer::save});
    editor.choose_settings_kind(1);
    // The text must land in row 22, the kind being left. If the selection moved before the store,
    // it would end up in row 23 under «Обед».
    EXPECT_EQ(editor.document().settings_sheet().cell_text(1, 22), "Иванова И. И.");
    EXPECT_EQ(state.kinds.selected, 1);
    EXPECT_EQ(session.ui.messages(), (Texts{"Данные успешно сохранены"}));

    // Nothing typed: nothing asked.
    session.ui.clear_log();
    editor.choose_settings_kind(0);
    EXPECT_TRUE(session.ui.questions().empty());
    // Coming back to «Завтрак» shows the stored signature, so the field is filled from the sheet
    // after the earlier save.
    EXPECT_EQ(state.signatures[0], "Иванова И. И.");
}

// Adding a kind shows the new one: the signatures typed for the kind shown went with no question.
TEST(Signatures, AddingAKindOffersToAddTheSignaturesTypedFirst)
{
    DataFolder data;
    write_settings_base(data, {"Завтрак"});
    TestSession session(data);
    Session& editor = session.editor;
    ASSERT_TRUE(editor.request_page(Page::settings));
    SettingsState& state = editor.settings_state();
    // The question names the kind whose signatures are pending, not the one about to be added.
    const Texts question{"Подписи вида меню «Завтрак» изменены и не добавлены.\r\nСохранить их?"};
    editor.settings().type_signature(0, "Иванова И. И.");

    // «Отмена»: no kind added, the kind shown and what was typed stay.
    session.ui.clear_log();
    editor.kinds().type_new_kind("Обед");
    session.ui.answer_save({SaveAnswer::cancel});
    editor.add_settings_kind();
    EXPECT_EQ(session.ui.questions(), question);
    // The cancel has to stop the whole operation: the list of kinds in the sheet is as short as
    // before, not just the selection unchanged.
    EXPECT_EQ(base::kind_names(editor.document().settings_sheet()), (Texts{"Завтрак"}));
    EXPECT_EQ(state.kinds.selected, 0);
    EXPECT_EQ(state.signatures[0], "Иванова И. И.");

    // A name refused asks nothing.
    session.ui.clear_log();
    // «Завтрак» already exists, so the name is refused. The name has to be checked before the
    // question, or the user would be asked about signatures for an addition that cannot happen.
    editor.kinds().type_new_kind("Завтрак");
    editor.add_settings_kind();
    EXPECT_TRUE(session.ui.questions().empty());
    EXPECT_EQ(state.signatures[0], "Иванова И. И.");

    // «Сохранить»: added to «Завтрак», then the new kind is shown.
    session.ui.clear_log();
    editor.kinds().type_new_kind("Обед");
    session.ui.answer_save({SaveAnswer::save});
    editor.add_settings_kind();
    EXPECT_EQ(session.ui.questions(), question);
    // The pending signature is stored in row 22 before the new kind takes over the selection and
    // the fields; the new kind then starts with a blank first field.
    EXPECT_EQ(editor.document().settings_sheet().cell_text(1, 22), "Иванова И. И.");
    EXPECT_EQ(base::kind_names(editor.document().settings_sheet()), (Texts{"Завтрак", "Обед"}));
    EXPECT_EQ(state.kinds.selected, 1);
    EXPECT_EQ(state.signatures_caption, "Подписи вида меню «Обед»");
    EXPECT_EQ(state.signatures[0], "");
}

// With no kind selected there is no row to store to. The store must end with a message and leave
// the tables, the file and the typed text as they were.
TEST(Signatures, WithoutAKindNothingIsStored)
{
    DataFolder data;
    write_settings_base(data, {"Обед"});
    TestSession session(data);
    Session& editor = session.editor;
    ASSERT_TRUE(editor.request_page(Page::settings));
    session.ui.clear_log();
    // An index of -1 clears the selection. The signature is set after it, so the change of
    // selection cannot overwrite the text.
    editor.kinds().select_kind(-1);
    editor.settings_state().signatures[0] = "Иванова";
    data.watch({"base/data.mnx"});
    // A snapshot of the tables of the whole book, so a stray write to any sheet it covers is
    // noticed, not just one in the signature rows.
    const Texts before = tables_of(editor.document().book());

    editor.settings().store_signatures();

    EXPECT_EQ(session.ui.messages(), (Texts{"Для начала выберите вид меню из списка"}));
    EXPECT_EQ(tables_of(editor.document().book()), before);
    EXPECT_FALSE(data.changed("base/data.mnx"));
    EXPECT_EQ(editor.settings_state().signatures[0], "Иванова");
}

// The toggle methods do not flip the switch themselves. The state already holds the new value when
// they are called, and they bring the group's enabled flag into line with it.
TEST(SettingsFields, GroupsFollowTheirSwitchesAndThePasswordShowsWhilePressed)
{
    DataFolder data;
    write_settings_base(data, {"Обед"});
    TestSession session(data);
    SettingsPage& page = session.editor.settings();
    SettingsState& state = session.editor.settings_state();

    state.use_server = true;
    page.toggle_use_server();
    EXPECT_TRUE(state.server_group_enabled);
    state.use_server = false;
    page.toggle_use_server();
    EXPECT_FALSE(state.server_group_enabled);

    state.logo_in_menu = true;
    page.toggle_logo_in_menu();
    EXPECT_TRUE(state.logo_group_enabled);
    state.logo_in_menu = false;
    page.toggle_logo_in_menu();
    EXPECT_FALSE(state.logo_group_enabled);

    // Showing and hiding are separate calls, one for the press and one for the release, so the
    // password stays visible only between them.
    page.show_password();
    EXPECT_TRUE(state.password_shown);
    page.hide_password();
    EXPECT_FALSE(state.password_shown);
}

// ---------------------------------------------------------------------------------------------
// Colour schemes

Texts colour_cells(Session& editor)
{
    // In row 0, column 1 holds the number of the scheme and columns 2 to 8 its seven colours,
    // which gives eight texts.
    return row_texts(editor.document().settings_sheet(), 0, 1, 8);
}

// Choosing a scheme changes the swatches alone; the cells and the applied colours follow only with
// apply_scheme().
TEST(ColourScheme, GreyAndApplyStoresTheSchemeAndItsColourTexts)
{
    DataFolder data;
    write_settings_base(data, {"Обед"});
    TestSession session(data);
    Session& editor = session.editor;
    const ColourState& colours = editor.settings_state().colours;

    editor.settings().choose_scheme(Scheme::grey);
    EXPECT_EQ(colours.swatches, kGreyScheme);
    EXPECT_EQ(colours.applied, kBlueScheme);  // nothing applied before "Применить"
    // The number is already "1" while the colour cells are blank: the blue scheme needs no stored
    // colours, as its number is enough.
    EXPECT_EQ(colour_cells(editor), (Texts{"1", "", "", "", "", "", "", ""}));

    editor.settings().apply_scheme();

    // Colour texts put blue first and red last, the reverse of Rgb: "$00B06100" is Rgb 0x0061B0.
    // White and black are written by name, and "2" is the number of the grey scheme.
    EXPECT_EQ(colour_cells(editor), (Texts{"2", "clWhite", "$00A0A0A0", "$00B06100", "clBlack", "$00999999",
                                           "clWhite", "$005D5D5D"}));
    EXPECT_EQ(colours.applied, kGreyScheme);
    EXPECT_EQ(colours.applied_scheme, Scheme::grey);
    EXPECT_EQ(colours.frame_colour, Rgb{0xA0A0A0});  // the grey scheme frames in its separator colour
    EXPECT_EQ(colours.chosen_row_colour, Rgb{0x999999});
    EXPECT_EQ(colours.chosen_text_colour, Rgb{0xFFFFFF});
    // The grey scheme has a white header, clWhite in column 2, and goes with raised list headers;
    // the blue scheme below, with a blue header, does not.
    EXPECT_TRUE(colours.raised_list_headers);

    editor.settings().choose_scheme(Scheme::blue);
    editor.settings().apply_scheme();
    EXPECT_EQ(colour_cells(editor), (Texts{"1", "$00B06100", "clWhite", "$00B06100", "clWhite", "$00B06100",
                                           "clWhite", "$00B06100"}));
    // The separator rule of the grey scheme does not carry over: column 3 holds clWhite here, yet
    // the frame is the scheme's blue.
    EXPECT_EQ(colours.frame_colour, Rgb{0x0061B0});
    EXPECT_FALSE(colours.raised_list_headers);
}

// Starts from the blue swatches and changes two of the seven, so the expected row also shows that
// the untouched colours are stored with the custom scheme.
TEST(ColourScheme, CustomColoursComeFromTheColourDialog)
{
    DataFolder data;
    write_settings_base(data, {"Обед"});
    TestSession session(data);
    Session& editor = session.editor;
    const ColourState& colours = editor.settings_state().colours;

    editor.settings().choose_scheme(Scheme::custom);
    EXPECT_TRUE(colours.custom_panel_visible);
    EXPECT_EQ(colours.swatches, kBlueScheme);  // the swatches keep their colours
    // One queued colour serves one dialog. The first pick uses it up, so the second finds nothing
    // and counts as cancelled; the white for the third pick has to be queued afterwards.
    session.ui.choose_colour(Rgb{0x563412});
    editor.settings().pick_swatch_colour(kChosenRowColour);
    editor.settings().pick_swatch_colour(kHeaderColour);  // cancelled: the swatch stays
    session.ui.choose_colour(Rgb{0xFFFFFF});
    editor.settings().pick_swatch_colour(kNonEditableColour);
    editor.settings().apply_scheme();

    // The picked Rgb 0x563412 comes out as "$00123456", with its bytes reversed. Column 4 turns
    // from the scheme's blue to clWhite, and the header in column 2 is still blue after the
    // cancelled pick.
    EXPECT_EQ(colour_cells(editor), (Texts{"3", "$00B06100", "clWhite", "clWhite", "clWhite", "$00123456",
                                           "clWhite", "$00B06100"}));
    EXPECT_EQ(colours.frame_colour, Rgb{0xFFFFFF});
    EXPECT_EQ(colours.chosen_row_colour, Rgb{0x563412});

    editor.settings().choose_scheme(Scheme::blue);
    EXPECT_FALSE(colours.custom_panel_visible);
}

TEST(ColourScheme, ALoadAppliesTheStoredScheme)
{
    // The cases cover no stored number, grey, custom and an unknown number. Both a missing number
    // and "7" fall back to blue. The custom case mixes names and hexadecimal texts in either
    // letter case: "CLLIME" is 0x00FF00, and "$00abcdef" reads as 0xEFCDAB once its bytes are
    // reversed.
    const struct
    {
        std::vector<std::tuple<int, int, std::string>> cells;
        Scheme scheme;
        // Expected for the swatches and for the applied colours alike, because a load applies the
        // stored scheme without a call to apply_scheme().
        ColourSet colours;
        bool panel;
    } cases[] = {
        {{}, Scheme::blue, kBlueScheme, false},
        {{{1, 0, "2"}}, Scheme::grey, kGreyScheme, false},
        {{{1, 0, "3"},
          {2, 0, "clRed"},
          {3, 0, "$00010203"},
          {4, 0, "CLLIME"},
          {5, 0, "clBlack"},
          {6, 0, "$00abcdef"},
          {7, 0, "clWhite"},
          {8, 0, "clNavy"}},
         Scheme::custom,
         {Rgb{0xFF0000}, Rgb{0x030201}, Rgb{0x00FF00}, Rgb{0x000000}, Rgb{0xEFCDAB}, Rgb{0xFFFFFF},
          Rgb{0x000080}},
         true},
        {{{1, 0, "7"}}, Scheme::blue, kBlueScheme, false},
    };
    for (const auto& c : cases) {
        DataFolder data;
        write_settings_base(data, {"Обед"}, {}, c.cells);
        TestSession session(data);
        const ColourState& colours = session.editor.settings_state().colours;
        // Even the unknown scheme number must load without a message.
        EXPECT_TRUE(session.ui.messages().empty());
        EXPECT_EQ(colours.scheme, c.scheme);
        EXPECT_EQ(colours.swatches, c.colours);
        EXPECT_EQ(colours.applied, c.colours);
        EXPECT_EQ(colours.custom_panel_visible, c.panel);
        EXPECT_EQ(colours.chosen_row_colour, c.colours[kChosenRowColour]);
    }
}

TEST(ColourScheme, StoredColoursAreWrittenBackAsTheyWereRead)
{
    // Some old bases keep the desktop's window colours ($FF000005 background, $FF000008 text):
    // the window paints them white and black, and "Применить" stores the texts it found.
    const Texts stored{"3",         "$FF000005", "$FF000008", "clNavy",
                       "$00ABCDEF", "$ff000008", "clwhite",   "$00B06100"};
    std::vector<std::tuple<int, int, std::string>> cells;
    // Sheet columns count from 1 here and the vector from 0, hence col - 1: stored[0] is the
    // scheme number and goes to column 1.
    for (int col = 1; col <= 8; ++col) cells.emplace_back(col, 0, stored[static_cast<std::size_t>(col - 1)]);
    DataFolder data;
    write_settings_base(data, {"Обед"}, {}, cells);
    TestSession session(data);
    Session& editor = session.editor;
    const ColourState& colours = editor.settings_state().colours;
    ASSERT_TRUE(session.ui.messages().empty());
    // "$FF000005" is not read as a plain blue-green-red value; it resolves to white, and
    // "$ff000008" in column 6 to black in the next check.
    EXPECT_EQ(colours.swatches[kHeaderColour].value(), 0xFFFFFFu);
    EXPECT_EQ(colours.chosen_row_colour.value(), 0x000000u);
    EXPECT_FALSE(colours.raised_list_headers);  // the window colour is not the white of a white header

    editor.settings().apply_scheme();

    // The window colours keep their own texts and do not become clWhite or clBlack, although they
    // are painted that way. Only the letter case is normalised: "$ff000008" comes back as
    // "$FF000008" and "clwhite" as "clWhite".
    EXPECT_EQ(colour_cells(editor), (Texts{"3", "$FF000005", "$FF000008", "clNavy", "$00ABCDEF", "$FF000008",
                                           "clWhite", "$00B06100"}));
}

TEST(ColourScheme, AStoredTextThatIsNoColourStopsTheLoad)
{
    DataFolder data;
    // Scheme 3 takes its colours from the cells, so they have to be readable. Just one of the
    // seven is bad, which ties the message to that cell.
    write_settings_base(data, {"Обед"}, {},
                        {{1, 0, "3"},
                         {2, 0, "clRed"},
                         {3, 0, "красный"},
                         {4, 0, "clRed"},
                         {5, 0, "clRed"},
                         {6, 0, "clRed"},
                         {7, 0, "clRed"},
                         {8, 0, "clRed"}});
    TestSession session(data);
    ASSERT_EQ(session.ui.messages().size(), 1u);
    EXPECT_NE(session.ui.messages()[0].find("красный"), std::string::npos);
    // The load breaks off part way, and the busy state must still be ended.
    EXPECT_FALSE(session.ui.busy_now());
}

// ---------------------------------------------------------------------------------------------
// The logo

// A picture of one colour, or of two halves (left and right) when `right` differs.
Picture picture(int width, int height, std::array<std::uint8_t, 3> left, std::array<std::uint8_t, 3> right)
{
    // Pixels are packed as three bytes each, row after row from the top. The halves split at width
    // / 2 rounded down: a width of 7 gives 3 left and 4 right columns, and a width of 1 gives a
    // single right one.
    Picture p{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto& rgb = x < width / 2 ? left : right;
            p.rgb.insert(p.rgb.end(), rgb.begin(), rgb.end());
        }
    return p;
}

std::array<int, 3> pixel(const Picture& p, int x, int y)
{
    // Three bytes per pixel: in a picture 50 wide, (25, 25) starts at (25 * 50 + 25) * 3 = 3825.
    // The position is not checked, so the caller must know the size of the picture.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + x) * 3;
    return {p.rgb[at], p.rgb[at + 1], p.rgb[at + 2]};
}

void expect_near(std::array<int, 3> actual, std::array<int, 3> expected, const std::string& where)
{
    // JPEG is lossy, so colours come back slightly off; a difference of up to 6 per channel is
    // accepted.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(actual[c], expected[c], 6) << where << " channel " << c;
}

// A JPEG of one grey level written with libjpeg directly: grey-scale pictures as scanners and
// old cameras write them, or progressive ones as the web does.
std::string grey_jpeg(int width, int height, std::uint8_t level, bool progressive = false)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler has to be in place before jpeg_create_compress(), which may already report
    // through it. The standard handler ends the process on a fatal error, so there is no failure
    // path to handle here.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // With a null buffer jpeg_mem_dest() lets the library allocate the memory. It belongs to the
    // caller afterwards, and destroying the compressor does not release it.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    // The defaults depend on the input colour space, which is why it is set first. The progressive
    // script comes after, because setting the defaults would discard it.
    jpeg_set_defaults(&info);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width), level);
    // jpeg_write_scanlines() advances next_scanline itself. The picture has one level throughout,
    // so the same row serves for each line.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The buffer and size are final only after jpeg_finish_compress(). The bytes are copied out
    // before the buffer is freed.
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

// The sizes run from a single pixel through the exact 50 by 50 to large and very wide ones.
// Proportions are not kept: 1203 by 97 also becomes 50 by 50.
TEST(Logo, PicturesOfAnySizeAreStoredFiftyByFifty)
{
    const struct
    {
        int width;
        int height;
    } sizes[] = {{1, 1}, {7, 3}, {50, 50}, {51, 49}, {640, 480}, {1203, 97}, {2000, 2000}};
    for (const auto& size : sizes) {
        DataFolder data;
        write_settings_base(data, {"Обед"});
        TestSession session(data);
        const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height);
        data.write("picture.jpg",
                   encode_jpeg(picture(size.width, size.height, {200, 30, 40}, {200, 30, 40}), 95));
        session.ui.choose_file(data.file("picture.jpg"));

        // The page method goes through the editor's run(), whose result tells whether the action
        // succeeded; the failing cases below expect false from it together with one message.
        EXPECT_TRUE(session.editor.run([&] { session.editor.settings().choose_logo(); }));

        EXPECT_TRUE(session.ui.messages().empty()) << where;
        const Picture logo = decode_jpeg(data.read("logo.jpg"));
        EXPECT_EQ(logo.width, 50) << where;
        EXPECT_EQ(logo.height, 50) << where;
        expect_near(pixel(logo, 25, 25), {200, 30, 40}, where);
        EXPECT_FALSE(session.ui.busy_now());
    }
}

TEST(Logo, StretchingKeepsTheLayoutOfThePicture)
{
    // A red left half and a blue right half, at several sizes: the logo keeps the halves.
    for (const int width : {32, 100, 1000}) {
        const std::string jpeg = encode_jpeg(picture(width, width / 2, {200, 40, 40}, {30, 60, 220}), 100);
        // Decoding with a target size does the stretching, so the layout is checked directly,
        // without a second round of compression into logo.jpg.
        const Picture logo = decode_jpeg(jpeg, 50, 50);
        // Stops here if the size is wrong, since pixel() would otherwise read past the end of the
        // data.
        ASSERT_EQ(logo.rgb.size(), 50u * 50u * 3u);
        for (const int y : {0, 25, 49}) {
            // The seam falls at column 25, where stretching and compression blend the two colours.
            // The nearest columns checked, 15 and 35, keep ten columns away from it.
            for (const int x : {0, 5, 15})
                expect_near(pixel(logo, x, y), {200, 40, 40}, std::to_string(width) + " left");
            for (const int x : {35, 44, 49})
                expect_near(pixel(logo, x, y), {30, 60, 220}, std::to_string(width) + " right");
        }
    }
}

TEST(Logo, AGreyPictureBecomesAColourLogo)
{
    DataFolder data;
    write_settings_base(data, {"Обед"});
    TestSession session(data);
    // The source has one channel, while the decoded logo must have three equal ones; a decoder
    // that took the samples as colour triples would misread the picture.
    data.write("scan.jpeg", grey_jpeg(120, 80, 128));
    session.ui.choose_file(data.file("scan.jpeg"));

    EXPECT_TRUE(session.editor.run([&] { session.editor.settings().choose_logo(); }));

    const Picture logo = decode_jpeg(data.read("logo.jpg"));
    EXPECT_EQ(logo.width, 50);
    expect_near(pixel(logo, 10, 10), {128, 128, 128}, "grey");
}

TEST(Logo, AFileThatIsNoJpegLeavesTheOldLogo)
{
    // The cases are an empty file, plain text, the start of a PNG and a JPEG cut after 20 bytes,
    // which begins correctly but ends before any picture data. The PNG bytes need their explicit
    // length of 16, as a string built from the bare literal would stop at the first zero byte.
    const struct
    {
        std::string name;
        std::string bytes;
    } cases[] = {
        {"empty.jpg", ""},
        {"text.jpg", "это не картинка"},
        {"png.jpg", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"cut.jpg", encode_jpeg(picture(64, 64, {1, 2, 3}, {4, 5, 6}), 90).substr(0, 20)},
    };
    for (const auto& c : cases) {
        DataFolder data;
        write_settings_base(data, {"Обед"});
        TestSession session(data);
        const std::string old_logo = encode_jpeg(picture(50, 50, {9, 9, 9}, {9, 9, 9}), 90);
        // A logo is already in place, so the test can tell a refused picture from one that
        // destroyed the old file first.
        data.write("logo.jpg", old_logo);
        data.write(c.name, c.bytes);
        session.ui.choose_file(data.file(c.name));

        EXPECT_FALSE(session.editor.run([&] { session.editor.settings().choose_logo(); })) << c.name;

        ASSERT_EQ(session.ui.messages().size(), 1u) << c.name;
        // The message has to name the chosen file, so the user can tell which picture was refused.
        EXPECT_NE(session.ui.messages()[0].find(c.name), std::string::npos) << session.ui.messages()[0];
        EXPECT_EQ(data.read("logo.jpg"), old_logo) << c.name;
        EXPECT_FALSE(session.ui.busy_now());
        // Looks for files named logo.jpg with a further suffix, such as a half-written copy. The
        // final dot keeps logo.jpg itself from matching.
        for (const auto& entry : std::filesystem::directory_iterator(data.path()))
            EXPECT_EQ(entry.path().filename().string().find("logo.jpg."), std::string::npos) << "left behind";
    }
}

TEST(Logo, AHugeProgressivePictureIsRefusedWithoutTakingItsMemory)
{
    // A small progressive picture whose header claims 65 488 × 65 488 pixels: decoding it would
    // keep gigabytes of coefficients.
    std::string huge = grey_jpeg(16, 16, 100, true);
    // FF C2 is the marker of a progressive frame header, which is why the picture is made
    // progressive. After the marker come two bytes of length and one of precision, so height and
    // width start at offset 5 with two bytes each; FF D0 is 65488.
    const std::size_t sof = huge.find("\xFF\xC2");
    ASSERT_NE(sof, std::string::npos);
    huge.replace(sof + 5, 4, "\xFF\xD0\xFF\xD0");
    EXPECT_EQ(decode_jpeg(grey_jpeg(16, 16, 100, true), 50, 50).width, 50);  // the picture itself is fine

    DataFolder data;
    write_settings_base(data, {"Обед"});
    TestSession session(data);
    data.write("huge.jpg", huge);
    session.ui.choose_file(data.file("huge.jpg"));

    EXPECT_FALSE(session.editor.run([&] { session.editor.settings().choose_logo(); }));
    ASSERT_EQ(session.ui.messages().size(), 1u);
    // The refusal must be the page's own message about size, and no logo may have been created.
    EXPECT_NE(session.ui.messages()[0].find("Картинка слишком велика"), std::string::npos);
    EXPECT_FALSE(data.exists("logo.jpg"));
}

TEST(Logo, TheLogoItselfAndACancelledChoiceChangeNothing)
{
    DataFolder data;
    write_settings_base(data, {"Обед"});
    TestSession session(data);
    const std::string old_logo = encode_jpeg(picture(50, 50, {9, 9, 9}, {9, 9, 9}), 90);
    data.write("logo.jpg", old_logo);
    data.watch({"logo.jpg"});

    // No file is queued, so the dialog counts as cancelled and must leave neither a message nor a
    // change.
    session.editor.settings().choose_logo();  // cancelled
    EXPECT_TRUE(session.ui.messages().empty());
    session.ui.choose_file(data.file("logo.jpg"));
    session.editor.settings().choose_logo();
    // The same file reached by a detour through base and back. Comparing the paths as text would
    // miss it, and the logo would be taken as its own source.
    session.ui.choose_file(data.path() / "base" / ".." / "logo.jpg");
    session.editor.settings().choose_logo();

    // Two messages for three calls: one for each spelling of the path and none for the cancelled
    // dialog.
    EXPECT_EQ(session.ui.messages(), (Texts{"Этот файл уже используется", "Этот файл уже используется"}));
    EXPECT_FALSE(data.changed("logo.jpg"));
}

// The dialog can return a path at which nothing exists. The choice must then fail with one message
// naming the file and must not create a logo.
TEST(Logo, AMissingFileIsReported)
{
    DataFolder data;
    write_settings_base(data, {"Обед"});
    TestSession session(data);
    session.ui.choose_file(data.file("нет.jpg"));
    EXPECT_FALSE(session.editor.run([&] { session.editor.settings().choose_logo(); }));
    ASSERT_EQ(session.ui.messages().size(), 1u);
    EXPECT_NE(session.ui.messages()[0].find("нет.jpg"), std::string::npos);
    EXPECT_FALSE(data.exists("logo.jpg"));
}

}  // namespace
}  // namespace menu::app
