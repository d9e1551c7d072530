// «Заполнить период по циклу…» driven as a cook would in the general mode: the dialog counts the
// cycle days as their dates are typed, «Заполнить» makes the school days and lists them in the
// dialog, and a date that is not a date is told without a day made.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <filesystem>

#include "../documents/statement_days.h"
#include "app/session.h"
#include "ui/day_field.h"
#include "ui/main_window.h"
#include "ui/plan_dialog.h"
#include "ui/program.h"
#include "window_fixture.h"

using menu::fixtures::DataFolder;
using menu::fixtures::FixedClock;
using menu::fixtures::ScriptedDialogs;
using menu::ui::MainWindow;
using menu::ui::PlanDialog;
using menu::ui::Program;

namespace {

namespace fs = std::filesystem;

// Three cycle days (01.09, 02.09 and 04.09.2026; 03.09 has no menu) and the general base.
void write_cycle(const DataFolder& data)
{
    for (const char* day : menu::documents::testing::kStatementDays)
        menu::documents::testing::statement_day(day).save(data.path(), data.key_file(), day);
    menu::documents::testing::statement_day("01.09.2026").save(data.path(), data.key_file());
}

void type(menu::ui::DayField* field, const char* text)
{
    field->line()->clear();
    QTest::keyClicks(field->line(), QString::fromUtf8(text));
}

}  // namespace

class PlanWindowTest : public QObject
{
    Q_OBJECT

  private slots:
    void thePeriodIsFilledFromTheDialogAndItsDaysListedThere()
    {
        DataFolder data;
        write_cycle(data);
        ScriptedDialogs dialogs;
        FixedClock clock("31.08.2026");
        Program program(data.path(), dialogs, clock, data.key_file());
        MainWindow& window = program.window();
        window.show();
        QVERIFY(window.shown_commands().contains(QStringLiteral("Заполнить период по циклу…")));

        window.command(menu::app::Command::fill_period)->trigger();
        PlanDialog* dialog = window.plan_dialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        type(dialog->cycle_first(), "01.09.2026");
        type(dialog->cycle_last(), "02.09");
        QCOMPARE(dialog->cycle_found()->text(), QStringLiteral("Введите первый и последний день цикла"));
        type(dialog->cycle_last(), "04.09.2026");
        QCOMPARE(dialog->cycle_found()->text(), QStringLiteral("Дней цикла найдено: 3"));
        type(dialog->from(), "05.09.2026");
        type(dialog->to(), "09.09.2026");

        QTest::mouseClick(dialog->fill_button(), Qt::LeftButton);

        QCOMPARE(dialog->result()->toPlainText(),
                 QStringLiteral("Создано дней: 3, оставлено как есть: 0, не создано: 0\n"
                                "05.09.2026: пропущен, выходной\n"
                                "06.09.2026: пропущен, выходной\n"
                                "07.09.2026 ← день цикла 1 (01.09.2026)\n"
                                "08.09.2026 ← день цикла 2 (02.09.2026)\n"
                                "09.09.2026 ← день цикла 3 (04.09.2026)\n"));
        for (const char* day : {"07.09.2026", "08.09.2026", "09.09.2026"})
            QVERIFY(fs::exists(data.path() / "base" / day / "data.mnx"));
        QVERIFY(dialog->isVisible());
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(window.pages()->isEnabled());

        // A day typed wrong is told, and nothing is made.
        type(dialog->from(), "31.02.2026");
        QTest::mouseClick(dialog->fill_button(), Qt::LeftButton);
        QCOMPARE(
            dialogs.messages,
            QStringList{QStringLiteral("Неверная дата: 31.02.2026 (первый день периода, нужно ДД.ММ.ГГГГ)")});
        dialog->reject();
        QVERIFY(dialogs.unexpected.isEmpty());
    }
};

QTEST_MAIN(PlanWindowTest)
#include "plan_window_test.moc"
