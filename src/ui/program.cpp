#include "ui/program.h"

#include <QCoreApplication>
#include <cstdio>
#include <string>

#include "app/session.h"
#include "ui/main_window.h"
#include "ui/shutdown_guard.h"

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
    // Ended from outside, the program keeps the unsaved base in the recovery file beside it and
    // ends without a question nobody would answer; before a logout it keeps it the same way.
    const auto keep_unsaved = [this] {
        std::string why;
        if (!editor_->write_recovery(&why) && !why.empty())
            std::fprintf(stderr, "menu-editor: несохранённые изменения не записаны: %s\n", why.c_str());
    };
    shutdown_guard_ = std::make_unique<ShutdownGuard>(
        [keep_unsaved] {
            keep_unsaved();
            QCoreApplication::exit(0);
        },
        keep_unsaved);
}

Program::~Program()
{
    ui_.attach(nullptr);
}

}  // namespace menu::ui
