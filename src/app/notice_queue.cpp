#include "app/notice_queue.h"

#include <algorithm>
#include <utility>

namespace menu::app {

namespace {

// True when a view that has taken `wider` needs nothing of `narrower`: the same cells or fewer.
bool covers(const Change& wider, const Change& narrower)
{
    if (wider == narrower) return true;
    if (wider.kind != Change::Kind::cells || narrower.kind != Change::Kind::cells) return false;
    const auto within = [](int first, int last, int inner_first, int inner_last) {
        const bool to_end = last == kEnd;
        return inner_first >= first && (to_end || (inner_last != kEnd && inner_last <= last));
    };
    return within(wider.first_row, wider.last_row, narrower.first_row, narrower.last_row) &&
           within(wider.first_col, wider.last_col, narrower.first_col, narrower.last_col);
}

}  // namespace

void NoticeQueue::hold(const Change& change)
{
    const auto of_area = [&](const Change& c) { return c.part == change.part; };
    if (change.kind == Change::Kind::reset) {
        // A reset reads the state as it is when delivered: it covers every other notice of its part.
        std::erase_if(changes_, of_area);
        changes_.push_back(change);
        return;
    }
    const auto last = std::find_if(changes_.rbegin(), changes_.rend(), of_area);
    if (last != changes_.rend() && (last->kind == Change::Kind::reset || covers(*last, change))) return;
    if (std::any_of(changes_.begin(), changes_.end(),
                    [&](const Change& c) { return of_area(c) && c.kind == Change::Kind::reset; }))
        return;
    if (change.kind == Change::Kind::current)
        std::erase_if(changes_,
                      [&](const Change& c) { return of_area(c) && c.kind == Change::Kind::current; });
    changes_.push_back(change);
}

void NoticeQueue::hold(const Event& event)
{
    if (events_.empty() || !(events_.back() == event)) events_.push_back(event);
}

std::vector<Change> NoticeQueue::take_changes()
{
    // Taken out first: the window may call back while it redraws.
    return std::exchange(changes_, {});
}

std::vector<Event> NoticeQueue::take_events()
{
    return std::exchange(events_, {});
}

}  // namespace menu::app
