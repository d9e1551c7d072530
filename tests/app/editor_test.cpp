/*
 * Runs the editor as a whole: each test puts base files into a data folder of its own, starts a
 * Session on it, and then compares the editor's state, the texts the scripted user interface was
 * shown and the files on disk. The first group follows the start, from an empty folder to a broken
 * base; the second follows page changes, closing and the editing of a day. Answers have to be
 * given to the interface before the call that asks, and files have to be watched before the action
 * that may write them.
 */
#include "app/editor.h"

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
    // The server switch is a field of the base itself, kept as "1" or "0", so the general base and
    // each day's base carry their own. An empty day, the default, writes the general base.
    base.field(base::kUseServerCol, use_server ? "1" : "0");
    for (const auto& [kind, sections] : kinds) base.kind(kind, sections);
    base.save(data.path(), data.key_file(), day);
}

TEST(StartUp, FirstRunShowsTheSettingsPageAndWritesTheGeneralBase)
{
    DataFolder data;
    // The second argument is the day on which the program is started. The editor opens on the day
    // after it, hence Sunday 06.09.2026 below.
    Session session(data, "05.09.2026");  // a Saturday

    EXPECT_EQ(session.ui.messages(),
              (Texts{"По всей видимости это первый запуск программы.\r\n"
                     "Вам необходимо создать разделы и подразделы меню для дальнейшей работы"}));
    EXPECT_EQ(session.editor.page(), Page::settings);
    // The first run does not wait for the user to save: the general base and the menu folder are
    // there as soon as the start is over.
    EXPECT_TRUE(data.exists("base/data.mnx"));
    EXPECT_TRUE(std::filesystem::is_directory(data.file("menu")));
    EXPECT_EQ(session.editor.day_text(), "06.09.2026");
    EXPECT_EQ(session.editor.canteen().weekday, "Воскресенье");
    // The toolbar of a day that cannot be edited yet: five commands, with none for editing the
    // day.
    EXPECT_EQ(hints(session.editor.canteen().toolbar),
              (Texts{"Создать новое меню на день", "Копировать меню указанного дня", "Заполнить период по циклу…", "Печатать", "Сохранить"}));
    EXPECT_FALSE(session.ui.busy_now());
    EXPECT_FALSE(session.editor.load());
}

TEST(StartUp, LoadsTheGeneralBaseAndFillsTheSelectors)
{
    DataFolder data;
    // The kind without sections comes first on purpose, because the start chooses the first kind
    // and has to cope with having no section to show.
    write_base(data, {{"Завтрак", {}}, {"Обед", {"Первое", "Второе"}}});
    Session session(data);
    const Editor& editor = session.editor;

    EXPECT_TRUE(session.ui.messages().empty());
    EXPECT_EQ(editor.page(), Page::canteen);
    EXPECT_EQ(editor.canteen().kinds.items, (Texts{"Завтрак", "Обед"}));
    EXPECT_EQ(editor.canteen().kinds.chosen, 0);
    // The first kind has no sections: the work area is hidden.
    EXPECT_TRUE(editor.canteen().sections.items.empty());
    EXPECT_FALSE(editor.canteen().work_area_visible);
    EXPECT_EQ(editor.selection().kind_block_col, 4);
    // The settings page and its list of copy targets are filled at the same time as the canteen
    // page, though the latter is the one on show.
    EXPECT_EQ(editor.settings_state().kinds.captions(), (Texts{"Завтрак", "Обед"}));
    EXPECT_EQ(editor.settings_state().copy_targets.captions(), (Texts{"Завтрак", "Обед"}));
}

TEST(StartUp, ChoosingAKindFillsItsSectionsAndTheCurrentTables)
{
    DataFolder data;
    write_base(data, {{"Завтрак", {}}, {"Обед", {"Первое", "Второе"}}});
    Session session(data);
    Editor& editor = session.editor;

    // Choosing a kind chooses its first section too: the sheet index below is set before
    // choose_section is called.
    editor.choose_kind(1);
    EXPECT_EQ(editor.canteen().sections.items, (Texts{"Первое", "Второе"}));
    EXPECT_EQ(captions(editor.canteen().print_menu), (Texts{"Первое", "Второе", "Требование-накладная", "Меню"}));
    EXPECT_TRUE(editor.canteen().work_area_visible);
    // Each kind has a block of columns on the requisition sheet. Завтрак starts at column 4 and
    // Обед at 9, five columns further on.
    EXPECT_EQ(editor.selection().kind_block_col, 9);
    // Two sheets come before those of the menu, so the first section has index 2. Завтрак has no
    // sections and takes no sheet, which is why Обед starts right there.
    EXPECT_EQ(editor.selection().menu_sheet_index, 2);

    editor.choose_section(1);
    EXPECT_EQ(editor.selection().menu_sheet_index, 3);
    EXPECT_FALSE(session.ui.busy_now());
}

TEST(StartUp, ADayIsOfferedForEditingWhenItsFolderHoldsABase)
{
    DataFolder data;
    write_base(data, {{"Обед", {"Первое"}}});
    // There is no data.mnx in this folder, only a file of the previous version, and it may even be
    // empty: the day counts as one that holds a base.
    data.write("base/03.09.2026/nakladnaya.ini", "");
    Session session(data);
    Editor& editor = session.editor;

    // This day has no folder, so the command for editing is not offered.
    editor.set_day("02.09.2026");
    EXPECT_EQ(hints(editor.canteen().toolbar),
              (Texts{"Создать новое меню на день", "Копировать меню указанного дня", "Заполнить период по циклу…", "Печатать", "Сохранить"}));
    editor.set_day("03.09.2026");
    EXPECT_EQ(hints(editor.canteen().toolbar), (Texts{"Создать новое меню на день", "Копировать меню указанного дня",
                                               "Заполнить период по циклу…", "Редактировать данные на указанный день", "Печатать",
                                               "Сохранить"}));
    EXPECT_EQ(editor.canteen().weekday, "Четверг");
}

TEST(StartUp, ABrokenGeneralBaseIsReportedAndLeftOnDisk)
{
    DataFolder data;
    data.write("base/data.mnx", "not a zip");
    Session session(data);

    // An assertion that stops the test, since front() on an empty list would be undefined.
    ASSERT_FALSE(session.ui.messages().empty());
    EXPECT_NE(session.ui.messages().front().find("data.mnx"), std::string::npos);
    // The damaged file must keep its bytes, as it may be all that is left of the user's data. The
    // editor goes on in memory with a base of two sheets, which has no menu sections.
    EXPECT_EQ(data.read("base/data.mnx"), "not a zip");
    EXPECT_EQ(session.editor.base_book().sheets.count(), 2);
    // The busy sign has to be taken away when loading fails as well, not only when it succeeds.
    EXPECT_FALSE(session.ui.busy_now());
}

TEST(MainWindow, LeavingTheCanteenPageAsksAndNoKeepsIt)
{
    DataFolder data;
    write_base(data, {{"Обед", {"Первое"}}});
    Session session(data);
    Editor& editor = session.editor;
    const std::string question =
        "Перед переходом в Настройки все несохраненные данные будут утеряны.\r\nПродолжить?";

    // The answer is laid ready first; the call that follows puts the question and takes it.
    session.ui.answer({false});
    EXPECT_FALSE(editor.request_page(Page::settings));
    EXPECT_EQ(editor.page(), Page::canteen);

    session.ui.answer({true});
    EXPECT_TRUE(editor.request_page(Page::settings));
    EXPECT_EQ(editor.page(), Page::settings);
    // On entering the settings the first kind is already selected and its sections are listed,
    // without any click.
    EXPECT_EQ(editor.settings_state().kinds.selected, 0);
    EXPECT_EQ(editor.settings_state().sections.captions(), (Texts{"Первое"}));
    EXPECT_EQ(session.ui.questions(), (Texts{question, question}));

    EXPECT_TRUE(editor.request_page(Page::canteen));  // leaving the settings asks nothing
    EXPECT_EQ(session.ui.questions().size(), 2u);
}

TEST(MainWindow, ClosingAsksAndNoKeepsTheUnsavedChanges)
{
    DataFolder data;
    write_base(data, {{"Обед", {"Первое"}}});
    Session session(data);
    Editor& editor = session.editor;
    // Written straight into the sheet, so the change lives in memory only and no command has saved
    // it.
    editor.requisition_sheet().set_cell_text(base::kProductNameCol, base::requisition_row(0), "Молоко");
    data.watch({"base/data.mnx"});

    session.ui.answer({false});
    EXPECT_FALSE(editor.confirm_close());
    // The same cell by its bare numbers, column 1 and row 1. If the constants used above moved,
    // this line would notice.
    EXPECT_EQ(editor.requisition_sheet().cell_text(1, 1), "Молоко");
    session.ui.answer({true});
    EXPECT_TRUE(editor.confirm_close());
    EXPECT_EQ(session.ui.questions().back(),
              "Закрыть приложение?\r\nВсе несохраненные изменения будут удалены. Продолжить?");
    // Neither answer writes the base: yes throws the changes away and does not save them.
    EXPECT_FALSE(data.changed("base/data.mnx"));
}

TEST(MainWindow, BackFromTheSettingsTheToolbarFollowsTheServerSwitch)
{
    DataFolder data;
    write_base(data, {{"Обед", {"Первое"}}});
    // The day gets a base of its own besides the general one, so that it can be opened for editing
    // below.
    write_base(data, {{"Обед", {"Первое"}}}, "01.09.2026", /*use_server*/ false);
    Session session(data);
    Editor& editor = session.editor;
    editor.set_day("01.09.2026");
    editor.days().edit_day();
    ASSERT_TRUE(editor.editing());
    const Texts without_server{"Создать печатную форму", "Печатать", "Сохранить",
                               "Выйти из режима редактирования"};
    EXPECT_EQ(hints(editor.canteen().toolbar), without_server);

    ASSERT_TRUE(editor.request_page(Page::settings));
    // The state is set first and the command called after it, as a tick box changes before its
    // handler runs; the handler works from the new state.
    editor.settings_state().use_server = true;
    editor.settings().toggle_use_server();
    ASSERT_TRUE(editor.request_page(Page::canteen));
    // With the server on, the two commands for publishing stand between printing and saving. The
    // rest of the toolbar keeps its order.
    EXPECT_EQ(hints(editor.canteen().toolbar),
              (Texts{"Создать печатную форму", "Печатать", "Опубликовать", "Отменить публикацию", "Сохранить",
                     "Выйти из режима редактирования"}));

    ASSERT_TRUE(editor.request_page(Page::settings));
    editor.settings_state().use_server = false;
    editor.settings().toggle_use_server();
    ASSERT_TRUE(editor.request_page(Page::canteen));
    EXPECT_EQ(hints(editor.canteen().toolbar), without_server);
    // Two visits to the settings must not end the editing of the day, nor unlock the date.
    EXPECT_TRUE(editor.editing());
    EXPECT_FALSE(editor.canteen().date_enabled);
}

TEST(MainWindow, TheDateStaysLockedWhileADayIsEdited)
{
    DataFolder data;
    write_base(data, {{"Обед", {"Первое"}}});
    write_base(data, {{"Обед", {"Первое"}}}, "01.09.2026");
    write_base(data, {{"Обед", {"Первое"}}}, "02.09.2026");
    Session session(data);
    Editor& editor = session.editor;
    editor.set_day("01.09.2026");
    editor.days().edit_day();
    ASSERT_TRUE(editor.editing());
    // All three bases are watched, so a save that went to the general base or to the other day
    // would be caught as well.
    data.watch({"base/data.mnx", "base/01.09.2026/data.mnx", "base/02.09.2026/data.mnx"});

    // The request is passed over without an error. Were it taken, the data of 01.09.2026 would be
    // saved under another date.
    editor.set_day("02.09.2026");
    EXPECT_EQ(editor.day_text(), "01.09.2026");
    EXPECT_TRUE(editor.editing());
    EXPECT_EQ(editor.canteen().toolbar.back(), Command::leave);

    session.ui.clear_log();
    // No answer was laid ready, and still the file is written: the scripted interface says yes
    // when it has not been told otherwise.
    editor.days().save();
    EXPECT_EQ(session.ui.questions(), (Texts{"Сохранить данные на 01.09.2026?"}));
    EXPECT_TRUE(data.changed("base/01.09.2026/data.mnx"));
    EXPECT_FALSE(data.changed("base/data.mnx"));
    EXPECT_FALSE(data.changed("base/02.09.2026/data.mnx"));
}

}  // namespace
}  // namespace menu::app
