// A fixed day for the tests; its steady time moves on by `step` at every reading (not at all by
// default) and when a test says so, so the spacing of pumps and time-outs is the same on every
// machine.
#pragma once

#include <chrono>
#include <string_view>

#include "app/calendar.h"
#include "app/ports.h"

namespace menu::fixtures {

class FixedClock : public app::Clock
{
  public:
    explicit FixedClock(std::string_view today = "31.08.2026") : today_(*app::parse_date_text(today)) {}
    app::Date today() const override { return today_; }
    std::chrono::system_clock::time_point now() const override { return std::chrono::sys_days{today_}; }
    std::chrono::steady_clock::time_point ticks() const override { return ticks_ += step; }
    // Time passes, as between two ticks of a timer.
    void advance(std::chrono::steady_clock::duration by) { ticks_ += by; }

    std::chrono::steady_clock::duration step{};

  private:
    app::Date today_;
    mutable std::chrono::steady_clock::time_point ticks_{};
};

}  // namespace menu::fixtures
