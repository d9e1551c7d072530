// The ration statement of a month on the largest base the tables allow (20 kinds × 20 sections,
// 1000 products, 200 dishes of 12 norms on every menu sheet, every dish chosen), one base a day,
// beside loading the same bases one after another in the same run. The goal: the statement
// costs at most 1.2 times the loads, so reading the days is all it really does.
//
//   ration_bench [DAYS] [WORK_FOLDER]     (31 days of October 2026 by default)
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <iostream>
#include <random>
#include <string>

#include "app/calendar.h"
#include "app/commands/ration_commands.h"
#include "base/base_file.h"
#include "base/secret_box.h"
#include "documents/day_source.h"
#include "synthetic_base.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 2;

double seconds(const std::function<void()>& run)
{
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    const int days =
        argc > 1 ? std::clamp(std::atoi(argv[1]), 1, menu::app::kMaxRationDays) : menu::app::kMaxRationDays;
    std::random_device random;
    const fs::path work = argc > 2 ? fs::path(argv[2])
                                   : fs::temp_directory_path() / ("ration-bench-" + std::to_string(random()));
    fs::remove_all(work);
    const fs::path key = work / "key" / "secret.key";
    menu::base::SecretBox secrets(key);
    const std::string kind = "Вид меню 1";

    // One base a day: the same tables, each day's file of its own. The kind is for 7–11 years,
    // its sections breakfast and lunch by turns; every product's group is guessed from its name.
    menu::bench::SyntheticBaseParams params = menu::bench::largest_base();
    params.chosen_share = 1.0;
    const menu::app::Date first{std::chrono::year{2026}, std::chrono::October, std::chrono::day{1}};
    std::vector<fs::path> files;
    menu::app::NutritionSettings nutrition;
    nutrition.ages[kind] = menu::catalogue::AgeGroup::from_7_to_11;
    {
        const auto book = menu::bench::make_synthetic_base(params);
        int turn = 0;
        for (const menu::documents::KindSection& section : menu::documents::kind_sections(*book, kind))
            nutrition.meals[{kind, section.name}] =
                turn++ % 2 == 0 ? menu::catalogue::Meal::breakfast : menu::catalogue::Meal::lunch;
        for (int d = 0; d < days; ++d) {
            const std::string day = menu::date_text(menu::app::add_days(first, d));
            fs::create_directories(menu::base::base_folder(work, day));
            files.push_back(menu::base::base_file(work, day));
            if (d == 0)
                menu::base::save_base(*book, files.back(), secrets);
            else
                fs::copy_file(files.front(), files.back());
        }
    }
    std::cout << "bases: " << days << " days, each " << params.kinds << " kinds x " << params.sections
              << " sections, " << params.products << " products, " << params.dishes
              << " dishes per section, all chosen; " << std::fixed << std::setprecision(1)
              << fs::file_size(files.front()) / 1e6 << " MB a day\n";

    const menu::app::StatementRequest request{first, menu::app::add_days(first, days - 1), kind};
    const menu::app::StatementFiles out = menu::app::ration_files(work / "out", request);
    const menu::app::ProductGroups groups;
    double load = 1e9;
    double ration = 1e9;
    menu::app::RationResult result;
    for (int run = 0; run < kRuns; ++run) {
        load = std::min(load, seconds([&] {
                            for (const fs::path& file : files) menu::base::load_base_container(file, secrets);
                        }));
        ration = std::min(ration, seconds([&] {
                              result = menu::app::read_ration(work, request, secrets, nutrition, groups);
                              menu::app::write_ration_files(work, out, result.statement);
                          }));
    }
    int read = 0;
    for (const auto& day : result.days) read += day.outcome == menu::app::StatementDayOutcome::Outcome::read;

    std::cout << std::setprecision(2) << "loading the bases one after another: " << load << " s ("
              << load / days << " s a day)\n"
              << "ration statement of one kind:        " << ration << " s  (" << ration / load
              << " of the loads; goal <= 1.2)\n"
              << "days read: " << read << "; groups: " << result.statement.rows.size()
              << "; files: " << fs::file_size(out.xlsx) / 1e3 << " kB xlsx, " << fs::file_size(out.html) / 1e3
              << " kB html in " << out.xlsx.parent_path().string() << '\n';
    if (argc <= 2) fs::remove_all(work);
    return read == days && result.statement.checked() && ration <= 1.2 * load ? 0 : 1;
}
