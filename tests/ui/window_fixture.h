// What the window tests share: dialogs that answer from a script and log what they were told,
// a fixed clock, and a fresh data folder per test.
#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <filesystem>

#include "app/calendar.h"
#include "app/ports.h"
#include "ui/dialogs.h"

namespace menu::ui::test {

class ScriptedDialogs final : public Dialogs
{
  public:
    // Answers in order; a question beyond the script is logged as unexpected and answered No.
    std::deque<bool> answers;
    // Answers to the offers to save, in order; one beyond the script is logged as unexpected and
    // answered «Отмена». Both kinds of question are logged in `questions`.
    std::deque<app::SaveAnswer> save_answers;
    QStringList questions;
    QStringList messages;
    QStringList unexpected;
    QStringList opened;
    QStringList previewed;

    bool ask(QWidget*, const QString& text) override
    {
        questions << text;
        if (answers.empty()) {
            unexpected << text;
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    app::SaveAnswer ask_to_save(QWidget*, const QString& text) override
    {
        questions << text;
        if (save_answers.empty()) {
            unexpected << text;
            return app::SaveAnswer::cancel;
        }
        const app::SaveAnswer answer = save_answers.front();
        save_answers.pop_front();
        return answer;
    }
    void tell(QWidget*, const QString& text) override { messages << text; }
    std::optional<QString> choose_file(QWidget*, const QString&) override { return std::nullopt; }
    std::optional<QColor> choose_colour(QWidget*, const QColor&) override { return std::nullopt; }
    // Folders to hand out in order (then cancelled), and where each chooser started.
    std::deque<QString> folders;
    QStringList folder_starts;
    std::optional<QString> choose_folder(QWidget*, const QString&, const QString& initial) override
    {
        folder_starts << initial;
        if (folders.empty()) return std::nullopt;
        const QString folder = folders.front();
        folders.pop_front();
        return folder;
    }
    void open(const QString& path) override { opened << path; }
    void preview(QWidget*, const QString& document) override { previewed << document; }
    void clear()
    {
        questions.clear();
        messages.clear();
    }
};

// A fixed day; its steady time moves only when a test says so.
class FixedClock final : public app::Clock
{
  public:
    explicit FixedClock(std::string_view today) : today_(*app::parse_date_text(today)) {}
    app::Date today() const override { return today_; }
    std::chrono::system_clock::time_point now() const override { return std::chrono::sys_days{today_}; }
    std::chrono::steady_clock::time_point ticks() const override { return ticks_; }
    void advance(std::chrono::steady_clock::duration by) { ticks_ += by; }

  private:
    app::Date today_;
    std::chrono::steady_clock::time_point ticks_{};
};

// A fresh data folder, removed at the end.
class DataFolder
{
  public:
    std::filesystem::path path() const { return dir_.path().toStdString(); }
    std::filesystem::path key_file() const { return path() / "key" / "secret.key"; }
    bool exists(const std::string& relative) const { return std::filesystem::exists(path() / relative); }

  private:
    QTemporaryDir dir_;
};

}  // namespace menu::ui::test
