/*
 * Checks the menu calculation on small workbooks built in memory, from product prices through dish
 * quantities to the requisition. The first tests store known prices, norms and portions through
 * BaseBuilder, run a recomputation and compare cell texts and returned figures with numbers worked
 * out by hand. The later ones fill a base from a seeded generator, copy it, and compare the
 * calculation with the reference loops, or with itself after the old figures were spoiled. A
 * recomputation writes its results into the workbook it is given, so a copy meant for comparison
 * has to be taken before the step under test. Figures are compared as text, so decimal commas and
 * trailing zeros count.
 */
#include "catalogue/calculation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "base/base_tables.h"
#include "base_builder.h"
#include "catalogue/number_text.h"
#include "reference_calculation.h"

namespace menu::catalogue {
namespace {

using fixtures::BaseBuilder;
using fixtures::cell_texts;

constexpr int kSlot = 5;  // the first slot: norms in column 5, quantities in column 6
constexpr int kRow = 12;  // product 0

// Expected when the products cost more than the menu takes, for example 37,00 against 36,90.
constexpr std::string_view kHintLower =
    "Уменьшите граммовку какого-нибудь продукта без изменения цены за порцию";
// Expected when the menu takes more than the products cost, for example 9,38 against 9,32.
constexpr std::string_view kHintRaise =
    "Увеличьте граммовку какого-нибудь продукта без изменения цены за порцию";
// Expected when the two amounts agree, which includes a section where no dish is chosen.
constexpr std::string_view kHintFine = "Граммовка продуктов в норме";

// One kind "Обед" with the sections "Первое" and "Второе", one product "Мясо".
struct Lunch
{
    // The base has to be declared first, because the initialisers below call it and members are
    // initialised in order of declaration. The kind also has to come before the product: product()
    // writes the name only into menu sheets that already exist.
    BaseBuilder base;
    int block = base.kind("Обед", {"Первое", "Второе"});
    int meat = base.product("Мясо");

    // The product count is fixed at 1, so a test that adds a second product has to pass its own
    // count.
    CalcTables tables(const std::string& section = "Первое") const { return {"Обед", section, block, 1}; }
    int first() const { return base.sheet_index("Обед", "Первое"); }
    int second() const { return base.sheet_index("Обед", "Второе"); }
};

// Mark-up raises 50 by 10% to 55. The quantity is 0,2 × 25 = 5, the section sum 5 × 55 = 275 and
// the portion price 0,2 × 55 = 11. The menu takes 11 × 25 = 275, so the deviation is 0.
TEST(Calculation, PriceWithMarkUpOneChosenDish)
{
    Lunch lunch;
    lunch.base.price(lunch.block, lunch.meat, "50", "10");
    lunch.base.dish("Обед", "Первое", kSlot, "Гуляш", "25", true, {{lunch.meat, "0,2"}});

    const KindFigures figures = kind_figures(lunch.base.book(), "Обед");

    const Sheet& sheet = lunch.base.menu_sheet("Обед", "Первое");
    EXPECT_EQ(sheet.cell_text(2, kRow), "55");
    EXPECT_EQ(sheet.cell_text(kSlot + 1, kRow), "5,000");
    EXPECT_EQ(sheet.cell_text(3, kRow), "5,000");
    EXPECT_EQ(sheet.cell_text(4, kRow), "275,00");
    EXPECT_EQ(sheet.cell_text(kSlot, 1), "11");
    EXPECT_EQ(format_portion_price(sheet.cell_text(kSlot, 1)), "11,00");
    // The section without dishes is reported too, so two sheets are expected here and not one.
    ASSERT_EQ(figures.sheets.size(), 2u);
    EXPECT_EQ(figures.sheets[0].sheet, lunch.first());
    EXPECT_EQ(figures.sheets[0].figures, (SectionFigures{"275,00 руб.", "0 руб.", std::string(kHintFine)}));

    const Sheet& requisition = lunch.base.requisition();
    // The requested and the issued quantity both get the computed amount.
    EXPECT_EQ(requisition.cell_text(lunch.block, 1), "5,000");
    EXPECT_EQ(requisition.cell_text(lunch.block + 1, 1), "5,000");
    // The requisition leaves the mark-up out: 5 × 50 = 250, while the menu sheet shows 275 for the
    // same quantity.
    EXPECT_EQ(requisition.cell_text(lunch.block + 3, 1), "250,00");
    ASSERT_TRUE(figures.requisition);
    EXPECT_EQ(*figures.requisition, (RequisitionFigures{{"5,000"}, {"250,00"}, "250,00"}));

    EXPECT_EQ(section_totals(lunch.base.book(), lunch.first(), 1), (DishTotals{{"5,000"}, {"275,00"}}));
}

// The quantity 0,01234 × 30 = 0,3702 is rounded to 0,370 and costs 37,00. The portion price 1,234
// is charged as 1,23, so 30 portions bring 36,90. The deviation is 36,90 − 37,00 = −0,10, and its
// share is 0,10 / 37,00 = 0,270%, shown without the sign.
TEST(Calculation, DeviationBetweenTheCostAndTheMenuPrices)
{
    Lunch lunch;
    lunch.base.price(lunch.block, lunch.meat, "100");
    lunch.base.dish("Обед", "Первое", kSlot, "Суп", "30", true, {{lunch.meat, "0,01234"}});

    const auto figures = recompute_section(lunch.base.book(), lunch.tables(), lunch.first());

    const Sheet& sheet = lunch.base.menu_sheet("Обед", "Первое");
    EXPECT_EQ(sheet.cell_text(kSlot + 1, kRow), "0,370");
    EXPECT_EQ(sheet.cell_text(4, kRow), "37,00");
    EXPECT_EQ(format_portion_price(sheet.cell_text(kSlot, 1)), "1,23");
    ASSERT_TRUE(figures);
    EXPECT_EQ(*figures, (SectionFigures{"37,00 руб.", "-0,10 руб. (0,270%)", std::string(kHintLower)}));
}

TEST(Calculation, SectionFiguresTable)
{
    struct Case
    {
        std::string name;
        std::string price;
        std::string norm;
        std::string portions;
        bool chosen;
        SectionFigures expected;
    };
    const std::vector<Case> cases = {
        {"nothing chosen", "100", "0,01234", "30", false, {"0 руб.", "0 руб.", std::string(kHintFine)}},
        // The menu charges 0,01 a portion for a product that costs nothing once rounded: the
        // products cost less than the menu takes, and the cost is 0, so no share is shown.
        {"no cost", "0,004", "2", "10", true, {"0 руб.", "0,10 руб.", std::string(kHintRaise)}},
        // 3 × 0,333 = 0,999 cut 0,999; the portion price 3,33 × 3 = 9,99 against 9,99.
        {"exact", "10", "0,333", "3", true, {"9,99 руб.", "0 руб.", std::string(kHintFine)}},
        // The portion price 0,666 shows as 0,67: 14 portions charge 9,38 for products worth
        // 2 × 4,662 = 9,32, so the menu takes 0,06 more than the products cost.
        {"charged above cost",
         "2",
         "0,333",
         "14",
         true,
         {"9,32 руб.", "0,06 руб. (0,644%)", std::string(kHintRaise)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lunch lunch;
        lunch.base.price(lunch.block, lunch.meat, c.price);
        lunch.base.dish("Обед", "Первое", kSlot, "Блюдо", c.portions, c.chosen, {{lunch.meat, c.norm}});
        // Taken before the recomputation, so that the reference starts from the same inputs and
        // finds no results already written.
        const auto reference_book = spreadsheet::copy_of(lunch.base.book());
        const auto figures = recompute_section(lunch.base.book(), lunch.tables(), lunch.first());
        const auto expected =
            bench::reference::recompute_section(*reference_book, lunch.tables(), lunch.first());
        ASSERT_TRUE(figures);
        EXPECT_EQ(*figures, *expected);
        // The literal figures pin the result itself; agreement with the reference alone would also
        // hold if both calculations were wrong in the same way.
        EXPECT_EQ(*figures, c.expected);
    }
}

// The chosen mark affects the totals only. The slot still gets its quantity and portion price, the
// menu sheet shows its totals as formatted zeros, and the requisition cells stay empty instead of
// showing a zero.
TEST(Calculation, AnUnchosenDishCountsInNoTotalButIsComputed)
{
    Lunch lunch;
    lunch.base.price(lunch.block, lunch.meat, "50", "10");
    lunch.base.dish("Обед", "Первое", kSlot, "Гуляш", "25", false, {{lunch.meat, "0,2"}});
    kind_figures(lunch.base.book(), "Обед");

    const Sheet& sheet = lunch.base.menu_sheet("Обед", "Первое");
    EXPECT_EQ(sheet.cell_text(kSlot + 1, kRow), "5,000");
    EXPECT_EQ(sheet.cell_text(kSlot, 1), "11");
    EXPECT_EQ(sheet.cell_text(3, kRow), "0,000");
    EXPECT_EQ(sheet.cell_text(4, kRow), "0,00");
    EXPECT_EQ(lunch.base.requisition().cell_text(lunch.block, 1), "");
    EXPECT_EQ(lunch.base.requisition().cell_text(lunch.block + 3, 1), "");
}

// Slots take two columns each, from 5 up to 403, so the last quantity lies in column 404. A loop
// that stops one slot early would miss the 3 portions in column 403 and give a total of 2,000
// instead of 5,000.
TEST(Calculation, TheLastSlotsAreComputedLikeTheOthers)
{
    Lunch lunch;
    lunch.base.price(lunch.block, lunch.meat, "10");
    lunch.base.dish("Обед", "Первое", 401, "Компот", "2", true, {{lunch.meat, "1"}});
    lunch.base.dish("Обед", "Первое", 403, "Кисель", "3", true, {{lunch.meat, "1"}});
    const auto figures = recompute_section(lunch.base.book(), lunch.tables(), lunch.first());

    const Sheet& sheet = lunch.base.menu_sheet("Обед", "Первое");
    EXPECT_EQ(sheet.cell_text(402, kRow), "2,000");
    EXPECT_EQ(sheet.cell_text(404, kRow), "3,000");
    EXPECT_EQ(sheet.cell_text(401, 1), "10");
    EXPECT_EQ(sheet.cell_text(403, 1), "10");
    EXPECT_EQ(sheet.cell_text(3, kRow), "5,000");
    EXPECT_EQ(figures->cost, "50,00 руб.");
}

// Milk is used in both lunch sections: 0,2 × 10 + 0,05 × 10 = 2,5, which costs 2,5 × 80 = 200. Tea
// has a price in the lunch block but is used at breakfast only, so its lunch entries are empty
// texts, not zeros.
TEST(Calculation, TheRequisitionAddsUpTheSectionsOfTheKindOnly)
{
    BaseBuilder base;
    const int lunch = base.kind("Обед", {"Первое", "Второе"});
    const int breakfast = base.kind("Завтрак", {"Каша"});
    const int milk = base.product("Молоко");
    const int tea = base.product("Чай");
    base.price(lunch, milk, "80");
    base.price(lunch, tea, "500");
    base.dish("Обед", "Первое", kSlot, "Суп молочный", "10", true, {{milk, "0,2"}});
    base.dish("Обед", "Второе", kSlot, "Омлет", "10", true, {{milk, "0,05"}});
    base.dish("Завтрак", "Каша", kSlot, "Чай", "10", true, {{tea, "0,002"}});

    const KindFigures figures = kind_figures(base.book(), "Обед");

    ASSERT_TRUE(figures.requisition);
    EXPECT_EQ(figures.requisition->quantity, (std::vector<std::string>{"2,500", ""}));
    EXPECT_EQ(figures.requisition->sum, (std::vector<std::string>{"200,00", ""}));
    EXPECT_EQ(figures.requisition->total, "200,00");
    EXPECT_EQ(base.requisition().cell_text(lunch, 2), "");
    EXPECT_EQ(base.requisition().cell_text(lunch + 3, 2), "");
    // The other kind's block and sheets are left alone.
    EXPECT_EQ(base.requisition().cell_text(breakfast, 2), "");
    // Breakfast was not recomputed, so even the tea dish there has no quantity yet.
    EXPECT_EQ(base.menu_sheet("Завтрак", "Каша").cell_text(kSlot + 1, kRow + 1), "");
}

// The expected sum tells the candidates apart. The quantity as shown gives 1,73, the raw 0,0375 +
// 0,0004 = 0,0379 would give 1,72, and the price with its 20% mark-up, 54,6, would give 2,07.
TEST(Calculation, TheRequisitionSumUsesTheUnroundedQuantityAndThePriceWithoutMarkUp)
{
    Lunch lunch;
    lunch.base.price(lunch.block, lunch.meat, "45.5", "20");
    lunch.base.dish("Обед", "Первое", kSlot, "А", "3", true, {{lunch.meat, "0,0125"}});  // 0,0375 → 0,038
    lunch.base.dish("Обед", "Второе", kSlot, "Б", "1", true, {{lunch.meat, "0,0004"}});  // 0,0004 → 0,000
    const KindFigures figures = kind_figures(lunch.base.book(), "Обед");
    // Quantity 0,038 + 0 = 0,038; sum 0,038 × 45,5 = 1,729 → 1,73.
    EXPECT_EQ(*figures.requisition, (RequisitionFigures{{"0,038"}, {"1,73"}, "1,73"}));
}

TEST(Calculation, RecomputingClearsWhatNoNormIsBehindAnyMore)
{
    Lunch lunch;
    lunch.base.price(lunch.block, lunch.meat, "50");
    lunch.base.dish("Обед", "Первое", kSlot, "Гуляш", "25", true, {{lunch.meat, "0,2"}});
    kind_figures(lunch.base.book(), "Обед");
    Sheet& sheet = lunch.base.menu_sheet("Обед", "Первое");
    // Makes sure there is an old quantity to clear; without it the checks below could pass on a
    // cell that was never filled.
    ASSERT_EQ(sheet.cell_text(kSlot + 1, kRow), "5,000");

    // Emptying the norm leaves the dish chosen with its 25 portions, so the recomputation has to
    // remove the quantity and bring the portion price and the total down to zero.
    sheet.set_cell_text(kSlot, kRow, "");
    const auto figures = recompute_section(lunch.base.book(), lunch.tables(), lunch.first());

    EXPECT_EQ(sheet.cell_text(kSlot + 1, kRow), "");
    EXPECT_EQ(sheet.cell_text(kSlot, 1), "0");
    EXPECT_EQ(sheet.cell_text(3, kRow), "0,000");
    EXPECT_EQ(figures->cost, "0 руб.");
}

// An index or column of −1 stands for something not found. The functions answer with an empty
// result, which differs from figures that are present but zero.
TEST(Calculation, NoKindOrNoSheetComputesNothing)
{
    Lunch lunch;
    lunch.base.price(lunch.block, lunch.meat, "50");
    EXPECT_FALSE(recompute_section(lunch.base.book(), lunch.tables(), -1));
    EXPECT_FALSE(section_totals(lunch.base.book(), -1, 1));
    CalcTables none = lunch.tables();
    none.kind_block_col = -1;
    EXPECT_FALSE(recompute_requisition(lunch.base.book(), none));
    // Without a block no cell of the requisition is read as a price: the name is no number.
    lunch.base.requisition().set_cell_text(1, 1, "7");
    // The name cell now holds a number, so a block column of −1 used as a real column could pick
    // up 7 as a price. The expected price of 0 shows that this does not happen.
    write_kind_prices(lunch.base.book(), "Обед", -1, 1, ProductPositions::kept);
    EXPECT_EQ(lunch.base.menu_sheet("Обед", "Первое").cell_text(2, kRow), "0");
}

// The kind's name has to stand between the brackets at the very start of the title. Comparing
// without the closing bracket would let "(Обед2)" pass for "Обед".
TEST(Calculation, DeletedSheetsAndOtherKindsAreNotOfTheKind)
{
    EXPECT_TRUE(is_kind_sheet("(Обед)Первое", "Обед"));
    EXPECT_FALSE(is_kind_sheet("del(Обед)Первое", "Обед"));
    EXPECT_FALSE(is_kind_sheet("(Обед2)Первое", "Обед"));
    EXPECT_FALSE(is_kind_sheet("(Обе)Первое", "Обед"));

    Lunch lunch;
    // The sheet stays in the workbook after it is marked, but kind_sheets no longer lists it.
    base::mark_deleted(lunch.base.menu_sheet("Обед", "Второе"));
    EXPECT_EQ(kind_sheets(lunch.base.book(), "Обед"), (std::vector<int>{lunch.first()}));
}

// The title "(Обед)Доп)Первое" also begins with "(Обед)", so it fits both kinds and the longer
// name has to win. Otherwise lunch would count the other kind's 0,1 × 20 = 2 as well and show
// 3,000 instead of 1,000.
TEST(Calculation, ASheetBelongsToTheKindWithTheLongestMatchingName)
{
    BaseBuilder base;
    const int lunch = base.kind("Обед", {"Первое"});
    const int extra = base.kind("Обед)Доп", {"Первое"});
    const int meat = base.product("Мясо");
    base.price(lunch, meat, "100");
    base.price(extra, meat, "100");
    base.dish("Обед", "Первое", 5, "Суп", "10", true, {{meat, "0,1"}});
    base.dish("Обед)Доп", "Первое", 5, "Гуляш", "20", true, {{meat, "0,1"}});
    const int own = base.sheet_index("Обед", "Первое");
    const int other = base.sheet_index("Обед)Доп", "Первое");

    EXPECT_EQ(kind_sheets(base.book(), "Обед"), (std::vector<int>{own}));
    EXPECT_EQ(kind_sheets(base.book(), "Обед)Доп"), (std::vector<int>{other}));
    const KindFigures figures = kind_figures(base.book(), "Обед");
    ASSERT_TRUE(figures.requisition);
    EXPECT_EQ(figures.requisition->quantity, (std::vector<std::string>{"1,000"}));
    // A table whose longer prefix belongs to no kind still counts for the kind, as it always did.
    base::append_sheet(base.book(), "(Обед)Стар)Первое", base::kMenuRows, base::kMenuCols);
    // "Обед)Стар" is not a kind of this base, so no longer name competes and the appended sheet
    // joins the lunch sheet found above.
    EXPECT_EQ(kind_sheets(base.book(), "Обед").size(), 2u);
}

// Renumbering writes the positions 0 and 1 into the first column of both sections and leaves the
// names as they are. Fish costs 200 plus 5%, which is 210; meat has no price stored and gets "0",
// not an empty cell.
TEST(Calculation, PricesWithPositionsForSorting)
{
    Lunch lunch;
    const int fish = lunch.base.product("Рыба");
    lunch.base.price(lunch.block, fish, "200", "5");
    write_kind_prices(lunch.base.book(), "Обед", lunch.block, 2, ProductPositions::renumbered);
    for (const char* section : {"Первое", "Второе"}) {
        const Sheet& sheet = lunch.base.menu_sheet("Обед", section);
        EXPECT_EQ(sheet.cell_text(0, kRow), "0");
        EXPECT_EQ(sheet.cell_text(0, kRow + 1), "1");
        EXPECT_EQ(sheet.cell_text(1, kRow + 1), "Рыба");
        EXPECT_EQ(sheet.cell_text(2, kRow + 1), "210");
        EXPECT_EQ(sheet.cell_text(2, kRow), "0");
    }
}

// ---------------------------------------------------------------------------------------------
// The computation against the cell-by-cell loops on randomised bases.

std::string pick(std::mt19937& random, const std::vector<std::string>& pool)
{
    // Both bounds of the distribution are inclusive, hence size − 1. The pool must not be empty,
    // or the subtraction would wrap round to a huge index.
    return pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random)];
}

std::string random_number(std::mt19937& random, double high, int decimals)
{
    const double value = std::uniform_real_distribution<double>(0, high)(random);
    std::string text = general_form(round_half_away(value, decimals));
    // About one number in five gets a point as its decimal separator, so that parsing is tried
    // with both forms.
    if (std::bernoulli_distribution(0.2)(random)) std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

// Owns a generated workbook together with the calculation parameters of each of its kinds.
struct RandomBase
{
    std::unique_ptr<Workbook> book;
    std::vector<CalcTables> kinds;
};

// The seed fixes the draws within one build, so a failing seed can be run again on its own.
// Another standard library may produce a different base from the same seed.
RandomBase random_base(std::uint32_t seed)
{
    std::mt19937 random(seed);
    BaseBuilder base;
    // One kind's name is the beginning of another's, so a loose title match would mix up their
    // sheets.
    const std::vector<std::string> kind_names = {"Завтрак", "Обед", "Обед2"};
    const std::vector<std::string> section_names = {"Первое", "Второе", "Третье"};
    std::vector<int> blocks;
    for (const auto& kind : kind_names) blocks.push_back(base.kind(kind, section_names));
    base::mark_deleted(base.menu_sheet("Обед", "Третье"));  // still holds cells, never computed

    const int products = std::uniform_int_distribution<int>(1, 25)(random);
    for (int p = 0; p < products; ++p) base.product("Продукт " + std::to_string(p));
    const std::vector<std::string> prices = {"", "50", "45.5", "12,345", "0,004", "abc", "-3", "1E2", "0"};
    const std::vector<std::string> markups = {"", "0", "10", "-5", "12,5", "33.3"};
    for (const int block : blocks)
        for (int p = 0; p < products; ++p)
            base.price(block, p,
                       std::bernoulli_distribution(0.5)(random) ? random_number(random, 500, 2)
                                                                : pick(random, prices),
                       pick(random, markups));

    // Mixes ordinary norms with empty, negative, exponent and unreadable ones. Some vanish in
    // rounding: 0,00001 for 30 portions is 0,0003, which three decimals show as 0,000.
    const std::vector<std::string> norms = {"",       "0",     "-0",      "0,2", "0.015",       "0,0125",
                                            "1,5E-3", "abc",   "0,00001", "12",  "0,333333333", ",5",
                                            "2,5e-7", "-0,01", "1.234,5"};
    const std::vector<std::string> portions = {"", "0", "25", "3", "1,5", "x", "100", "7", "30"};
    // "1" is listed twice, so a third of the draws give exactly that mark; "2" and " 1" are near
    // misses.
    const std::vector<std::string> marks = {"1", "1", "0", "", "2", " 1"};
    for (int i = base::kFirstMenuSheet; i < base.book().sheets.count(); ++i) {
        Sheet& sheet = *base.book().sheets.sheet(i);
        const int dishes = std::uniform_int_distribution<int>(0, 12)(random);
        for (int n = 0; n < dishes; ++n) {
            // Gives the odd columns 5 to 403. A slot can be drawn twice; the later dish then
            // replaces the name, mark and portions, but norms of the earlier one remain wherever
            // no new norm is drawn.
            const int slot = base::kFirstSlotCol + 2 * std::uniform_int_distribution<int>(0, 199)(random);
            sheet.set_cell_text(slot, base::kSlotChosenRow, pick(random, marks));
            sheet.set_cell_text(slot, base::kSlotNameRow, "Блюдо " + std::to_string(n));
            sheet.set_cell_text(slot, base::kSlotPortionsRow, pick(random, portions));
            sheet.set_cell_text(slot, base::kSlotPriceRow, "77");  // left from before
            for (int p = 0; p < products; ++p) {
                if (!std::bernoulli_distribution(0.4)(random)) continue;
                sheet.set_cell_text(slot, base::menu_row(p),
                                    std::bernoulli_distribution(0.5)(random) ? random_number(random, 0.5, 5)
                                                                             : pick(random, norms));
            }
        }
        // Computed cells left from earlier norms, and a product row past the last product.
        for (int n = 0; n < 10; ++n) {
            const int col = base::kFirstSlotCol + base::kSlotQuantityOffset +
                            2 * std::uniform_int_distribution<int>(0, 199)(random);
            // The upper bound is inclusive, so the row just past the last product can be drawn
            // too.
            const int row = base::menu_row(std::uniform_int_distribution<int>(0, products)(random));
            sheet.set_cell_text(col, row, "9,999");
        }
        sheet.set_cell_text(base::kMenuQuantityCol, base::menu_row(products), "1,000");
    }
    RandomBase result;
    // The sections are paired with the kinds in turn, which gives "Обед" the section "Второе" and
    // so avoids its deleted sheet "Третье".
    for (std::size_t k = 0; k < kind_names.size(); ++k)
        result.kinds.push_back({kind_names[k], section_names[k % section_names.size()], blocks[k], products});
    // Moves the workbook out of the builder, so nothing may use the builder's base after this. The
    // block columns in the result are plain numbers and stay valid.
    result.book = base.take();
    return result;
}

// The sheet counts are compared first, since the loop uses one count to index both workbooks.
// cell_texts leaves out empty cells, so a cell stored with an empty text equals one that was never
// stored.
void expect_same_cells(const Workbook& actual, const Workbook& expected)
{
    ASSERT_EQ(actual.sheets.count(), expected.sheets.count());
    for (int i = 0; i < actual.sheets.count(); ++i) {
        SCOPED_TRACE(expected.sheets.sheet(i)->title);
        EXPECT_EQ(cell_texts(*actual.sheets.sheet(i)), cell_texts(*expected.sheets.sheet(i)));
    }
}

TEST(Calculation, WholeKindLeavesTheSameTextsAsTheCellByCellLoops)
{
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomBase fast = random_base(seed);
        const auto reference = spreadsheet::copy_of(*fast.book);
        // All kinds are computed in the same pair of workbooks before the cells are compared, so a
        // kind that overwrites another's block or sheets is noticed too.
        for (const CalcTables& tables : fast.kinds) {
            const KindFigures figures = kind_figures(*fast.book, tables.kind);
            const KindFigures expected = bench::reference::recalculate_kind(*reference, tables);
            EXPECT_EQ(figures.sheets, expected.sheets);
            EXPECT_EQ(figures.requisition, expected.requisition);
        }
        expect_same_cells(*fast.book, *reference);
    }
}

TEST(Calculation, OneSheetAfterAChangedChoiceLeavesTheSameTexts)
{
    for (std::uint32_t seed = 100; seed < 130; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomBase fast = random_base(seed);
        const CalcTables& tables = fast.kinds[1];
        kind_figures(*fast.book, tables.kind);
        // Copied after the full computation, so both workbooks start with the same figures and
        // differ only by what the two recomputations do after the edits.
        const auto reference = spreadsheet::copy_of(*fast.book);
        // Tick and untick dishes, change a norm and the portions, as the dish page does.
        const int sheet = base::find_menu_sheet(*fast.book, tables.kind, tables.section);
        for (Workbook* book : {fast.book.get(), reference.get()}) {
            Sheet& s = *book->sheets.sheet(sheet);
            // Flips the mark of each named dish. Whatever is not exactly "1" becomes "1", so an
            // empty mark or " 1" turns into a chosen dish.
            for (int d = 5; d <= 403; d += 2)
                if (!s.cell_text(d, 2).empty()) s.set_cell_text(d, 0, s.cell_text(d, 0) == "1" ? "0" : "1");
            s.set_cell_text(7, 12, "");
            s.set_cell_text(9, 4, "11");
        }
        // The section goes first, because the requisition adds up the quantities of the sections.
        EXPECT_EQ(recompute_section(*fast.book, tables, sheet),
                  bench::reference::recompute_section(*reference, tables, sheet));
        EXPECT_EQ(recompute_requisition(*fast.book, tables),
                  bench::reference::recompute_requisition(*reference, tables));
        expect_same_cells(*fast.book, *reference);
    }
}

// Every figure a recomputation of the kinds writes, replaced by one that is wrong: what a base
// holds when it was copied from another (a new day) or changed by hand since it was recomputed.
void spoil_figures(Workbook& book, const std::vector<CalcTables>& kinds)
{
    Sheet& requisition = *book.sheets.sheet(base::kRequisitionSheet);
    for (const CalcTables& kind : kinds) {
        // Sheets marked as deleted are not listed here, so they keep their cells in both
        // workbooks.
        for (const int index : kind_sheets(book, kind.kind)) {
            Sheet& sheet = *book.sheets.sheet(index);
            for (int p = 0; p < kind.product_count; ++p) {
                const int row = base::menu_row(p);
                for (const int col : {base::kMenuPriceCol, base::kMenuQuantityCol, base::kMenuSumCol})
                    sheet.set_cell_text(col, row, "777");
                // A quantity is replaced only beside a stored norm; where the norm is empty, the
                // cell keeps what it had.
                for (int d = base::kFirstSlotCol; d <= base::kLastSlotCol; d += 2)
                    if (!sheet.cell_text(d, row).empty())
                        sheet.set_cell_text(d + base::kSlotQuantityOffset, row, "777");
            }
            for (int d = base::kFirstSlotCol; d <= base::kLastSlotCol; d += 2)
                if (!sheet.cell_text(d, base::kSlotNameRow).empty())
                    sheet.set_cell_text(d, base::kSlotPriceRow, "777");
        }
        // Requested, issued and sum are results and get replaced. Price and mark-up in the same
        // block are inputs and must stay, or the correct answer itself would change.
        for (int p = 0; p < kind.product_count; ++p)
            for (const int col : {base::kBlockRequested, base::kBlockIssued, base::kBlockSum})
                requisition.set_cell_text(kind.kind_block_col + col, base::requisition_row(p), "3");
    }
}

TEST(Calculation, AKindsFiguresComeFromWhatTheBaseStoresNeverFromFiguresComputedBefore)
{
    for (std::uint32_t seed = 200; seed < 260; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomBase fast = random_base(seed);
        // Slips of the keyboard beyond the bounds of their figures, which count as 0.
        Sheet& first = *fast.book->sheets.sheet(base::kFirstMenuSheet + static_cast<int>(seed % 6));
        // The different remainders spread the slips over slots and kinds. Seed 201 puts the
        // portions into column 5 + 2 × 1 = 7, the norm into column 5 + 2 × 5 = 15 and the price
        // into the block of the first kind.
        first.set_cell_text(base::kFirstSlotCol + 2 * static_cast<int>(seed % 5), base::kSlotPortionsRow,
                            "1E9");
        first.set_cell_text(base::kFirstSlotCol + 2 * static_cast<int>(seed % 7), base::menu_row(0), "5000");
        fast.book->sheets.sheet(base::kRequisitionSheet)
            ->set_cell_text(fast.kinds[seed % 3].kind_block_col + base::kBlockPrice, base::requisition_row(0),
                            "2E6");
        // Brings all kinds up to date before the copy is made, so that the spoiled figures are the
        // only difference between the two workbooks.
        for (const CalcTables& tables : fast.kinds) kind_figures(*fast.book, tables.kind);
        const auto stale = spreadsheet::copy_of(*fast.book);
        spoil_figures(*stale, fast.kinds);
        for (const CalcTables& tables : fast.kinds) {
            SCOPED_TRACE(tables.kind);
            const KindFigures figures = kind_figures(*fast.book, tables.kind);
            const KindFigures from_stale = kind_figures(*stale, tables.kind);
            // Two empty results would compare equal, so the requisition has to be present before
            // the comparison means anything.
            ASSERT_TRUE(figures.requisition);
            EXPECT_EQ(from_stale.requisition, figures.requisition);
            EXPECT_EQ(from_stale.sheets, figures.sheets);
        }
        // A spoiled cell that the recomputation did not rewrite would still hold "777" or "3" and
        // show up here.
        expect_same_cells(*stale, *fast.book);
    }
    RandomBase base = random_base(1);
    // A name that belongs to no kind has no block, so no requisition is returned.
    EXPECT_FALSE(kind_figures(*base.book, "Нет такого вида").requisition);
}

}  // namespace
}  // namespace menu::catalogue
