// «Печатать» → «Ведомость за период…» driven as the accountant would, in both modes: the dialog
// proposes the month and the kind, «Составить» writes the two files and shows the page, a period
// that cannot be made is told and the dialog comes back; «Контроль рациона за период…» the same
// for the medical worker.
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <filesystem>

#include "../documents/statement_days.h"
#include "app/session.h"
#include "ui/main_window.h"
#include "ui/program.h"
#include "ui/statement_dialog.h"
#include "window_fixture.h"

using menu::fixtures::DataFolder;
using menu::fixtures::FixedClock;
using menu::fixtures::ScriptedDialogs;
using menu::ui::MainWindow;
using menu::ui::Program;
using menu::ui::StatementDialog;

namespace {

namespace fs = std::filesystem;

// Matches the whole text exactly and returns the first hit, or null when no entry has it. The
// tests trigger the result at once, so the entry must be in the menu.
QAction* item(QMenu* menu, const char* text)
{
    for (QAction* action : menu->actions())
        if (action->text() == QString::fromUtf8(text)) return action;
    return nullptr;
}

// Keeps the menu's own order, so a comparison with a list checks the order of the entries as well
// as which ones show. Separators are actions too and have to be left out.
QStringList visible_entries(QMenu* menu)
{
    QStringList entries;
    for (QAction* action : menu->actions())
        if (action->isVisible() && !action->isSeparator()) entries << action->text();
    return entries;
}

// Goes through UTF-16, which QString holds itself, so the Cyrillic folder and file names do not
// depend on the narrow encoding of the system.
QString text_of(const fs::path& path)
{
    return QString::fromStdU16String(path.u16string());
}

// The hand-worked days, and the first of them as the general base.
void write_days(const DataFolder& data)
{
    for (const char* day : menu::documents::testing::kStatementDays)
        menu::documents::testing::statement_day(day).save(data.path(), data.key_file(), day);
    menu::documents::testing::statement_day("01.09.2026").save(data.path(), data.key_file());
}

// Text that does not fit the pattern gives an invalid QDate and no error, so a mistyped day shows
// up only in a later comparison.
QDate date(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

}  // namespace

// Each test builds its own data folder, dialogs, clock and program, so no test depends on what
// another has written or on the order they run in.
class StatementWindowTest : public QObject
{
    Q_OBJECT

  private slots:
    // One dialog is taken through a period that succeeds and then one that is refused, so the
    // second half also shows that a finished statement leaves the dialog fit for use again.
    void theStatementIsMadeFromTheGeneralModeAndItsPageShown()
    {
        DataFolder data;
        write_days(data);
        ScriptedDialogs dialogs;
        FixedClock clock("31.08.2026");
        Program program(data.path(), dialogs, clock, data.key_file());
        MainWindow& window = program.window();
        window.show();
        QVERIFY(!program.editor().editing());

        // In the general mode «Печатать» holds the statements alone: the day's entries need a day.
        QVERIFY(window.shown_commands().contains(QStringLiteral("Печатать")));
        QCOMPARE(visible_entries(window.print_menu()),
                 (QStringList{QString::fromUtf8(menu::ui::kPeriodStatement),
                              QString::fromUtf8(menu::ui::kRationStatement)}));
        // The trigger returns with the dialog still open, which lets the test fill it in. A dialog
        // that ran its own event loop here would hold the test until it closed.
        item(window.print_menu(), menu::ui::kPeriodStatement)->trigger();
        StatementDialog* dialog = window.statement_dialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->from()->date(), date("01.09.2026"));
        QCOMPARE(dialog->to()->date(), date("30.09.2026"));
        // Pins the list before the kind is picked by its index below: two kinds, with «Обед» at
        // index 1.
        QCOMPARE(dialog->kind()->count(), 2);
        QCOMPARE(dialog->kind()->itemText(1), QStringLiteral("Обед"));

        // Only the last day is changed. The first stays as proposed, 01.09.2026, and both dates
        // return in the file name.
        dialog->to()->setDate(date("04.09.2026"));
        dialog->kind()->setCurrentIndex(1);
        QTest::mouseClick(dialog->make_button(), Qt::LeftButton);

        const fs::path html = data.path() / "menu" / fs::path(u8"Ведомости") /
                              fs::path(u8"Ведомость Обед 01.09.2026-04.09.2026.html");
        // Comparing the whole list proves that exactly one page was shown and that it was this
        // one.
        QCOMPARE(dialogs.previewed, QStringList{text_of(html)});
        // replace_extension changes the path it is called on, hence the copy. Only the part after
        // the last dot goes, so the dots in the dates stay: «…04.09.2026.html» becomes
        // «…04.09.2026.xlsx».
        QVERIFY(fs::exists(fs::path(html).replace_extension(".xlsx")));
        QVERIFY(!dialog->isVisible());
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(window.pages()->isEnabled());

        // A period turned round is told, and the dialog is there again to mend it.
        item(window.print_menu(), menu::ui::kPeriodStatement)->trigger();
        // The pointer from the first opening is used again, so the window has to keep the same
        // dialog object between openings.
        dialog->from()->setDate(date("05.09.2026"));
        dialog->to()->setDate(date("04.09.2026"));
        QTest::mouseClick(dialog->make_button(), Qt::LeftButton);
        QCOMPARE(dialogs.messages,
                 QStringList{QStringLiteral("Первый день 05.09.2026 позже последнего 04.09.2026")});
        QVERIFY(dialog->isVisible());
        // Still the one page of the first run: the refused period showed nothing.
        QCOMPARE(dialogs.previewed.size(), 1);
        dialog->reject();
        QVERIFY(dialogs.unexpected.isEmpty());
    }

    void whileADayIsEditedTheStatementStandsBesideTheDaysEntries()
    {
        DataFolder data;
        write_days(data);
        ScriptedDialogs dialogs;
        FixedClock clock("31.08.2026");
        Program program(data.path(), dialogs, clock, data.key_file());
        MainWindow& window = program.window();
        window.show();
        // The answer has to be in place before the trigger, because the question is asked while
        // the trigger runs.
        dialogs.answers = {true};
        window.command(menu::app::Command::edit_day)->trigger();
        QVERIFY(program.editor().editing());

        QCOMPARE(visible_entries(window.print_menu()),
                 (QStringList{QStringLiteral("Печать"), QStringLiteral("Отктыть папку с ..."),
                              QString::fromUtf8(menu::ui::kSaveForSite),
                              QString::fromUtf8(menu::ui::kPeriodStatement),
                              QString::fromUtf8(menu::ui::kRationStatement)}));
        item(window.print_menu(), menu::ui::kPeriodStatement)->trigger();
        StatementDialog* dialog = window.statement_dialog();
        QVERIFY(dialog->isVisible());
        // The kind chosen on the canteen page is proposed.
        QCOMPARE(dialog->kind()->currentText(), QString::fromStdString(program.editor().chosen_kind()));
        dialog->to()->setDate(date("04.09.2026"));
        dialog->kind()->setCurrentText(QStringLiteral("Обед"));
        QTest::mouseClick(dialog->make_button(), Qt::LeftButton);
        QCOMPARE(dialogs.previewed.size(), 1);
        // Making a statement must not close the day being edited.
        QVERIFY(program.editor().editing());

        // Back in the general mode the day's entries go again.
        dialogs.answers = {true};
        window.command(menu::app::Command::leave)->trigger();
        QVERIFY(!program.editor().editing());
        // The menu is read afresh from the same window, so this catches day entries left visible
        // after the mode changes.
        QCOMPARE(visible_entries(window.print_menu()),
                 (QStringList{QString::fromUtf8(menu::ui::kPeriodStatement),
                              QString::fromUtf8(menu::ui::kRationStatement)}));
    }

    void theRationStatementIsProposedForTenSchoolDaysAndRefusedWhereNothingCanBeChecked()
    {
        DataFolder data;
        write_days(data);
        ScriptedDialogs dialogs;
        FixedClock clock("31.08.2026");
        Program program(data.path(), dialogs, clock, data.key_file());
        MainWindow& window = program.window();
        window.show();

        // The date shown is Tuesday 01.09.2026: ten school days back reach Wednesday 19.08.
        item(window.print_menu(), menu::ui::kRationStatement)->trigger();
        StatementDialog* dialog = window.ration_dialog();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Контроль рациона за период"));
        // Both ends count and weekends do not: 1 September and 31 August make two, 28 to 24 August
        // five more, and 21, 20 and 19 August the last three.
        QCOMPARE(dialog->from()->date(), date("19.08.2026"));
        QCOMPARE(dialog->to()->date(), date("01.09.2026"));

        // «Обед» tells no age: nothing can be checked, which is said, and the dialog comes back.
        dialog->from()->setDate(date("01.09.2026"));
        dialog->to()->setDate(date("04.09.2026"));
        dialog->kind()->setCurrentText(QStringLiteral("Обед"));
        QTest::mouseClick(dialog->make_button(), Qt::LeftButton);
        // The messages are not cleared in this test, so the count goes from 1 to 2 with the second
        // refusal, and back() is then the newest.
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages.front().contains(QStringLiteral("не указан возраст")));
        QVERIFY(dialog->isVisible());
        QVERIFY(dialogs.previewed.isEmpty());

        // More than a month is refused before any day is read.
        dialog->from()->setDate(date("01.09.2026"));
        // Counted with both ends, 01.09 to 02.10 is 30 + 2 = 32 days, the shortest period over the
        // limit of 31.
        dialog->to()->setDate(date("02.10.2026"));
        QTest::mouseClick(dialog->make_button(), Qt::LeftButton);
        QCOMPARE(dialogs.messages.size(), 2);
        QVERIFY(dialogs.messages.back().contains(QStringLiteral("не больше 31")));
        // Checked after both refusals, so it covers the two of them: neither may leave even an
        // empty folder behind.
        QVERIFY(!fs::exists(data.path() / "menu" / fs::path(u8"Ведомости")));
        dialog->reject();
        QVERIFY(dialogs.unexpected.isEmpty());
    }

    void theRationStatementOfAKindWithAnAgeIsWrittenAndShown()
    {
        DataFolder data;
        write_days(data);
        // Sets this test apart from the one before: the same «Обед» now has an age, 7-11, and its
        // «Первое» and «Второе» are tied to a meal. Fields are parted by tabs, one record to a
        // line.
        data.write("nutrition.txt",
                   "возраст\tОбед\t7-11\nприём\tОбед\tПервое\tобед\nприём\tОбед\tВторое\tобед\n");
        ScriptedDialogs dialogs;
        FixedClock clock("31.08.2026");
        Program program(data.path(), dialogs, clock, data.key_file());
        MainWindow& window = program.window();
        window.show();

        item(window.print_menu(), menu::ui::kRationStatement)->trigger();
        StatementDialog* dialog = window.ration_dialog();
        dialog->from()->setDate(date("01.09.2026"));
        dialog->to()->setDate(date("04.09.2026"));
        dialog->kind()->setCurrentText(QStringLiteral("Обед"));
        QTest::mouseClick(dialog->make_button(), Qt::LeftButton);
        const fs::path html = data.path() / "menu" / fs::path(u8"Ведомости") /
                              fs::path(u8"Контроль рациона Обед 01.09.2026-04.09.2026.html");
        // Joined into one string so that a failure prints the messages themselves. An empty list
        // joins to an empty string.
        QCOMPARE(dialogs.messages.join(QStringLiteral("|")), QString());
        QCOMPARE(dialogs.previewed, QStringList{text_of(html)});
        QVERIFY(fs::exists(fs::path(html).replace_extension(".xlsx")));
        QVERIFY(!dialog->isVisible());
        QVERIFY(dialogs.unexpected.isEmpty());
    }
};

// Supplies main() with the application object that widgets need, then runs the private slots as
// tests. The .moc included after it carries the meta-object code, needed because the Q_OBJECT
// class is declared in a .cpp.
QTEST_MAIN(StatementWindowTest)
#include "statement_window_test.moc"
