/*
 * Turns the arguments of the norms command into a range of days, has that range checked and prints
 * each day from a callback while the check runs. The same callback folds the days into one flag
 * for the exit status; the list returned at the end serves to tell whether anything was checked.
 * Refused lines of the norms file are reported before the check starts, by a function that the
 * ration command calls as well.
 */
#include "tool/norms_command.h"

#include <cstdlib>
#include <iostream>

#include "app/commands/norms_report.h"
#include "base/environment.h"
#include "common/path_text.h"
#include "tool/arguments.h"

namespace menu::tool {

namespace {

constexpr std::string_view kForm = "Нужно: menu-tool norms ДД.ММ.ГГГГ [ДД.ММ.ГГГГ] --kind ВИД [--tsv]";

}  // namespace

app::NutritionSettings nutrition_settings_told(const std::filesystem::path& root)
{
    app::NutritionReading reading = app::read_nutrition_file(root);
    const std::string file = path_text(root / app::kNutritionFileName);
    for (const std::string& line : reading.refused)
        std::cerr << file << ", " << line << " — не принята, взяты нормы по умолчанию\n";
    // A member named in a return statement is not moved implicitly, so without std::move the
    // settings would be copied.
    return std::move(reading.settings);
}

int check_norms(const std::filesystem::path& root, const std::vector<std::string>& args)
{
    constexpr Option kOptions[] = {{"--kind"}, {"--tsv", 0}};
    const Arguments arguments(args, kOptions, kForm);
    const std::vector<std::string>& dates = arguments.positional();
    if (dates.empty() || dates.size() > 2) arguments.refuse();
    const std::string& kind = arguments.value("--kind");
    const bool tsv = arguments.has("--tsv");
    const app::Date from = date_argument(dates.front());
    // With one date front() and back() are the same element, so the range is that single day.
    const app::Date to = date_argument(dates.back());
    app::check_norms_range(from, to);

    const app::NutritionSettings settings = nutrition_settings_told(root);
    base::SecretBox secrets(base::default_key_file(base::process_environment()));
    bool within = true;
    const std::vector<app::NormsDay> days =
        app::check_days(root, from, to, kind, settings, secrets, [&](const app::NormsDay& day) {
            // The flag only ever goes from true to false. A day that was neither checked nor
            // unreadable leaves it alone.
            if (day.outcome == app::NormsDay::Outcome::unreadable) within = false;
            if (day.outcome == app::NormsDay::Outcome::checked && !day.check.within()) within = false;
            if (!tsv) {
                for (const std::string& line : app::norms_table_lines(day, kind))
                    (day.outcome == app::NormsDay::Outcome::unreadable ? std::cerr : std::cout)
                        << line << '\n';
                return;
            }
            for (const std::string& line : app::norms_tsv_lines(day, kind)) std::cout << line << '\n';
            // What the lines cannot carry goes to the error stream, so a reader of the lines still learns of
            // it.
            const std::string date = menu::date_text(day.day);
            if (day.outcome == app::NormsDay::Outcome::unreadable)
                std::cerr << date << ": база не прочитана: " << day.problem << '\n';
            for (const documents::MealCheck& meal : day.check.meals)
                for (const std::string& dish : meal.unreadable)
                    std::cerr << date << " " << meal.section << ": " << dish << ", не учтено\n";
        });
    // «В норме» is said of figures that were checked: a period with nothing to check is no pass.
    if (const std::string why = app::nothing_checked(days, kind); !why.empty()) {
        std::cerr << why << '\n';
        // Returned before the flag is looked at, which is still true when no day was checked or
        // unreadable.
        return 2;
    }
    return within ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace menu::tool
