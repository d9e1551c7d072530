// The editor's Timer on the window's event loop: the publication poll runs between the window's
// events, so the window never waits for it.
#pragma once

#include <QTimer>

#include "app/ports.h"

namespace menu::ui {

class QtTimer final : public app::Timer
{
  public:
    QtTimer();
    void start(std::chrono::milliseconds interval, std::function<void()> tick) override;
    void stop() override { timer_.stop(); }
    bool running() const override { return timer_.isActive(); }

  private:
    QTimer timer_;
    std::function<void()> tick_;
};

}  // namespace menu::ui
