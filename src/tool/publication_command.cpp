/*
 * Sends a day's menu to the server or withdraws it, both through one function that differs only in
 * the command it starts. The command begins the exchange, then this thread drives the workplace's
 * timer by hand until it stops, and the outcome read afterwards becomes the exit status.
 */
#include "tool/publication_command.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/calendar.h"
#include "app/command_workplace.h"
#include "app/commands/publication_commands.h"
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
    app::CommandWorkplace work(root, ui, clock, *day);
    work.choose(kind);
    // A reference to the workplace's own timer, the one the loop below has to fire.
    app::ManualTimer& timer = work.manual_timer();
    app::PublicationCommands publication(work);
    if (publishing)
        publication.publish();
    else
        publication.withdraw();

    // The exchange ends itself, the window's way: within its time, the menu sent once.
    while (timer.running()) {
        // No event loop runs here, so sleeping for an interval and firing stands in for one. If
        // the command leaves the timer stopped, the loop is skipped and the outcome is read at
        // once.
        std::this_thread::sleep_for(timer.interval());
        timer.fire();
    }
    // Read only after the loop, when the exchange has ended; an outcome other than a message
    // counts as failure.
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
