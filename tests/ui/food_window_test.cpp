// «Печатать» → «Сохранить для сайта (food)…» driven as a person would, the folder chooser
// answered from a script.
#include <QAction>
#include <QMenu>
#include <QtTest>
#include <fstream>
#include <iterator>

#include "app/commands/food_commands.h"
#include "app/session.h"
#include "ui/main_window.h"
#include "ui/program.h"
#include "window_fixture.h"

using menu::fixtures::DataFolder;
using menu::fixtures::FixedClock;
using menu::fixtures::ScriptedDialogs;
using menu::ui::MainWindow;
using menu::ui::Program;

namespace {

namespace fs = std::filesystem;

// Reads in binary, so two results can be compared byte for byte with no line-end translation. A
// file that cannot be opened gives an empty string.
std::string bytes_of(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Finds the entry by its exact text and takes the first match. No match gives nullptr, so the
// caller checks the result before triggering it.
QAction* item(QMenu* menu, const char* text)
{
    for (QAction* action : menu->actions())
        if (action->text() == QString::fromUtf8(text)) return action;
    return nullptr;
}

}  // namespace

class FoodWindowTest : public QObject
{
    Q_OBJECT

  private slots:
    void savesTheEditedDayForTheSiteAndStartsInTheFolderLastChosen()
    {
        DataFolder data;
        fs::create_directories(data.path() / "base");
        // The base has to be on disk before Program is built on the folder.
        menu::fixtures::write_base(data.path(), data.key_file(), {{"Молоко", "80", ""}},
                                   {{"Каша", "10", {"0,2"}, true, "200"}});
        // The clock says 31.08.2026 and the window works on the next day, so the day folder is
        // 01.09.2026. Its base begins as a copy of the common one.
        fs::create_directories(data.path() / "base" / "01.09.2026");
        fs::copy_file(data.path() / "base" / "data.mnx", data.path() / "base" / "01.09.2026" / "data.mnx");
        const fs::path site = data.path() / "site";
        fs::create_directories(site);

        ScriptedDialogs dialogs;
        FixedClock clock("31.08.2026");
        Program program(data.path(), dialogs, clock, data.key_file());
        MainWindow& window = program.window();
        window.show();
        dialogs.answers = {true};
        window.command(menu::app::Command::edit_day)->trigger();
        QVERIFY(program.editor().editing());
        // Taken after the day is opened, so the comparison below covers the export alone.
        const std::string day_base = bytes_of(data.path() / "base" / "01.09.2026" / "data.mnx");
        dialogs.clear();

        QAction* print = window.command(menu::app::Command::print);
        QVERIFY(print->isEnabled());
        QCOMPARE(print->menu(), window.print_menu());
        QAction* save = item(window.print_menu(), menu::ui::kSaveForSite);
        QVERIFY(save);

        dialogs.folders = {QString::fromStdU16String(site.u16string())};
        save->trigger();
        // The file name turns the day round: 01.09.2026 becomes 2026-09-01.
        const fs::path file = site / "2026-09-01-sm.xlsx";
        QVERIFY(fs::exists(file));
        QCOMPARE(dialogs.folder_starts, QStringList{QString()});
        QCOMPARE(dialogs.messages,
                 QStringList{QStringLiteral("Меню на 01.09.2026 («Обед») сохранено для сайта:\r\n") +
                             QString::fromStdU16String(file.u16string())});
        // The export reads the day's base and must leave it byte for byte as it was.
        QCOMPARE(bytes_of(data.path() / "base" / "01.09.2026" / "data.mnx"), day_base);
        QVERIFY(window.pages()->isEnabled());

        // Next time the chooser starts in the folder last chosen; cancelling writes nothing.
        fs::remove(file);
        // No folder is scripted now, which stands for cancelling the chooser. The recorded
        // folder_starts survive the clearing, hence two entries below.
        dialogs.clear();
        save->trigger();
        QCOMPARE(dialogs.folder_starts.size(), 2);
        QCOMPARE(dialogs.folder_starts[1], QString::fromStdU16String(site.u16string()));
        QVERIFY(!fs::exists(file));
        QVERIFY(dialogs.messages.isEmpty());
        // The cancelled second export leaves the kind remembered from the first.
        QCOMPARE(menu::app::read_food_choice(data.path()).kind, std::string("Обед"));
        QVERIFY(dialogs.unexpected.isEmpty());
    }
};

// The class with Q_OBJECT lives in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(FoodWindowTest)
#include "food_window_test.moc"
