#include "tool/food_command.h"

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "app/commands/food_commands.h"
#include "common/path_text.h"
#include "tool/arguments.h"
#include "tool/console_ui.h"
#include "tool/norms_command.h"

namespace menu::tool {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kForm = "Нужно: menu-tool food ДД.ММ.ГГГГ [ДД.ММ.ГГГГ] --kind ВИД --out ПАПКА";

}  // namespace

int write_food(const fs::path& root, const std::vector<std::string>& args)
{
    constexpr Option kOptions[] = {{"--kind"}, {"--out"}};
    const Arguments arguments(args, kOptions, kForm);
    const std::vector<std::string>& dates = arguments.positional();
    if (dates.empty() || dates.size() > 2) arguments.refuse();
    const std::string& kind = arguments.value("--kind");
    const std::string& out = arguments.value("--out");

    app::FoodRange range;
    range.from = date_argument(dates.front());
    range.to = date_argument(dates.back());
    range.kind = kind;
    range.folder = fs::path(out);

    nutrition_settings_told(root);
    // What the loads say (a password that cannot be opened, a base without kinds) has nothing to
    // do with the site's files; a day that fails says why on its own line.
    std::ostringstream loads;
    ConsoleUi ui(loads, false);
    bool all_written = true;
    app::write_food_files(root, range, ui, {}, [&](const app::FoodDay& day) {
        const std::string date = menu::date_text(day.day);
        switch (day.outcome) {
            case app::FoodDay::Outcome::written:
                std::cout << date << ": " << path_text(day.file) << '\n';
                // A warning, not an error: the file is written. Standard output, so that cron,
                // which mails what goes to the error stream, mails the failures only.
                for (const std::string& line : day.nutrition)
                    std::cout << date << ": предупреждение, вне норм питания: " << line << '\n';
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
