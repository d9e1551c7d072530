/*
 * Checks the operations that sort, move, swap, delete, rename and number products in a workbook. A
 * product occupies one row in the requisition sheet and one in each menu sheet, so the operations
 * have to keep those rows in step; the tests read whole columns back to see that names, prices and
 * norms travelled together. Sheets marked as deleted must stay as they were, and TenProducts
 * includes one for that purpose. Each test builds its own workbook, because the operations change
 * it in place.
 */
#include "catalogue/products.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/base_tables.h"
#include "base_builder.h"

namespace menu::catalogue {
namespace {

using fixtures::BaseBuilder;
using Texts = std::vector<std::string>;

// Ten products П0…П9 in two kinds; every product has a norm in a dish of each live sheet, equal
// to its number, and a price in each block.
struct TenProducts
{
    // The order of these members matters: the two below are initialised by calls on the builder,
    // so it has to be constructed first. They hold the block columns that kind returns. Adding the
    // kinds before the products also matters, because the builder writes a product name only into
    // the menu sheets that exist by then.
    BaseBuilder base;
    int lunch = base.kind("Обед", {"Первое", "Второе"});
    int breakfast = base.kind("Завтрак", {"Каша"});

    TenProducts()
    {
        // Each value carries its product number, such as П3, сч3, 103, 203 and 3,5, so a cell that
        // ends up in the wrong row can be traced to the product it came from.
        for (int p = 0; p < 10; ++p) {
            base.product("П" + std::to_string(p));
            base.requisition().set_cell_text(base::kAccountCol, base::requisition_row(p),
                                             "сч" + std::to_string(p));
            base.price(lunch, p, std::to_string(100 + p), "1");
            base.price(breakfast, p, std::to_string(200 + p));
        }
        // The first pair spells out its type; the bare braces after it take theirs from it.
        for (const auto& [kind, section] :
             {std::pair{"Обед", "Первое"}, {"Обед", "Второе"}, {"Завтрак", "Каша"}}) {
            std::map<int, std::string> norms;
            for (int p = 0; p < 10; ++p) norms[p] = std::to_string(p) + ",5";
            base.dish(kind, section, 7, "Блюдо", "10", true, norms);
        }
        // The sheet is marked only after it has been filled, so it holds the same rows as its
        // neighbour and a test can tell whether they were touched.
        base::mark_deleted(base.menu_sheet("Обед", "Второе"));
    }

    // Column `col` of the product rows of a sheet, from row `first` on.
    static Texts column(const Sheet& sheet, int col, int first, int count = 10)
    {
        Texts texts;
        for (int r = first; r < first + count; ++r) texts.emplace_back(sheet.cell_text(col, r));
        return texts;
    }
    Sheet& sheet(int index) { return *base.book().sheets.sheet(index); }
};

TEST(Products, SortOrderByLowerCaseNameInUtf16Units)
{
    struct Case
    {
        std::string name;
        Texts names;
        // Each entry is an old position: {1, 2, 0} puts the product that was at 1 first and the
        // one at 0 last. Equal names keep their old sequence.
        std::vector<int> order;
    };
    const std::vector<Case> cases = {
        {"mixed case", {"банан", "Абрикос", "арбуз"}, {1, 2, 0}},
        {"equal names keep their order", {"Соль", "соль", "Перец", "СОЛЬ"}, {2, 0, 1, 3}},
        {"ё after я", {"ёлка", "яблоко", "ель"}, {2, 1, 0}},
        {"Latin before Cyrillic, digits first", {"Сыр", "Milk", "7 злаков"}, {2, 1, 0}},
        {"a prefix comes first", {"Масло сливочное", "Масло"}, {1, 0}},
        // UTF-16 puts a character beyond the basic plane (a surrogate pair) before U+FB00.
        {"surrogates before the end of the basic plane", {"ﬀ", "𝄞"}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sorted_by_name(c.names), c.order);
    }
}

TEST(Products, ReorderMovesEveryCellOfTheProductInEveryLiveSheet)
{
    TenProducts ten;
    const int first = ten.base.sheet_index("Обед", "Первое");
    // Menu sheets are appended in the order of the sections, so the deleted one comes directly
    // after "Первое" and is reached by its index.
    const int deleted = first + 1;
    const int porridge = ten.base.sheet_index("Завтрак", "Каша");
    const std::vector<int> order = {9, 0, 8, 1, 7, 2, 6, 3, 5, 4};

    // The order has the same meaning as the result of sorted_by_name: place 0 receives the product
    // that was at position 9. The expected columns below are built by walking the same list.
    reorder_products(ten.base.book(), order);

    Texts names, accounts, lunch_prices, breakfast_prices, norms;
    for (const int p : order) {
        names.push_back("П" + std::to_string(p));
        accounts.push_back("сч" + std::to_string(p));
        lunch_prices.push_back(std::to_string(100 + p));
        breakfast_prices.push_back(std::to_string(200 + p));
        norms.push_back(std::to_string(p) + ",5");
    }
    const Sheet& requisition = ten.base.requisition();
    // Product rows start at row 1 in the requisition sheet and at row 12 in a menu sheet. Within a
    // block, the price is two columns after its start and the markup four.
    EXPECT_EQ(TenProducts::column(requisition, 1, 1), names);
    EXPECT_EQ(TenProducts::column(requisition, 0, 1), accounts);
    EXPECT_EQ(TenProducts::column(requisition, ten.lunch + 2, 1), lunch_prices);
    EXPECT_EQ(TenProducts::column(requisition, ten.breakfast + 2, 1), breakfast_prices);
    EXPECT_EQ(TenProducts::column(requisition, ten.lunch + 4, 1), Texts(10, "1"));
    for (const int index : {first, porridge}) {
        EXPECT_EQ(TenProducts::column(ten.sheet(index), 1, 12), names);
        EXPECT_EQ(TenProducts::column(ten.sheet(index), 7, 12), norms);
    }
    // A deleted sheet keeps its rows as they were.
    EXPECT_EQ(TenProducts::column(ten.sheet(deleted), 7, 12)[0], "0,5");
    EXPECT_EQ(TenProducts::column(ten.sheet(deleted), 1, 12)[0], "П0");
    // Header rows and rows past the products are untouched.
    EXPECT_EQ(ten.sheet(first).cell_text(7, 2), "Блюдо");
    EXPECT_EQ(requisition.cell_text(ten.lunch, 0), "Обед");
}

TEST(Products, SwapExchangesTwoProducts)
{
    TenProducts ten;
    // The larger position is given first, so the swap may not rely on ascending arguments. The
    // norms have to change places together with the names.
    swap_products(ten.base.book(), 6, 2);
    const Sheet& menu = ten.base.menu_sheet("Обед", "Первое");
    EXPECT_EQ(TenProducts::column(ten.base.requisition(), 1, 1),
              (Texts{"П0", "П1", "П6", "П3", "П4", "П5", "П2", "П7", "П8", "П9"}));
    EXPECT_EQ(TenProducts::column(menu, 7, 12),
              (Texts{"0,5", "1,5", "6,5", "3,5", "4,5", "5,5", "2,5", "7,5", "8,5", "9,5"}));
}

TEST(Products, DeletingMovesTheLaterProductsUpEverywhere)
{
    TenProducts ten;
    delete_product(ten.base.book(), 2);  // the third product

    const Sheet& requisition = ten.base.requisition();
    // Nine products remain, and the row that held the last one must be emptied, or П9 would appear
    // twice.
    EXPECT_EQ(TenProducts::column(requisition, 1, 1),
              (Texts{"П0", "П1", "П3", "П4", "П5", "П6", "П7", "П8", "П9", ""}));
    // Entry 2 now holds the price of П3, which moved up by one; row 10, which belonged to П9, is
    // blank.
    EXPECT_EQ(TenProducts::column(requisition, ten.breakfast + 2, 1)[2], "203");
    EXPECT_EQ(requisition.cell_text(ten.breakfast + 2, 10), "");
    const Sheet& porridge = ten.base.menu_sheet("Завтрак", "Каша");
    EXPECT_EQ(TenProducts::column(porridge, 7, 12),
              (Texts{"0,5", "1,5", "3,5", "4,5", "5,5", "6,5", "7,5", "8,5", "9,5", ""}));
    EXPECT_EQ(porridge.cell_text(7, 4), "10");  // header rows stay
    EXPECT_EQ(TenProducts::column(ten.sheet(ten.base.sheet_index("Обед", "Первое") + 1), 7, 12)[2], "2,5");
}

TEST(Products, NamesGoToTheRequisitionAndEveryLiveSheet)
{
    TenProducts ten;
    // Position 3 is row 4 in the requisition sheet and row 12 + 3 = 15 in a menu sheet. The
    // deleted sheet keeps the old name.
    write_product_name(ten.base.book(), 3, "Сметана");
    EXPECT_EQ(ten.base.requisition().cell_text(1, 4), "Сметана");
    EXPECT_EQ(ten.base.menu_sheet("Обед", "Первое").cell_text(1, 15), "Сметана");
    EXPECT_EQ(ten.base.menu_sheet("Завтрак", "Каша").cell_text(1, 15), "Сметана");
    EXPECT_EQ(ten.sheet(ten.base.sheet_index("Обед", "Первое") + 1).cell_text(1, 15), "П3");
}

TEST(Products, UsedMeansANonZeroNormInALiveSheet)
{
    // TenProducts does not suit this test, since every product there has a norm; here each of the
    // seven stands for one case.
    BaseBuilder base;
    base.kind("Обед", {"Первое", "Второе"});
    for (int p = 0; p < 7; ++p) base.product("П" + std::to_string(p));
    // Zero, text that is no number and empty text do not count as use, but 1E-9 does: the norm is
    // compared with zero without rounding to the decimals shown.
    base.dish("Обед", "Первое", 5, "А", "1", false, {{0, "0,1"}, {1, "0"}, {2, "abc"}, {3, ""}, {4, "1E-9"}});
    Sheet& first = base.menu_sheet("Обед", "Первое");
    // Product 5 has figures only in column 6, beside the slot in column 5, and in column 3.
    // Neither is a norm column, so it must stay unused.
    first.set_cell_text(6, 12 + 5, "3,000");  // a quantity, not a norm
    first.set_cell_text(3, 12 + 5, "3,000");  // a total, not a norm
    // Slots sit in every second column from 5, so 403 is the two hundredth; the search has to
    // reach that far to find product 6.
    base.dish("Обед", "Второе", 403, "Б", "1", false, {{6, "2"}});
    EXPECT_EQ(used_products(base.book(), 7),
              (std::vector<bool>{true, false, false, false, true, false, true}));

    // Product 6 had its only norm in this sheet, so marking the sheet as deleted makes it unused.
    base::mark_deleted(base.menu_sheet("Обед", "Второе"));
    EXPECT_EQ(used_products(base.book(), 7)[6], false);
}

TEST(Products, AccountsAreNumberedFromOne)
{
    TenProducts ten;
    number_accounts(ten.base.book(), 10);
    // The old texts such as сч0 are overwritten, and the numbers follow the rows, not the names.
    EXPECT_EQ(TenProducts::column(ten.base.requisition(), 0, 1),
              (Texts{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
}

TEST(Products, KindNamesAndProductRows)
{
    TenProducts ten;
    EXPECT_EQ(kind_names(ten.base.book()), (Texts{"Обед", "Завтрак"}));
    // A count of zero is stored as 1, so the field never drops below one row.
    write_product_rows(ten.base.book(), 0);
    EXPECT_EQ(ten.sheet(0).cell_text(0, 0), "1");
    write_product_rows(ten.base.book(), 12);
    EXPECT_EQ(ten.sheet(0).cell_text(0, 0), "12");
}

}  // namespace
}  // namespace menu::catalogue
