// The window over the largest synthetic base: switching the kind, switching to the dish page and
// ticking a dish, end to end through the window (offscreen, every repaint included), each beside
// the same command run headless through the editor in the same process. The window should add
// no more than a fifth to the headless figure. Then a price typed and taken back.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/session.h"
#include "base/base_file.h"
#include "base/secret_box.h"
#include "documents/day_source.h"
#include "quiet_ui.h"
#include "synthetic_base.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/program.h"

namespace fs = std::filesystem;

namespace {

// Answers Yes, shows nothing, counts the pumps.
class QuietUi final : public menu::fixtures::QuietUi
{
  public:
    void pump() override { ++pumps; }
    long pumps = 0;
};

class QuietDialogs final : public menu::ui::Dialogs
{
  public:
    bool ask(QWidget*, const QString&) override { return true; }
    void tell(QWidget*, const QString&) override {}
    menu::app::SaveAnswer ask_to_save(QWidget*, const QString&) override
    {
        return menu::app::SaveAnswer::discard;
    }
    std::optional<QString> choose_file(QWidget*, const QString&) override { return std::nullopt; }
    std::optional<QColor> choose_colour(QWidget*, const QColor&) override { return std::nullopt; }
    bool open(const QString&) override { return true; }
    void preview(QWidget*, const QString&) override {}
};

// Milliseconds of the fastest of `runs` of `command`, the window's pending events (painting)
// included, each after `prepare`, which is not timed.
double best_of(int runs, const std::function<void(int)>& prepare, const std::function<void(int)>& command)
{
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        prepare(run);
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        command(run);
        QApplication::processEvents();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

double best_of(int runs, const std::function<void(int)>& command)
{
    return best_of(
        runs, [](int) {}, command);
}

void report(const char* what, double headless, double window, long pumps_headless, long pumps_window)
{
    std::printf("%-34s headless %8.1f ms   window %8.1f ms   +%5.1f %%   pumps %ld / %ld\n", what, headless,
                window, (window / headless - 1.0) * 100.0, pumps_headless, pumps_window);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    const fs::path folder = fs::temp_directory_path() / "menu-window-bench";
    fs::remove_all(folder);
    fs::create_directories(folder / "base");
    const fs::path key = folder / "key" / "secret.key";
    {
        menu::base::SecretBox secrets(key);
        menu::base::save_base(*menu::bench::make_synthetic_base(menu::bench::largest_base()),
                              folder / "base" / "data.mnx", secrets);
    }

    QuietUi quiet;
    menu::app::SystemClock clock;
    menu::app::Session headless(folder, quiet, clock, key);
    QuietDialogs dialogs;
    menu::ui::Program program(folder, dialogs, clock, key);
    menu::ui::MainWindow& window = program.window();
    window.resize(1366, 768);
    window.show();
    QApplication::processEvents();
    const int kinds = static_cast<int>(headless.canteen().kinds.items.size());

    // Switching the kind on the requisition page: the whole kind is recomputed and shown.
    long before = quiet.pumps;
    const double kind_headless = best_of(runs, [&](int run) { headless.choose_kind((run + 1) % kinds); });
    const long kind_pumps_headless = (quiet.pumps - before) / runs;
    before = program.ui().pumps();
    const double kind_window = best_of(runs, [&](int run) {
        window.kinds()->setCurrentIndex((run + 1) % kinds);
        emit window.kinds()->activated((run + 1) % kinds);
    });
    const long kind_pumps_window = (program.ui().pumps() - before) / runs;
    report("switch the kind", kind_headless, kind_window, kind_pumps_headless, kind_pumps_window);

    // To the dish page and back.
    before = quiet.pumps;
    const double page_headless = best_of(runs, [&](int) {
        headless.show_sub_page(menu::app::SubPage::dishes);
        headless.show_sub_page(menu::app::SubPage::requisition);
    });
    const long page_pumps_headless = (quiet.pumps - before) / runs;
    before = program.ui().pumps();
    const double page_window = best_of(runs, [&](int) {
        window.canteen_pages()->setCurrentIndex(1);
        QApplication::processEvents();
        window.canteen_pages()->setCurrentIndex(0);
    });
    const long page_pumps_window = (program.ui().pumps() - before) / runs;
    report("to the dish page and back", page_headless, page_window, page_pumps_headless, page_pumps_window);

    // A price typed on the requisition page, then taken back: the base's rows as they were, every
    // page filled again from it.
    const auto type_price = [](menu::app::Session& session, int run) {
        session.requisition().edit_cell(menu::app::kReqPrice, 0, std::to_string(50 + run));
    };
    const double undo_headless = best_of(
        runs, [&](int run) { type_price(headless, run); }, [&](int) { headless.undo(); });
    const double undo_window = best_of(
        runs, [&](int run) { type_price(program.editor(), run); },
        [&](int) { window.undo_command()->trigger(); });
    report("undo of a price", undo_headless, undo_window, 0, 0);

    // Every kind checked against the nutrition norms, every section a meal: the check runs on
    // each tick for the whole kind, as a canteen that uses it would have it.
    menu::app::NutritionSettings nutrition;
    for (const std::string& kind : headless.canteen().kinds.items) {
        nutrition.ages[kind] = menu::catalogue::AgeGroup::from_7_to_11;
        for (const auto& section : menu::documents::kind_sections(headless.document().book(), kind))
            nutrition.meals[{kind, section.name}] = menu::catalogue::Meal::lunch;
    }
    headless.set_nutrition(nutrition);
    program.editor().set_nutrition(nutrition);

    // Ticking a dish on the dish page.
    headless.show_sub_page(menu::app::SubPage::dishes);
    window.canteen_pages()->setCurrentIndex(1);
    QApplication::processEvents();
    before = quiet.pumps;
    const double tick_headless =
        best_of(runs, [&](int run) { headless.dishes().set_dish_chosen(0, run % 2 == 0); });
    const long tick_pumps_headless = (quiet.pumps - before) / runs;
    before = program.ui().pumps();
    const double tick_window =
        best_of(runs, [&](int run) { program.editor().dishes().set_dish_chosen(0, run % 2 == 0); });
    const long tick_pumps_window = (program.ui().pumps() - before) / runs;
    report("tick a dish", tick_headless, tick_window, tick_pumps_headless, tick_pumps_window);

    // The nutrition check a tick runs (the shown section's meal again, the day's totals), on its own,
    // and the whole kind's, which a change of kind or section runs.
    menu::documents::NutritionCheck nutrition_check = menu::app::nutrition_check(headless);
    const double recheck = best_of(runs, [&](int) {
        menu::app::recheck_nutrition(headless, nutrition_check, headless.chosen_section());
    });
    const double check = best_of(runs, [&](int) { (void)menu::app::nutrition_check(headless); });
    std::printf(
        "nutrition check on a tick: %.2f ms, +%.1f %% to a tick without it; of the whole kind: %.2f ms\n",
        recheck, 100.0 * recheck / (tick_headless - recheck), check);

    fs::remove_all(folder);
    return 0;
}
