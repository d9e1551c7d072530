// What the window tests share besides the common helpers: dialogs that answer from a script and
// log what they were told, a small canteen base, and an editor over a fresh data folder holding it.
#pragma once

#include <QStringList>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ports.h"
#include "app/session.h"
#include "base_builder.h"
#include "data_folder.h"
#include "fixed_clock.h"
#include "scripted_ui.h"
#include "ui/dialogs.h"

namespace menu::fixtures {

class ScriptedDialogs final : public ui::Dialogs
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
    // The questions asked with «Нет» as the default button.
    QStringList no_by_default;
    bool ask_no_by_default(QWidget* parent, const QString& text) override
    {
        no_by_default << text;
        return ask(parent, text);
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
    // False makes the desktop one without a file manager.
    bool can_open = true;
    bool open(const QString& path) override
    {
        opened << path;
        return can_open;
    }
    void preview(QWidget*, const QString& document) override { previewed << document; }
    void clear()
    {
        questions.clear();
        messages.clear();
    }
};

// A general base with the kind Обед and its section Первое, the products with their prices for
// Обед, and the dishes in slots 5, 7, … and in the list order.
inline void write_base(const std::filesystem::path& folder, const std::filesystem::path& key_file,
                       const std::vector<Product>& products, const std::vector<Dish>& dishes)
{
    BaseBuilder base;
    const int lunch = base.kind("Обед", {"Первое"});
    for (const Product& product : products) base.product(product, lunch);
    for (const Dish& dish : dishes) base.dish("Обед", "Первое", dish);
    base.save(folder, key_file);
}

// An editor over a fresh data folder holding the base, removed at the end.
struct TestSession
{
    TestSession(const std::vector<Product>& products, const std::vector<Dish>& dishes)
    {
        std::filesystem::create_directories(folder.path() / "base");
        write_base(folder.path(), folder.key_file(), products, dishes);
        editor = std::make_unique<app::Session>(folder.path(), ui, clock, folder.key_file());
    }
    DataFolder folder;
    ScriptedUi ui;
    FixedClock clock;
    std::unique_ptr<app::Session> editor;
};

}  // namespace menu::fixtures
