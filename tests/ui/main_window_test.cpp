#include <QTabWidget>
#include <QtTest>

#include "ui/main_window.h"

class MainWindowTest : public QObject
{
    Q_OBJECT

  private slots:
    void showsThePagesWithTheirCaptions()
    {
        menu::ui::MainWindow window;
        QCOMPARE(window.pages()->count(), 2);
        QCOMPARE(window.pages()->tabText(0), QStringLiteral("Столовая"));
        QCOMPARE(window.pages()->tabText(1), QStringLiteral("Настройки"));
        QCOMPARE(window.canteen_pages()->tabText(0), QStringLiteral("Требование-накладная"));
        QCOMPARE(window.canteen_pages()->tabText(1), QStringLiteral("База блюд"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
