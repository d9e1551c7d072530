#include "tool/cards_command.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "app/calendar.h"
#include "app/session.h"
#include "common/error.h"
#include "common/path_text.h"
#include "tool/console_ui.h"

namespace menu::tool {

namespace {

constexpr std::string_view kForm =
    "Нужно: menu-tool cards ДД.ММ.ГГГГ ВИД РАЗДЕЛ (--dish БЛЮДО | --chosen | --all)";
constexpr std::string_view kDone = "Калькуляционная карточка сфорирована";

enum class Which
{
    dish,
    chosen,
    all
};

int index_of(const std::vector<std::string>& items, const std::string& name)
{
    const auto found = std::find(items.begin(), items.end(), name);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

}  // namespace

int make_cards(const std::filesystem::path& root, const std::vector<std::string>& args)
{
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
    app::Session editor(root, ui, clock);
    const auto last_message = [&] { return ui.messages().empty() ? std::string() : ui.messages().back(); };

    editor.set_day(*day);
    if (!editor.day_exists(*day)) throw Error("Меню на " + menu::date_text(*day) + " не существует");
    editor.days().edit_day();
    if (!editor.editing()) {
        const std::string why = last_message();
        throw Error(why.empty() ? "Меню на " + menu::date_text(*day) + " не загружено" : why);
    }
    const int k = index_of(editor.canteen().kinds.items, kind);
    if (k < 0) throw Error("В базе нет вида меню " + kind);
    editor.choose_kind(k);
    const int s = index_of(editor.canteen().sections.items, section);
    if (s < 0) throw Error("У вида меню " + kind + " нет раздела " + section);
    editor.choose_section(s);
    // Showing the dish page refreshes the section, so the cards hold what the window would write.
    editor.show_sub_page(app::SubPage::dishes);

    app::DishPage& page = editor.dishes();
    const std::size_t told = ui.messages().size();
    switch (which) {
        case Which::dish: {
            const std::vector<std::string> names = page.state().list.captions();
            const int item = index_of(names, dish);
            if (item < 0) throw Error("В разделе " + section + " нет блюда " + dish);
            page.state().list.selected = item;
            page.card_of_selected();
            if (!last_message().starts_with(kDone) || ui.messages().size() == told)
                throw Error("Калькуляционная карточка блюда " + dish + " не записана");
            break;
        }
        case Which::chosen:
            page.cards_of_ticked();
            break;
        case Which::all:
            page.cards_of_all();
            break;
    }
    std::cout << path_text(page.cards().card_folder()) << '\n';
    return EXIT_SUCCESS;
}

}  // namespace menu::tool
