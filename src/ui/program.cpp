#include "ui/program.h"

#include "app/session.h"
#include "ui/main_window.h"

namespace menu::ui {

Program::Program(const std::filesystem::path& data_folder, Dialogs& dialogs, const app::Clock& clock,
                 const std::filesystem::path& key_file)
    : ui_(dialogs, clock)
{
    // The editor loads the general base while the busy indicator turns in the screen's centre.
    editor_ = std::make_unique<app::Session>(data_folder, ui_, clock, key_file);
    editor_->use_timer(timer_);
    window_ = std::make_unique<MainWindow>(*editor_, ui_);
    ui_.attach(window_.get());
    window_->show_everything();
}

Program::~Program()
{
    ui_.attach(nullptr);
}

}  // namespace menu::ui
