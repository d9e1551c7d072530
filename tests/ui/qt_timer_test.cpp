/*
 * Checks that a timer ticks repeatedly on the Qt event loop and can be stopped from inside its own
 * callback.
 */
#include "ui/qt_timer.h"

#include <QtTest>

class QtTimerTest : public QObject
{
    Q_OBJECT

  private slots:
    void ticksOnTheEventLoopUntilStoppedFromATick()
    {
        menu::ui::QtTimer timer;
        QVERIFY(!timer.running());
        int ticks = 0;
        timer.start(std::chrono::milliseconds(5), [&] {
            if (++ticks == 3) timer.stop();
        });
        QVERIFY(timer.running());
        // Spins the event loop, without which no tick would come.
        QTRY_VERIFY(!timer.running());
        QCOMPARE(ticks, 3);
    }
};

QTEST_MAIN(QtTimerTest)
#include "qt_timer_test.moc"
