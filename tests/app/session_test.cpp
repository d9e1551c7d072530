/*
 * Runs an editor session against a scratch data folder and checks start-up, switching between the
 * canteen and settings pages, closing, and editing a single day. A test first puts base files on
 * disk, then constructs the session, which loads them, and then drives it through its own methods.
 * Results are read from the page state, from the messages and questions logged by the test UI, and
 * from the files on disk. Answers to save questions have to be queued before the call that asks
 * them, and a file has to be watched before the action that may rewrite it.
 */
#include "app/session.h"

#include <optional>

#include "app_fixture.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/secret_box.h"

namespace menu::app {
namespace {

using namespace menu::app::testing;

// Writes a base with the kinds and sections given into base/<day>/data.mnx (or base/data.mnx).
void write_base(const DataFolder& data,
                const std::vector<std::pair<std::string, std::vector<std::string>>>& kinds,
                const std::string& day = {}, bool use_server = false)
{
    BaseBuilder base;
    // The switch is stored as text, "1" or "0", not as a number.
    base.field(base::kUseServerCol, use_server ? "1" : "0");
    // The order given here is the order in the selector, so choose_kind(1) picks the second pair.
    for (const auto& [kind, sections] : kinds) base.kind(kind, sections);
    base.save(data.path(), data.key_file(), day);
}

TEST(StartUp, FirstRunShowsTheSettingsPageAndWritesTheGeneralBase)
{
    DataFolder data;
    // The second argument sets today's date for the session, so the expected day and weekday below
    // don't depend on the clock.
    TestSession session(data, "05.09.2026");  // a Saturday

    EXPECT_EQ(session.ui.messages(),
              (Texts{"По всей видимости это первый запуск программы.\r\n"
                     "Вам необходимо создать разделы и подразделы меню для дальнейшей работы"}));
    EXPECT_EQ(session.editor.page(), Page::settings);
    EXPECT_TRUE(data.exists("base/data.mnx"));
    EXPECT_TRUE(std::filesystem::is_directory(data.file("menu")));
    // The editor opens on the day after today: 05.09.2026 gives 06.09.2026, a Sunday.
    EXPECT_EQ(date_text(session.editor.day()), "06.09.2026");
    EXPECT_EQ(session.editor.canteen().weekday, "Воскресенье");
    EXPECT_EQ(hints(session.editor.canteen().toolbar),
              (Texts{"Создать новое меню на день", "Копировать меню указанного дня",
                     "Заполнить период по циклу…", "Печатать", "Сохранить"}));
    EXPECT_FALSE(session.ui.busy_now());
    EXPECT_FALSE(session.editor.link().busy());
}

TEST(StartUp, LoadsTheGeneralBaseAndFillsTheSelectors)
{
    DataFolder data;
    write_base(data, {{"Завтрак", {}}, {"Обед", {"Первое", "Второе"}}});
    TestSession session(data);
    const Session& editor = session.editor;

    EXPECT_TRUE(session.ui.messages().empty());
    EXPECT_EQ(editor.page(), Page::canteen);
    EXPECT_EQ(editor.canteen().kinds.items, (Texts{"Завтрак", "Обед"}));
    EXPECT_EQ(editor.canteen().kinds.chosen, 0);
    // The first kind has no sections: the work area is hidden.
    EXPECT_TRUE(editor.canteen().sections.items.empty());
    EXPECT_FALSE(editor.canteen().work_area_visible);
    // With the first kind chosen the block column is 4. The next test gets 9 for the second kind,
    // so a kind without sections still takes up five columns.
    EXPECT_EQ(editor.selection().kind_block_col, 4);
    EXPECT_EQ(editor.settings_state().kinds.captions(), (Texts{"Завтрак", "Обед"}));
    EXPECT_EQ(editor.settings_state().copy_targets.captions(), (Texts{"Завтрак", "Обед"}));
}

TEST(StartUp, ChoosingAKindFillsItsSectionsAndTheCurrentTables)
{
    DataFolder data;
    write_base(data, {{"Завтрак", {}}, {"Обед", {"Первое", "Второе"}}});
    TestSession session(data);
    Session& editor = session.editor;

    editor.choose_kind(1);
    EXPECT_EQ(editor.canteen().sections.items, (Texts{"Первое", "Второе"}));
    // The print menu is rebuilt for the chosen kind: its sections in order, followed by two fixed
    // entries.
    EXPECT_EQ(captions(editor.canteen().print_menu),
              (Texts{"Первое", "Второе", "Требование-накладная", "Меню"}));
    EXPECT_TRUE(editor.canteen().work_area_visible);
    EXPECT_EQ(editor.selection().kind_block_col, 9);
    // Завтрак has no sections and so adds no menu sheet: the first section of Обед is at index 2
    // and the second at 3.
    EXPECT_EQ(editor.selection().menu_sheet_index, 2);

    editor.choose_section(1);
    EXPECT_EQ(editor.selection().menu_sheet_index, 3);
    EXPECT_FALSE(session.ui.busy_now());
}

TEST(StartUp, ADayIsOfferedForEditingWhenItsFolderHoldsABase)
{
    DataFolder data;
    write_base(data, {{"Обед", {"Первое"}}});
    // The day's folder gets only this empty file and no data.mnx, and that is already enough for
    // the edit command to appear for 03.09.2026. The day before has no folder and doesn't get it.
    data.write("base/03.09.2026/nakladnaya.ini", "");
    TestSession session(data);
    Session& editor = session.editor;

    editor.set_day("02.09.2026");
    EXPECT_EQ(hints(editor.canteen().toolbar),
              (Texts{"Создать новое меню на день", "Копировать меню указанного дня",
                     "Заполнить период по циклу…", "Печатать", "Сохранить"}));
    editor.set_day("03.09.2026");
    EXPECT_EQ(
        hints(editor.canteen().toolbar),
        (Texts{"Создать новое меню на день", "Копировать меню указанного дня", "Заполнить период по циклу…",
               "Редактировать данные на указанный день", "Печатать", "Сохранить"}));
    EXPECT_EQ(editor.canteen().weekday, "Четверг");
}

TEST(StartUp, ABrokenGeneralBaseIsReportedAndLeftOnDisk)
{
    DataFolder data;
    data.write("base/data.mnx", "not a zip");
    TestSession session(data);

    // The fatal check must come first, because front() on an empty list is undefined behaviour.
    ASSERT_FALSE(session.ui.messages().empty());
    EXPECT_NE(session.ui.messages().front().find("data.mnx"), std::string::npos);
    // The unreadable file must keep its exact bytes: start-up may not replace it with a fresh
    // base, as it does when no file exists.
    EXPECT_EQ(data.read("base/data.mnx"), "not a zip");
    // The session still ends up with a usable two-sheet book in memory instead of stopping at the
    // load error.
    EXPECT_EQ(session.editor.document().book().sheets.count(), 2);
    EXPECT_FALSE(session.ui.busy_now());
}

// A command that changes the base in memory: a product added.
void add_product(Session& editor, const std::string& name)
{
    // add_product() takes no name itself and uses the entry typed just before, so the two calls
    // can't be swapped.
    editor.requisition().type_product_entry(name);
    editor.requisition().add_product();
}

TEST(MainWindow, LeavingTheCanteenPageOffersToSaveOnlyAnUnsavedBase)
{
    DataFolder data;
    write_base(data, {{"Обед", {"Первое"}}});
    TestSession session(data);
    Session& editor = session.editor;
    const std::string question =
        "Общая база изменена и не сохранена.\r\nСохранить изменения перед переходом в Настройки?";

    EXPECT_TRUE(editor.request_page(Page::settings));  // nothing unsaved: nothing asked
    EXPECT_EQ(editor.page(), Page::settings);
    // Opening the settings page selects the first kind and lists its sections without a separate
    // choice.
    EXPECT_EQ(editor.settings_state().kinds.selected, 0);
    EXPECT_EQ(editor.settings_state().sections.captions(), (Texts{"Первое"}));
    EXPECT_TRUE(editor.request_page(Page::canteen));  // leaving the settings asks nothing
    EXPECT_TRUE(session.ui.questions().empty());

    add_product(editor, "Молоко");
    data.watch({"base/data.mnx"});
    // Answers are used up in order, one per question: the first request below is cancelled and
    // stays on the canteen page, the second discards and goes through.
    session.ui.answer_save({SaveAnswer::cancel, SaveAnswer::discard});
    EXPECT_FALSE(editor.request_page(Page::settings));
    EXPECT_EQ(editor.page(), Page::canteen);
    // Not saving keeps the changes in memory: the settings page saves the whole base with them.
    EXPECT_TRUE(editor.request_page(Page::settings));
    EXPECT_TRUE(editor.document().unsaved());
    EXPECT_FALSE(data.changed("base/data.mnx"));

    // Going back asks nothing even though the base is still unsaved, which is why the log ends
    // with three questions and not four.
    EXPECT_TRUE(editor.request_page(Page::canteen));
    session.ui.answer_save({SaveAnswer::save});
    EXPECT_TRUE(editor.request_page(Page::settings));
    EXPECT_FALSE(editor.document().unsaved());
    EXPECT_TRUE(data.changed("base/data.mnx"));
    EXPECT_EQ(session.ui.questions(), (Texts{question, question, question}));
    EXPECT_TRUE(session.ui.messages().empty());
}

TEST(MainWindow, ClosingOffersToSaveOnlyAnUnsavedBase)
{
    // One row per outcome: whether a product is added first, the answer to the question, whether
    // the window closes, and whether the base file is rewritten. An empty answer means no question
    // is expected.
    struct Case
    {
        bool changed;
        std::optional<SaveAnswer> answer;
        bool closes;
        bool written;
    };
    const Case cases[] = {
        {false, std::nullopt, true, false},
        {true, SaveAnswer::cancel, false, false},
        {true, SaveAnswer::discard, true, false},
        {true, SaveAnswer::save, true, true},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message; -1 stands for a row without an answer.
        SCOPED_TRACE(::testing::PrintToString(c.changed) + " " +
                     ::testing::PrintToString(c.answer ? static_cast<int>(*c.answer) : -1));
        DataFolder data;
        write_base(data, {{"Обед", {"Первое"}}});
        TestSession session(data);
        Session& editor = session.editor;
        if (c.changed) add_product(editor, "Молоко");
        // The asterisk marks unsaved changes. MENU_VERSION has to be a string literal, since it is
        // joined to its neighbours at compile time.
        EXPECT_EQ(editor.caption(),
                  "Редактор меню v " MENU_VERSION " - " + std::string(c.changed ? "*" : ""));
        data.watch({"base/data.mnx"});
        if (c.answer) session.ui.answer_save({*c.answer});

        EXPECT_EQ(editor.confirm_close(), c.closes);

        EXPECT_EQ(editor.closed(), c.closes);
        EXPECT_EQ(session.ui.questions(), c.answer ? Texts{"Общая база изменена и не сохранена.\r\n"
                                                           "Сохранить изменения перед закрытием программы?"}
                                                   : Texts{});
        EXPECT_EQ(data.changed("base/data.mnx"), c.written);
        // The product stays in memory whichever answer was given; discarding skips the write but
        // doesn't roll the base back.
        EXPECT_EQ(editor.document().requisition_sheet().cell_text(1, 1), c.changed ? "Молоко" : "");
    }
}

// Choosing to save is not enough to close: if the write fails, the window stays open and the base
// stays marked unsaved, so the changes can still be saved later.
TEST(MainWindow, ClosingStaysOpenWhenTheSaveFails)
{
    DataFolder data;
    write_base(data, {{"Обед", {"Первое"}}});
    TestSession session(data);
    Session& editor = session.editor;
    add_product(editor, "Молоко");
    // The base's place is taken by a folder: the save cannot replace it.
    std::filesystem::remove(data.file("base/data.mnx"));
    // The inner folder makes the directory non-empty, so it can't be replaced by a file as an
    // empty one might be. This is done after the session has loaded the base, so only the save
    // meets it.
    std::filesystem::create_directories(data.file("base/data.mnx/inside"));
    session.ui.answer_save({SaveAnswer::save});

    EXPECT_FALSE(editor.confirm_close());

    EXPECT_FALSE(editor.closed());
    EXPECT_TRUE(editor.document().unsaved());
    ASSERT_EQ(session.ui.messages().size(), 1u);
    EXPECT_FALSE(session.ui.busy_now());
}

// Publishing commands appear in the toolbar of an edited day only while the server switch is on.
// The toolbar is compared after returning to the canteen page, in both directions, and the trip
// through the settings must not end the editing of the day.
TEST(MainWindow, BackFromTheSettingsTheToolbarFollowsTheServerSwitch)
{
    DataFolder data;
    write_base(data, {{"Обед", {"Первое"}}});
    write_base(data, {{"Обед", {"Первое"}}}, "01.09.2026", /*use_server*/ false);
    TestSession session(data);
    Session& editor = session.editor;
    editor.set_day("01.09.2026");
    editor.days().edit_day();
    ASSERT_TRUE(editor.editing());
    const Texts without_server{"Создать печатную форму", "Печатать", "Сохранить",
                               "Выйти из режима редактирования"};
    EXPECT_EQ(hints(editor.canteen().toolbar), without_server);

    ASSERT_TRUE(editor.request_page(Page::settings));
    // The new value goes into the page state before the call, the way a check box already shows
    // its new state when its handler runs.
    editor.settings_state().use_server = true;
    editor.settings().toggle_use_server();
    ASSERT_TRUE(editor.request_page(Page::canteen));
    EXPECT_EQ(hints(editor.canteen().toolbar),
              (Texts{"Создать печатную форму", "Печатать", "Опубликовать", "Отменить публикацию", "Сохранить",
                     "Выйти из режима редактирования"}));

    ASSERT_TRUE(editor.request_page(Page::settings));
    editor.settings_state().use_server = false;
    editor.settings().toggle_use_server();
    ASSERT_TRUE(editor.request_page(Page::canteen));
    EXPECT_EQ(hints(editor.canteen().toolbar), without_server);
    EXPECT_TRUE(editor.editing());
    // The date is still locked, because the day never left edit mode.
    EXPECT_FALSE(editor.canteen().date_enabled);
}

TEST(MainWindow, TheDateStaysLockedWhileADayIsEdited)
{
    DataFolder data;
    write_base(data, {{"Обед", {"Первое"}}});
    write_base(data, {{"Обед", {"Первое"}}}, "01.09.2026");
    write_base(data, {{"Обед", {"Первое"}}}, "02.09.2026");
    TestSession session(data);
    Session& editor = session.editor;
    editor.set_day("01.09.2026");
    editor.days().edit_day();
    ASSERT_TRUE(editor.editing());
    data.watch({"base/data.mnx", "base/01.09.2026/data.mnx", "base/02.09.2026/data.mnx"});

    // This request is ignored without an error. Were the date to move, the save below could write
    // the data of 01.09.2026 into the folder of another day.
    editor.set_day("02.09.2026");
    EXPECT_EQ(date_text(editor.day()), "01.09.2026");
    EXPECT_TRUE(editor.editing());
    // The leave command at the end of the toolbar shows that it is still the one for editing a
    // day.
    EXPECT_EQ(editor.canteen().toolbar.back(), Command::leave);

    // Drops what was logged so far, so the comparison below sees only the question asked by
    // save().
    session.ui.clear_log();
    editor.days().save();
    EXPECT_EQ(session.ui.questions(), (Texts{"Сохранить данные на 01.09.2026?"}));
    // While a day is edited, saving writes that day's own base; the general base and the
    // neighbouring day must stay untouched.
    EXPECT_TRUE(data.changed("base/01.09.2026/data.mnx"));
    EXPECT_FALSE(data.changed("base/data.mnx"));
    EXPECT_FALSE(data.changed("base/02.09.2026/data.mnx"));
}

}  // namespace
}  // namespace menu::app
