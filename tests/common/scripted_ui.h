// The person at the editor, played by a test: answers from a script, and a log of everything
// the editor said and asked.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/ports.h"
#include "quiet_ui.h"

namespace menu::fixtures {

using Texts = std::vector<std::string>;

// Answers questions from a script (Yes when the script has run out, unless told otherwise), offers
// to save from a script of their own («Не сохранять» when it has run out, «Отмена» when the default
// answer is No), and keeps a log of every question and message; and a log of what the window is told, in
// order: notices in their readable form (events begin with "event "), "busy on", "busy off", "pump", and
// "question …" and "message …" where a dialog came up.
class ScriptedUi : public QuietUi
{
  public:
    explicit ScriptedUi(std::deque<bool> answers = {}, bool default_answer = true)
        : answers_(std::move(answers)), default_answer_(default_answer)
    {
    }

    void answer(std::initializer_list<bool> answers) { answers_.insert(answers_.end(), answers); }
    void answer_save(std::initializer_list<app::SaveAnswer> answers)
    {
        save_answers_.insert(save_answers_.end(), answers);
    }
    void choose_file(std::filesystem::path file) { files_.push_back(std::move(file)); }
    void choose_colour(app::Rgb colour) { colours_.push_back(colour); }
    void choose_folder(std::filesystem::path folder) { folders_.push_back(std::move(folder)); }
    void clear_log()
    {
        questions_.clear();
        no_by_default_.clear();
        messages_.clear();
        notices_.clear();
    }

    const Texts& questions() const { return questions_; }
    const Texts& messages() const { return messages_; }
    const Texts& notices() const { return notices_; }
    // The notices that name `part` (its changes only).
    Texts notices_of(const app::PagePart& part) const
    {
        Texts of;
        const std::string prefix = part.name() + " ";
        for (const std::string& notice : notices_)
            if (notice.starts_with(prefix)) of.push_back(notice);
        return of;
    }
    bool busy_now() const { return busy_; }
    int pumps() const { return pumps_; }

    bool confirm(const std::string& text) override
    {
        questions_.push_back(text);
        notices_.push_back("question " + text);
        if (while_asked) while_asked();
        if (answers_.empty()) return default_answer_;
        const bool answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    bool confirm_no_by_default(const std::string& text) override
    {
        no_by_default_.push_back(text);
        return confirm(text);
    }
    // The questions asked with «Нет» as their default answer.
    const Texts& asked_no_by_default() const { return no_by_default_; }
    app::SaveAnswer ask_to_save(const std::string& text) override
    {
        questions_.push_back(text);
        notices_.push_back("question " + text);
        if (save_answers_.empty())
            return default_answer_ ? app::SaveAnswer::discard : app::SaveAnswer::cancel;
        const app::SaveAnswer answer = save_answers_.front();
        save_answers_.pop_front();
        return answer;
    }
    void inform(const std::string& text) override
    {
        messages_.push_back(text);
        notices_.push_back("message " + text);
    }
    void busy(bool on) override
    {
        busy_ = on;
        notices_.push_back(on ? "busy on" : "busy off");
    }
    void pump() override
    {
        ++pumps_;
        notices_.push_back("pump");
        if (on_pump) on_pump();
    }
    std::optional<std::filesystem::path> choose_file(const std::vector<std::string>&) override
    {
        if (files_.empty()) return std::nullopt;
        auto file = files_.front();
        files_.pop_front();
        return file;
    }
    std::optional<app::Rgb> choose_color(app::Rgb) override
    {
        if (colours_.empty()) return std::nullopt;
        const auto colour = colours_.front();
        colours_.pop_front();
        return colour;
    }
    std::optional<std::filesystem::path> choose_folder(const std::string&,
                                                       const std::filesystem::path& initial) override
    {
        folder_starts_.push_back(initial);
        notices_.push_back("choose folder");
        if (folders_.empty()) return std::nullopt;
        auto folder = folders_.front();
        folders_.pop_front();
        return folder;
    }
    void open_folder(const std::filesystem::path& folder) override { opened_.push_back(folder); }
    void preview(const std::filesystem::path& document) override { previewed_.push_back(document); }
    void changed(const app::Change& change) override
    {
        notices_.push_back(to_string(change));
        if (listener) listener(change);
    }
    void happened(const app::Event& event) override
    {
        notices_.push_back("event " + to_string(event));
        if (event_listener) event_listener(event);
    }

    // Who else hears of the changes and events (a window over the same editor).
    std::function<void(const app::Change&)> listener;
    std::function<void(const app::Event&)> event_listener;
    // What else happens while a long command lets the window's events through (a timer fires).
    std::function<void()> on_pump;
    // What else happens while a question is on the screen.
    std::function<void()> while_asked;
    std::vector<std::filesystem::path> opened_;
    std::vector<std::filesystem::path> previewed_;
    // Where each folder chooser started, in order.
    std::vector<std::filesystem::path> folder_starts_;

  private:
    std::deque<bool> answers_;
    std::deque<app::SaveAnswer> save_answers_;
    bool default_answer_;
    std::deque<std::filesystem::path> files_;
    std::deque<app::Rgb> colours_;
    std::deque<std::filesystem::path> folders_;
    Texts questions_;
    Texts no_by_default_;
    Texts messages_;
    Texts notices_;
    bool busy_ = false;
    int pumps_ = 0;
};

}  // namespace menu::fixtures
