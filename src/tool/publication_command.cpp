#include "tool/publication_command.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/calendar.h"
#include "app/session.h"
#include "common/error.h"
#include "tool/console_ui.h"

namespace menu::tool {

namespace {

using menu::Error;

int exchange(const std::filesystem::path& root, const std::vector<std::string>& args, bool publishing)
{
    const std::string form = publishing ? "publish" : "withdraw";
    if (args.size() != 2) throw Error("Нужно: menu-tool " + form + " ДД.ММ.ГГГГ ВИД");
    const auto day = app::parse_date_text(args[0]);
    if (!day) throw Error("Неверная дата: " + args[0] + " (нужно ДД.ММ.ГГГГ)");
    const std::string& kind = args[1];

    ConsoleUi ui(std::cout, true);
    app::SystemClock clock;
    app::Session editor(root, ui, clock);
    app::ManualTimer timer;
    editor.use_timer(timer);
    editor.set_day(*day);
    if (!editor.day_exists(*day)) throw Error("Меню на " + menu::date_text(*day) + " не существует");
    editor.days().edit_day();
    if (!editor.editing()) throw Error("Меню на " + menu::date_text(*day) + " не загрузилось");
    const auto& kinds = editor.canteen().kinds.items;
    const auto found = std::find(kinds.begin(), kinds.end(), kind);
    if (kind.empty() || found == kinds.end()) throw Error("В базе нет вида меню " + kind);
    // Choosing the kind refreshes its page, which recomputes the kind.
    editor.choose_kind(static_cast<int>(found - kinds.begin()));

    app::PublicationCommands& publication = editor.publication();
    if (publishing)
        publication.publish();
    else
        publication.withdraw();

    // The exchange ends itself, the window's way: within its time, the menu sent once.
    while (timer.running()) {
        std::this_thread::sleep_for(timer.interval());
        timer.fire();
    }
    return publication.outcome() == app::PublicationOutcome::message ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int publish(const std::filesystem::path& root, const std::vector<std::string>& args)
{
    return exchange(root, args, true);
}

int withdraw(const std::filesystem::path& root, const std::vector<std::string>& args)
{
    return exchange(root, args, false);
}

}  // namespace menu::tool
