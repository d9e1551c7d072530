// The window's side of the editor's Ui port: questions and messages through the injectable
// dialogs, the busy indicator, letting events through during long commands, and the change
// notices handed to the main window.
#pragma once

#include <chrono>

#include "app/ports.h"
#include "ui/busy_indicator.h"

namespace menu::ui {

class Dialogs;
class MainWindow;

// How long a command runs before the window shows it busy: greying every widget out and back
// costs tens of milliseconds, more than most commands take, so a short one shows nothing.
inline constexpr std::chrono::milliseconds kBusyShownAfter{250};

class WindowUi final : public app::Ui
{
  public:
    // `clock` is the editor's: how long a command has been busy is read from it.
    WindowUi(Dialogs& dialogs, const app::Clock& clock) : dialogs_(dialogs), clock_(clock) {}
    WindowUi(const WindowUi&) = delete;
    WindowUi& operator=(const WindowUi&) = delete;

    // The window that shows the notices; until then they are dropped (the window reads
    // everything when it is attached).
    void attach(MainWindow* window);

    bool confirm(const std::string& text) override;
    bool confirm_no_by_default(const std::string& text) override;
    void inform(const std::string& text) override;
    app::SaveAnswer ask_to_save(const std::string& text) override;
    void busy(bool on) override;
    void progress(const std::string& text) override;
    void pump() override;
    std::optional<std::filesystem::path> choose_file(const std::vector<std::string>& patterns) override;
    std::optional<app::Rgb> choose_color(app::Rgb initial) override;
    std::optional<std::filesystem::path> choose_folder(const std::string& caption,
                                                       const std::filesystem::path& initial) override;
    void open_folder(const std::filesystem::path& folder) override;
    void preview(const std::filesystem::path& document) override;
    void changed(const app::Change& change) override;
    void happened(const app::Event& event) override;

    BusyIndicator& indicator() { return indicator_; }
    bool is_busy() const { return busy_; }
    // A busy command that lasts, or that shows a window of its own, greys the window out and
    // (unless its window covers it) starts the indicator.
    void show_busy();
    bool busy_shown() const { return busy_shown_; }
    // How many times a long command let events through, for the benchmark.
    long pumps() const { return pumps_; }

  private:
    QWidget* parent_widget() const;

    Dialogs& dialogs_;
    const app::Clock& clock_;
    MainWindow* window_ = nullptr;
    BusyIndicator indicator_;
    bool busy_ = false;
    bool busy_shown_ = false;
    std::chrono::steady_clock::time_point busy_since_;
    long pumps_ = 0;
};

// Qt's filter for the patterns: "Файлы (*.jpg *.jpeg)".
QString file_filter(const std::vector<std::string>& patterns);

}  // namespace menu::ui
