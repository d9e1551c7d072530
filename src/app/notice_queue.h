// The notices a long command holds back until the window may redraw: changes are merged so the
// window redraws each area once, events are kept in order, a repeat of the last one dropped.
#pragma once

#include <vector>

#include "app/ports.h"

namespace menu::app {

class NoticeQueue
{
  public:
    void hold(const Change& change);
    void hold(const Event& event);

    // Everything held so far, in order; the queue is empty afterwards.
    std::vector<Change> take_changes();
    std::vector<Event> take_events();

  private:
    std::vector<Change> changes_;
    std::vector<Event> events_;
};

}  // namespace menu::app
