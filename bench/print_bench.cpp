// «Создать печатную форму» on the largest base the tables allow (20 kinds × 20 sections, 1000
// products, 200 dishes of 12 norms on every menu sheet) with every dish chosen, beside the load of
// the same base in the same run. The goal: printing a kind costs no more than loading the base.
//
//   print_bench [WORK_FOLDER]
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <iostream>
#include <random>
#include <string>

#include "app/session.h"
#include "base/base_file.h"
#include "base/secret_box.h"
#include "quiet_ui.h"
#include "synthetic_base.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 3;

// Gives the shortest of the runs in seconds; the starting value only has to be larger than any
// real run. The work is repeated in full each time, so it must be able to run again on what the
// last run left.
double best_of(const std::function<void()>& run)
{
    double best = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = Clock::now();
        run();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

// Answers Yes, keeps quiet, counts the times the window would have been let breathe.
class QuietUi final : public menu::fixtures::QuietUi
{
  public:
    void inform(const std::string& text) override { last_message = text; }
    void pump() override { ++pumps; }

    std::string last_message;
    long pumps = 0;
};

// Holds the date at 31 August 2026, the day before the menu day used below, so the result does not
// depend on when the benchmark is run. The time of day is always midnight UTC.
class FixedClock final : public menu::app::Clock
{
  public:
    std::chrono::year_month_day today() const override
    {
        using namespace std::chrono;
        return year{2026} / 8 / 31;
    }
    std::chrono::system_clock::time_point now() const override { return std::chrono::sys_days{today()}; }
};

// Adds up the files at every depth; folders themselves add nothing, and an empty folder gives 0.
std::uintmax_t folder_bytes(const fs::path& folder)
{
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) bytes += entry.file_size();
    return bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    std::random_device random;
    const fs::path work = argc > 1 ? fs::path(argv[1])
                                   : fs::temp_directory_path() / ("print-bench-" + std::to_string(random()));
    // Empties the folder even when it was given on the command line, so nothing from an earlier
    // run is measured.
    fs::remove_all(work);
    fs::create_directories(work / "base" / "01.09.2026");
    const fs::path key = work / "key" / "secret.key";

    menu::bench::SyntheticBaseParams params = menu::bench::largest_base();
    params.chosen_share = 1.0;  // every dish of every kind is on the day's menu
    {
        // The block frees the generated base before the timing starts, so its memory is not held
        // during the loads and prints. The same content is saved twice, as the general base and as
        // the base of the day.
        const auto book = menu::bench::make_synthetic_base(params);
        menu::base::SecretBox secrets(key);
        menu::base::save_base(*book, menu::base::base_file(work, ""), secrets);
        menu::base::save_base(*book, menu::base::base_file(work, "01.09.2026"), secrets);
    }
    const fs::path day_file = menu::base::base_file(work, "01.09.2026");
    std::cout << "base: " << params.kinds << " kinds x " << params.sections << " sections, "
              << params.products << " products, " << params.dishes << " dishes per section, all chosen; "
              << std::fixed << std::setprecision(1) << fs::file_size(day_file) / 1e6 << " MB\n";

    // A new box on the same key path, as the one that saved the bases ended with the block above.
    menu::base::SecretBox secrets(key);
    const double load = best_of([&] { menu::base::load_base_container(day_file, secrets); });

    QuietUi ui;
    FixedClock clock;
    menu::app::Session editor(work, ui, clock, key);
    editor.set_day("01.09.2026");
    editor.days().edit_day();
    // A day that fails to open is noticed here by the editing state, and the last message kept by
    // the quiet window tells why.
    if (!editor.editing()) {
        std::cerr << "the day did not open: " << ui.last_message << '\n';
        return 1;
    }
    fs::path folder;
    // Opening the day may have pumped too, so the count starts again just before the prints.
    ui.pumps = 0;
    const double print = best_of([&] { folder = editor.print().make_documents(); });
    // The count covers all the runs together; whole division gives the figure for one, so 301 over
    // three runs shows as 100.
    const long pumps = ui.pumps / kRuns;

    // Fixed notation is still on from the line about the base, so the precision here means
    // decimals. The file count takes only the top level of the folder from the last run, while the
    // size includes subfolders.
    std::cout << std::setprecision(3) << "load of the base:          " << load << " s\n"
              << "print of one kind:         " << print << " s  (" << std::setprecision(2) << print / load
              << " of the load; goal <= 1)\n"
              << "documents written:         "
              << std::distance(fs::directory_iterator(folder), fs::directory_iterator{}) << " files, "
              << std::setprecision(1) << folder_bytes(folder) / 1e6 << " MB in " << folder.string()
              << "\nwindow let through:        " << pumps << " times per print\n";
    if (argc <= 1) fs::remove_all(work);
    return print <= load ? 0 : 1;
}
