// What the editor's tests share: a scripted person, a fixed clock and a throw-away data folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/calendar.h"
#include "app/editor.h"
#include "app/ports.h"
#include "base_builder.h"
#include "quiet_ui.h"

namespace menu::app::testing {

using Texts = std::vector<std::string>;
using fixtures::BaseBuilder;
using fixtures::Cells;
using fixtures::cells_of;
using fixtures::tables_of;

// Answers questions from a script (Yes when the script has run out, unless told otherwise), offers
// to save from a script of their own («Не сохранять» when it has run out, «Отмена» when the default
// answer is No), and keeps a log of every question and message; and a log of what the window is told, in order:
// notices in their readable form (events begin with "event "), "busy on", "busy off", "pump",
// and "question …" and "message …" where a dialog came up.
class ScriptedUi : public fixtures::QuietUi
{
  public:
    explicit ScriptedUi(std::deque<bool> answers = {}, bool default_answer = true)
        : answers_(std::move(answers)), default_answer_(default_answer)
    {
    }

    void answer(std::initializer_list<bool> answers) { answers_.insert(answers_.end(), answers); }
    void answer_save(std::initializer_list<SaveAnswer> answers)
    {
        save_answers_.insert(save_answers_.end(), answers);
    }
    void choose_file(std::filesystem::path file) { files_.push_back(std::move(file)); }
    void choose_colour(Rgb colour) { colours_.push_back(colour); }
    void choose_folder(std::filesystem::path folder) { folders_.push_back(std::move(folder)); }
    void clear_log()
    {
        questions_.clear();
        messages_.clear();
        notices_.clear();
    }

    const Texts& questions() const { return questions_; }
    const Texts& messages() const { return messages_; }
    const Texts& notices() const { return notices_; }
    // The notices that name `area` (its changes only).
    Texts notices_of(Area area) const
    {
        Texts of;
        const std::string prefix = to_string(area) + " ";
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
    SaveAnswer ask_to_save(const std::string& text) override
    {
        questions_.push_back(text);
        notices_.push_back("question " + text);
        if (save_answers_.empty()) return default_answer_ ? SaveAnswer::discard : SaveAnswer::cancel;
        const SaveAnswer answer = save_answers_.front();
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
    std::optional<std::filesystem::path> chooseFile(const std::vector<std::string>&) override
    {
        if (files_.empty()) return std::nullopt;
        auto file = files_.front();
        files_.pop_front();
        return file;
    }
    std::optional<Rgb> chooseColor(Rgb) override
    {
        if (colours_.empty()) return std::nullopt;
        const auto colour = colours_.front();
        colours_.pop_front();
        return colour;
    }
    std::optional<std::filesystem::path> chooseFolder(const std::string&,
                                                      const std::filesystem::path& initial) override
    {
        folder_starts_.push_back(initial);
        notices_.push_back("choose folder");
        if (folders_.empty()) return std::nullopt;
        auto folder = folders_.front();
        folders_.pop_front();
        return folder;
    }
    void openFolder(const std::filesystem::path& folder) override { opened_.push_back(folder); }
    void preview(const std::filesystem::path& document) override { previewed_.push_back(document); }
    void changed(const Change& change) override { notices_.push_back(to_string(change)); }
    void happened(const Event& event) override { notices_.push_back("event " + to_string(event)); }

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
    std::deque<SaveAnswer> save_answers_;
    bool default_answer_;
    std::deque<std::filesystem::path> files_;
    std::deque<Rgb> colours_;
    std::deque<std::filesystem::path> folders_;
    Texts questions_;
    Texts messages_;
    Texts notices_;
    bool busy_ = false;
    int pumps_ = 0;
};

// A fixed day; its steady time moves on by `step` at every reading (not at all by default), so
// the spacing of pumps is the same on every machine.
class FixedClock : public Clock
{
  public:
    explicit FixedClock(std::string_view today) : today_(*parse_date_text(today)) {}
    Date today() const override { return today_; }
    std::chrono::system_clock::time_point now() const override { return std::chrono::sys_days{today_}; }
    std::chrono::steady_clock::time_point ticks() const override { return ticks_ += step; }
    // Time passes, as between two ticks of a timer.
    void advance(std::chrono::steady_clock::duration by) { ticks_ += by; }

    std::chrono::steady_clock::duration step{};

  private:
    Date today_;
    mutable std::chrono::steady_clock::time_point ticks_{};
};

// A fresh data folder under the system's temporary folder, removed at the end of the test.
// It remembers the bytes of the files it was asked to watch, so a test can tell what changed.
class DataFolder
{
  public:
    DataFolder()
    {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() / ("menu-editor-test-" + std::to_string(random()));
        std::filesystem::create_directories(path_ / "base");
    }
    ~DataFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path key_file() const { return path_ / "key" / "secret.key"; }
    std::filesystem::path file(const std::string& relative) const
    {
        return path_ / std::filesystem::path(std::u8string(relative.begin(), relative.end()));
    }
    bool exists(const std::string& relative) const { return std::filesystem::exists(file(relative)); }
    // The names of the files and folders lying directly in a folder, sorted; none when it is missing.
    Texts entries(const std::string& relative) const
    {
        Texts names;
        if (!exists(relative)) return names;
        for (const auto& entry : std::filesystem::directory_iterator(file(relative))) {
            const std::u8string name = entry.path().filename().u8string();
            names.emplace_back(name.begin(), name.end());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string read(const std::string& relative) const
    {
        std::ifstream in(file(relative), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write(const std::string& relative, const std::string& bytes) const
    {
        std::filesystem::create_directories(file(relative).parent_path());
        std::ofstream(file(relative), std::ios::binary) << bytes;
    }
    // Remembers the present bytes of the files, for changed().
    void watch(std::initializer_list<std::string> files)
    {
        for (const auto& f : files) watched_[f] = exists(f) ? read(f) : std::string("\x01missing");
    }
    bool changed(const std::string& relative) const
    {
        const auto it = watched_.find(relative);
        const std::string now = exists(relative) ? read(relative) : std::string("\x01missing");
        return it == watched_.end() || it->second != now;
    }

  private:
    std::filesystem::path path_;
    std::map<std::string, std::string> watched_;
};

// An editor over a data folder, with its own key file.
struct Session
{
    explicit Session(DataFolder& data, std::string_view today = "31.08.2026", std::deque<bool> answers = {})
        : ui(std::move(answers)), clock(today), editor(data.path(), ui, clock, data.key_file())
    {
    }
    ScriptedUi ui;
    FixedClock clock;
    Editor editor;
};

// Saves the base as the day's and as the general base, and opens the day for editing in a new
// session, its log cleared.
inline std::unique_ptr<Session> open_day(DataFolder& data, const BaseBuilder& base, const std::string& day,
                                         std::string_view today = "31.08.2026")
{
    base.save(data.path(), data.key_file(), day);
    base.save(data.path(), data.key_file());
    auto session = std::make_unique<Session>(data, today);
    session->editor.set_day(day);
    session->editor.days().edit_day();
    session->ui.clear_log();
    return session;
}

}  // namespace menu::app::testing
