// The calculation on the largest base the tables allow (20 kinds × 20 sections, 1000 products,
// 200 dishes of 12 norms on every menu sheet), beside the cell-by-cell loops of
// reference_calculation.h on an identical base; and the fitting search in its worst cases beside
// the search one norm after another. Every pair must agree to the last text, or the run fails.
//
//   recalc_bench            run everything and print the figures
//   recalc_bench --quick    the calculation only, without the slow step-by-step fitting
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iomanip>
#include <iostream>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "base/base_tables.h"
#include "catalogue/calculation.h"
#include "catalogue/fitting.h"
#include "catalogue/number_text.h"
#include "reference_calculation.h"
#include "synthetic_base.h"

namespace {

using Clock = std::chrono::steady_clock;
using menu::spreadsheet::Sheet;
using menu::spreadsheet::Workbook;
namespace calc = menu::catalogue;
namespace reference = menu::bench::reference;

double seconds_of(const std::function<void()>& run)
{
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median_of(int runs, const std::function<void()>& run)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) times.push_back(seconds_of(run));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void fail(const std::string& what)
{
    std::cerr << "MISMATCH: " << what << '\n';
    std::exit(1);
}

using Cells = std::vector<std::tuple<int, int, std::string>>;

Cells cell_texts(const Sheet& sheet)
{
    Cells cells;
    sheet.for_each_stored_cell(
        [&](int col, int row, std::string_view text) { cells.emplace_back(col, row, text); });
    return cells;
}

void expect_same_base(const Workbook& fast, const Workbook& slow)
{
    if (fast.sheets.count() != slow.sheets.count()) fail("sheet count");
    for (int i = 0; i < fast.sheets.count(); ++i)
        if (cell_texts(*fast.sheets.sheet(i)) != cell_texts(*slow.sheets.sheet(i)))
            fail("cells of " + fast.sheets.sheet(i)->title);
}

// The first kind of the base with its first section shown.
calc::CalcTables first_kind(const Workbook& book, int products)
{
    const Sheet& settings = *book.sheets.sheet(menu::base::kSettingsSheet);
    const std::string kind(settings.cell_text(0, menu::base::kFirstKindRow));
    return {kind, std::string(settings.cell_text(1, menu::base::kFirstKindRow)),
            menu::base::find_kind_block(book, kind), products};
}

// Times in milliseconds, ours beside the reference's, and how many times faster ours is.
void print_row(const std::string& what, double ours, double theirs)
{
    std::cout << std::left << std::setw(46) << what << std::right << std::fixed << std::setprecision(3)
              << std::setw(12) << ours * 1000 << " ms" << std::setw(14) << theirs * 1000 << " ms  ×"
              << std::setprecision(1) << theirs / ours << '\n';
}

void calculation()
{
    const menu::bench::SyntheticBaseParams params = menu::bench::largest_base();
    std::cout << "base: " << params.kinds << " kinds × " << params.sections << " sections, "
              << params.products << " products, " << params.dishes << " dishes of " << params.norms
              << " norms per menu sheet\n";
    const auto fast = menu::bench::make_synthetic_base(params);
    const auto slow = menu::bench::make_synthetic_base(params);
    const calc::CalcTables tables = first_kind(*fast, params.products);

    std::cout << std::left << std::setw(46) << "" << std::right << std::setw(15) << "ours" << std::setw(17)
              << "cell by cell" << '\n';

    // The first recomputation also clears the computed cells the generator left behind.
    calc::KindFigures ours;
    calc::KindFigures theirs;
    const double first = seconds_of([&] { ours = calc::kind_figures(*fast, tables.kind); });
    const double first_reference = seconds_of([&] { theirs = reference::recalculate_kind(*slow, tables); });
    if (ours.sheets != theirs.sheets || ours.requisition != theirs.requisition) fail("kind figures");
    expect_same_base(*fast, *slow);
    print_row("whole kind (20 sheets, then the requisition)", first, first_reference);

    const double again = median_of(5, [&] { calc::kind_figures(*fast, tables.kind); });
    const double again_reference = seconds_of([&] { reference::recalculate_kind(*slow, tables); });
    expect_same_base(*fast, *slow);
    print_row("the same kind again", again, again_reference);

    // Ticking a dish on the sheet shown: its row 0 changes, the sheet and its totals follow.
    const int shown = menu::base::find_menu_sheet(*fast, tables.kind, tables.section);
    int tick = 0;
    const auto tick_dish = [&](Workbook& book) {
        Sheet& sheet = *book.sheets.sheet(shown);
        const int d = menu::base::kFirstSlotCol + 2 * (tick % menu::base::kMaxDishes);
        sheet.set_cell_text(d, menu::base::kSlotChosenRow, sheet.cell_text(d, 0) == "1" ? "0" : "1");
    };
    const double ticked = median_of(9, [&] {
        tick_dish(*fast);
        calc::recompute_section(*fast, tables, shown);
        calc::section_totals(*fast, shown, tables.product_count);
        tick_dish(*slow);
        ++tick;
    });
    const double ticked_reference = seconds_of([&] { reference::recompute_section(*slow, tables, shown); });
    expect_same_base(*fast, *slow);
    print_row("a dish ticked: its sheet and the dish totals", ticked, ticked_reference);

    const double priced = median_of(9, [&] { calc::recompute_requisition(*fast, tables); });
    const double priced_reference = seconds_of([&] { reference::recompute_requisition(*slow, tables); });
    expect_same_base(*fast, *slow);
    print_row("a price typed: the requisition", priced, priced_reference);
    std::cout << "kind ratio " << std::setprecision(1) << first_reference / first << '\n';
}

// The first number of portions from `from` on whose whole quantity for the norm q is found only
// with the finest step: the norm found then has eight decimals.
double portions_found_at_finest_step(double from, double q)
{
    for (double P = from;; P += 1) {
        const auto n = calc::find_whole_norm(P, q);
        if (!n) continue;
        const std::string shown = calc::format_norm(*n);
        if (shown.size() - shown.find(',') - 1 == 8 && shown.back() != '0') return P;
    }
}

void fitting()
{
    struct Case
    {
        std::string what;
        double P;
        double q;
    };
    const double q = 0.99731;
    const std::vector<Case> cases = {
        {"fitting found at the finest step", portions_found_at_finest_step(20001, q), q},
        // More than 100 000 portions: every pass runs to the old norm without an answer.
        {"fitting without an answer", 150001, q},
    };
    for (const Case& c : cases) {
        std::optional<double> ours;
        std::optional<double> theirs;
        const double time = median_of(5, [&] { ours = calc::find_whole_norm(c.P, c.q); });
        const double time_reference = seconds_of([&] { theirs = reference::find_whole_norm(c.P, c.q); });
        if (ours != theirs) fail(c.what);
        print_row(c.what, time, time_reference);
        std::cout << "  " << calc::general_form(c.P) << " portions × " << calc::general_form(c.q) << ": "
                  << (ours ? calc::format_norm(*ours) : std::string("не удалось подобрать")) << '\n';
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const bool quick = argc > 1 && std::string(argv[1]) == "--quick";
    calculation();
    if (!quick) fitting();
    return EXIT_SUCCESS;
}
