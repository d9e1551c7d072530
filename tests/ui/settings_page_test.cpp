/*
 * Drives the real widgets of the settings page over a session opened on a throw-away copy of the
 * demo base, and checks what the page shows as well as what the editor keeps. Each test makes a
 * DemoFolder and then a Window over it; clicks and keys enter through Qt, and the editor's
 * messages, questions and colour requests end in ScriptedUi. Scripted answers must be queued
 * before the click that asks for them. A test of saving opens a second Window on the same folder,
 * so the folder has to outlive both.
 */
#include "ui/settings_page.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/calendar.h"
#include "app/ports.h"
#include "app/session.h"
#include "ui/colour_scheme.h"
#include "ui/colour_scheme_panel.h"
#include "ui/kinds_sections_panel.h"
#include "ui/list_state_model.h"
#include "ui/rename_dialog.h"
#include "window_fixture.h"

namespace {

namespace fs = std::filesystem;
using menu::ui::SettingsPage;
using Texts = std::vector<std::string>;

// The window tests' scripted person, who picks colours from a script too.
class ScriptedUi final : public menu::fixtures::ScriptedUi
{
  public:
    // Notes the preset first, so a cancelled request is recorded too. An empty queue gives
    // nullopt, which plays the person closing the dialog without a choice; a test that scripts no
    // colour gets a cancel.
    std::optional<menu::app::Rgb> choose_color(menu::app::Rgb initial) override
    {
        asked_colours.push_back(initial);
        if (colours.empty()) return std::nullopt;
        const auto colour = colours.front();
        colours.pop_front();
        return colour;
    }

    // Answers for choose_color, taken from the front, one for each call.
    std::deque<menu::app::Rgb> colours;
    // The presets choose_color was called with, in the order of the calls.
    std::vector<menu::app::Rgb> asked_colours;
};

using menu::fixtures::FixedClock;

// The captions are compared as QString, so the literals are read as UTF-8 to keep their Cyrillic.
QString qs(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Types the text as keys carrying it, Cyrillic as well (QTest::keyClicks takes only Latin-1).
void keys(QWidget* widget, const QString& text)
{
    // The events go straight to the widget, so it needs no focus. With Key_unknown only the
    // event's text counts: editing keys such as Backspace or Return cannot be sent this way and go
    // through QTest::keyClick. Nothing is cleared first; the text goes in at the cursor.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

// Clicks a check box or radio button on its box, where a person clicks (a click in the empty
// part of a wide button misses it).
void tick(QAbstractButton* button)
{
    // Eight pixels from the left edge, at half the height, lies on the indicator. On a check box
    // the click toggles, so a test that needs a certain state looks at isChecked() first.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// With MENU_SCREENSHOT_DIR set, the tests leave pictures of what they show there.
void picture(QWidget* widget, const char* name)
{
    // Without the variable nothing is written and the test goes on. With it, a picture that cannot
    // be saved fails the test, although QVERIFY returns only from this helper.
    const QString folder = qEnvironmentVariable("MENU_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    QVERIFY(widget->grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png")));
}

// A copy of the demo base in a throw-away data folder.
struct DemoFolder
{
    // The body runs once folder is constructed, so root() already has a path to copy to. Tests can
    // then rename, delete and save without changing the demo base itself.
    DemoFolder() { fs::copy(MENU_DEMO_DIR, root(), fs::copy_options::recursive); }
    fs::path root() const { return folder.path() / "data"; }
    fs::path key_file() const { return folder.key_file(); }
    menu::fixtures::DataFolder folder;
};

// The settings page on an editor over the folder, shown as the window shows it, with the rename
// dialog beside it; the first kind is selected as on entering the page.
struct Window
{
    // The editor is built straight from ui and clock, which the order of the members below makes
    // possible. A second Window on the same DemoFolder starts from what the first one left on
    // disk.
    explicit Window(const DemoFolder& demo) : editor(demo.root(), ui, clock, demo.key_file())
    {
        // The page and the dialog follow the editor's parts they show themselves.
        page = std::make_unique<SettingsPage>(editor);
        // The dialog has the page as its Qt parent and is owned by a unique_ptr as well. It is
        // declared after page and so destroyed before it, which takes it off the page's children
        // and keeps it from being deleted twice.
        rename = std::make_unique<menu::ui::RenameDialog>(editor, page.get());
        // The width is that of the 1366 × 768 screen which the scroll bar check relies on.
        page->resize(1366, 700);
        page->show();
        // In a constructor a failed QVERIFY only leaves the constructor: the test is marked
        // failed, but its body still runs on a Window not fully set up.
        QVERIFY(editor.request_page(menu::app::Page::settings));
        page->show_everything();
        // Anything said while the page was opened is dropped, so tests can compare the whole list
        // of messages or questions with what they caused themselves.
        ui.clear_log();
    }
    ~Window()
    {
        // Both listeners are cut while every member is still alive. As the first member, ui is
        // destroyed last, and it must not call into a dialog, page or editor that has already
        // gone.
        ui.listener = nullptr;
        ui.event_listener = nullptr;
    }

    menu::ui::KindsSectionsPanel& kinds() { return *page->kinds(); }
    // Reads column 0 of the top-level rows from the model the view is set on, in the order the
    // view has them.
    QStringList shown(const QTreeView* view) const
    {
        QStringList rows;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            rows << view->model()->index(r, 0).data().toString();
        return rows;
    }
    // Replaces the text as a person would, with select all, Backspace and then keys. QLineEdit
    // emits textEdited for typed changes but not for setText, so setting the text directly could
    // pass by the page's handling of typing.
    static void type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        keys(field, text);
    }
    // visualRect is in the viewport's coordinates, so the click goes to the viewport and not to
    // the view. The row has to be in sight, or the point falls outside and nothing is chosen.
    static void click(QTreeView* view, int row)
    {
        const QRect place = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place.center());
    }

    // The order of these members matters: the editor is built from ui and clock, the page over the
    // editor, and the dialog over both. Destruction runs the other way round, the dialog first and
    // ui last.
    ScriptedUi ui;
    FixedClock clock;
    menu::app::Session editor;
    std::unique_ptr<SettingsPage> page;
    std::unique_ptr<menu::ui::RenameDialog> rename;
};

}  // namespace

// Every test copies the demo base anew, so none sees the changes of another and they can run alone
// or in a different order.
class SettingsPageTest : public QObject
{
    Q_OBJECT

  private slots:
    void showsTheCaptionsAndTheDemoBase()
    {
        DemoFolder demo;
        Window window(demo);
        QCOMPARE(window.page->save_button()->text(), qs("Сохранить настройки"));
        QCOMPARE(window.page->server_group()->title(), qs("Сервер"));
        QCOMPARE(window.page->use_server()->text(), qs("Использовать сервер"));
        QCOMPARE(window.page->logo_in_menu()->text(), qs("Вставлять лого в меню"));
        QCOMPARE(window.page->kinds()->title(), qs("Виды меню"));
        QCOMPARE(window.page->colours()->title(), qs("Цветовая схема"));
        QCOMPARE(window.kinds().kinds_model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                 qs("вид меню"));
        QCOMPARE(window.kinds().sections_model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                 qs("раздел меню"));
        const QStringList kinds = window.shown(window.kinds().kinds_view());
        // Other tests click row 1 of this list, so the demo base needs at least two kinds.
        QVERIFY(kinds.size() >= 2);
        // The list of kinds to copy into holds the same names in the same order, so a row number
        // means the same kind in both.
        QCOMPARE(window.shown(window.kinds().copy_targets_view()), kinds);
        QCOMPARE(window.kinds().kinds_view()->currentIndex().row(), 0);
        QVERIFY(!window.shown(window.kinds().sections_view()).isEmpty());
        QCOMPARE(window.page->organisation()->text(),
                 QString::fromStdString(window.editor.settings_state().organisation));
        QCOMPARE(window.page->password()->echoMode(), QLineEdit::Password);
        // The first section is selected by nothing, so only "Спустить вниз" could apply once one is.
        QVERIFY(window.kinds().move_up_button()->isHidden());
        Window::click(window.kinds().sections_view(), 0);
        // isHidden() tells whether the button itself was hidden, whatever its parents do, so the
        // check does not depend on the page being on screen.
        QVERIFY(window.kinds().move_up_button()->isHidden());
        QVERIFY(!window.kinds().move_down_button()->isHidden());
        // Layout requests are posted events; until they are handled, the scroll bar may not yet
        // show what the page's width needs.
        QCoreApplication::processEvents();
        // The page fits the width of a 1366 × 768 screen.
        QVERIFY(!window.page->findChild<QScrollArea*>()->horizontalScrollBar()->isVisible());
        picture(window.page.get(), "settings-page");
    }

    // Walks Qt's focus chain instead of pressing Tab. The upper part of the page is compared
    // widget by widget, the rest only by which of two widgets comes first.
    void tabGoesDownTheColumnsInReadingOrder()
    {
        DemoFolder demo;
        Window window(demo);
        SettingsPage& page = *window.page;
        // Widgets in a disabled group are left out of the walk below, so the server must be in use
        // for its address, port, login and password to appear.
        if (!page.use_server()->isChecked()) tick(page.use_server());
        QVERIFY(page.server_group()->isEnabled());
        // The widgets Tab stops at, from the organisation on.
        QList<QWidget*> stops;
        // The focus chain is a ring without a beginning, so the walk picks the organisation field
        // as its start and ends on coming back to it.
        QWidget* at = page.organisation();
        do {
            // The chain also holds containers, hidden widgets and widgets without a Tab stop, and
            // these must be passed over. isVisibleTo(&page) asks whether a widget would show when
            // the page does, so it does not need the page itself on screen.
            if (at->isVisibleTo(&page) && at->isEnabled() && (at->focusPolicy() & Qt::TabFocus)) stops << at;
            // The limit of 200 counts the stops collected, not the steps taken.
            at = at->nextInFocusChain();
        } while (at != page.organisation() && stops.size() < 200);
        const QList<QWidget*> expected{
            page.organisation(),
            page.okud_requisition(),
            page.okud_card(),
            page.okpo(),
            page.branch(),
            page.use_server(),
            page.address(),
            page.port(),
            page.login(),
            page.password(),
            page.show_password(),
            page.logo_in_menu(),
            page.browse_logo(),
            page.save_button(),
            window.kinds().kinds_view(),
            window.kinds().new_kind(),
            window.kinds().add_kind_button(),
        };
        // mid() takes just as many stops as are expected, so those that follow do not matter here,
        // while a list that is too short fails.
        QCOMPARE(stops.mid(0, expected.size()), expected);
        // Both widgets must be stops. indexOf gives -1 for a missing one: a missing first fails
        // the test for >= 0, and a missing second fails because no index is below -1.
        const auto before = [&](QWidget* first, QWidget* second) {
            return stops.indexOf(first) >= 0 && stops.indexOf(first) < stops.indexOf(second);
        };
        QVERIFY(before(window.kinds().add_kind_button(), window.kinds().sections_view()));
        QVERIFY(before(window.kinds().sections_view(), window.kinds().copy_targets_view()));
        QVERIFY(before(window.kinds().copy_button(), page.colours()->blue()));
        QVERIFY(before(page.colours()->apply_button(), page.signature(0)));
        // Comparing each signature field with the one before it is enough to prove the order of
        // them all.
        for (int i = 1; i < menu::app::kSignatureFields; ++i)
            QVERIFY(before(page.signature(i - 1), page.signature(i)));
        QVERIFY(before(page.signature(menu::app::kSignatureFields - 1), page.store_signatures_button()));
    }

    void settingsSurviveASaveAndANewWindow()
    {
        DemoFolder demo;
        {
            // This window lives only to the end of the block. The second one has a new editor, so
            // what it shows must have come from the folder.
            Window window(demo);
            SettingsPage& page = *window.page;
            Window::type(page.organisation(), qs("МБОУ «Школа № 7»"));
            Window::type(page.okud_requisition(), qs("0504202"));
            Window::type(page.okud_card(), qs("0330504"));
            Window::type(page.okpo(), qs("12345678"));
            // Switched off first if the demo base has it on, then on again, so the group is seen
            // both disabled and enabled whatever the base holds. The fields below need it enabled
            // to be typed into.
            if (page.use_server()->isChecked()) tick(page.use_server());
            QVERIFY(!page.server_group()->isEnabled());
            tick(page.use_server());
            QVERIFY(page.server_group()->isEnabled());
            Window::type(page.address(), qs("menu.school7.example"));
            Window::type(page.port(), qs("7070"));
            Window::type(page.login(), qs("stolovaya"));
            // A space and Cyrillic letters, so the password is also tested beyond ASCII on its way
            // through the save.
            Window::type(page.password(), qs("секрет 42"));
            if (!page.logo_in_menu()->isChecked()) tick(page.logo_in_menu());
            QVERIFY(page.logo_group()->isEnabled());
            QTest::mouseClick(page.save_button(), Qt::LeftButton);
            // The log was cleared when the window was set up, so this also proves that typing and
            // ticking gave no message of their own.
            QCOMPARE(window.ui.messages(), (Texts{"Данные успешно сохранены"}));
        }
        Window again(demo);
        SettingsPage& page = *again.page;
        QCOMPARE(page.organisation()->text(), qs("МБОУ «Школа № 7»"));
        QCOMPARE(page.okud_requisition()->text(), qs("0504202"));
        QCOMPARE(page.okud_card()->text(), qs("0330504"));
        QCOMPARE(page.okpo()->text(), qs("12345678"));
        QVERIFY(page.use_server()->isChecked());
        QVERIFY(page.server_group()->isEnabled());
        QCOMPARE(page.address()->text(), qs("menu.school7.example"));
        QCOMPARE(page.port()->text(), qs("7070"));
        QCOMPARE(page.login()->text(), qs("stolovaya"));
        QCOMPARE(page.password()->text(), qs("секрет 42"));
        QVERIFY(page.logo_in_menu()->isChecked());
        QVERIFY(page.logo_group()->isEnabled());
        // The password shows only while the eye is held down.
        QCOMPARE(page.password()->echoMode(), QLineEdit::Password);
        // Press and release are sent apart, since a mouseClick would already have hidden the
        // password again before it could be looked at.
        QTest::mousePress(page.show_password(), Qt::LeftButton);
        QCOMPARE(page.password()->echoMode(), QLineEdit::Normal);
        QTest::mouseRelease(page.show_password(), Qt::LeftButton);
        QCOMPARE(page.password()->echoMode(), QLineEdit::Password);
    }

    void signaturesFollowTheKindAndSurviveASave()
    {
        DemoFolder demo;
        {
            Window window(demo);
            // The second kind is used because a new window opens on the first one, which lets the
            // test tell signatures kept by kind from signatures shared by all.
            Window::click(window.kinds().kinds_view(), 1);
            Window::type(window.page->signature(4), qs("Иванова И. И."));
            Window::type(window.page->signature(13), qs("Меню для платных групп"));
            // save_button() is not pressed in this test, so this button alone has to bring the
            // signatures to disk.
            QTest::mouseClick(window.page->store_signatures_button(), Qt::LeftButton);
            QCOMPARE(window.ui.messages(), (Texts{"Данные успешно сохранены"}));
            // What was added stays in the fields, under the kind's name.
            QCOMPARE(window.page->signature(4)->text(), qs("Иванова И. И."));
            QVERIFY(window.page->findChild<QGroupBox*>()->isVisible());
            // The title is read as a property by name, so the parent widget needs no cast.
            // value(1) gives an empty text if there is no second row, and the comparison then
            // fails without a crash.
            QCOMPARE(window.page->signature(4)->parentWidget()->property("title").toString(),
                     qs("Подписи вида меню «") + window.shown(window.kinds().kinds_view()).value(1) +
                         QStringLiteral("»"));
        }
        Window again(demo);
        QVERIFY(again.page->signature(4)->text() != qs("Иванова И. И."));  // the first kind's own
        Window::click(again.kinds().kinds_view(), 1);
        QCOMPARE(again.page->signature(4)->text(), qs("Иванова И. И."));
        QCOMPARE(again.page->signature(13)->text(), qs("Меню для платных групп"));
    }

    // A click on another kind with signatures typed and not added asks first; «Отмена» keeps
    // the kind and the text.
    void choosingAnotherKindAsksAboutSignaturesTyped()
    {
        DemoFolder demo;
        Window window(demo);
        Window::type(window.page->signature(4), qs("Петрова П. П."));
        // The question comes up inside the click, so its answer has to be waiting beforehand.
        window.ui.answer_save({menu::app::SaveAnswer::cancel});
        Window::click(window.kinds().kinds_view(), 1);
        // Lets events posted in answer to the click run before the list is read.
        QApplication::processEvents();
        QCOMPARE(window.ui.questions().size(), 1u);
        QCOMPARE(window.kinds().kinds_view()->currentIndex().row(), 0);
        // The list shows the kind still chosen as the chosen one, not the one clicked.
        const QItemSelectionModel* chosen = window.kinds().kinds_view()->selectionModel();
        // Qt keeps the current row and the selection apart: after a refused click the current row
        // could be 0 again with row 1 still highlighted, so both rows are checked.
        const QAbstractItemModel* kinds = window.kinds().kinds_view()->model();
        QVERIFY(chosen->isSelected(kinds->index(0, 0)));
        QVERIFY(!chosen->isSelected(kinds->index(1, 0)));
        QCOMPARE(window.page->signature(4)->text(), qs("Петрова П. П."));

        // The same click with the other answer: the kind changes, the text typed is given up, and
        // the document has nothing left unsaved.
        window.ui.answer_save({menu::app::SaveAnswer::discard});
        Window::click(window.kinds().kinds_view(), 1);
        QApplication::processEvents();
        QCOMPARE(window.kinds().kinds_view()->currentIndex().row(), 1);
        QVERIFY(window.page->signature(4)->text() != qs("Петрова П. П."));
        QVERIFY(!window.editor.document().unsaved());
    }

    void aKindIsRenamedAndDeletedThroughTheDialog()
    {
        DemoFolder demo;
        Window window(demo);
        auto& kinds = window.kinds();
        // The tester follows the model's signals and checks its rows and indexes at each change,
        // reporting a fault as a test failure. It is attached before the first change so that the
        // rename and the deletion are both covered.
        QAbstractItemModelTester kinds_tester(kinds.kinds_model(),
                                              QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester targets_tester(kinds.copy_targets_model(),
                                                QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QStringList before = window.shown(kinds.kinds_view());
        Window::click(kinds.kinds_view(), 1);
        kinds.rename_kind_action()->trigger();
        menu::ui::RenameDialog& dialog = *window.rename;
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.windowTitle(), qs("Переименовать"));
        QCOMPARE(dialog.label()->text(), before[1] + qs("\nв..."));
        QVERIFY(dialog.refusal()->isHidden());

        // What a file system cannot take is said while it is typed, and the button refuses it.
        keys(dialog.field(), qs("Платное/2"));
        QVERIFY(!dialog.refusal()->isHidden());
        QCOMPARE(dialog.refusal()->text(), qs("Имя не может содержать знак /"));
        picture(&dialog, "rename-dialog");
        // The button stays usable with a bad name: pressing it tells the same reason as the label
        // and leaves the dialog open.
        QTest::mouseClick(dialog.rename_button(), Qt::LeftButton);
        QCOMPARE(window.ui.messages(), (Texts{"Имя не может содержать знак /"}));
        QVERIFY(dialog.isVisible());
        // The name of the first kind is tried on the second one, so the refusal is for a duplicate
        // and not for a character.
        Window::type(dialog.field(), before[0]);
        QCOMPARE(dialog.refusal()->text(), qs("Такой Вид меню уже существует"));
        Window::type(dialog.field(), qs("Платное питание"));
        QVERIFY(dialog.refusal()->isHidden());
        // The refusal told above is dropped, so the check after Return sees only what the rename
        // itself says.
        window.ui.clear_log();
        QTest::keyClick(dialog.field(), Qt::Key_Return);
        QVERIFY(window.ui.messages().empty());
        QVERIFY(!dialog.isVisible());
        // The expected list differs from the old one in row 1 alone, which also proves that a
        // rename keeps the order.
        QStringList renamed = before;
        renamed[1] = qs("Платное питание");
        QCOMPARE(window.shown(kinds.kinds_view()), renamed);
        QCOMPARE(window.shown(kinds.copy_targets_view()), renamed);
        // The name must have reached the settings sheet in the document, not just the lists on the
        // page.
        QCOMPARE(
            QString::fromStdString(std::string(window.editor.document().settings_sheet().cell_text(0, 3))),
            qs("Платное питание"));

        // Deleting asks first; No keeps the kind, Yes takes it with its sections.
        Window::click(kinds.kinds_view(), 1);
        // One answer is queued for one deletion; the second attempt below gets its own.
        window.ui.answer({false});
        kinds.delete_kind_action()->trigger();
        QCOMPARE(
            window.ui.questions(),
            (Texts{"Вы действительно хотите удалить Вид меню\r\nПлатное питание\r\nи все его разделы?"}));
        QCOMPARE(window.shown(kinds.kinds_view()), renamed);
        window.ui.answer({true});
        kinds.delete_kind_action()->trigger();
        renamed.removeAt(1);
        QCOMPARE(window.shown(kinds.kinds_view()), renamed);
        QCOMPARE(window.shown(kinds.copy_targets_view()), renamed);
        // With the chosen kind gone, the choice falls back to the first row.
        QCOMPARE(kinds.kinds_view()->currentIndex().row(), 0);
    }

    void aSectionIsRenamedMovedAndCopied()
    {
        DemoFolder demo;
        Window window(demo);
        auto& kinds = window.kinds();
        QAbstractItemModelTester tester(kinds.sections_model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QStringList sections = window.shown(kinds.sections_view());
        // Moving down needs a section below the first one.
        QVERIFY(sections.size() >= 2);
        Window::click(kinds.sections_view(), 0);
        kinds.rename_section_action()->trigger();
        menu::ui::RenameDialog& dialog = *window.rename;
        QVERIFY(dialog.isVisible());
        keys(dialog.field(), qs("Завтрак (1)"));
        // The name has two brackets, and the refusal names the first of them.
        QCOMPARE(dialog.refusal()->text(), qs("Имя не может содержать знак ("));
        Window::type(dialog.field(), qs("Первый завтрак"));
        QTest::mouseClick(dialog.rename_button(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(window.shown(kinds.sections_view()).front(), qs("Первый завтрак"));

        // Down and back up: the buttons show only where they apply.
        QTest::mouseClick(kinds.move_down_button(), Qt::LeftButton);
        QCOMPARE(window.shown(kinds.sections_view())[1], qs("Первый завтрак"));
        // The choice goes with the section from row 0 to row 1, so the up button acts on the same
        // section without another click.
        QCOMPARE(kinds.sections_view()->currentIndex().row(), 1);
        QVERIFY(!kinds.move_up_button()->isHidden());
        QTest::mouseClick(kinds.move_up_button(), Qt::LeftButton);
        QCOMPARE(window.shown(kinds.sections_view()).front(), qs("Первый завтрак"));
        QVERIFY(kinds.move_up_button()->isHidden());

        // Copied into the second kind, where it was not.
        Window::click(kinds.copy_targets_view(), 1);
        QTest::mouseClick(kinds.copy_button(), Qt::LeftButton);
        // The log has not been cleared since the window was set up, so the rename and the two
        // moves must have passed without a message.
        QCOMPARE(window.ui.messages(), (Texts{"Скопировано"}));
        Window::click(kinds.kinds_view(), 1);
        // Only the section's presence is asked for; where it lands among the second kind's own
        // sections is left open.
        QVERIFY(window.shown(kinds.sections_view()).contains(qs("Первый завтрак")));
    }

    void newNamesAreCheckedAsTheyAreTyped()
    {
        DemoFolder demo;
        Window window(demo);
        auto& kinds = window.kinds();
        QAbstractItemModelTester tester(kinds.kinds_model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        keys(kinds.new_kind(), qs("Ужин?"));
        QVERIFY(!kinds.new_kind_refusal()->isHidden());
        QCOMPARE(kinds.new_kind_refusal()->text(), qs("Имя не может содержать знак ?"));
        // Takes away the last character, the question mark, and leaves «Ужин», which is accepted.
        QTest::keyClick(kinds.new_kind(), Qt::Key_Backspace);
        QVERIFY(kinds.new_kind_refusal()->isHidden());
        // Counted after the refusal and before Return. Rows start at 0, so the old count is also
        // the row of the kind added last: with two kinds, the new one is row 2.
        const int count = kinds.kinds_model()->rowCount();
        QTest::keyClick(kinds.new_kind(), Qt::Key_Return);
        QCOMPARE(kinds.kinds_model()->rowCount(), count + 1);
        QCOMPARE(window.shown(kinds.kinds_view()).back(), qs("Ужин"));
        QCOMPARE(kinds.kinds_view()->currentIndex().row(), count);
        QVERIFY(kinds.new_kind()->text().isEmpty());

        // Every character here is allowed; the name is refused as a whole, because Windows keeps
        // COM1 for a device.
        keys(kinds.new_section(), qs("COM1"));
        QCOMPARE(kinds.new_section_refusal()->text(), qs("Имя COM1 зарезервировано системой"));
        Window::type(kinds.new_section(), qs("Горячее"));
        QVERIFY(kinds.new_section_refusal()->isHidden());
        QTest::mouseClick(kinds.add_section_button(), Qt::LeftButton);
        // The new kind is still the chosen one and started without sections, so the list holds
        // this one alone.
        QCOMPARE(window.shown(kinds.sections_view()), QStringList{qs("Горячее")});
    }

    void aColourSchemeIsAppliedToTheWindow()
    {
        DemoFolder demo;
        Window window(demo);
        menu::ui::ColourSchemePanel& colours = *window.page->colours();
        QVERIFY(colours.blue()->isChecked());
        QVERIFY(colours.custom_panel()->isHidden());
        // Kept to show later that choosing a scheme does not restyle the page until it is applied.
        const QString blue_sheet = window.page->styleSheet();
        // QColor::name() writes the colour as #0061b0, in small letters, and the style sheet must
        // hold it in that same form.
        QVERIFY(blue_sheet.contains(QColor(0x00, 0x61, 0xB0).name()));

        // Grey: the preview changes at once, the window only on "Применить".
        tick(colours.grey());
        QCOMPARE(colours.preview()->scheme().header, QColor(Qt::white));
        QCOMPARE(window.page->styleSheet(), blue_sheet);
        QTest::mouseClick(colours.apply_button(), Qt::LeftButton);
        const menu::ui::ColourScheme grey = menu::ui::applied_scheme(window.editor.settings_state().colours);
        QCOMPARE(grey.header, QColor(Qt::white));
        QCOMPARE(grey.buttons, QColor(0x5D, 0x5D, 0x5D));
        // The colour has to reach the palette as well as the style sheet, so both are checked.
        QCOMPARE(window.page->palette().color(QPalette::Button), QColor(0x5D, 0x5D, 0x5D));
        QCOMPARE(window.page->styleSheet(), menu::ui::scheme_style_sheet(grey));
        QCOMPARE(window.editor.document().settings_sheet().cell_text(1, 0), std::string("2"));
        // A white header gives the busy indicator the blue one.
        QCOMPARE(menu::ui::busy_colour(grey), QColor(0x00, 0x61, 0xB0));

        // Custom: a swatch asks for a colour preset to its own, and the preview takes it.
        tick(colours.custom());
        QVERIFY(!colours.custom_panel()->isHidden());
        // One colour for one request: the click below uses it up, and the swatch clicked at the
        // end finds the queue empty.
        window.ui.colours = {menu::app::Rgb{0xFF0000}};
        QTest::mouseClick(colours.swatch(menu::app::kChosenRowColour), Qt::LeftButton);
        // The single entry proves that the dialog was opened once and that it was offered the
        // swatch's own colour, 0x999999, as its start.
        QCOMPARE(window.ui.asked_colours, (std::vector<menu::app::Rgb>{menu::app::Rgb{0x999999}}));
        QCOMPARE(colours.preview()->scheme().chosen_row, QColor(Qt::red));
        picture(window.page.get(), "settings-page-custom-colours");
        QTest::mouseClick(colours.apply_button(), Qt::LeftButton);
        const menu::ui::ColourScheme custom =
            menu::ui::applied_scheme(window.editor.settings_state().colours);
        QCOMPARE(custom.chosen_row, QColor(Qt::red));
        QCOMPARE(window.editor.document().settings_sheet().cell_text(1, 0), std::string("3"));
        // The colour picked as 0xFF0000 is kept in the sheet by name, not as a number.
        QCOMPARE(window.editor.document().settings_sheet().cell_text(6, 0), std::string("clRed"));
        // A cancelled colour dialog changes nothing.
        QTest::mouseClick(colours.swatch(menu::app::kHeaderColour), Qt::LeftButton);
        // The queue is empty by now, so choose_color returned nullopt and the header stays white.
        QCOMPARE(colours.preview()->scheme().header, QColor(Qt::white));
    }
};

QTEST_MAIN(SettingsPageTest)
#include "settings_page_test.moc"
