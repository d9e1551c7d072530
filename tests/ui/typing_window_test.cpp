// What a person types in the window lands where the focus shows, and an entry the window refuses
// leaves the old value everywhere: driven with the mouse and the keyboard, every message logged.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "app/session.h"
#include "base/base_tables.h"
#include "ui/composition_model.h"
#include "ui/composition_view.h"
#include "ui/day_field.h"
#include "ui/dish_base_page.h"
#include "ui/main_window.h"
#include "ui/program.h"
#include "ui/requisition_widget.h"
#include "window_fixture.h"

using menu::fixtures::DataFolder;
using menu::fixtures::FixedClock;
using menu::fixtures::ScriptedDialogs;
using menu::ui::MainWindow;
using menu::ui::Program;

namespace {

namespace fs = std::filesystem;

// Молоко at 80, Сыр at 760 with a mark-up of 5; Бутерброд of 0,02 Сыр, chosen, 10 portions.
struct Canteen
{
    Canteen()
    {
        menu::fixtures::write_base(data.path(), data.key_file(), {{"Молоко", "80", ""}, {"Сыр", "760", "5"}},
                                   {{"Бутерброд", "10", {"", "0,02"}, true, "45"}});
    }
    DataFolder data;
};

// The window shown on the requisition page, the first kind chosen.
struct Window
{
    explicit Window(Canteen& canteen)
        : program(canteen.data.path(), dialogs, clock, canteen.data.key_file()), window(program.window())
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) qWarning("the window was not shown");
        window.activateWindow();
        dialogs.clear();
    }
    menu::app::Session& editor() { return program.editor(); }
    menu::ui::RequisitionView* grid() { return window.requisition()->view(); }
    QModelIndex at(int row, int col) { return grid()->model()->index(row, col); }
    QString shown(int row, int col) { return at(row, col).data().toString(); }
    std::string stored(int p, int field)
    {
        return std::string(editor().document().requisition_sheet().cell_text(
            editor().selection().kind_block_col + field, menu::base::requisition_row(p)));
    }
    void click(QAbstractItemView* view, const QModelIndex& index)
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        QApplication::processEvents();
    }

    ScriptedDialogs dialogs;
    FixedClock clock{"31.08.2026"};
    Program program;
    MainWindow& window;
};

// Types as a keyboard does, one key per character, into whatever has the focus.
void type(const QString& text)
{
    for (const QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        target = QApplication::focusWidget();
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

void press_enter()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
}

}  // namespace

class TypingWindowTest : public QObject
{
    Q_OBJECT

  private slots:
    // «12,5» of «12,5,3» is a sound price while it is typed; refused at Enter, nothing of it stays.
    void aPriceRefusedAtEnterKeepsTheOldPriceEverywhere()
    {
        Canteen canteen;
        Window w(canteen);
        const QString sum = w.shown(1, menu::app::kReqSum);
        const QString total = w.window.requisition()->total_label()->text();

        w.click(w.grid(), w.at(1, menu::app::kReqPrice));
        type(QStringLiteral("12,5,3"));
        press_enter();

        QCOMPARE(w.dialogs.messages.size(), 1);
        QVERIFY2(w.dialogs.messages[0].startsWith(QStringLiteral("Цена «12,5,3» — не число")),
                 qPrintable(w.dialogs.messages[0]));
        QVERIFY(w.dialogs.messages[0].endsWith(
            QStringLiteral("Продукт «Сыр». Оставлено прежнее значение «760,00».")));
        QCOMPARE(w.shown(1, menu::app::kReqPrice), QStringLiteral("760,00"));
        QCOMPARE(w.stored(1, menu::base::kBlockPrice), std::string("760"));
        QCOMPARE(w.shown(1, menu::app::kReqSum), sum);
        QCOMPARE(w.window.requisition()->total_label()->text(), total);
        QVERIFY(!w.window.windowTitle().endsWith(QLatin1Char('*')));
        QVERIFY(!w.window.undo_command()->isEnabled());

        // The same for a mark-up.
        w.dialogs.clear();
        w.click(w.grid(), w.at(1, menu::app::kReqMarkup));
        type(QStringLiteral("12,5,3"));
        press_enter();
        QCOMPARE(w.stored(1, menu::base::kBlockMarkup), std::string("5"));
        QCOMPARE(w.shown(1, menu::app::kReqMarkup), QStringLiteral("5"));
        QVERIFY(w.dialogs.messages.value(0).endsWith(QStringLiteral("Оставлено прежнее значение «5».")));
        QVERIFY(!w.window.windowTitle().endsWith(QLatin1Char('*')));
    }

    // A click on a box that cannot be typed in takes the focus there: the key typed next changes
    // nothing, neither there nor in the cell chosen before.
    void typingAfterAClickOnAFigureThatCannotBeTypedChangesNothing()
    {
        Canteen canteen;
        Window w(canteen);
        // A key typed there does not send the current cell to another row whose text starts with it.
        const QString cheese = w.shown(1, menu::app::kReqRequested);
        QVERIFY(!cheese.isEmpty());
        w.click(w.grid(), w.at(0, menu::app::kReqRequested));
        type(cheese.left(1));
        QCOMPARE(w.grid()->currentIndex(), w.at(0, menu::app::kReqRequested));

        for (const int fixed :
             {menu::app::kReqRequested, menu::app::kReqIssued, menu::app::kReqSum, menu::app::kReqName}) {
            const QString before = w.shown(1, fixed);
            w.click(w.grid(), w.at(0, menu::app::kReqPrice));
            w.click(w.grid(), w.at(1, fixed));
            QCOMPARE(w.grid()->currentIndex(), w.at(1, fixed));
            type(QStringLiteral("5"));
            press_enter();
            QTest::keyClick(w.grid(), Qt::Key_Delete);
            QApplication::processEvents();
            QCOMPARE(w.stored(0, menu::base::kBlockPrice), std::string("80"));
            QCOMPARE(w.shown(0, menu::app::kReqPrice), QStringLiteral("80,00"));
            QCOMPARE(w.shown(1, fixed), before);
            QVERIFY(!w.editor().document().unsaved());
        }
        QVERIFY(w.dialogs.messages.isEmpty());
        // In the dish editor a click on «Цена» of a product is no click on its «Норма».
        QTabBar* bar = w.window.canteen_pages()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        w.editor().dishes().select_dish(0);
        QApplication::processEvents();
        menu::ui::CompositionView* dish_grid = w.window.dish_base()->composition_view();
        const QAbstractItemModel* composition = dish_grid->model();
        const QString norm = composition->index(1, menu::app::kDishGridNorm).data().toString();
        QCOMPARE(norm, QStringLiteral("0,02000"));
        w.click(dish_grid, composition->index(1, menu::app::kDishGridPrice));
        type(QStringLiteral("8"));  // Молоко's price begins so
        QCOMPARE(dish_grid->currentIndex(), composition->index(1, menu::app::kDishGridPrice));
        type(QStringLiteral("5"));
        QTest::keyClick(dish_grid, Qt::Key_Delete);
        QApplication::processEvents();
        QCOMPARE(composition->index(1, menu::app::kDishGridNorm).data().toString(), norm);
        QVERIFY(!w.editor().dishes().editor_changed());
        // The norm itself still takes what is typed.
        w.click(dish_grid, composition->index(1, menu::app::kDishGridNorm));
        type(QStringLiteral("0,03"));
        QCOMPARE(composition->index(1, menu::app::kDishGridNorm).data().toString(), QStringLiteral("0,03"));
    }

    // A name pasted with a line break is one line, so the base still saves.
    void aProductNamePastedWithALineBreakIsOneLine()
    {
        Canteen canteen;
        Window w(canteen);
        QLineEdit* entry = w.window.requisition()->entry();
        entry->setFocus();
        QApplication::clipboard()->setText(QStringLiteral("Сыр\nплавленый\t"));
        entry->paste();
        type(QStringLiteral(" 45%"));
        QTest::mouseClick(w.window.requisition()->add_button(), Qt::LeftButton);
        QCOMPARE(w.shown(2, menu::app::kReqName).count(QLatin1Char('\n')), 0);
        QVERIFY2(w.shown(2, menu::app::kReqName).startsWith(QStringLiteral("Сыр")),
                 qPrintable(w.shown(2, menu::app::kReqName)));

        w.dialogs.answers = {true};
        w.window.command(menu::app::Command::save)->trigger();
        QCOMPARE(w.dialogs.messages, QStringList{QStringLiteral("Данные успешно сохранены")});
    }

    // Ten thousand lines pasted into a price: the message quotes their beginning only.
    void aPageOfTextPastedIntoAPriceIsQuotedByItsBeginning()
    {
        Canteen canteen;
        Window w(canteen);
        QString page;
        for (int line = 0; line < 10000; ++line) page += QStringLiteral("строка %1 текста\n").arg(line);
        w.click(w.grid(), w.at(0, menu::app::kReqPrice));
        QVERIFY(w.grid()->model()->setData(w.at(0, menu::app::kReqPrice), page));
        press_enter();
        QApplication::processEvents();
        w.editor().requisition().leave_cell(menu::app::kReqPrice, 0);
        QCOMPARE(w.dialogs.messages.size(), 1);
        const QString& message = w.dialogs.messages[0];
        QVERIFY2(message.size() < 300, qPrintable(message.left(400)));
        QVERIFY(message.startsWith(QStringLiteral("Цена «строка 0 текста строка 1")));
        QVERIFY(message.contains(QStringLiteral("…»")));
        QCOMPARE(w.stored(0, menu::base::kBlockPrice), std::string("80"));
    }

    // Someone else saved the base meanwhile: the question whether to write over it has «Нет»
    // for Enter, and «Нет» keeps their file.
    void aSaveOverAnothersSaveIsAskedWithNoByDefault()
    {
        Canteen canteen;
        Window w(canteen);
        w.click(w.grid(), w.at(0, menu::app::kReqUnit));
        type(QStringLiteral("л"));
        press_enter();
        menu::fixtures::write_base(canteen.data.path(), canteen.data.key_file(), {{"Сахар", "90", ""}}, {});
        const std::string theirs = menu::fixtures::read_file(canteen.data.path() / "base" / "data.mnx");

        w.dialogs.answers = {true, false};
        w.window.command(menu::app::Command::save)->trigger();
        QCOMPARE(w.dialogs.questions.size(), 2);
        QCOMPARE(w.dialogs.no_by_default, QStringList{w.dialogs.questions[1]});
        QCOMPARE(menu::fixtures::read_file(canteen.data.path() / "base" / "data.mnx"), theirs);
    }

    // «Опубликовать» with the server on but no address says so before it asks anything.
    void publishingWithoutServerDataAsksNothingFirst()
    {
        Canteen canteen;
        Window w(canteen);
        w.dialogs.answers = {true, true};
        w.window.command(menu::app::Command::new_day)->trigger();
        w.window.command(menu::app::Command::edit_day)->trigger();
        QVERIFY(w.editor().editing());
        menu::app::SettingsState& settings = w.editor().settings_state();
        settings.use_server = true;
        settings.address.clear();
        settings.port = "5000";
        w.dialogs.clear();
        for (const menu::app::Command command : {menu::app::Command::publish, menu::app::Command::withdraw}) {
            w.window.command(command)->trigger();
            QCOMPARE(w.dialogs.messages,
                     QStringList{QStringLiteral("Не указаны данные сервера\r\nПроверьте настройки")});
            QVERIFY(w.dialogs.questions.isEmpty());
            w.dialogs.clear();
        }
        QVERIFY(w.dialogs.unexpected.isEmpty());
    }

    // Where no file manager shows a folder, the window says which folder holds the documents.
    void aFolderThatCannotBeShownIsNamedInTheWindow()
    {
        Canteen canteen;
        Window w(canteen);
        w.dialogs.answers = {true, true};
        w.window.command(menu::app::Command::new_day)->trigger();
        w.window.command(menu::app::Command::edit_day)->trigger();
        const fs::path folder = canteen.data.path() / "menu" / "01.09.2026" / "Обед";
        fs::create_directories(folder);
        w.dialogs.clear();
        w.dialogs.can_open = false;
        QMenu* folders = nullptr;
        for (QAction* action : w.window.print_menu()->actions())
            if (action->menu() && action->text() == QStringLiteral("Отктыть папку с ..."))
                folders = action->menu();
        QVERIFY(folders);
        folders->actions().value(0)->trigger();
        QCOMPARE(w.dialogs.opened.size(), 1);
        QCOMPARE(w.dialogs.messages.size(), 1);
        QVERIFY2(w.dialogs.messages[0].startsWith(QStringLiteral("Не удалось открыть папку «")),
                 qPrintable(w.dialogs.messages[0]));
        QVERIFY(w.dialogs.messages[0].contains(QString::fromStdU16String(folder.u16string())));
    }

    // A price typed and not saved: «Создать новое меню на день» offers to save it first, so the
    // day gets the price on the screen. The day open is in the caption, and left, it stays the
    // date shown.
    void aNewDayGetsThePriceOnTheScreenAndTheDayLeftStaysChosen()
    {
        Canteen canteen;
        Window w(canteen);
        w.click(w.grid(), w.at(1, menu::app::kReqPrice));
        type(QStringLiteral("99"));
        press_enter();
        w.dialogs.clear();
        w.window.date_field()->typed(QStringLiteral("03.09.2026"));  // not tomorrow

        w.dialogs.answers = {true};
        w.dialogs.save_answers = {menu::app::SaveAnswer::save};
        w.window.command(menu::app::Command::new_day)->trigger();
        QCOMPARE(w.dialogs.questions.size(), 2);
        QVERIFY(w.dialogs.questions[1].startsWith(QStringLiteral("Общая база изменена и не сохранена.")));
        QVERIFY(!w.window.windowTitle().endsWith(QLatin1Char('*')));

        w.dialogs.answers = {true};
        w.window.command(menu::app::Command::edit_day)->trigger();
        QVERIFY(w.editor().editing());
        QCOMPARE(w.stored(1, menu::base::kBlockPrice), std::string("99"));
        QVERIFY2(w.window.windowTitle().endsWith(QStringLiteral(" — меню на 03.09.2026")),
                 qPrintable(w.window.windowTitle()));

        w.window.command(menu::app::Command::leave)->trigger();
        QVERIFY(!w.editor().editing());
        QCOMPARE(w.window.date_field()->date(), QDate(2026, 9, 3));
        QVERIFY(!w.window.windowTitle().contains(QStringLiteral("меню на")));
        QVERIFY(w.dialogs.unexpected.isEmpty());
    }
};

QTEST_MAIN(TypingWindowTest)
#include "typing_window_test.moc"
