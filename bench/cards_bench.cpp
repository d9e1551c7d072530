// The calculation cards of one section of the largest base, every dish chosen (20 kinds × 20
// sections × 200 dishes), beside the load of the same base file in the same run. The cards of a
// section should cost no more than half of the load.
//
//   cards_bench [WORK_FOLDER]
#include <chrono>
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

// The smallest of three timings counts, so one run slowed by other work on the machine does not
// decide the result.
constexpr int kRuns = 3;
// The same text names the folder, the base file and the day the session opens; if they differed,
// the session would look for another base than the one saved here.
constexpr std::string_view kDay = "15.09.2026";

double seconds(const std::function<void()>& run)
{
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double best_of(const std::function<void()>& run)
{
    double best = 1e9;
    for (int i = 0; i < kRuns; ++i) best = std::min(best, seconds(run));
    return best;
}

// Answers Yes and keeps quiet, as menu-tool does without the printing.
class QuietUi final : public menu::fixtures::QuietUi
{
  public:
    void inform(const std::string& text) override { last = text; }
    std::string last;
};

// Prints the time and its share of the load: 0.300 s beside a load of 0.600 s gives 0.50. The
// stream keeps its precision between calls, so both precisions are set each time.
void line(const std::string& what, double value, double load)
{
    std::cout << std::left << std::setw(48) << what << std::right << std::fixed << std::setprecision(3)
              << std::setw(8) << value << " s" << std::setw(8) << std::setprecision(2) << value / load
              << " × load\n";
}

}  // namespace

int main(int argc, char** argv)
{
    std::random_device random;
    const fs::path work = argc > 1
                              ? fs::path(argv[1])
                              : fs::temp_directory_path() / ("menu-cards-bench-" + std::to_string(random()));
    // Only a folder named here is deleted at the end; one given on the command line stays, with
    // its base and cards.
    const bool own_folder = argc <= 1;
    fs::create_directories(menu::base::base_folder(work, kDay));
    // The session gets this same path, so that it can read the base saved with this box.
    const fs::path key = work / "key" / "secret.key";
    menu::base::SecretBox secrets(key);

    menu::bench::SyntheticBaseParams params = menu::bench::largest_base();
    params.chosen_share = 1.0;
    const fs::path file = menu::base::base_file(work, kDay);
    menu::base::save_base(*menu::bench::make_synthetic_base(params), file, secrets);
    std::cout << "base: " << params.kinds << " kinds × " << params.sections << " sections × " << params.dishes
              << " dishes, " << params.products << " products, every dish chosen; "
              << fs::file_size(file) / 1024 << " KiB\n";

    // The loaded base is dropped inside the timed call, so freeing it counts as part of the load.
    const double load = best_of([&] { menu::base::load_base_container(file, secrets); });
    line("load of the base file (reference)", load, load);

    QuietUi ui;
    menu::app::SystemClock clock;
    menu::app::Session editor(work, ui, clock, key, menu::app::Start::bare);
    editor.set_day(kDay);
    // Timed once, because this step and the next also bring the session to the state the cards
    // need: first the day open, then the dish page shown.
    line("open the day (load, requisition page)", seconds([&] { editor.days().edit_day(); }), load);
    line("show the dish page of a section (refresh)",
         seconds([&] { editor.show_sub_page(menu::app::SubPage::dishes); }), load);
    const double cards = best_of([&] { editor.dishes().cards_of_all(); });
    line("cards of every dish of the section (200 cards)", cards, load);
    // Each regular file adds one and a folder adds zero, so this counts what is on disk after all
    // three runs.
    std::size_t written = 0;
    for (const auto& entry : fs::directory_iterator(editor.dishes().cards().card_folder()))
        written += entry.is_regular_file();
    std::cout << written << " cards in " << editor.dishes().cards().card_folder().string() << '\n'
              << (cards <= load / 2 ? "goal met" : "GOAL MISSED")
              << ": the cards of a section cost at most half a load\n";

    if (own_folder) fs::remove_all(work);
    // The exit status follows the goal, so a script can test it: with a load of 0.8 s the cards
    // may take up to 0.4 s.
    return cards <= load / 2 ? 0 : 1;
}
