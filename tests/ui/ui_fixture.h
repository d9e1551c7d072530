// What the window's tests share: a person answering from a script, a fixed clock, a throw-away
// data folder with a small canteen base, and an editor over it.
#pragma once

#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/calendar.h"
#include "app/editor.h"
#include "app/ports.h"
#include "base_builder.h"
#include "quiet_ui.h"

namespace menu::ui::testing {

using Texts = std::vector<std::string>;

// Answers questions from a script (Yes when it has run out) and offers to save from one of their
// own («Не сохранять» when it has run out), keeps every question and message,
// and passes the editor's change notices to whoever listens.
class ScriptedUi : public fixtures::QuietUi
{
  public:
    void answer(std::initializer_list<bool> answers) { answers_.insert(answers_.end(), answers); }
    void answer_save(std::initializer_list<app::SaveAnswer> answers)
    {
        save_answers_.insert(save_answers_.end(), answers);
    }
    void clear_log()
    {
        questions.clear();
        messages.clear();
    }

    bool confirm(const std::string& text) override
    {
        questions.push_back(text);
        if (answers_.empty()) return true;
        const bool answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    app::SaveAnswer ask_to_save(const std::string& text) override
    {
        questions.push_back(text);
        if (save_answers_.empty()) return app::SaveAnswer::discard;
        const app::SaveAnswer answer = save_answers_.front();
        save_answers_.pop_front();
        return answer;
    }
    void inform(const std::string& text) override { messages.push_back(text); }
    void busy(bool on) override { busy_now = on; }
    void pump() override { ++pumps; }
    void changed(const app::Change& change) override
    {
        if (listener) listener(change);
    }
    void happened(const app::Event& event) override
    {
        if (event_listener) event_listener(event);
    }

    Texts questions;
    Texts messages;
    bool busy_now = false;
    int pumps = 0;
    std::function<void(const app::Change&)> listener;
    std::function<void(const app::Event&)> event_listener;

  private:
    std::deque<bool> answers_;
    std::deque<app::SaveAnswer> save_answers_;
};

class FixedClock final : public app::Clock
{
  public:
    app::Date today() const override { return *app::parse_date_text("31.08.2026"); }
    std::chrono::system_clock::time_point now() const override { return std::chrono::sys_days{today()}; }
};

using fixtures::Dish;
using fixtures::Product;

// A general base with the kind Обед and its section Первое, the products with their prices for
// Обед, and the dishes in slots 5, 7, … and in the list order.
inline void write_base(const std::filesystem::path& folder, const std::filesystem::path& key_file,
                       const std::vector<Product>& products, const std::vector<Dish>& dishes)
{
    fixtures::BaseBuilder base;
    const int lunch = base.kind("Обед", {"Первое"});
    for (const Product& product : products) base.product(product, lunch);
    for (const Dish& dish : dishes) base.dish("Обед", "Первое", dish);
    base.save(folder, key_file);
}

// An editor over a fresh data folder holding the base, removed at the end.
struct Session
{
    Session(const std::vector<Product>& products, const std::vector<Dish>& dishes)
    {
        const std::filesystem::path root = folder.path().toStdString();
        std::filesystem::create_directories(root / "base");
        write_base(root, root / "key" / "secret.key", products, dishes);
        editor = std::make_unique<app::Editor>(root, ui, clock, root / "key" / "secret.key");
    }
    QTemporaryDir folder;
    ScriptedUi ui;
    FixedClock clock;
    std::unique_ptr<app::Editor> editor;
};

}  // namespace menu::ui::testing
