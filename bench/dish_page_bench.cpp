// Ticking a dish on the largest synthetic base (20 kinds × 20 sections, 1000 products, 200
// dishes a sheet): headless through the editor, and end to end through the dish base page on
// the offscreen platform — the click on the check box, the command, the notices, the models
// and a full repaint of the page. Both run in the same process on identical bases.
//
//   dish_page_bench [runs]
#include <QApplication>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <iostream>
#include <vector>

#include "app/session.h"
#include "base/base_file.h"
#include "base/secret_box.h"
#include "quiet_ui.h"
#include "synthetic_base.h"
#include "ui/dish_base_page.h"
#include "ui/dish_list_model.h"
#include "ui/dish_list_view.h"

namespace {

using Steady = std::chrono::steady_clock;

// Answers Yes, lets window events through as the window does, and passes the notices on.
class BenchUi final : public menu::fixtures::QuietUi
{
  public:
    void busy(bool on) override
    {
        if (window) window->setEnabled(!on);
    }
    void pump() override
    {
        ++pumps;
        // As the window does: timers and painting go through, the person's input waits.
        if (window) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    QWidget* window = nullptr;
    long pumps = 0;
};

class TodayClock final : public menu::app::Clock
{
  public:
    std::chrono::year_month_day today() const override
    {
        return menu::app::Date{std::chrono::year{2026}, std::chrono::month{9}, std::chrono::day{1}};
    }
    std::chrono::system_clock::time_point now() const override { return std::chrono::system_clock::now(); }
};

// The best and the median run: the machine is shared, the best shows the cost, the median the noise.
struct Figures
{
    double best;
    double median;
};

Figures figures_of(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2]};
}

// A data folder holding the largest base as its general base.
std::filesystem::path make_folder(const QTemporaryDir& dir)
{
    const std::filesystem::path root = dir.path().toStdString();
    std::filesystem::create_directories(root / "base");
    const auto book = menu::bench::make_synthetic_base(menu::bench::largest_base());
    menu::base::SecretBox secrets(root / "key");
    menu::base::save_base(*book, menu::base::base_file(root), secrets);
    return root;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;

    QTemporaryDir dir;
    const std::filesystem::path root = make_folder(dir);
    TodayClock clock;

    // Headless: the command alone.
    BenchUi headless_ui;
    std::vector<double> headless;
    long headless_pumps = 0;
    {
        menu::app::Session editor(root, headless_ui, clock, root / "key");
        editor.show_sub_page(menu::app::SubPage::dishes);
        for (int run = 0; run < runs; ++run) {
            const bool checked = editor.dishes().state().list.items[0].checked;
            const long before = headless_ui.pumps;
            const auto start = Steady::now();
            editor.dishes().set_dish_chosen(0, !checked);
            headless.push_back(std::chrono::duration<double, std::milli>(Steady::now() - start).count());
            headless_pumps = headless_ui.pumps - before;
        }
    }

    // Through the page: a click on the first dish's check box, then the page painted.
    BenchUi window_ui;
    std::vector<double> window;
    long window_pumps = 0;
    {
        menu::app::Session editor(root, window_ui, clock, root / "key");
        menu::ui::DishBasePage page(editor);
        window_ui.window = &page;
        editor.show_sub_page(menu::app::SubPage::dishes);
        page.resize(1340, 580);
        page.show();
        if (!QTest::qWaitForWindowExposed(&page)) std::cerr << "the page was not shown\n";
        QApplication::processEvents();
        menu::ui::DishListView* list = page.list_view();
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.rect = list->visualRect(page.list_model()->index(0, 0));
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        const QPoint box =
            list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list).center();
        for (int run = 0; run < runs; ++run) {
            const bool checked = editor.dishes().state().list.items[0].checked;
            const long before = window_ui.pumps;
            const auto start = Steady::now();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box);
            // Everything the tick left to paint is painted.
            QApplication::processEvents();
            window.push_back(std::chrono::duration<double, std::milli>(Steady::now() - start).count());
            window_pumps = window_ui.pumps - before;
            if (editor.dishes().state().list.items[0].checked == checked) {
                std::cerr << "the click did not tick the dish\n";
                return 1;
            }
        }
    }

    const Figures h = figures_of(headless);
    const Figures w = figures_of(window);
    std::cout << std::fixed << std::setprecision(1) << "tick a dish, " << runs
              << " runs      best ms  median ms  pumps\n"
              << "  headless (editor command)   " << std::setw(8) << h.best << std::setw(11) << h.median
              << std::setw(7) << headless_pumps << "\n"
              << "  through the dish base page  " << std::setw(8) << w.best << std::setw(11) << w.median
              << std::setw(7) << window_pumps << "\n"
              << "  window / headless           " << std::setw(7) << 100.0 * w.best / h.best << "%"
              << std::setw(10) << 100.0 * w.median / h.median << "%\n";
    return 0;
}
