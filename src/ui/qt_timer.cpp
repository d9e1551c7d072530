#include "ui/qt_timer.h"

namespace menu::ui {

QtTimer::QtTimer()
{
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        // A copy: the tick may stop the timer or start it with another tick.
        const std::function<void()> tick = tick_;
        if (tick) tick();
    });
}

void QtTimer::start(std::chrono::milliseconds interval, std::function<void()> tick)
{
    tick_ = std::move(tick);
    timer_.start(interval);
}

}  // namespace menu::ui
