/*
 * Decides when notices reach the views and the window's Ui. A notice passes through notify, which
 * sends it at once when idle and puts it in the queue when busy. Held changes go out at a pump,
 * before a Port call that hands control to the window, and at the end of the busy state. Held
 * events wait longer, for deliver, which the outermost end_busy calls last. Port wraps the real
 * Ui, so pages and commands follow this order without knowing it.
 */
#include "app/window_link.h"

namespace menu::app {

namespace fs = std::filesystem;

void WindowLink::begin_busy()
{
    // Only the step from 0 to 1 tells the window; a nested command at depth 1 just raises the
    // count to 2.
    if (busy_depth_++ == 0) {
        busy_ = true;
        // With no earlier pump on record, the first one of a new busy period is never throttled.
        last_pump_.reset();
        ui_.busy(true);
    }
}

void WindowLink::end_busy()
{
    // The first test keeps an unmatched call from driving the depth below zero.
    if (busy_depth_ > 0 && --busy_depth_ == 0) {
        // Cleared before delivery, so a notice raised by a listener from here on is sent directly
        // and not queued.
        busy_ = false;
        deliver_changes();
        ui_.busy(false);
        if (when_idle_) when_idle_();
        // Focus and dialogs once the window takes input again.
        deliver();
    }
}

void WindowLink::pump()
{
    if (!busy_) return;
    const auto now = clock_.ticks();
    // After a pump at 100 ms, a call at 120 ms returns here and one at 130 ms goes through.
    if (last_pump_ && now - *last_pump_ < kPumpInterval) return;
    last_pump_ = now;
    deliver_changes();
    ui_.pump();
}

void WindowLink::notify(const Change& change)
{
    if (busy_)
        notices_.hold(change);
    else
        send(change);
}

void WindowLink::notify(const Event& event)
{
    if (busy_)
        notices_.hold(event);
    else
        send(event);
}

void WindowLink::deliver_changes()
{
    for (const Change& change : notices_.take_changes()) send(change);
}

void WindowLink::deliver()
{
    deliver_changes();
    for (const Event& event : notices_.take_events()) send(event);
}

namespace {

// Counts a dialog of the person while it is on the screen.
class DialogOpen
{
  public:
    explicit DialogOpen(int& count) : count_(count) { ++count_; }
    ~DialogOpen() { --count_; }
    DialogOpen(const DialogOpen&) = delete;
    DialogOpen& operator=(const DialogOpen&) = delete;

  private:
    int& count_;
};

}  // namespace

bool WindowLink::Port::confirm(const std::string& text)
{
    link_.deliver_changes();
    // Counted by an object, so the count drops again even if the dialog throws.
    const DialogOpen open(link_.dialogs_open_);
    return link_.ui_.confirm(text);
}

bool WindowLink::Port::confirm_no_by_default(const std::string& text)
{
    link_.deliver_changes();
    const DialogOpen open(link_.dialogs_open_);
    return link_.ui_.confirm_no_by_default(text);
}

SaveAnswer WindowLink::Port::ask_to_save(const std::string& text)
{
    link_.deliver_changes();
    return link_.ui_.ask_to_save(text);
}

void WindowLink::Port::inform(const std::string& text)
{
    link_.deliver_changes();
    const DialogOpen open(link_.dialogs_open_);
    link_.ui_.inform(text);
}

void WindowLink::Port::busy(bool on)
{
    if (on)
        link_.begin_busy();
    else
        link_.end_busy();
}

std::optional<fs::path> WindowLink::Port::choose_file(const std::vector<std::string>& patterns)
{
    link_.deliver_changes();
    const DialogOpen open(link_.dialogs_open_);
    return link_.ui_.choose_file(patterns);
}

std::optional<Rgb> WindowLink::Port::choose_color(Rgb initial)
{
    link_.deliver_changes();
    const DialogOpen open(link_.dialogs_open_);
    return link_.ui_.choose_color(initial);
}

std::optional<fs::path> WindowLink::Port::choose_folder(const std::string& caption, const fs::path& initial)
{
    link_.deliver_changes();
    const DialogOpen open(link_.dialogs_open_);
    return link_.ui_.choose_folder(caption, initial);
}

void WindowLink::Port::open_folder(const fs::path& folder)
{
    link_.deliver_changes();
    link_.ui_.open_folder(folder);
}

void WindowLink::Port::preview(const fs::path& document)
{
    link_.deliver_changes();
    link_.ui_.preview(document);
}

void WindowLink::send(const Change& change)
{
    // A notice without a part has no views to tell and goes to the Ui alone.
    if (change.part) change.part->tell(change);
    ui_.changed(change);
}

void WindowLink::send(const Event& event)
{
    if (event.part) event.part->tell(event);
    ui_.happened(event);
}

}  // namespace menu::app
