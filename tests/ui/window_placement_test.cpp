// Where the window opens: where it was when the program last closed, inside the screen's free
// area whatever was kept; the first time at its own size, or maximized on a smaller screen.
#include "ui/window_placement.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using menu::ui::Placement;

class WindowPlacementTest : public QObject
{
    Q_OBJECT

  private slots:
    void aPlaceIsMovedAndShrunkIntoTheRoomWithItsFrame()
    {
        const QRect room(0, 0, 1366, 740);  // a laptop's screen less its panel
        struct Case
        {
            QRect wanted;
            QRect fitted;
        };
        const Case cases[] = {
            {{100, 100, 800, 500}, {100, 100, 800, 500}},   // inside: as it was
            {{2000, 100, 800, 500}, {558, 100, 800, 500}},  // on a screen no longer there
            {{-500, -300, 800, 500}, {8, 32, 800, 500}},    // above and left of the screen
            {{0, 0, 1920, 1050}, {8, 32, 1350, 700}},       // from a larger screen
            {{600, 400, 800, 500}, {558, 232, 800, 500}},   // reaching below and right
        };
        for (const Case& c : cases) QCOMPARE(menu::ui::fit_inside(c.wanted, room), c.fitted);
    }

    void aPlacementIsKeptAndReadBack()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("config/menu-editor/window.ini"));
        QVERIFY(!menu::ui::read_placement(file));
        const Placement kept{QRect(40, 50, 900, 600), true};
        QVERIFY(menu::ui::write_placement(file, kept));
        QCOMPARE(menu::ui::read_placement(file), std::optional<Placement>(kept));
    }

    void aBrokenPlacementCountsAsNone()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("window.ini"));
        QFile broken(file);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("[window]\nx=слово\ny=10\nwidth=-5\nheight=600\n");
        broken.close();
        QVERIFY(!menu::ui::read_placement(file));
    }

    void theWindowOpensWhereItClosedInsideTheScreen()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("window.ini"));
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        {
            QMainWindow window;
            window.resize(room.width() / 2, room.height() / 2);
            menu::ui::show_placed(window, file);  // nothing kept: its own size, on the screen
            QVERIFY(!window.isMaximized());
            QCOMPARE(window.size(), QSize(room.width() / 2, room.height() / 2));
            window.setGeometry(QRect(room.left() + 20, room.top() + 40, room.width() / 3, room.height() / 3));
            QVERIFY(menu::ui::remember_placement(window, file));
        }
        {
            QMainWindow window;
            menu::ui::show_placed(window, file);
            QCOMPARE(window.geometry(),
                     QRect(room.left() + 20, room.top() + 40, room.width() / 3, room.height() / 3));
        }
        // Kept on a larger screen than this one: the window comes back inside it.
        QVERIFY(
            menu::ui::write_placement(file, {QRect(room.right() + 100, 0, room.width() * 2, 300), false}));
        QMainWindow window;
        menu::ui::show_placed(window, file);
        QVERIFY(room.contains(window.geometry()));
        QCOMPARE(window.width(), room.width() - 2 * menu::ui::kFrameSide);
    }

    void aWindowLargerThanTheScreenOpensMaximizedTheFirstTime()
    {
        QTemporaryDir folder;
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        QMainWindow window;
        window.resize(room.width() + 100, room.height());
        menu::ui::show_placed(window, folder.filePath(QStringLiteral("window.ini")));
        QVERIFY(window.isMaximized());
    }
};

QTEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
