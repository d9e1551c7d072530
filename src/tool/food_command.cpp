#include "tool/food_command.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/calendar.h"
#include "app/food_commands.h"
#include "common/error.h"
#include "tool/console_ui.h"

namespace menu::tool {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kForm = "Нужно: menu-tool food ДД.ММ.ГГГГ [ДД.ММ.ГГГГ] --kind ВИД --out ПАПКА";

app::Date date_argument(const std::string& text)
{
    const auto day = app::parse_date_text(text);
    if (!day) throw Error("Неверная дата: " + text + " (нужно ДД.ММ.ГГГГ, год от 2000 до 2099)");
    return *day;
}

std::string path_text(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

}  // namespace

int write_food(const fs::path& root, const std::vector<std::string>& args)
{
    std::vector<std::string> dates;
    std::optional<std::string> kind;
    std::optional<std::string> out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if ((arg == "--kind" || arg == "--out") && i + 1 < args.size()) {
            std::optional<std::string>& option = arg == "--kind" ? kind : out;
            if (option) throw Error(std::string(kForm));
            option = args[++i];
        } else if (arg.starts_with("--")) {
            throw Error(std::string(kForm));
        } else {
            dates.push_back(arg);
        }
    }
    if (dates.empty() || dates.size() > 2 || !kind || !out) throw Error(std::string(kForm));

    app::FoodRange range;
    range.from = date_argument(dates.front());
    range.to = date_argument(dates.back());
    range.kind = *kind;
    range.folder = fs::path(*out);

    // What the loads say (a password that cannot be opened, a base without kinds) has nothing to
    // do with the site's files; a day that fails says why on its own line.
    std::ostringstream loads;
    ConsoleUi ui(loads, false);
    app::SystemClock clock;
    bool all_written = true;
    app::write_food_files(root, range, ui, clock, {}, [&](const app::FoodDay& day) {
        const std::string date = app::date_text(day.day);
        switch (day.outcome) {
            case app::FoodDay::Outcome::written:
                std::cout << date << ": " << path_text(day.file) << '\n';
                break;
            case app::FoodDay::Outcome::skipped:
                std::cout << date << ": пропущен, меню на этот день нет\n";
                break;
            case app::FoodDay::Outcome::failed:
                all_written = false;
                std::cerr << date << ": файл не записан: " << day.reason << '\n';
                break;
        }
    });
    return all_written ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace menu::tool
