// The link between the window and what it shows: the busy state of a long command, the pumps of
// its loops, and the notices of what changed. Outside the busy state a notice reaches the window
// at once; inside it the notices are held and merged, and go before the window gets control (a
// pump, a question, a message) and when the busy state ends. The pages and the commands reach the
// person only through it (ui()), so no question overtakes a held notice.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "app/notice_queue.h"
#include "app/ports.h"

namespace menu::app {

// The least time between two pumps of a long command: more often the window gains nothing.
inline constexpr std::chrono::milliseconds kPumpInterval{30};

class WindowLink
{
  public:
    WindowLink(Ui& ui, const Clock& clock) : ui_(ui), clock_(clock) {}
    WindowLink(const WindowLink&) = delete;
    WindowLink& operator=(const WindowLink&) = delete;

    // The person and the desktop, as the pages and commands see them.
    Ui& ui() { return port_; }

    // Commands nest; the busy state ends with the outermost one, then `when_idle` is called (the
    // cook greets the end of a long command) and the held events follow.
    void begin_busy();
    void end_busy();
    void when_idle(std::function<void()> idle) { when_idle_ = std::move(idle); }
    bool busy() const { return busy_; }
    // True while a command is busy or a question or message waits for the person: what comes
    // from outside (a server's reply) waits until then.
    bool holds_outside_events() const { return busy_ || dialogs_open_ > 0; }

    // Lets pending window events through: only in the busy state (the window is disabled then,
    // so no second command can start), and at most every kPumpInterval whoever calls it.
    void pump();
    std::function<void()> pumper()
    {
        return [this] { pump(); };
    }

    void notify(const Change& change);
    void notify(const Event& event);
    // Hands every held notice to the window now; for a command whose busy state outlives it.
    void deliver();

  private:
    void deliver_changes();
    // To the views of the notice's part, then to the person's Ui, which may keep a log.
    void send(const Change& change);
    void send(const Event& event);

    // The Ui as the pages and commands see it.
    class Port final : public Ui
    {
      public:
        explicit Port(WindowLink& link) : link_(link) {}
        bool confirm(const std::string& text) override;
        bool confirm_no_by_default(const std::string& text) override;
        void inform(const std::string& text) override;
        SaveAnswer ask_to_save(const std::string& text) override;
        void busy(bool on) override;
        void progress(const std::string& text) override { link_.ui_.progress(text); }
        void pump() override { link_.pump(); }
        std::optional<std::filesystem::path> choose_file(const std::vector<std::string>& patterns) override;
        std::optional<Rgb> choose_color(Rgb initial) override;
        std::optional<std::filesystem::path> choose_folder(const std::string& caption,
                                                           const std::filesystem::path& initial) override;
        void open_folder(const std::filesystem::path& folder) override;
        void preview(const std::filesystem::path& document) override;
        void changed(const Change& change) override { link_.notify(change); }
        void happened(const Event& event) override { link_.notify(event); }

      private:
        WindowLink& link_;
    };

    Ui& ui_;
    const Clock& clock_;
    Port port_{*this};
    bool busy_ = false;
    int busy_depth_ = 0;
    int dialogs_open_ = 0;  // questions, messages and choosers on the screen now
    std::optional<std::chrono::steady_clock::time_point> last_pump_;
    NoticeQueue notices_;
    std::function<void()> when_idle_;
};

// Brackets a long command with the busy state, and leaves it also when the command throws.
class BusyScope
{
  public:
    explicit BusyScope(WindowLink& link) : link_(link) { link_.begin_busy(); }
    ~BusyScope() { link_.end_busy(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    WindowLink& link_;
};

}  // namespace menu::app
