/*
 * Drives the dish page through a real editor session over a small base written to a temporary data
 * folder, and checks the page state, the menu sheet cells and the messages or questions the user
 * would see. Each test writes the base first, then opens a DishSession, and then acts by setting
 * state fields and calling the page method that a control would trigger. Setting a field alone
 * triggers nothing, so the order of these two steps matters. Expected figures follow from norm ×
 * portions for quantities and quantity × price for sums, mostly over the same three products.
 * Answers to questions are queued before the call that asks them.
 */
#include "app/pages/dish_page.h"

#include <tuple>

#include "app_fixture.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/secret_box.h"

namespace menu::app {
namespace {

using namespace menu::app::testing;

using fixtures::Dish;
using fixtures::Product;

// A general base with the kind Обед and its sections Первое and Второе, the products with their
// prices for Обед, and the dishes of each section in slots 5, 7, … and in row 11 in that order.
void write_dish_base(const DataFolder& data, const std::vector<Product>& products,
                     const std::vector<Dish>& first, const std::vector<Dish>& second = {})
{
    BaseBuilder base;
    // The kind has to exist before the products, because each product's price is entered for the
    // kind returned here.
    const int lunch = base.kind("Обед", {"Первое", "Второе"});
    for (const Product& product : products) base.product(product, lunch);
    for (const Dish& dish : first) base.dish("Обед", "Первое", dish);
    for (const Dish& dish : second) base.dish("Обед", "Второе", dish);
    // The base must be on disk before a session is opened on the folder, so tests call this
    // function ahead of constructing DishSession.
    base.save(data.path(), data.key_file());
}

// A session over the base, showing the dish page of (Обед)Первое.
struct DishSession : TestSession
{
    // Opens the dish page through the editor, so the grid and list are already filled when a test
    // begins. The log is cleared last, which keeps anything reported while opening out of the
    // messages, questions and notices a test compares.
    explicit DishSession(DataFolder& data) : TestSession(data)
    {
        editor.show_sub_page(SubPage::dishes);
        ui.clear_log();
    }
    DishPage& page() { return editor.dishes(); }
    // Returns a reference to the live state: writing to its fields stands for the user typing or
    // selecting, and the page sees the new value at its next call.
    DishPageState& state() { return editor.dishes().state(); }
    // The first menu sheet belongs to Первое; Второе is the sheet after it.
    Sheet& menu() { return editor.document().sheet(base::kFirstMenuSheet); }
    // Collects the shown text of one grid column from top to bottom, one entry per product row, so
    // a single comparison also checks the number of rows.
    Texts column(int col)
    {
        Texts texts;
        for (int r = 0; r < state().grid.rows(); ++r) texts.push_back(state().grid.at(col, r));
        return texts;
    }
    // Reads the dish names of row 11 from column 0 up to the first empty cell. This is the stored
    // order, which can hold names the list on the page leaves out, so tests compare both.
    Texts order()
    {
        Texts names;
        for (int i = 0; i < base::kMaxDishes && !menu().cell_text(i, base::kDishListRow).empty(); ++i)
            names.emplace_back(menu().cell_text(i, base::kDishListRow));
        return names;
    }
    // Selecting in the list and showing the dish are separate steps, so both are done here. Tests
    // that only delete or drag set the selection alone and leave the editor untouched.
    void select(int item)
    {
        state().list.selected = item;
        page().show_selected_dish();
    }
};

// The second figure is a markup in percent: Картофель costs 50 + 10% = 55,00. Морковь has no
// markup and stays at 100,00, while Соль has no price, so its price cell is blank and it adds
// nothing to a sum.
const std::vector<Product> kThreeProducts = {
    {"Картофель", "50", "10"}, {"Морковь", "100", ""}, {"Соль", "", ""}};

// Only the chosen Суп counts in the totals: 0,2 × 25 = 5,000 of Картофель, and 5 × 55 = 275,00.
// Its price is 0,2 × 55 = 11,00 a portion, and 11,00 × 25 is again 275,00, hence no deviation.
TEST(DishPage, ShowingThePageFillsTheGridTheListAndTheSectionFigures)
{
    DataFolder data;
    write_dish_base(data, kThreeProducts,
                    {{"Суп", "25", {"0,2"}, true}, {"Рагу", "30", {"", "0,01234"}, false, "200"}});
    DishSession s(data);

    EXPECT_EQ(s.column(kDishGridProduct), (Texts{"Картофель", "Морковь", "Соль"}));
    EXPECT_EQ(s.column(kDishGridPrice), (Texts{"55,00", "100,00", ""}));
    EXPECT_EQ(s.column(kDishGridNorm), (Texts{"", "", ""}));
    EXPECT_EQ(s.column(kDishGridTotal), (Texts{"5,000", "0,000", "0,000"}));
    EXPECT_EQ(s.column(kDishGridSum), (Texts{"275,00", "0,00", "0,00"}));
    // The three figures of an item are price, portions and yield. Суп was given no yield, so 250
    // comes from the fixture's default.
    const std::vector<ListItem> items = {{"Суп", {"11,00", "25", "250"}, true},
                                         {"Рагу", {"1,23", "30", "200"}, false}};
    EXPECT_EQ(s.state().list.items, items);
    EXPECT_EQ(s.state().count, "2");
    EXPECT_EQ(s.state().day_cost, "275,00 руб.");
    EXPECT_EQ(s.state().deviation, "0 руб.");
    EXPECT_EQ(s.state().deviation_hint, "Граммовка продуктов в норме");
    EXPECT_EQ(s.state().grid_col, kDishGridNorm);
    EXPECT_EQ(s.state().grid_row, 0);
    // The unchosen dish is computed too.
    EXPECT_EQ(s.menu().cell_text(8, base::kFirstProductRow + 1), "0,370");
    // A dish takes two columns: 7 holds its header and norms, 8 its quantities. The sheet keeps
    // the full price 0,01234 × 100 = 1,234, and the list shows it as 1,23. The quantity above is
    // 0,01234 × 30 = 0,3702, stored as 0,370.
    EXPECT_EQ(s.menu().cell_text(7, 1), "1,234");
    EXPECT_FALSE(s.ui.busy_now());
}

// Each tick must update the flag in row 0 of the dish's slot, the list item, the grid totals and
// the section figures together.
TEST(DishPage, TickingADishRecomputesTheSectionAtOnce)
{
    DataFolder data;
    write_dish_base(data, kThreeProducts, {{"Суп", "25", {"0,2"}, true}, {"Рагу", "30", {"", "0,01234"}}});
    DishSession s(data);

    s.page().set_dish_chosen(0, false);
    s.page().set_dish_chosen(1, true);
    EXPECT_EQ(s.menu().cell_text(5, 0), "0");
    EXPECT_EQ(s.menu().cell_text(7, 0), "1");
    EXPECT_EQ(s.state().list.items[1].checked, true);
    EXPECT_EQ(s.column(kDishGridTotal), (Texts{"0,000", "0,370", "0,000"}));
    EXPECT_EQ(s.column(kDishGridSum), (Texts{"0,00", "37,00", "0,00"}));
    EXPECT_EQ(s.state().day_cost, "37,00 руб.");
    // The portion price is rounded before it is multiplied: 1,23 × 30 = 36,90 against a product
    // cost of 37,00. The difference is -0,10, and 0,10 / 37,00 gives 0,270%.
    EXPECT_EQ(s.state().deviation, "-0,10 руб. (0,270%)");
    EXPECT_EQ(s.state().deviation_hint,
              "Уменьшите граммовку какого-нибудь продукта без изменения цены за порцию");

    // With nothing chosen the cost is zero, so the percentage has no base to divide by; the page
    // must fall back to a plain zero and the normal hint.
    s.page().set_dish_chosen(1, false);
    EXPECT_EQ(s.state().day_cost, "0 руб.");
    EXPECT_EQ(s.state().deviation, "0 руб.");
    EXPECT_EQ(s.state().deviation_hint, "Граммовка продуктов в норме");
    EXPECT_FALSE(s.ui.busy_now());
}

// A change that arrives between begin_busy and end_busy must be dropped completely, not postponed:
// after the busy state ends, the cells, the item and the cost are all as before.
TEST(DishPage, CheckBoxChangesAreIgnoredWhileBusy)
{
    DataFolder data;
    write_dish_base(data, kThreeProducts, {{"Суп", "25", {"0,2"}, false}});
    DishSession s(data);
    // Comparing the cells of the whole book catches a stray write on any sheet, not just in the
    // dish's own slot.
    const Cells before = cells_of(s.editor.document().book());

    s.editor.link().begin_busy();
    s.page().set_dish_chosen(0, true);
    s.editor.link().end_busy();

    EXPECT_EQ(cells_of(s.editor.document().book()), before);
    EXPECT_FALSE(s.state().list.items[0].checked);
    EXPECT_EQ(s.state().day_cost, "0 руб.");
}

// The cost with both dishes chosen is 275,00 for Суп plus 37,00 for Рагу, 312,00 together. Каша in
// the other section is the control: its flag must not change.
TEST(DishPage, ChoosingAndUnchoosingAllMarksEveryDishOfTheList)
{
    DataFolder data;
    write_dish_base(data, kThreeProducts, {{"Суп", "25", {"0,2"}}, {"Рагу", "30", {"", "0,01234"}}},
                    {{"Каша", "10", {"1"}, false}});
    DishSession s(data);

    s.page().choose_all();
    EXPECT_TRUE(s.state().list.items[0].checked && s.state().list.items[1].checked);
    EXPECT_EQ(s.menu().cell_text(5, 0), "1");
    EXPECT_EQ(s.menu().cell_text(7, 0), "1");
    EXPECT_EQ(s.menu().cell_text(9, 0), "");  // free slots stay as they are
    EXPECT_EQ(s.editor.document().sheet(base::kFirstMenuSheet + 1).cell_text(5, 0),
              "0");  // other sections stay
    EXPECT_EQ(s.state().day_cost, "312,00 руб.");

    s.page().unchoose_all();
    EXPECT_FALSE(s.state().list.items[0].checked || s.state().list.items[1].checked);
    EXPECT_EQ(s.menu().cell_text(5, 0), "0");
    EXPECT_EQ(s.menu().cell_text(7, 0), "0");
    EXPECT_EQ(s.state().day_cost, "0 руб.");
    EXPECT_EQ(s.column(kDishGridSum), (Texts{"0,00", "0,00", "0,00"}));
    EXPECT_FALSE(s.ui.busy_now());
}

// Unlike choose_all, the variant for the kind also flags slots that hold no dish. Slots start at
// column 5 and step by 2, so column 403 is the 200th and last one (5 + 2 × 199), and it is empty
// here.
TEST(DishPage, ChoosingForTheKindMarksEverySheetOfTheKind)
{
    DataFolder data;
    write_dish_base(data, kThreeProducts, {{"Суп", "25", {"0,2"}}}, {{"Каша", "10", {"1"}}});
    DishSession s(data);

    s.page().choose_all_in_kind(true);
    EXPECT_EQ(s.menu().cell_text(5, 0), "1");
    EXPECT_EQ(s.menu().cell_text(403, 0), "1");
    Sheet& second = s.editor.document().sheet(base::kFirstMenuSheet + 1);
    EXPECT_EQ(second.cell_text(5, 0), "1");
    // Column 3 of the menu sheet holds the section's total for a product: 1 × 10 portions of Каша
    // = 10,000. The sheet is not the one on screen, so this shows that recomputation reaches
    // beyond the current section.
    EXPECT_EQ(second.cell_text(3, base::kFirstProductRow), "10,000");  // the kind was recomputed
}

// The second dish sits in the slot at column 7. The fields the fixture does not take are written
// straight into the header rows of that slot, and selecting the dish must bring each of them into
// its editor field.
TEST(DishPage, ShowingADishFillsTheEditor)
{
    DataFolder data;
    write_dish_base(data, kThreeProducts, {{"Суп", "25", {"0,2"}, true}, {"Рагу", "3", {"", "0,0125"}}});
    DishSession s(data);
    s.menu().set_cell_text(7, 3, "120");
    s.menu().set_cell_text(7, 6, "Вторые блюда");
    s.menu().set_cell_text(7, 7, "№ 12");
    s.menu().set_cell_text(7, 8, "1,1");
    s.menu().set_cell_text(7, 9, "2,2");
    s.menu().set_cell_text(7, 10, "3,3");

    s.select(1);
    const DishEditorState expected{"1,25",         "1,25", "Рагу", "120", "3",  "250",
                                   "Вторые блюда", "№ 12", "1,1",  "2,2", "3,3"};
    EXPECT_EQ(s.state().editor, expected);
    // Norms read from the base are shown with five decimals, and the quantity is 0,0125 × 3 =
    // 0,0375, rounded to 0,038.
    EXPECT_EQ(s.column(kDishGridNorm), (Texts{"", "0,01250", ""}));
    EXPECT_EQ(s.column(kDishGridQuantity), (Texts{"", "0,038", ""}));

    // Clearing the selection keeps the last dish in the editor, so losing the selection does not
    // wipe what the user sees there.
    s.state().list.selected = -1;  // nothing selected: nothing shown
    s.page().show_selected_dish();
    EXPECT_EQ(s.state().editor, expected);
}

// Two paths compute quantities and they treat the third decimal differently: edit_norm rounds the
// row it changes, while portions_changed cuts each row. The live price is the sum of norm × shown
// price for one portion.
TEST(DishPage, TypingNormsAndPortionsShowsTheQuantityAndTheLivePrice)
{
    DataFolder data;
    write_dish_base(data, {{"Картофель", "33,333", ""}, {"Морковь", "100", ""}}, {});
    DishSession s(data);
    DishEditorState& e = s.state().editor;

    e.portions = "3";
    s.page().portions_changed();
    s.page().edit_norm(1, "0,0125");
    EXPECT_EQ(s.column(kDishGridQuantity), (Texts{"", "0,038"}));  // rounded
    EXPECT_EQ(e.price_hint, "1,25");
    EXPECT_EQ(e.price_caption, "1,25");

    // The live price reads the prices as shown (33,33), not as computed (33,333).
    s.page().edit_norm(0, "0,3");
    // 0,3 × 33,33 = 9,999, plus 1,25 for Морковь, gives 11,249. With the unrounded 33,333 the sum
    // would be 11,2499, so the hint tells the two apart where the caption, 11,25 either way,
    // cannot.
    EXPECT_EQ(e.price_hint, "11,249");
    EXPECT_EQ(e.price_caption, "11,25");

    // The same 0,0125 × 3 = 0,0375 that edit_norm showed as 0,038 becomes 0,037 here. Merging the
    // two paths would change one of these results.
    s.page().portions_changed();
    EXPECT_EQ(s.column(kDishGridQuantity), (Texts{"0,900", "0,037"}));  // cut
    e.portions = "0";
    s.page().portions_changed();
    EXPECT_EQ(s.column(kDishGridQuantity), (Texts{"0,000", "0,000"}));
    EXPECT_EQ(e.price_hint, "11,249");  // the price of one portion does not follow the portions

    // Delete empties the cell, and the price follows.
    e.portions = "3";
    // The portions are back at 3, but portions_changed is deliberately not called. Committing a
    // norm refreshes just its own row, so Морковь still shows the 0,000 left from zero portions.
    ASSERT_TRUE(s.page().select_norm_cell(kDishGridNorm, 0));
    s.page().commit_norm(DishPage::Key::del);
    EXPECT_EQ(s.column(kDishGridNorm), (Texts{"", "0,0125"}));
    EXPECT_EQ(s.column(kDishGridQuantity), (Texts{"", "0,000"}));
    EXPECT_EQ(e.price_caption, "1,25");
    // A word counts as 0.
    s.page().edit_norm(0, "много");
    EXPECT_EQ(s.column(kDishGridQuantity), (Texts{"", "0,000"}));
    EXPECT_EQ(e.price_hint, "1,25");
    EXPECT_TRUE(s.ui.messages().empty());
}

// The fit works on the row under the pointer, not on the selected cell. It cuts the quantity to a
// whole number and derives the norm from it: 1,875 becomes 1, and 1 / 150 gives 0,00667 with five
// decimals.
TEST(DishPage, FittingLowersTheNormUnderThePointerToAWholeQuantity)
{
    DataFolder data;
    write_dish_base(data, {{"Картофель", "40", ""}, {"Соль", "20", ""}}, {});
    DishSession s(data);
    DishEditorState& e = s.state().editor;
    e.portions = "150";
    s.page().portions_changed();
    s.page().edit_norm(0, "0,0125");
    s.page().edit_norm(1, "0,1");
    EXPECT_EQ(s.column(kDishGridQuantity), (Texts{"1,875", "15,000"}));
    EXPECT_EQ(e.price_caption, "2,50");

    s.page().point_at_row(-1);
    s.page().fit_norm_to_whole_quantity();  // no row under the pointer: nothing happens
    EXPECT_TRUE(s.ui.messages().empty());

    s.page().point_at_row(0);
    s.page().fit_norm_to_whole_quantity();
    EXPECT_EQ(s.column(kDishGridNorm), (Texts{"0,00667", "0,1"}));
    EXPECT_EQ(s.column(kDishGridQuantity), (Texts{"1,000", "15,000"}));
    // The price is recomputed from the norm as written back: 0,00667 × 40 = 0,2668, plus 0,1 × 20
    // = 2, gives 2,2668. Before the fit it was 0,5 + 2 = 2,50.
    EXPECT_EQ(e.price_hint, "2,2668");
    EXPECT_EQ(e.price_caption, "2,27");
    EXPECT_TRUE(s.ui.messages().empty());
    EXPECT_FALSE(s.ui.busy_now());

    // The refusals leave the grid as it is.
    s.page().point_at_row(1);
    s.page().fit_norm_to_whole_quantity();
    e.portions = "";
    s.page().fit_norm_to_whole_quantity();
    EXPECT_EQ(s.ui.messages(),
              (Texts{"Количество продуктов и так целое число", "Не указано количество порций"}));
    EXPECT_EQ(s.column(kDishGridNorm), (Texts{"0,00667", "0,1"}));
    EXPECT_EQ(s.column(kDishGridQuantity), (Texts{"1,000", "15,000"}));
}

// The grid has rows 0 to 2, so row 3 is out of range. A refused selection must leave the current
// cell where it was.
TEST(DishPage, OnlyTheNormColumnIsSelectableAndEnterStopsAtTheLastRow)
{
    DataFolder data;
    write_dish_base(data, kThreeProducts, {});
    DishSession s(data);

    for (int col : {0, 1, 3, 4, 5}) EXPECT_FALSE(s.page().select_norm_cell(col, 1)) << col;
    EXPECT_FALSE(s.page().select_norm_cell(kDishGridNorm, 3));
    EXPECT_EQ(s.state().grid_row, 0);
    ASSERT_TRUE(s.page().select_norm_cell(kDishGridNorm, 1));
    // The first Enter moves from row 1 to row 2. The second stays there instead of wrapping round
    // or leaving the grid.
    s.page().press_key(DishPage::Key::enter);
    s.page().press_key(DishPage::Key::enter);
    EXPECT_EQ(s.state().grid_row, 2);
    EXPECT_EQ(s.state().grid_col, kDishGridNorm);
}

// Storing joins the lines of the name with a space and trims the end, then takes the next free
// slot, column 7, since Борщ holds column 5. The dish starts with flag 0, so the section's cost
// stays that of Борщ, 275,00.
TEST(DishPage, StoringANewDishJoinsTheNameAndAppendsItUnchosen)
{
    DataFolder data;
    write_dish_base(data, kThreeProducts, {{"Борщ", "25", {"0,2"}, true}});
    DishSession s(data);
    DishEditorState& e = s.state().editor;
    e.name = "Суп\r\nгороховый  ";
    e.calories = "120";
    e.portions = "3";
    e.yield = "200";
    e.section = "Первые блюда";
    e.recipe = "№ 5";
    e.proteins = "1";
    e.fats = "2,5";
    e.carbohydrates = "10.5";
    // Three kinds of norm are covered: an ordinary one, a zero, which is stored as an empty cell,
    // and one for a product without a price, which is kept although it adds nothing to the price.
    s.page().edit_norm(0, "0,0125");
    s.page().edit_norm(1, "0");
    s.page().edit_norm(2, "0,5");

    s.page().store_dish();

    EXPECT_TRUE(s.ui.messages().empty());
    EXPECT_TRUE(s.ui.questions().empty());
    EXPECT_EQ(s.order(), (Texts{"Борщ", "Суп гороховый"}));
    const ListItem added{"Суп гороховый", {"0,69", "3", "200"}, false};
    ASSERT_EQ(s.state().list.items.size(), 2u);
    EXPECT_EQ(s.state().list.items[1], added);
    EXPECT_EQ(s.state().count, "2");
    // These are rows 0 to 10 of the slot. The price is kept unrounded, 0,0125 × 55 = 0,6875, while
    // the list shows 0,69. Text fields are stored as typed, so 10.5 keeps its point.
    const Texts header = {"0",   "0,6875", "Суп гороховый", "120", "3", "200", "Первые блюда",
                          "№ 5", "1",      "2,5",           "10.5"};
    for (int row = 0; row <= 10; ++row) EXPECT_EQ(s.menu().cell_text(7, row), header[row]) << row;
    EXPECT_EQ(s.menu().cell_text(7, base::kFirstProductRow), "0,0125");
    EXPECT_EQ(s.menu().cell_text(7, base::kFirstProductRow + 1), "");
    EXPECT_EQ(s.menu().cell_text(7, base::kFirstProductRow + 2), "0,5");
    EXPECT_EQ(s.menu().cell_text(8, base::kFirstProductRow), "0,038");
    // The new dish counts in no total until it is chosen.
    EXPECT_EQ(s.state().day_cost, "275,00 руб.");
    EXPECT_EQ(s.column(kDishGridTotal), (Texts{"5,000", "0,000", "0,000"}));
    // The editor is empty again.
    EXPECT_EQ(s.state().editor, DishEditorState{});
    EXPECT_EQ(s.column(kDishGridNorm), (Texts{"", "", ""}));
    EXPECT_EQ(s.column(kDishGridQuantity), (Texts{"", "", ""}));

    // Shown back: the norm in the display form.
    s.select(1);
    EXPECT_EQ(s.column(kDishGridNorm), (Texts{"0,01250", "", "0,50000"}));
    EXPECT_EQ(s.column(kDishGridQuantity), (Texts{"0,038", "", "1,500"}));
    EXPECT_EQ(s.state().editor.name, "Суп гороховый");
}

// The name is cleaned before it is tested, so one made of spaces and line breaks counts as empty.
// The cleaned name is written back to the editor; the other fields and the norms stay for the user
// to complete.
TEST(DishPage, ADishWithoutANameIsRefusedAndTheEditorKeepsItsFields)
{
    DataFolder data;
    write_dish_base(data, kThreeProducts, {});
    DishSession s(data);
    const Cells before = cells_of(s.editor.document().book());
    s.state().editor.name = " \r\n ";
    s.state().editor.portions = "3";
    s.page().edit_norm(0, "0,2");

    s.page().store_dish();

    EXPECT_EQ(s.ui.messages(), (Texts{"Зачем вам блюдо без названия? Я не буду вносить такие данные."}));
    EXPECT_EQ(cells_of(s.editor.document().book()), before);
    EXPECT_EQ(s.state().editor.name, "");
    EXPECT_EQ(s.state().editor.portions, "3");
    EXPECT_EQ(s.column(kDishGridNorm), (Texts{"0,2", "", ""}));
    EXPECT_TRUE(s.state().list.items.empty());
}

// Answering no leaves the book and the list untouched, but the editor is emptied all the same.
// Only the refusal of an empty name keeps the typed fields.
TEST(DishPage, StoringADishOfTheSameNameAsksAndNoStoresNothing)
{
    DataFolder data;
    write_dish_base(data, kThreeProducts, {{"Суп", "25", {"0,2"}, true}, {"Рагу", "30", {"", "0,01234"}}});
    DishSession s(data);
    const Cells before = cells_of(s.editor.document().book());
    const auto items = s.state().list.items;

    s.select(0);
    s.state().editor.portions = "50";
    s.page().edit_norm(0, "0,1");
    s.ui.answer({false});
    s.page().store_dish();

    EXPECT_EQ(s.ui.questions(), (Texts{"Такое блюдо уже есть. Внести изменения?"}));
    EXPECT_EQ(cells_of(s.editor.document().book()), before);
    EXPECT_EQ(s.state().list.items, items);
    EXPECT_EQ(s.state().editor, DishEditorState{});  // still cleared
    EXPECT_EQ(s.column(kDishGridNorm), (Texts{"", "", ""}));
    EXPECT_EQ(s.state().count, "2");
}

// The new price is 0,1 × 55 + 0,01 × 100 = 6,50. For 50 portions that is 5 × 55 = 275,00 plus 0,5
// × 100 = 50,00, together 325,00, which equals 6,50 × 50 and so gives no deviation. The dish keeps
// its slot, its flag and its place in the order.
TEST(DishPage, StoringChangesKeepsTheChoiceAndRecomputesTheSection)
{
    DataFolder data;
    write_dish_base(data, kThreeProducts, {{"Суп", "25", {"0,2"}, true}, {"Рагу", "30", {"", "0,01234"}}});
    DishSession s(data);

    s.select(0);
    s.state().editor.name = "Суп";
    s.state().editor.portions = "50";
    s.state().editor.yield = "300";
    s.page().edit_norm(0, "0,1");
    s.page().edit_norm(1, "0,01");
    s.ui.answer({true});
    s.page().store_dish();

    EXPECT_EQ(s.ui.questions(), (Texts{"Такое блюдо уже есть. Внести изменения?"}));
    const ListItem changed{"Суп", {"6,50", "50", "300"}, true};
    EXPECT_EQ(s.state().list.items[0], changed);
    EXPECT_EQ(s.menu().cell_text(5, 0), "1");
    EXPECT_EQ(s.menu().cell_text(5, base::kFirstProductRow), "0,1");
    EXPECT_EQ(s.menu().cell_text(5, base::kFirstProductRow + 1), "0,01");
    EXPECT_EQ(s.column(kDishGridTotal), (Texts{"5,000", "0,500", "0,000"}));
    EXPECT_EQ(s.column(kDishGridSum), (Texts{"275,00", "50,00", "0,00"}));
    EXPECT_EQ(s.state().day_cost, "325,00 руб.");
    EXPECT_EQ(s.state().deviation, "0 руб.");
    EXPECT_EQ(s.order(), (Texts{"Суп", "Рагу"}));
}

// Fills each of the kMaxDishes slots, so the next new name finds no free one. The page must report
// this without writing a cell, and it clears the editor, unlike the refusal of a dish without a
// name.
TEST(DishPage, TheTwoHundredAndFirstDishIsRefused)
{
    std::vector<Dish> dishes;
    for (int i = 0; i < base::kMaxDishes; ++i) dishes.push_back({"Блюдо " + std::to_string(i), "1", {}});
    DataFolder data;
    write_dish_base(data, kThreeProducts, dishes);
    DishSession s(data);
    ASSERT_EQ(s.state().list.items.size(), 200u);
    const Cells before = cells_of(s.editor.document().book());

    s.state().editor.name = "Компот";
    s.page().edit_norm(0, "0,2");
    s.page().store_dish();

    EXPECT_EQ(s.ui.messages(),
              (Texts{"Вы исчерпали лимит свободного места в базе. Наверно стоит есть поменьше."}));
    EXPECT_EQ(cells_of(s.editor.document().book()), before);
    EXPECT_EQ(s.state().list.items.size(), 200u);
    EXPECT_EQ(s.state().count, "200");
    EXPECT_EQ(s.state().editor, DishEditorState{});
}

// А costs 0,1 × 10 × 55 = 55,00 and Б 0,2 × 10 × 55 = 110,00, which makes 165,00; В is not chosen.
// Deleting Б must bring the cost down to 55,00.
TEST(DishPage, DeletingAsksAndKeepsTheOrderOfTheOthers)
{
    DataFolder data;
    write_dish_base(data, kThreeProducts,
                    {{"А", "10", {"0,1"}, true}, {"Б", "10", {"0,2"}, true}, {"В", "10", {"0,3"}, false}});
    DishSession s(data);
    EXPECT_EQ(s.state().day_cost, "165,00 руб.");
    const Cells before = cells_of(s.editor.document().book());

    s.state().list.selected = 1;
    s.ui.answer({false});
    s.page().delete_selected_dish();
    EXPECT_EQ(s.ui.questions(), (Texts{"Вы действительно хотите удалить \r\nБ"}));
    EXPECT_EQ(cells_of(s.editor.document().book()), before);
    EXPECT_EQ(s.state().list.captions(), (Texts{"А", "Б", "В"}));

    s.ui.answer({true});
    s.page().delete_selected_dish();
    EXPECT_EQ(s.state().list.captions(), (Texts{"А", "В"}));
    EXPECT_EQ(s.state().count, "2");
    EXPECT_EQ(s.order(), (Texts{"А", "В"}));
    // Deleting closes the gap: В moves from column 9 to column 7, and column 9 becomes free. Code
    // that remembers a slot's column across a deletion would therefore point at the wrong dish.
    EXPECT_EQ(s.menu().cell_text(7, base::kSlotNameRow), "В");
    EXPECT_EQ(s.menu().cell_text(9, base::kSlotNameRow), "");
    EXPECT_EQ(s.state().day_cost, "55,00 руб.");
    EXPECT_EQ(s.column(kDishGridTotal), (Texts{"1,000", "0,000", "0,000"}));

    s.state().list.selected = -1;  // nothing selected: nothing asked
    s.page().delete_selected_dish();
    EXPECT_EQ(s.ui.questions().size(), 2u);
}

// The list on the page skips names without a slot, so a list index and a position in row 11 can
// differ. Moving and deleting have to translate one into the other; using the list index directly
// would hit Пропавшее or a neighbour.
TEST(DishPage, DeletingOrMovingAfterANameWithoutASlotTouchesTheRightPlaces)
{
    DataFolder data;
    write_dish_base(data, kThreeProducts, {{"А", "1", {}}, {"Б", "1", {}}, {"В", "1", {}}});
    // Row 11 names a dish whose slot is gone: А, Пропавшее, Б, В.
    DishSession s(data);
    // Shifts the names one place to the right, starting from the end so that no name is
    // overwritten before it has been copied. That frees position 1 for the missing name.
    for (int i = 3; i >= 1; --i)
        s.menu().set_cell_text(i, base::kDishListRow,
                               std::string(s.menu().cell_text(i - 1, base::kDishListRow)));
    s.menu().set_cell_text(1, base::kDishListRow, "Пропавшее");
    s.page().refresh();
    EXPECT_EQ(s.state().list.captions(), (Texts{"А", "Б", "В"}));

    s.state().list.selected = 0;
    // List items 0 and 2 are А and В, which stand at positions 0 and 3 of row 11. The exchange
    // must skip over the missing name and leave it at position 1.
    s.page().drop_on(2);
    EXPECT_EQ(s.order(), (Texts{"В", "Пропавшее", "Б", "А"}));
    EXPECT_EQ(s.state().list.captions(), (Texts{"В", "Б", "А"}));

    s.state().list.selected = 1;
    // Б is item 1 of the list but position 2 of the order.
    s.page().delete_selected_dish();
    EXPECT_EQ(s.order(), (Texts{"В", "Пропавшее", "А"}));
    EXPECT_EQ(s.state().list.captions(), (Texts{"В", "А"}));

    s.state().editor.name = "Г";
    s.page().store_dish();
    EXPECT_EQ(s.order(), (Texts{"В", "Пропавшее", "А", "Г"}));
    s.state().list.selected = 2;
    s.page().delete_selected_dish();
    EXPECT_EQ(s.order(), (Texts{"В", "Пропавшее", "А"}));
    EXPECT_EQ(s.state().list.captions(), (Texts{"В", "А"}));

    // A new dish of the missing dish's name stands once in the order, at the end, as in the list.
    s.state().editor.name = "Пропавшее";
    // Appending without removing the old entry would leave the name twice in row 11, so the stale
    // one goes first and the order again agrees with the list.
    s.page().store_dish();
    EXPECT_EQ(s.order(), (Texts{"В", "А", "Пропавшее"}));
    EXPECT_EQ(s.state().list.captions(), (Texts{"В", "А", "Пропавшее"}));
    s.state().list.selected = 1;
    s.page().delete_selected_dish();
    EXPECT_EQ(s.order(), (Texts{"В", "Пропавшее"}));
    s.page().refresh();
    EXPECT_EQ(s.state().list.captions(), (Texts{"В", "Пропавшее"}));
}

// A drop exchanges two dishes; it does not insert one and shift the rest, so 2 and 3 stay where
// they are. Only the order in row 11 changes, and the tick travels with its dish to the new place.
// Dropping a dish onto itself is not allowed.
TEST(DishPage, DraggingTheFirstOfFiveOntoTheFourthExchangesThem)
{
    DataFolder data;
    write_dish_base(data, kThreeProducts,
                    {{"1", "1", {}, true}, {"2", "1", {}}, {"3", "1", {}}, {"4", "1", {}}, {"5", "1", {}}});
    DishSession s(data);

    s.state().list.selected = 0;
    EXPECT_FALSE(s.page().can_drop_on(0));
    EXPECT_TRUE(s.page().can_drop_on(3));
    s.page().drop_on(3);

    EXPECT_EQ(s.order(), (Texts{"4", "2", "3", "1", "5"}));
    EXPECT_EQ(s.state().list.captions(), (Texts{"4", "2", "3", "1", "5"}));
    EXPECT_TRUE(s.state().list.items[3].checked);
    EXPECT_EQ(s.menu().cell_text(5, base::kSlotNameRow), "1");  // the slots stay
    EXPECT_FALSE(s.ui.busy_now());

    // A drop on empty space, or with nothing selected, does nothing.
    s.state().list.selected = 0;
    s.page().drop_on(-1);
    s.state().list.selected = -1;
    s.page().swap_dishes(0, 1);
    EXPECT_EQ(s.order(), (Texts{"4", "2", "3", "1", "5"}));
}

// Matching ignores case, also for Cyrillic letters, and finds the text anywhere in the name. The
// red text of a match takes precedence over the text colour of a chosen dish, but the chosen row
// colour remains, as item 1 shows.
TEST(DishPage, TheSearchMarksMatchesInRedWithoutFiltering)
{
    DataFolder data;
    write_dish_base(data, kThreeProducts,
                    {{"Суп гороховый", "1", {}},
                     {"Борщ (суп)", "1", {}, true},
                     {"Каша", "1", {}, true},
                     {"Чай", "1", {}}});
    DishSession s(data);
    ColourState& colours = s.editor.settings_state().colours;
    colours.chosen_row_colour = Rgb{0x332211};
    colours.chosen_text_colour = Rgb{0x665544};

    s.state().search = "СУП";
    s.page().search_changed();

    EXPECT_EQ(s.state().list.items.size(), 4u);
    EXPECT_EQ(s.page().item_look(0), (DishItemLook{Rgb{0xFF0000}, std::nullopt, {}, {}, {}}));
    EXPECT_EQ(s.page().item_look(1), (DishItemLook{Rgb{0xFF0000}, Rgb{0x332211}, {}, {}, {}}));
    EXPECT_EQ(s.page().item_look(2), (DishItemLook{Rgb{0x665544}, Rgb{0x332211}, {}, {}, {}}));
    EXPECT_EQ(s.page().item_look(3), (DishItemLook{Rgb{0x000000}, std::nullopt, {}, {}, {}}));

    // The mark is worked out from the current search text, without another call to search_changed.
    // An empty search must mark nothing, although an empty text is contained in every name.
    s.state().search.clear();
    EXPECT_FALSE(s.page().search_marked(0));
}

// Refusing must preserve both parts of the editor, the fields and the norm column of the grid;
// agreeing empties both.
TEST(DishPage, ClearingAsksAndNoKeepsTheEditor)
{
    DataFolder data;
    write_dish_base(data, kThreeProducts, {{"Суп", "25", {"0,2"}, true}});
    DishSession s(data);
    s.select(0);
    const DishEditorState shown = s.state().editor;

    s.ui.answer({false});
    s.page().clear_editor();
    EXPECT_EQ(s.state().editor, shown);
    EXPECT_EQ(s.column(kDishGridNorm), (Texts{"0,20000", "", ""}));

    s.ui.answer({true});
    s.page().clear_editor();
    EXPECT_EQ(s.ui.questions(), (Texts{"Все несохраненные изменения будут удалены.\r\nОчистить?",
                                       "Все несохраненные изменения будут удалены.\r\nОчистить?"}));
    EXPECT_EQ(s.state().editor, DishEditorState{});
    EXPECT_EQ(s.column(kDishGridNorm), (Texts{"", "", ""}));
    EXPECT_EQ(s.column(kDishGridPrice), (Texts{"55,00", "100,00", ""}));  // the products stay
}

// Cells outside the norm column are framed. A norm turns red when more than five characters follow
// its first separator, comma or point: 0,12345 passes and 0,123456 does not. In 1,5.1234 the count
// starts after the comma, which gives six, and a text without a separator is not marked however
// long it is.
TEST(DishPage, TheGridFramesWhatCannotBeEditedAndMarksLongNorms)
{
    DataFolder data;
    write_dish_base(data, kThreeProducts, {});
    DishSession s(data);
    using Align = DishCellLook::Align;
    EXPECT_EQ(s.page().cell_look(0, 1), (DishCellLook{true, Align::left, false}));
    EXPECT_EQ(s.page().cell_look(1, 1), (DishCellLook{true, Align::right, false}));
    EXPECT_EQ(s.page().cell_look(2, 0), (DishCellLook{false, Align::centre, false}));
    EXPECT_EQ(s.page().cell_look(4, 0), (DishCellLook{true, Align::centre, false}));
    const std::vector<std::pair<std::string, bool>> norms = {
        {"0,12345", false},
        {"0,123456", true},
        {"0.123456", true},
        {"1,5.1234", true},
        {"123456", false},
        // characters, not bytes: three Cyrillic letters are six bytes
        {"0,абв", false},
        {"0,абвгде", true}};
    for (const auto& [text, red] : norms) {
        s.page().edit_norm(1, text);
        EXPECT_EQ(s.page().cell_look(2, 1).red, red) << text;
    }
}

// The grid keeps one row even when there are no products. Its norm cell is framed like the cells
// that cannot be edited, and pointing at it sends the focus to the dish name.
TEST(DishPage, WithoutProductsTheFirstNormCellIsFramedAndThePointerFocusesTheName)
{
    DataFolder data;
    write_dish_base(data, {}, {});
    DishSession s(data);
    EXPECT_EQ(s.state().grid.rows(), 1);
    EXPECT_TRUE(s.page().cell_look(kDishGridNorm, 0).framed);
    s.ui.clear_log();
    s.page().point_at_row(0);
    EXPECT_EQ(s.state().pointer_row, 0);
    EXPECT_EQ(s.ui.notices(), (Texts{"event focus_dish_name"}));
    // A row beyond the end of the grid is recorded as -1, the same value that stands for no row
    // under the pointer.
    s.page().point_at_row(5);
    EXPECT_EQ(s.state().pointer_row, -1);
}

// Sections are counted from 0, so 1 is Второе. Its figures come from Каша alone: 0,5 × 10 = 5,000
// of Морковь at 100 makes 500,00, with nothing carried over from Суп.
TEST(DishPage, TheOtherSectionShowsItsOwnDishesAndFigures)
{
    DataFolder data;
    write_dish_base(data, kThreeProducts, {{"Суп", "25", {"0,2"}, true}},
                    {{"Каша", "10", {"", "0,5"}, true}});
    DishSession s(data);

    s.editor.choose_section(1);
    EXPECT_EQ(s.state().list.captions(), (Texts{"Каша"}));
    EXPECT_EQ(s.state().day_cost, "500,00 руб.");
    EXPECT_EQ(s.column(kDishGridTotal), (Texts{"0,000", "5,000", "0,000"}));
}

}  // namespace
}  // namespace menu::app
