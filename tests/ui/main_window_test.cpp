// The main window driven as a person would: tabs, selectors, the toolbar, the grid, the product
// entry; every question answered from a script, so no test waits on a dialog.
#include "ui/main_window.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QtTest>
#include <fstream>

#include "../publication/loopback_server.h"
#include "app/session.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/secret_box.h"
#include "common/version.h"
#include "ui/busy_indicator.h"
#include "ui/day_field.h"
#include "ui/program.h"
#include "ui/requisition_widget.h"
#include "ui/small_dialogs.h"
#include "ui/text_grid_model.h"
#include "window_fixture.h"

using menu::fixtures::DataFolder;
using menu::fixtures::FixedClock;
using menu::fixtures::ScriptedDialogs;
using menu::publication::testing::LoopbackServer;
using menu::ui::MainWindow;
using menu::ui::Program;

namespace {

// Compared whole as the single message of a first start, line break included: it is \r\n, not \n.
const QString kFirstRun = QStringLiteral(
    "По всей видимости это первый запуск программы.\r\n"
    "Вам необходимо создать разделы и подразделы меню для дальнейшей работы");

// Clicks a tab as the person does, so the page change is asked for first.
void click_tab(QTabWidget* tabs, int index)
{
    QTabBar* bar = tabs->tabBar();
    // tabRect is measured in the tab bar's own coordinates, so the click goes to the bar and not
    // to the tab widget around it.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// A kind with two sections, made through the editor as the settings page would make them.
void make_kinds(menu::app::Session& editor, const std::vector<std::string>& kinds)
{
    for (const std::string& kind : kinds) {
        // The editor's methods take their input from settings_state, so each name is put there
        // before the call that uses it.
        editor.settings_state().new_kind = kind;
        editor.kinds().add_kind();
        // Sections go to the selected kind, so the kind just added is selected first. It stands
        // last in the list: after the second kind the size is 2 and the index 1.
        editor.kinds().select_kind(static_cast<int>(editor.settings_state().kinds.items.size()) - 1);
        for (const char* section : {"Завтрак", "Обед"}) {
            editor.settings_state().new_section = section;
            editor.kinds().add_section();
        }
    }
}

// Gives the text as the grid shows it, which may differ from what the sheet holds: a price stored
// as "80" is shown as "80,00".
QString cell(MainWindow& window, int row, int col)
{
    auto* model = window.requisition()->model();
    return model->data(model->index(row, col), Qt::DisplayRole).toString();
}

// Types as a keyboard does, one key per character; QTest's own typing knows Latin-1 only.
void type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // The target is looked up again for each character. The first key typed on a grid cell
        // opens a line editor that takes the focus, and the remaining characters must go there,
        // not to the grid.
        QWidget* target = widget->focusWidget() ? widget->focusWidget() : widget;
        // The key code is unknown on purpose: the letter travels in the event's text, which is how
        // Cyrillic gets through.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        // The press may have moved the focus, so the release asks again who has it.
        target = widget->focusWidget() ? widget->focusWidget() : widget;
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

// Enter in an open cell: the grid closes the editor once events are through.
void press_enter(QWidget* view)
{
    // With a cell open the focus belongs to its editor, and Enter must reach that. Without a focus
    // widget the view itself gets the key.
    QTest::keyClick(view->focusWidget() ? view->focusWidget() : view, Qt::Key_Return);
    QApplication::processEvents();
}

// Goes through the entry line and its button, not the session, so the widgets are tested along
// with the command. The product lands in a new row at the end of the grid.
void add_product(MainWindow& window, const QString& name)
{
    QLineEdit* entry = window.requisition()->entry();
    entry->setFocus();
    type(entry, name);
    QTest::mouseClick(window.requisition()->add_button(), Qt::LeftButton);
}

}  // namespace

// Each test builds its own folder, dialogs, clock and Program, so none depends on what another
// left behind. Program is declared after the objects it is given and so is destroyed before them.
class MainWindowTest : public QObject
{
    Q_OBJECT

  private slots:
    // Drives the busy state by hand with a clock that moves only when told, so the delay before
    // greying is checked to the millisecond with no real waiting.
    void aShortCommandLeavesTheWindowAsItIsALongOneGreysItOut()
    {
        DataFolder data;
        ScriptedDialogs dialogs;
        FixedClock clock("05.09.2026");
        Program program(data.path(), dialogs, clock, data.key_file());
        MainWindow& window = program.window();
        window.show();
        menu::ui::WindowUi& ui = program.ui();

        // Being busy does not grey the window by itself: the pages stay enabled until
        // kBusyShownAfter has passed.
        ui.busy(true);
        ui.pump();
        QVERIFY(window.pages()->isEnabled());
        QVERIFY(!ui.indicator().isVisible());
        // One millisecond short of the limit nothing may change yet.
        clock.advance(menu::ui::kBusyShownAfter - std::chrono::milliseconds(1));
        ui.pump();
        QVERIFY(window.pages()->isEnabled());
        // The limit itself counts as passed: at exactly kBusyShownAfter the next pump disables the
        // pages and shows the indicator.
        clock.advance(std::chrono::milliseconds(1));
        ui.pump();
        QVERIFY(!window.pages()->isEnabled());
        QVERIFY(ui.indicator().isVisible());
        // The end of the command frees the window at once, with no further pump.
        ui.busy(false);
        QVERIFY(window.pages()->isEnabled());
        QVERIFY(!ui.indicator().isVisible());
    }

    // With no base in the folder the program makes one, greets the user and opens the settings,
    // since there is no kind of menu to work with yet.
    void startsOnAnEmptyFolderWithTheSettingsPage()
    {
        DataFolder data;
        ScriptedDialogs dialogs;
        FixedClock clock("05.09.2026");  // a Saturday: tomorrow is Sunday
        Program program(data.path(), dialogs, clock, data.key_file());
        MainWindow& window = program.window();
        window.show();

        QCOMPARE(dialogs.messages, QStringList{kFirstRun});
        QVERIFY(data.exists("base/data.mnx"));
        QCOMPARE(window.pages()->tabText(0), QStringLiteral("Столовая"));
        QCOMPARE(window.pages()->tabText(1), QStringLiteral("Настройки"));
        QCOMPARE(window.canteen_pages()->tabText(0), QStringLiteral("Требование-накладная"));
        QCOMPARE(window.canteen_pages()->tabText(1), QStringLiteral("База блюд"));
        // Index 1 is the settings tab; a canteen page would have nothing to show.
        QCOMPARE(window.pages()->currentIndex(), 1);
        // The field starts on the day after the clock's, and Sunday is not skipped: 05.09.2026
        // gives 06.09.2026.
        QCOMPARE(window.date_field()->date(), QDate(2026, 9, 6));
        QCOMPARE(window.weekday()->text(), QStringLiteral("Воскресенье"));
        // With no organisation.txt nothing follows the dash. There is no star either: the base
        // just made counts as saved.
        QCOMPARE(window.windowTitle(), QStringLiteral("Редактор меню v " MENU_VERSION " - "));
        QVERIFY(!program.ui().indicator().isVisible());
        QVERIFY(dialogs.unexpected.isEmpty());
    }

    // A price typed into the grid and taken back with Ctrl+Z, done again with Ctrl+Y and
    // Ctrl+Shift+Z, the toolbar naming the step; the «*» follows where the base stands.
    void aPriceTypedIsTakenBackAndDoneAgain()
    {
        DataFolder data;
        ScriptedDialogs dialogs;
        FixedClock clock("31.08.2026");
        Program program(data.path(), dialogs, clock, data.key_file());
        menu::app::Session& editor = program.editor();
        MainWindow& window = program.window();
        window.show();
        // The test types into widgets by focus, so it waits until the window is really on the
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        make_kinds(editor, {"Льготное"});
        click_tab(window.pages(), 0);
        add_product(window, QStringLiteral("Молоко"));
        // Saving fixes the point the star is measured from: undoing back to this state must clear
        // it again.
        editor.save_current_base();
        dialogs.clear();
        QVERIFY(!window.windowTitle().endsWith(QLatin1Char('*')));
        QAction* undo = window.undo_command();
        QAction* redo = window.redo_command();
        QVERIFY(window.toolbar()->actions().contains(undo));
        QVERIFY(window.toolbar()->actions().contains(redo));

        auto* view = window.requisition()->view();
        // Kept as shown, so the undo can be checked on the grid as well as in the sheet.
        const QString shown_before = cell(window, 0, menu::app::kReqPrice);
        view->setFocus();
        view->setCurrentIndex(view->model()->index(0, menu::app::kReqPrice));
        type(view, QStringLiteral("80"));
        press_enter(view);
        // Reads the sheet itself, column first and then row. The price stands two columns into the
        // block of the selected kind, and grid row 0 is sheet row 1. It is a lambda because the
        // value is asked for again after each undo and redo.
        const auto price = [&] {
            return editor.document().requisition_sheet().cell_text(editor.selection().kind_block_col + 2, 1);
        };
        QCOMPARE(price(), std::string("80"));
        QVERIFY(window.windowTitle().endsWith(QLatin1Char('*')));
        QVERIFY(undo->isEnabled());
        QCOMPARE(undo->text(), QStringLiteral("Отменить: цена «Молоко»"));
        // Nothing has been taken back yet, so there is nothing to repeat.
        QVERIFY(!redo->isEnabled());

        // The keys reach the window while the grid has the focus and no cell is being edited.
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
        // The new product had no price, so one step back leaves the cell empty, not zero.
        QCOMPARE(price(), std::string());
        QCOMPARE(cell(window, 0, menu::app::kReqPrice), shown_before);
        QVERIFY(!window.windowTitle().endsWith(QLatin1Char('*')));  // back where it was saved
        QCOMPARE(redo->text(), QStringLiteral("Повторить: цена «Молоко»"));
        QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
        QApplication::processEvents();
        QCOMPARE(price(), std::string("80"));
        // This time the step is taken back by the toolbar's action, so the button and the keys are
        // seen to work on the same history before Ctrl+Shift+Z repeats it.
        undo->trigger();
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::processEvents();
        QCOMPARE(price(), std::string("80"));
        QVERIFY(window.windowTitle().endsWith(QLatin1Char('*')));
        QVERIFY(dialogs.unexpected.isEmpty());
    }

    // The name is read from organisation.txt in the data folder and follows the version in the
    // title.
    void captionCarriesTheOrganisation()
    {
        DataFolder data;
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // Program starts and reads the file.
        std::ofstream(data.path() / "organisation.txt") << "МБОУ СОШ № 1";
        ScriptedDialogs dialogs;
        FixedClock clock("31.08.2026");
        Program program(data.path(), dialogs, clock, data.key_file());
        QCOMPARE(program.window().windowTitle(),
                 QStringLiteral("Редактор меню v " MENU_VERSION " - МБОУ СОШ № 1"));
    }

    // A new user's first day: kinds and sections, products typed into the grid, a dish chosen,
    // the figures on the page, a save, a day made, edited and left.
    void aNewUsersFirstDay()
    {
        DataFolder data;
        ScriptedDialogs dialogs;
        FixedClock clock("31.08.2026");
        Program program(data.path(), dialogs, clock, data.key_file());
        menu::app::Session& editor = program.editor();
        MainWindow& window = program.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Drops the first run's greeting, so later checks see just what the test itself causes.
        dialogs.clear();

        make_kinds(editor, {"Льготное"});
        click_tab(window.pages(), 0);  // leaving the settings asks nothing
        QCOMPARE(window.pages()->currentIndex(), 0);
        QCOMPARE(window.kinds()->currentText(), QStringLiteral("Льготное"));
        QCOMPARE(window.sections()->count(), 2);
        // The commands outside day editing. There is no entry for editing the day yet, because
        // 01.09.2026 has not been made; it is looked for again after new_day.
        QCOMPARE(window.shown_commands(),
                 (QStringList{"Создать новое меню на день", "Копировать меню указанного дня",
                              "Заполнить период по циклу…", "Печатать", "Сохранить"}));

        // Watches the model for the rest of the test and fails it if rows or indexes are reported
        // inconsistently while products are added and edited.
        QAbstractItemModelTester tester(window.requisition()->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        add_product(window, QStringLiteral("Молоко"));
        add_product(window, QStringLiteral("Хлеб"));
        QCOMPARE(window.requisition()->model()->rowCount(), 2);
        QCOMPARE(cell(window, 1, menu::app::kReqName), QStringLiteral("Хлеб"));
        QCOMPARE(window.requisition()->count_label()->text(), QStringLiteral("2"));
        // A name a narrow column cuts can be read whole in its tooltip.
        QCOMPARE(
            window.requisition()->model()->index(1, menu::app::kReqName).data(Qt::ToolTipRole).toString(),
            QStringLiteral("Хлеб"));
        // The entry is emptied after each product, ready for the next name.
        QVERIFY(window.requisition()->entry()->text().isEmpty());

        // The price typed into the grid; Enter moves down.
        auto* view = window.requisition()->view();
        view->setFocus();
        view->setCurrentIndex(view->model()->index(0, menu::app::kReqPrice));
        type(view, QStringLiteral("80"));
        press_enter(view);
        QCOMPARE(editor.document().requisition_sheet().cell_text(editor.selection().kind_block_col + 2, 1),
                 std::string("80"));
        // Enter moves from row 0 to row 1 and stays in the price column, so prices can be typed
        // one under another.
        QCOMPARE(view->currentIndex().row(), 1);
        QCOMPARE(view->currentIndex().column(), menu::app::kReqPrice);

        // A word typed for a price is refused where it is typed: the old price stays, and so
        // does the total.
        view->setCurrentIndex(view->model()->index(0, menu::app::kReqPrice));
        // Cleared so that the refusal is counted alone.
        dialogs.clear();
        type(view, QStringLiteral("дорого"));
        press_enter(view);
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages[0].startsWith(QStringLiteral("Цена «дорого» — не число")));
        // The grid adds the two decimals; the sheet below still holds plain "80".
        QCOMPARE(cell(window, 0, menu::app::kReqPrice), QStringLiteral("80,00"));
        QCOMPARE(editor.document().requisition_sheet().cell_text(editor.selection().kind_block_col + 2, 1),
                 std::string("80"));
        view->setCurrentIndex(view->model()->index(1, menu::app::kReqPrice));

        // The name cannot be chosen: the cursor passes over it.
        view->setCurrentIndex(view->model()->index(1, menu::app::kReqAccount));
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(view->currentIndex().column(), menu::app::kReqUnit);
        type(view, QStringLiteral("л"));
        press_enter(view);
        // Column 2 is the unit. Sheet row 2 is grid row 1, the bread.
        QCOMPARE(editor.document().requisition_sheet().cell_text(2, 2), std::string("л"));

        // A dish of 10 portions with 0,2 of milk, chosen for the menu.
        click_tab(window.canteen_pages(), 1);
        QCOMPARE(editor.sub_page(), menu::app::SubPage::dishes);
        // The dish is entered through the session's state, not the dish page. Norm 0 belongs to
        // the first product, the milk, and dish 0 is the one just stored. A stored dish counts
        // towards the requisition once it is chosen.
        editor.dishes().state().editor.name = "Каша";
        editor.dishes().state().editor.portions = "10";
        editor.dishes().edit_norm(0, "0,2");
        editor.dishes().store_dish();
        editor.dishes().set_dish_chosen(0, true);
        click_tab(window.canteen_pages(), 0);
        // 10 portions at 0,2 make 2,000 of milk, and at a price of 80 that is 160,00. The bread
        // has neither a norm nor a price, so the total equals the milk's sum.
        QCOMPARE(cell(window, 0, menu::app::kReqRequested), QStringLiteral("2,000"));
        QCOMPARE(cell(window, 0, menu::app::kReqSum), QStringLiteral("160,00"));
        QCOMPARE(window.requisition()->total_label()->text(), QStringLiteral("160,00"));

        dialogs.clear();
        // Each question takes a scripted answer; this yes is for the save.
        dialogs.answers = {true};
        window.command(menu::app::Command::save)->trigger();
        QCOMPARE(dialogs.questions, QStringList{"Сохранить данные?"});
        QCOMPARE(dialogs.messages, QStringList{"Данные успешно сохранены"});

        dialogs.clear();
        dialogs.answers = {true};
        window.command(menu::app::Command::new_day)->trigger();
        // The day offered is the one after the clock's: 31.08.2026 gives 01.09.2026.
        QCOMPARE(dialogs.questions, QStringList{"Создать новое меню на 01.09.2026?\r\nПродолжить?"});
        QVERIFY(data.exists("base/01.09.2026/data.mnx"));
        QVERIFY(window.shown_commands().contains("Редактировать данные на указанный день"));

        dialogs.answers = {true};
        window.command(menu::app::Command::edit_day)->trigger();
        QVERIFY(editor.editing());
        // The date is locked while a day is open, so the field cannot move away from the day being
        // edited.
        QVERIFY(!window.date_field()->isEnabled());
        QCOMPARE(window.shown_commands(), (QStringList{"Создать печатную форму", "Печатать", "Сохранить",
                                                       "Выйти из режима редактирования"}));
        // The day's base was made from the common one with the dish already chosen, so the sum
        // comes along.
        QCOMPARE(cell(window, 0, menu::app::kReqSum), QStringLiteral("160,00"));

        // "Печатать": the sections' documents, the requisition and the menu, once made.
        QMenu* documents = window.print_menu()->actions().at(0)->menu();
        QStringList entries;
        for (QAction* entry : documents->actions()) entries << entry->text();
        // Two sections were made for the kind, so there are four entries: the sections first, then
        // the two common documents.
        QCOMPARE(entries.size(), editor.canteen().sections.items.size() + 2);
        QCOMPARE(entries.mid(entries.size() - 2), (QStringList{"Требование-накладная", "Меню"}));
        // The entry can be chosen before the forms exist; it then gives a message and previews
        // nothing.
        documents->actions().last()->trigger();
        QCOMPARE(dialogs.messages, QStringList{"Вы не сформировали меню"});
        dialogs.clear();
        dialogs.answers = {true};
        // Making the forms is what the preview waits for: the same entry now opens the menu's HTML
        // file.
        window.command(menu::app::Command::make_forms)->trigger();
        QCOMPARE(dialogs.messages, QStringList{"Меню сформировано"});
        documents->actions().last()->trigger();
        QCOMPARE(dialogs.previewed.size(), 1);
        QVERIFY(dialogs.previewed.front().endsWith(QStringLiteral("/Меню.html")));
        dialogs.clear();

        dialogs.answers = {true};
        window.command(menu::app::Command::leave)->trigger();
        QVERIFY(!editor.editing());
        QVERIFY(window.date_field()->isEnabled());
        // After leaving, the field can be changed again and still stands on the day that was
        // edited.
        QCOMPARE(window.date_field()->date(), QDate(2026, 9, 1));
        QVERIFY(window.pages()->isEnabled());
        QVERIFY(dialogs.unexpected.isEmpty());
    }

    // Types a unit, leaves the cell's editor open and closes the window. The text has not been
    // confirmed with Enter, so it is the closing that must carry it into the sheet.
    void closingWithACellOpenKeepsWhatWasTyped()
    {
        DataFolder data;
        ScriptedDialogs dialogs;
        FixedClock clock("31.08.2026");
        // Held by pointer so that the program can be destroyed at a chosen moment, while the
        // dialogs and the clock it was given still exist.
        auto program = std::make_unique<Program>(data.path(), dialogs, clock, data.key_file());
        make_kinds(program->editor(), {"Льготное"});
        MainWindow& window = program->window();
        window.show();
        click_tab(window.pages(), 0);
        add_product(window, QStringLiteral("Молоко"));
        auto* view = window.requisition()->view();
        view->setFocus();
        view->setCurrentIndex(view->model()->index(0, menu::app::kReqUnit));
        type(view, QStringLiteral("кг"));
        // Makes sure a cell really is open: the focus must be in a line edit inside the grid.
        // Otherwise the test would pass without checking the case it is for.
        const auto* open_cell = qobject_cast<QLineEdit*>(window.focusWidget());
        QVERIFY(open_cell && view->isAncestorOf(open_cell));

        // Discard answers the question about saving the base. The typed text still reaches the
        // sheet in memory, which is what is read below.
        dialogs.save_answers = {menu::app::SaveAnswer::discard};
        QVERIFY(window.close());  // the window goes with an editor open in the grid
        QVERIFY(!window.isVisible());
        QCOMPARE(program->editor().document().requisition_sheet().cell_text(2, 1), std::string("кг"));
        QCOMPARE(cell(window, 0, menu::app::kReqUnit), QStringLiteral("кг"));
        // Destroying the program is part of the test: the window went with an editor open, and
        // taking it all down must still work.
        program.reset();
    }

    // Follows the star and the question together. A changed base asks on the way to the settings
    // and on closing; a saved one asks nowhere.
    void unsavedChangesAreOfferedToBeSavedOnlyWhenThereAreAny()
    {
        DataFolder data;
        ScriptedDialogs dialogs;
        FixedClock clock("31.08.2026");
        Program program(data.path(), dialogs, clock, data.key_file());
        make_kinds(program.editor(), {"Льготное"});  // changes the base in memory
        MainWindow& window = program.window();
        window.show();
        click_tab(window.pages(), 0);
        dialogs.clear();
        QVERIFY(window.windowTitle().endsWith(QLatin1Char('*')));

        const QString to_settings = QStringLiteral(
            "Общая база изменена и не сохранена.\r\nСохранить изменения перед переходом в Настройки?");
        // Cancel must stop the change of page itself, so the tab index is still 0 after the click.
        dialogs.save_answers = {menu::app::SaveAnswer::cancel};
        click_tab(window.pages(), 1);
        QCOMPARE(dialogs.questions, QStringList{to_settings});
        QCOMPARE(window.pages()->currentIndex(), 0);
        // The same click asks again, and this time the save clears the star and lets the page
        // change.
        dialogs.save_answers = {menu::app::SaveAnswer::save};
        click_tab(window.pages(), 1);
        QCOMPARE(window.pages()->currentIndex(), 1);
        QVERIFY(!window.windowTitle().endsWith(QLatin1Char('*')));
        QVERIFY(dialogs.messages.isEmpty());  // a save on the way says nothing

        // Saved: the pages change and the program closes without a word.
        dialogs.clear();
        // Goes there and back again on a saved base: any question asked on the way would be
        // recorded and fail the check below.
        click_tab(window.pages(), 0);
        click_tab(window.pages(), 1);
        click_tab(window.pages(), 0);
        QCOMPARE(window.pages()->currentIndex(), 0);
        QVERIFY(dialogs.questions.isEmpty());

        // One new product is enough to make the base differ from the saved one.
        add_product(window, QStringLiteral("Молоко"));
        QVERIFY(window.windowTitle().endsWith(QLatin1Char('*')));
        dialogs.save_answers = {menu::app::SaveAnswer::cancel};
        // Cancelling makes close() return false and leaves the window on the screen. The questions
        // were cleared above, so exactly one is expected.
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QCOMPARE(
            dialogs.questions,
            QStringList{
                "Общая база изменена и не сохранена.\r\nСохранить изменения перед закрытием программы?"});
        // Discard lets the window go with the change unsaved.
        dialogs.save_answers = {menu::app::SaveAnswer::discard};
        QVERIFY(window.close());
        QVERIFY(dialogs.unexpected.isEmpty());
    }

    // Saves through the session before the window is shown. No save answer is scripted for the
    // closing, and no question may be recorded.
    void aSavedBaseClosesWithoutAQuestion()
    {
        DataFolder data;
        ScriptedDialogs dialogs;
        FixedClock clock("31.08.2026");
        Program program(data.path(), dialogs, clock, data.key_file());
        make_kinds(program.editor(), {"Льготное"});
        dialogs.answers = {true};  // «Сохранить данные?»
        program.editor().days().save();
        MainWindow& window = program.window();
        window.show();
        dialogs.clear();
        QVERIFY(window.close());
        QVERIFY(dialogs.questions.isEmpty());
    }

    // The window closed while a save runs: it says it will close after the command, the save
    // ends whole, then the closing question decides.
    void closingDuringASaveWaitsForIt()
    {
        DataFolder data;
        ScriptedDialogs dialogs;
        FixedClock clock("31.08.2026");
        auto program = std::make_unique<Program>(data.path(), dialogs, clock, data.key_file());
        menu::app::Session& editor = program->editor();
        // Two kinds are made so that the file read back at the end can show that the whole base
        // was written.
        make_kinds(editor, {"Льготное", "Платное"});
        MainWindow& window = program->window();
        window.show();
        click_tab(window.pages(), 0);
        add_product(window, QStringLiteral("Молоко"));
        dialogs.clear();

        // The close comes while the save lets the window's events through.
        bool asked_while_saving = false;
        // Both flags start at the opposite of what is expected, so the test fails if the timer
        // never fires.
        bool accepted_while_saving = true;
        // A zero timer fires as soon as events are processed, and the save below does that while
        // it runs. The busy flag read inside shows that the close really came in the middle of it.
        QTimer::singleShot(0, &window, [&] {
            asked_while_saving = editor.link().busy();
            accepted_while_saving = window.close();
        });
        dialogs.answers = {true, true};
        window.command(menu::app::Command::save)->trigger();
        // The close was asked for during the save and refused for the moment. The save still ended
        // with its usual message, and the window remembers that it has to close.
        QVERIFY(asked_while_saving);
        QVERIFY(!accepted_while_saving);
        QCOMPARE(dialogs.questions, QStringList{"Сохранить данные?"});
        QCOMPARE(dialogs.messages, QStringList{"Данные успешно сохранены"});
        QVERIFY(window.closing_after_command());
        QCOMPARE(window.statusBar()->currentMessage(), QString::fromUtf8(menu::ui::kClosingAfterCommand));

        // Everything is saved by then: the window closes without a question.
        QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 5000);
        QCOMPARE(dialogs.questions, QStringList{"Сохранить данные?"});
        // The file is read back from disk with a box of its own on the same key file, so the check
        // does not lean on anything in the running program's memory.
        menu::base::SecretBox secrets(data.key_file());
        const auto saved = menu::base::load_base_container(data.path() / "base" / "data.mnx", secrets);
        // Sheet 1 holds the products, with the first name at column 1, row 1; the names of the
        // kinds come from sheet 0.
        QCOMPARE(saved->sheets.sheet(1)->cell_text(1, 1), std::string("Молоко"));
        QCOMPARE(menu::base::kind_names(*saved->sheets.sheet(0)),
                 (std::vector<std::string>{"Льготное", "Платное"}));
        program.reset();
        QVERIFY(dialogs.unexpected.isEmpty());
    }

    // Sends a wheel turn straight to each selector. There are two kinds and two sections, so a
    // selector that obeyed the wheel would have somewhere to go.
    void selectorsIgnoreTheWheel()
    {
        DataFolder data;
        ScriptedDialogs dialogs;
        FixedClock clock("31.08.2026");
        Program program(data.path(), dialogs, clock, data.key_file());
        make_kinds(program.editor(), {"Льготное", "Платное"});
        MainWindow& window = program.window();
        window.show();
        click_tab(window.pages(), 0);
        const QDate day = window.date_field()->date();
        for (QWidget* target :
             {static_cast<QWidget*>(window.kinds()), static_cast<QWidget*>(window.sections()),
              static_cast<QWidget*>(window.date_field())}) {
            const QPointF at = target->rect().center();
            // A delta of -120 is one notch downwards, the direction that would pick the next item.
            QWheelEvent wheel(at, target->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &wheel);
        }
        QCOMPARE(window.kinds()->currentIndex(), 0);
        QCOMPARE(window.sections()->currentIndex(), 0);
        QCOMPARE(window.date_field()->date(), day);
        // The session is asked too: neither the box nor the kind behind it may have moved.
        QCOMPARE(program.editor().chosen_kind(), std::string("Льготное"));
    }

    // A day typed into the date field is taken as typed; one that does not exist is refused with
    // a word and the field shows the day it had; the wheel never changes it.
    void typedDaysAreTakenAsTyped()
    {
        DataFolder data;
        ScriptedDialogs dialogs;
        FixedClock clock("31.08.2026");
        Program program(data.path(), dialogs, clock, data.key_file());
        make_kinds(program.editor(), {"Льготное"});
        MainWindow& window = program.window();
        window.show();
        click_tab(window.pages(), 0);
        menu::ui::DayField* field = window.date_field();
        // Selecting the old text first makes the digits replace it, and Return is what hands the
        // day over.
        const auto type_day = [&](const QString& text) {
            field->line()->setFocus();
            field->line()->selectAll();
            QTest::keyClicks(field->line(), text);
            QTest::keyClick(field->line(), Qt::Key_Return);
        };

        // Only digits are typed; the field puts the dots in, so 17122026 becomes 17.12.2026.
        type_day(QStringLiteral("17122026"));
        QCOMPARE(menu::date_text(program.editor().day()), std::string("17.12.2026"));
        QCOMPARE(field->date(), QDate(2026, 12, 17));

        dialogs.messages.clear();
        // 31 February does not exist. The session and the field both keep 17.12.2026, and the
        // message quotes the day as it was typed, with dots.
        type_day(QStringLiteral("31022026"));
        QCOMPARE(menu::date_text(program.editor().day()), std::string("17.12.2026"));
        QCOMPARE(dialogs.messages, QStringList{QStringLiteral("Неверная дата: 31.02.2026")});
        QCOMPARE(field->date(), QDate(2026, 12, 17));

        dialogs.messages.clear();
        // A day broken off after two digits is refused in the same way, with one message and the
        // old day kept.
        type_day(QStringLiteral("17"));
        QCOMPARE(menu::date_text(program.editor().day()), std::string("17.12.2026"));
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(field->date(), QDate(2026, 12, 17));
    }

    // Every command button carries its word under the picture, in both modes, so a button that
    // changes place is still known by its word.
    void toolbarButtonsAreKnownByTheirWords()
    {
        DataFolder data;
        ScriptedDialogs dialogs;
        FixedClock clock("31.08.2026");
        Program program(data.path(), dialogs, clock, data.key_file());
        make_kinds(program.editor(), {"Льготное"});
        MainWindow& window = program.window();
        window.show();
        click_tab(window.pages(), 0);
        auto* toolbar = window.findChild<QToolBar*>();
        QVERIFY(toolbar);
        QCOMPARE(toolbar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QStringList words;
        for (QAction* action : toolbar->actions()) {
            // A picture without a word fails here, and the tooltip is printed to tell which button
            // it was.
            QVERIFY2(!action->iconText().isEmpty(), qPrintable(action->toolTip()));
            words << action->iconText();
        }
        QVERIFY(words.contains(QStringLiteral("Новый день")));
        QVERIFY(words.contains(QStringLiteral("Сохранить")) ||
                words.contains(QStringLiteral("Открыть день")));
    }

    // The dialog starts from the day in the main window and the one after it. Giving the same day
    // twice is refused with a message, and the dialog stays open to be corrected.
    void copyDialogOpensWithTheNextDayAndRefusesTheSameDay()
    {
        DataFolder data;
        ScriptedDialogs dialogs;
        FixedClock clock("31.08.2026");
        Program program(data.path(), dialogs, clock, data.key_file());
        make_kinds(program.editor(), {"Льготное"});
        MainWindow& window = program.window();
        window.show();
        click_tab(window.pages(), 0);
        dialogs.clear();

        // The command returns with the dialog still open, so the test can go on to work its
        // fields.
        window.command(menu::app::Command::copy_day)->trigger();
        menu::ui::CopyDialog* copy = window.copy_dialog();
        QVERIFY(copy->isVisible());
        QCOMPARE(copy->windowTitle(), QStringLiteral("Копировать меню"));
        // The clock's 31.08.2026 makes 01.09.2026 the day to copy from and 02.09.2026 the day to
        // copy to.
        QCOMPARE(copy->from()->date(), QDate(2026, 9, 1));
        QCOMPARE(copy->to()->date(), QDate(2026, 9, 2));
        copy->to()->setDate(QDate(2026, 9, 1));
        QTest::mouseClick(copy->copy_button(), Qt::LeftButton);
        QCOMPARE(dialogs.messages, QStringList{"Нельзя копировать день сам в себя"});
        QVERIFY(copy->isVisible());
        copy->close();
        // Closing the dialog by its window must also clear the visible flag in the session, or the
        // two would disagree.
        QVERIFY(!program.editor().copy_dialog().visible);
    }

    // The list belongs to a command that is still running: the main window stays disabled until
    // the list is answered, and cancelling ends the command without touching the products.
    void unusedProductsAreListedAndCancelLeavesThem()
    {
        DataFolder data;
        ScriptedDialogs dialogs;
        FixedClock clock("31.08.2026");
        Program program(data.path(), dialogs, clock, data.key_file());
        make_kinds(program.editor(), {"Льготное"});
        MainWindow& window = program.window();
        window.show();
        click_tab(window.pages(), 0);
        add_product(window, QStringLiteral("Молоко"));
        add_product(window, QStringLiteral("Соль"));

        QMenu* menu = window.requisition()->menu();
        QStringList items;
        for (QAction* action : menu->actions()) items << action->text();
        // The order matters as well as the words: tests reach these entries by position, the
        // unused products at index 4 and the deletion as the last.
        QCOMPARE(items, (QStringList{"Переименовать", "Счет по порядку", "Сортировать по алфавиту",
                                     "Отменить выбор блюд", "Неиспользуемые продукты", "Убрать наценку",
                                     "Удалить продукт"}));
        menu->actions()[4]->trigger();
        menu::ui::UnusedProductsDialog* unused = window.unused_dialog();
        QVERIFY(unused->isVisible());
        QAbstractItemModelTester tester(unused->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // No dish has been made, so both products count as unused.
        QCOMPARE(unused->model()->rowCount(), 2);
        QVERIFY(!program.ui().indicator().isVisible());  // the list is the busy command's own window
        QVERIFY(!window.pages()->isEnabled());
        // Cancel has to close the list and end the command, which gives the pages back; both
        // products are still in the grid afterwards.
        QTest::mouseClick(unused->cancel_button(), Qt::LeftButton);
        QVERIFY(!unused->isVisible());
        QVERIFY(window.pages()->isEnabled());
        QCOMPARE(window.requisition()->model()->rowCount(), 2);
    }

    // Works the group and waste controls below the grid on the current row, then checks what is
    // written to products.txt and which rows the filter leaves.
    void theGroupAndWasteOfAProductAreSetUnderTheGridAndTheFilterShowsThoseWithout()
    {
        DataFolder data;
        ScriptedDialogs dialogs;
        FixedClock clock("31.08.2026");
        Program program(data.path(), dialogs, clock, data.key_file());
        make_kinds(program.editor(), {"Льготное"});
        MainWindow& window = program.window();
        window.show();
        click_tab(window.pages(), 0);
        add_product(window, QStringLiteral("Картофель"));
        add_product(window, QStringLiteral("Сырники п/ф"));
        add_product(window, QStringLiteral("Молоко 3,2%"));
        menu::ui::RequisitionWidget* page = window.requisition();
        auto* view = page->view();

        // The current row's product: its group guessed from the name, no waste.
        view->setCurrentIndex(page->model()->index(0, menu::app::kReqName));
        QCOMPARE(page->food_group()->currentText(), QStringLiteral("Картофель"));
        QCOMPARE(page->waste()->text(), QStringLiteral("0"));
        // No group can be guessed from this name, so the box says there is none; the potatoes and
        // the milk get theirs from the name alone.
        view->setCurrentIndex(page->model()->index(1, menu::app::kReqName));
        QCOMPARE(page->food_group()->currentText(), QStringLiteral("нет"));

        // Only the products in no group.
        page->without_group()->setChecked(true);
        QVERIFY(view->isRowHidden(0));
        QVERIFY(!view->isRowHidden(1));
        QVERIFY(view->isRowHidden(2));

        // A waste beyond 99 % is told and nothing is kept; then the cheesecakes get a group.
        dialogs.messages.clear();  // the first run's greeting
        page->food_group()->setCurrentText(QStringLiteral("Творог"));
        page->waste()->setText(QStringLiteral("120"));
        QTest::mouseClick(page->set_food_button(), Qt::LeftButton);
        QCOMPARE(page->food_group()->currentText(), QStringLiteral("Творог"));  // kept, to be mended
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages.front().contains(QStringLiteral("от 0 до 99")));
        // The refused waste must not leave a file behind, not even one with the group alone.
        QVERIFY(!data.exists("products.txt"));
        page->waste()->setText(QStringLiteral("5"));
        QTest::mouseClick(page->set_food_button(), Qt::LeftButton);
        // A single message joined equals itself, so this says that the successful save added none.
        // Should it fail, the whole list is printed.
        QCOMPARE(dialogs.messages.join(QStringLiteral("|")), dialogs.messages.front());
        // One line per product: name, group and waste, parted by tabs.
        QVERIFY(data.read("products.txt").find("Сырники п/ф\tТворог\t5\n") != std::string::npos);
        // Now that it has a group, the row leaves the filtered list at once.
        QVERIFY(view->isRowHidden(1));

        // A product added while the filter is on is shown when it has no group of its own.
        add_product(window, QStringLiteral("Смесь «Ассорти»"));
        // The new product is row 3 and has no guessed group, so the filter lets it through, while
        // the potatoes stay hidden.
        QVERIFY(!view->isRowHidden(3));
        QVERIFY(view->isRowHidden(0));
        page->without_group()->setChecked(false);
        for (int row = 0; row < 4; ++row) QVERIFY(!view->isRowHidden(row));
        QVERIFY(dialogs.unexpected.isEmpty());
    }

    // The product to delete is the one under the mouse, not the current row, so the test moves the
    // pointer and never selects anything.
    void deletingAProductUnderThePointerAsks()
    {
        DataFolder data;
        ScriptedDialogs dialogs;
        FixedClock clock("31.08.2026");
        Program program(data.path(), dialogs, clock, data.key_file());
        make_kinds(program.editor(), {"Льготное"});
        MainWindow& window = program.window();
        window.show();
        click_tab(window.pages(), 0);
        QAbstractItemModelTester tester(window.requisition()->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (const char* name : {"Молоко", "Соль", "Хлеб"}) add_product(window, QString::fromUtf8(name));
        dialogs.clear();

        auto* view = window.requisition()->view();
        // visualRect gives viewport coordinates, so the mouse is moved over the viewport and not
        // the view, whose header would shift the point.
        const QPoint over_salt = view->visualRect(view->model()->index(1, menu::app::kReqName)).center();
        QTest::mouseMove(view->viewport(), over_salt);
        QCOMPARE(program.editor().requisition().state().pointer_row, 1);
        dialogs.answers = {true};
        // The last entry of the menu deletes. The question names the salt, which shows that the
        // pointer's row was used.
        window.requisition()->menu()->actions().last()->trigger();
        QCOMPARE(dialogs.questions,
                 QStringList{"Продукт Соль будет удален из всех разделов меню.\r\nПродолжить?"});
        // Three products become two and the bread moves up from row 2 to row 1.
        QCOMPARE(window.requisition()->model()->rowCount(), 2);
        QCOMPARE(cell(window, 1, menu::app::kReqName), QStringLiteral("Хлеб"));
        QCOMPARE(window.requisition()->count_label()->text(), QStringLiteral("2"));
    }

    // "Опубликовать" and "Отменить публикацию" follow the server tick of the day; the exchange
    // with a server on this machine runs on the window's timer while the window takes events.
    void aDayIsPublishedOnALoopbackServer()
    {
        LoopbackServer server;
        DataFolder data;
        ScriptedDialogs dialogs;
        FixedClock clock("31.08.2026");
        Program program(data.path(), dialogs, clock, data.key_file());
        menu::app::Session& editor = program.editor();
        MainWindow& window = program.window();
        window.show();
        make_kinds(editor, {"Обед"});
        editor.run([&] { editor.request_page(menu::app::Page::canteen); });
        // One yes each for the save, the new day and its opening, taken in that order.
        dialogs.answers = {true, true, true};
        window.command(menu::app::Command::save)->trigger();
        window.command(menu::app::Command::new_day)->trigger();
        window.command(menu::app::Command::edit_day)->trigger();
        QVERIFY(editor.editing());
        // No server is set for this day yet, so neither publishing command is offered.
        QVERIFY(!window.shown_commands().contains(QStringLiteral("Опубликовать")));
        QVERIFY(!window.shown_commands().contains(QStringLiteral("Отменить публикацию")));

        // The server is set up for the day on the settings page.
        dialogs.answers = {true};
        editor.run([&] { editor.request_page(menu::app::Page::settings); });
        menu::app::SettingsState& settings = editor.settings_state();
        settings.use_server = true;
        settings.address = "127.0.0.1";
        // The port is asked from the test server, so the settings match whatever it listens on.
        settings.port = std::to_string(server.port());
        settings.login = "stol5";
        settings.password = "секрет";
        editor.run([&] { editor.settings().save_settings(); });
        editor.run([&] { editor.request_page(menu::app::Page::canteen); });
        // Both commands appear between printing and saving as soon as the settings are saved, with
        // the day still open.
        QCOMPARE(window.shown_commands(),
                 (QStringList{"Создать печатную форму", "Печатать", "Опубликовать", "Отменить публикацию",
                              "Сохранить", "Выйти из режима редактирования"}));
        dialogs.clear();

        dialogs.answers = {true};
        // The command returns before the exchange is over. The test then plays the server's part
        // step by step, so each wait for the window must let its events run.
        window.command(menu::app::Command::publish)->trigger();
        QCOMPARE(dialogs.questions, QStringList{"Опубликовать меню на 01.09.2026?"});
        QVERIFY(server.accept());
        // The greeting is one line: a fixed word, then the login and the password with a semicolon
        // between them, ended by \r\n.
        QCOMPARE(server.read_line(), std::string("conecStolstol5;секрет\r\n"));
        server.send("conec");
        // The window's timer takes the server's answer and sends the menu.
        std::string line;
        // Each read waits only 10 ms, so the event loop gets its turn between tries and the
        // window's timer can send. The pieces are added up until the line is complete.
        QTRY_VERIFY_WITH_TIMEOUT((line += server.read_line(std::chrono::milliseconds(10))).ends_with("\r\n"),
                                 5000);
        QVERIFY2(line.starts_with("publlStol"), line.c_str());
        QVERIFY2(line.find("01.09.2026") != std::string::npos, line.c_str());
        // The word at the front marks a message for the user. Neither it nor the line end may show
        // up in the text given to the dialogs.
        server.send("soobsМеню на 01.09.2026 опубликовано\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.messages, QStringList{"Меню на 01.09.2026 опубликовано"}, 5000);
        // The client closes the connection itself once the answer is in; the session must agree
        // that it is no longer connected.
        QVERIFY(server.client_closed());
        QVERIFY(!editor.publication().connected());

        // A server that is gone is said so at once; the window goes on.
        server.close_connection();
        // With the listener closed as well, a new connection has nobody to answer it. The failure
        // is expected before trigger() returns, so the checks below do not wait.
        server.close_listener();
        dialogs.clear();
        dialogs.answers = {true};
        window.command(menu::app::Command::withdraw)->trigger();
        QCOMPARE(dialogs.questions, QStringList{"Отменить публикацию меню на 01.09.2026?"});
        QCOMPARE(dialogs.messages, QStringList{"Сервер временно недоступен"});
        QVERIFY(!editor.publication().connected());
        // A failed exchange must end the command like any other, or the window would stay grey.
        QVERIFY(window.pages()->isEnabled());
        QVERIFY(dialogs.unexpected.isEmpty());
    }
};

// The tests need a QApplication for their widgets; this macro supplies main() with one and runs
// the private slots in the order they are declared.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
