/*
 * Makes calculation cards from the command line by driving the editor's own objects. The words are
 * checked first, then a workplace is opened on the day with a ConsoleUi as its user, the kind and
 * section are chosen, and the card commands run on the dish list read from that choice. Success of
 * a single card is judged by the messages the ConsoleUi has collected.
 */
#include "tool/cards_command.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "app/calendar.h"
#include "app/command_workplace.h"
#include "app/commands/card_commands.h"
#include "app/dish_list.h"
#include "common/error.h"
#include "common/path_text.h"
#include "tool/console_ui.h"

namespace menu::tool {

namespace {

constexpr std::string_view kForm =
    "Нужно: menu-tool cards ДД.ММ.ГГГГ ВИД РАЗДЕЛ (--dish БЛЮДО | --chosen | --all)";
// Compared letter by letter with the start of the last message, so a different wording on either
// side would turn a written card into an error.
constexpr std::string_view kDone = "Калькуляционная карточка сфорирована";

enum class Which
{
    dish,
    chosen,
    all
};

}  // namespace

int make_cards(const std::filesystem::path& root, const std::vector<std::string>& args)
{
    // Must come before args[3] is read below; four words are the shortest form.
    if (args.size() < 4) throw Error(std::string(kForm));
    Which which = Which::all;
    std::string dish;
    if (args[3] == "--dish" && args.size() == 5) {
        which = Which::dish;
        dish = args[4];
    } else if (args[3] == "--chosen" && args.size() == 4) {
        which = Which::chosen;
    } else if (args[3] == "--all" && args.size() == 4) {
        which = Which::all;
    } else {
        throw Error(std::string(kForm));
    }
    const auto day = app::parse_date_text(args[0]);
    if (!day) throw Error("Неверная дата: " + args[0] + " (нужно ДД.ММ.ГГГГ)");
    const std::string& kind = args[1];
    const std::string& section = args[2];

    ConsoleUi ui(std::cout, true);
    app::SystemClock clock;
    app::CommandWorkplace work(root, ui, clock, *day);
    work.choose(kind, section);
    app::CardCommands cards(work);
    // Read after choose(), since the list depends on the menu sheet selected there.
    const std::vector<app::ListItem> items =
        app::dish_list_of(work.document().book(), work.selection().menu_sheet_index).items;
    const auto last_message = [&] { return ui.messages().empty() ? std::string() : ui.messages().back(); };
    const std::size_t told = ui.messages().size();
    switch (which) {
        case Which::dish: {
            const auto item = std::find_if(items.begin(), items.end(), [&](const app::ListItem& listed) {
                return listed.caption == dish;
            });
            if (item == items.end()) throw Error("В разделе " + section + " нет блюда " + dish);
            cards.card_of_selected(&*item);
            // A message must have been added since `told` was taken and the last one must begin
            // with kDone, so a message from choosing the section cannot pass for a written card.
            if (!last_message().starts_with(kDone) || ui.messages().size() == told)
                throw Error("Калькуляционная карточка блюда " + dish + " не записана");
            break;
        }
        case Which::chosen:
            cards.cards_of_ticked(items);
            break;
        case Which::all:
            cards.cards_of_all(items);
            break;
    }
    std::cout << path_text(cards.card_folder()) << '\n';
    return EXIT_SUCCESS;
}

}  // namespace menu::tool
