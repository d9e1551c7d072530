// A part of a page that a view of the window shows: a grid, a list, a group of fields, a dialog.
// The page that owns the part tells of its changes (Change) and of what to do once (Event); the
// views that follow the part hear them, and nobody else. The link to the window holds them in the
// busy state and delivers them in order.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace menu::app {

struct Change;
struct Event;

class PagePart
{
  public:
    using ChangeView = std::function<void(const Change&)>;
    using EventView = std::function<void(const Event&)>;

    // `name` names the part in logs and test failures ("requisition_grid").
    explicit PagePart(std::string name) : name_(std::move(name)) {}
    PagePart(const PagePart&) = delete;
    PagePart& operator=(const PagePart&) = delete;

    const std::string& name() const { return name_; }

    // A view follows the part while it holds what follow() returns; the views of a part hear its
    // notices in the order they began to follow. The part must outlive the following.
    class Following
    {
      public:
        Following(const PagePart& part, int id) : part_(&part), id_(id) {}
        Following(Following&& other) noexcept : part_(std::exchange(other.part_, nullptr)), id_(other.id_) {}
        Following& operator=(Following&&) = delete;
        Following(const Following&) = delete;
        Following& operator=(const Following&) = delete;
        ~Following()
        {
            if (part_) part_->unfollow(id_);
        }

      private:
        const PagePart* part_;
        int id_;
    };
    [[nodiscard]] Following follow(ChangeView on_change, EventView on_event = {}) const
    {
        views_.push_back({next_id_, std::move(on_change), std::move(on_event)});
        return Following(*this, next_id_++);
    }

    // Delivers a notice to every view.
    void tell(const Change& change) const;
    void tell(const Event& event) const;

  private:
    void unfollow(int id) const
    {
        std::erase_if(views_, [id](const View& view) { return view.id == id; });
    }

    struct View
    {
        int id;
        ChangeView on_change;
        EventView on_event;
    };
    std::string name_;
    // Views follow a part they may only read.
    mutable std::vector<View> views_;
    mutable int next_id_ = 0;
};

}  // namespace menu::app
