// What the editor needs from a person and from the desktop. The window implements these with
// Qt, the tests with a script of answers, menu-tool by answering Yes and printing messages.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace menu::app {

// The parts of the window state that a command changed, so a view redraws only those.
enum class View
{
    mode,         // date field, weekday, toolbar, mode picture
    selectors,    // kind and section selectors, work area
    page,         // which page and sub-page is shown
    requisition,  // requisition grid and its totals
    dishes,       // dish list, dish editor, dish-composition grid
    settings,     // fields, lists and colours of the settings page
    dialogs,      // rename, copy and unused-products dialogs
    all,
};

class Ui
{
  public:
    virtual ~Ui() = default;
    // A Yes/No question captioned «Внимание!»; true for Yes.
    virtual bool confirm(const std::string& text) = 0;
    // A message with one button, captioned «Информация».
    virtual void inform(const std::string& text) = 0;
    // Shows or hides the busy indicator and disables or enables the window.
    virtual void busy(bool on) = 0;
    // Lets pending window events through during a long command.
    virtual void pump() = 0;
    // Lets the user pick a file; nullopt when cancelled. `filter` as "*.jpg|*.jpg|*.jpeg|*.jpeg".
    virtual std::optional<std::filesystem::path> chooseFile(const std::string& filter) = 0;
    // Lets the user pick a colour (0x00BBGGRR), preset to `initial`; nullopt when cancelled.
    virtual std::optional<std::uint32_t> chooseColor(std::uint32_t initial) = 0;
    virtual void openFolder(const std::filesystem::path& folder) = 0;
    virtual void preview(const std::filesystem::path& document) = 0;
    virtual void stateChanged(View what) = 0;
};

// Today and now, so "tomorrow", the weekday and time stamps can be tested.
class Clock
{
  public:
    virtual ~Clock() = default;
    virtual std::chrono::year_month_day today() const = 0;
    virtual std::chrono::system_clock::time_point now() const = 0;
};

// The system's clock in local time.
class SystemClock final : public Clock
{
  public:
    std::chrono::year_month_day today() const override;
    std::chrono::system_clock::time_point now() const override;
};

// Repeating work, such as the poll of the publication: the window backs it with a QTimer;
// menu-tool and the tests call ManualTimer::fire() in a loop of their own. The core never waits.
class Timer
{
  public:
    virtual ~Timer() = default;
    // Calls `tick` every `interval` until stop(); a running timer takes the new interval and tick.
    virtual void start(std::chrono::milliseconds interval, std::function<void()> tick) = 0;
    virtual void stop() = 0;
    virtual bool running() const = 0;
};

// A timer that ticks only when told to.
class ManualTimer final : public Timer
{
  public:
    void start(std::chrono::milliseconds interval, std::function<void()> tick) override
    {
        interval_ = interval;
        tick_ = std::move(tick);
        running_ = true;
    }
    void stop() override { running_ = false; }
    bool running() const override { return running_; }
    std::chrono::milliseconds interval() const { return interval_; }
    // One tick, when running; false when stopped. The tick may stop or restart the timer.
    bool fire()
    {
        if (!running_) return false;
        const std::function<void()> tick = tick_;
        if (tick) tick();
        return true;
    }

  private:
    std::chrono::milliseconds interval_{0};
    std::function<void()> tick_;
    bool running_ = false;
};

}  // namespace menu::app
