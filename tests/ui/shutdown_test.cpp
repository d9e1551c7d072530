// The window ended from outside, as a shutdown or a closed terminal ends it: a real child process
// runs the program with an unsaved price and gets the signal; the base on disk stays as saved,
// the unsaved one waits beside it, and the next start offers it.
#include <QApplication>
#include <QProcess>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "app/session.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "ui/main_window.h"
#include "ui/program.h"
#include "window_fixture.h"

namespace fs = std::filesystem;
using menu::fixtures::DataFolder;
using menu::fixtures::FixedClock;
using menu::fixtures::ScriptedDialogs;

namespace {

constexpr std::string_view kChild = "--child";

// The child: the program on the folder, «Молоко» priced 99 and not saved, then its event loop;
// «ready» on stdout once the loop runs.
int run_child(int argc, char** argv)
{
    QApplication application(argc, argv);
    ScriptedDialogs dialogs;
    FixedClock clock("31.08.2026");
    const fs::path folder = argv[2];
    menu::ui::Program program(folder, dialogs, clock, folder / "key" / "secret.key");
    program.editor().requisition().edit_cell(menu::app::kReqPrice, 0, "99");
    if (!program.editor().document().unsaved()) return 3;
    QTimer::singleShot(0, [] {
        std::puts("ready");
        std::fflush(stdout);
    });
    const int status = QApplication::exec();
    // Asked nothing on the way out: nobody is there to answer.
    return dialogs.questions.isEmpty() ? status : 4;
}

std::string price_of(menu::app::Session& editor)
{
    return std::string(editor.document().requisition_sheet().cell_text(
        editor.selection().kind_block_col + menu::base::kBlockPrice, menu::base::requisition_row(0)));
}

}  // namespace

class ShutdownTest : public QObject
{
    Q_OBJECT

  private slots:
    void aSignalKeepsTheUnsavedBaseBesideTheSavedOneAndTheNextStartOffersIt_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    void aSignalKeepsTheUnsavedBaseBesideTheSavedOneAndTheNextStartOffersIt()
    {
        QFETCH(int, signal);
        DataFolder data;
        menu::fixtures::write_base(data.path(), data.key_file(), {{"Молоко", "80", ""}}, {});
        const fs::path base = data.path() / "base" / "data.mnx";
        const fs::path recovery = data.path() / "base" / std::string(menu::base::kRecoveryFileName);
        const std::string saved = menu::fixtures::read_file(base);

        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromUtf8(kChild.data(), kChild.size()),
                                                              QString::fromStdString(data.path().string())});
        QVERIFY(child.waitForStarted(20000));
        QByteArray out;
        while (!out.contains("ready") && child.waitForReadyRead(20000)) out += child.readAllStandardOutput();
        QVERIFY2(out.contains("ready"), out.constData());
        QVERIFY(!fs::exists(recovery));

        QCOMPARE(::kill(static_cast<pid_t>(child.processId()), signal), 0);
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);

        QCOMPARE(menu::fixtures::read_file(base), saved);  // never over the base
        QVERIFY(fs::is_regular_file(recovery));

        // The next start offers it; «Да» brings the price back, unsaved.
        ScriptedDialogs dialogs;
        dialogs.answers = {true};
        FixedClock clock("31.08.2026");
        {
            menu::ui::Program again(data.path(), dialogs, clock, data.key_file());
            QCOMPARE(dialogs.questions.size(), 1);
            QVERIFY2(
                dialogs.questions[0].startsWith(QStringLiteral("Восстановить несохранённые изменения от ")),
                qPrintable(dialogs.questions[0]));
            QCOMPARE(price_of(again.editor()), std::string("99"));
            QVERIFY(again.editor().document().unsaved());
            QVERIFY(again.window().windowTitle().endsWith(QLatin1Char('*')));
            QVERIFY(!fs::exists(recovery));
            QCOMPARE(menu::fixtures::read_file(base), saved);
        }
    }

    // «Нет» keeps the saved base and sets the recovery file aside, not deleting it.
    void noSetsTheRecoveryAside()
    {
        DataFolder data;
        menu::fixtures::write_base(data.path(), data.key_file(), {{"Молоко", "80", ""}}, {});
        const fs::path folder = data.path() / "base";
        ScriptedDialogs dialogs;
        FixedClock clock("31.08.2026");
        {
            menu::ui::Program first(data.path(), dialogs, clock, data.key_file());
            first.editor().requisition().edit_cell(menu::app::kReqPrice, 0, "99");
            QVERIFY(first.editor().write_recovery());
        }
        const std::string kept =
            menu::fixtures::read_file(folder / std::string(menu::base::kRecoveryFileName));
        // The question names when the changes were written.
        fs::last_write_time(folder / std::string(menu::base::kRecoveryFileName),
                            fs::file_time_type::clock::now());
        dialogs.answers = {false};
        menu::ui::Program again(data.path(), dialogs, clock, data.key_file());
        QCOMPARE(dialogs.questions.size(), 1);
        QCOMPARE(price_of(again.editor()), std::string("80"));
        QVERIFY(!again.editor().document().unsaved());
        QVERIFY(!fs::exists(folder / std::string(menu::base::kRecoveryFileName)));
        QCOMPARE(menu::fixtures::read_file(folder / std::string(menu::base::kSetAsideRecoveryFileName)),
                 kept);
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(
            dialogs.messages[0].contains(QString::fromUtf8(menu::base::kSetAsideRecoveryFileName.data())));

        // A base with nothing unsaved writes no recovery.
        QVERIFY(!again.editor().write_recovery());
        QVERIFY(!fs::exists(folder / std::string(menu::base::kRecoveryFileName)));
    }
};

int main(int argc, char** argv)
{
    if (argc == 3 && std::string_view(argv[1]) == kChild) return run_child(argc, argv);
    QApplication application(argc, argv);
    ShutdownTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "shutdown_test.moc"
