// The program as it starts: the window's Ui, the editor over the data folder (which loads the
// general base, or writes a fresh one and asks for the settings on an empty folder) and the main
// window over both. Tests start it the same way with scripted dialogs and a fixed clock.
#pragma once

#include <filesystem>
#include <memory>

#include "app/ports.h"
#include "ui/qt_timer.h"
#include "ui/shutdown_guard.h"
#include "ui/window_ui.h"

namespace menu::app {
class Session;
}

namespace menu::ui {

class Dialogs;
class MainWindow;

class Program
{
  public:
    // `key_file` keeps the key of the server password; empty means the user's default.
    Program(const std::filesystem::path& data_folder, Dialogs& dialogs, const app::Clock& clock,
            const std::filesystem::path& key_file = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    app::Session& editor() { return *editor_; }
    MainWindow& window() { return *window_; }
    WindowUi& ui() { return ui_; }

  private:
    WindowUi ui_;
    QtTimer timer_;
    std::unique_ptr<app::Session> editor_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<ShutdownGuard> shutdown_guard_;
};

}  // namespace menu::ui
