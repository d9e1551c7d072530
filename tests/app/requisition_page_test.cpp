/*
 * Tests of the product table of a menu kind. Most tests fill a small base, save it to a data
 * folder, open a session over it and drive the page's commands as a user would. They then compare
 * up to three views of the result: the page's grid and totals, the cells of the document's sheets,
 * and the log of questions and messages. A change is complete only when the requisition sheet and
 * the menu sheets of both kinds agree, because a product holds the same place in each of them. The
 * last tests open a dated day, where the number of eaters and the budget come from text files kept
 * beside the base.
 */
#include "app/pages/requisition_page.h"

#include <map>
#include <string>
#include <vector>

#include "app/session.h"
#include "app_fixture.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/secret_box.h"
#include "base_builder.h"
#include "common/error.h"

namespace menu::app {
namespace {

using namespace menu::app::testing;
using fixtures::cell_texts;

// A lunch kind with two sections and a breakfast kind; products with prices for both kinds.
struct Canteen
{
    // The folder must outlive the session that open() returns, since the session works on its
    // files; in the tests the canteen is declared first and so destroyed last.
    DataFolder data;
    BaseBuilder base;
    // The initialiser calls base, so base has to stay declared above. The value is the first
    // column of the kind's block in the requisition sheet: lunch + 2 holds the price, lunch + 4
    // the mark-up. Обед is added first and is the kind a fresh session shows.
    int lunch = base.kind("Обед", {"Первое", "Второе"});
    int breakfast = base.kind("Завтрак", {"Каша"});

    // Products are numbered from 0 in the order of these calls, and the norms of a dish refer to
    // them by that number. The price given is the lunch price; breakfast gets a fixed 1 with a
    // mark-up of 5, so a mix-up of the two kinds shows as 1,05.
    void product(const std::string& name, const std::string& price, const std::string& markup = "0",
                 const std::string& breakfast_markup = "5")
    {
        const int p = base.product(name);
        base.price(lunch, p, price, markup);
        base.price(breakfast, p, "1", breakfast_markup);
    }
    // Writes the base to disk first, because the session loads it from there: what is added to
    // `base` after this call does not reach the session. The answers are used up in order, one for
    // each question; with none queued a question counts as answered yes.
    std::unique_ptr<TestSession> open(std::deque<bool> answers = {})
    {
        base.save(data.path(), data.key_file());
        return std::make_unique<TestSession>(data, "31.08.2026", std::move(answers));
    }
};

// Every cell text of every sheet, to tell that nothing changed.
std::vector<std::vector<std::tuple<int, int, std::string>>> snapshot(const Session& editor)
{
    // Holds cell texts only. Dialogs, page fields and the undo history are outside the comparison,
    // so a test that cares about them checks them separately.
    std::vector<std::vector<std::tuple<int, int, std::string>>> sheets;
    for (int i = 0; i < editor.document().book().sheets.count(); ++i)
        sheets.push_back(cell_texts(*editor.document().book().sheets.sheet(i)));
    return sheets;
}

// Cells are addressed column first, then row, both in the grid and in the sheets' cell_text. Takes
// as many texts as the grid has rows, including the one empty row shown when there are no
// products.
Texts column(const TextGrid& grid, int col)
{
    Texts texts;
    for (int r = 0; r < grid.rows(); ++r) texts.push_back(grid.at(col, r));
    return texts;
}

// Gives the ten columns in grid order: account, name, unit, requested, issued, price, sum, card,
// mark-up, position.
Texts row(const TextGrid& grid, int r)
{
    Texts texts;
    for (int c = 0; c < kReqCols; ++c) texts.push_back(grid.at(c, r));
    return texts;
}

TEST(RequisitionPage, ShowsTheKindsFiguresWhenShown)
{
    Canteen canteen;
    canteen.product("Мясо", "50", "10");
    canteen.base.codes(0, "10.1", "кг", "17");
    canteen.base.dish("Обед", "Первое", 5, "Гуляш", "25", true, {{0, "0,2"}});
    auto session = canteen.open();
    const RequisitionState& page = session->editor.requisition().state();

    // 25 portions of 0,2 make 5,000 requested, and at 50 that is 250,00. The mark-up of 10 does
    // not enter this sum. The last column, the position, stays empty until a sort fills it.
    EXPECT_EQ(row(page.grid, 0),
              (Texts{"10.1", "Мясо", "кг", "5,000", "5,000", "50,00", "250,00", "17", "10", ""}));
    EXPECT_EQ(page.total, "250,00");
    EXPECT_EQ(page.count, "1");
    const Sheet& sheet = session->editor.document().sheet(
        base::find_menu_sheet(session->editor.document().book(), "Обед", "Первое"));
    // Here the mark-up does count: 250,00 plus 10 percent is 275,00. The requisition shows the
    // cost, the menu sheet the marked-up figure.
    EXPECT_EQ(sheet.cell_text(4, 12), "275,00");
    EXPECT_EQ(session->editor.dishes().state().grid.at(kDishGridProduct, 0), "Мясо");
}

TEST(RequisitionPage, AddingProducts)
{
    Canteen canteen;
    auto session = canteen.open();
    Session& editor = session->editor;
    RequisitionPage& page = editor.requisition();
    EXPECT_EQ(page.state().count, "0");
    // A list without products still has one empty row, so the number of rows cannot serve as the
    // number of products; `count` is the one to ask.
    EXPECT_EQ(page.state().grid.rows(), 1);

    page.add_product();
    EXPECT_EQ(session->ui.messages(), (Texts{"Наименование продукта не может быть пустым"}));

    // The trailing blank and line break are dropped while the leading blank is kept, hence the
    // stored name " Молоко".
    page.state().product_entry = " Молоко \r\n";  // pasted: one line, as a dish's name
    page.add_product();
    page.state().product_entry = "Хлеб";
    page.add_product();

    EXPECT_EQ(page.state().grid.rows(), 2);
    // A new product starts with a mark-up of 0 and no price, account, unit or card.
    EXPECT_EQ(row(page.state().grid, 0), (Texts{"", " Молоко", "", "", "", "", "", "", "0", ""}));
    EXPECT_EQ(page.state().count, "2");
    EXPECT_TRUE(page.state().product_entry.empty());
    // The number of products is stored in this settings cell. Row 0 of the requisition sheet is
    // not a product, so product p stands in row p + 1, and Хлеб, product 1, in row 2.
    EXPECT_EQ(editor.document().settings_sheet().cell_text(0, 0), "2");
    EXPECT_EQ(editor.document().requisition_sheet().cell_text(1, 2), "Хлеб");
    // In a menu sheet product p has row 12 + p. Adding a product has to write its name into the
    // sheets of both kinds, not only of the one shown, or the rows would stop matching.
    for (const auto& [kind, section] : {std::pair{"Обед", "Первое"}, {"Обед", "Второе"}, {"Завтрак", "Каша"}})
        EXPECT_EQ(editor.document()
                      .sheet(base::find_menu_sheet(editor.document().book(), kind, section))
                      .cell_text(1, 13),
                  "Хлеб");
    EXPECT_EQ(column(editor.dishes().state().grid, kDishGridProduct), (Texts{" Молоко", "Хлеб"}));
}

// A name pasted with a line break once made every later save fail: it is one line, as a dish's.
TEST(RequisitionPage, AProductNamePastedWithBreaksIsOneLineAndTheBaseStillSaves)
{
    Canteen canteen;
    canteen.product("Мясо", "50");
    auto session = canteen.open();
    RequisitionPage& page = session->editor.requisition();

    // The break inside the name becomes one blank and the tab at the end disappears:
    // "Молоко\r\n3,2%\t" is stored as "Молоко 3,2%".
    page.state().product_entry = "Молоко\r\n3,2%\t";
    page.add_product();
    // Renaming is a second way in for a pasted name, so it has to clean the text by the same rule
    // as adding.
    EXPECT_TRUE(page.rename_product(0, "Мясо\nговядина"));
    session->editor.save_current_base();

    EXPECT_EQ(page.state().grid.at(kReqName, 1), "Молоко 3,2%");
    EXPECT_EQ(page.state().grid.at(kReqName, 0), "Мясо говядина");
    EXPECT_EQ(session->ui.messages(), (Texts{"Данные успешно сохранены"}));
}

TEST(RequisitionPage, TheThousandthProductIsTheLast)
{
    Canteen canteen;
    // 999 products leave room for exactly one more, which puts both sides of the limit within
    // reach of two calls.
    for (int p = 0; p < 999; ++p) canteen.base.product("П" + std::to_string(p));
    auto session = canteen.open();
    RequisitionPage& page = session->editor.requisition();
    ASSERT_EQ(page.state().grid.rows(), 999);

    page.state().product_entry = "Последний";
    page.add_product();
    EXPECT_EQ(page.state().count, "1000");
    EXPECT_TRUE(session->ui.messages().empty());

    // Taken after the thousandth product is in, so the comparison at the end covers only the
    // refused additions.
    const auto before = snapshot(session->editor);
    page.state().product_entry = "Лишний";
    page.add_product();
    // An empty entry at the limit is told about twice, first the empty name and then the limit:
    // the first check does not stop the second.
    page.state().product_entry.clear();
    page.add_product();
    EXPECT_EQ(session->ui.messages(), (Texts{"Максимальное количество продуктов не должно превышать 1000",
                                             "Наименование продукта не может быть пустым",
                                             "Максимальное количество продуктов не должно превышать 1000"}));
    EXPECT_EQ(page.state().grid.rows(), 1000);
    EXPECT_EQ(snapshot(session->editor), before);
}

// Ten products П0…П9; product p has the norm "p,5" in a dish of every section.
struct TenProducts : Canteen
{
    // The Canteen part is built before this body runs, so the kinds exist when products are added.
    // Prices run from 10 to 19, which lets a price identify its product just as a name does.
    TenProducts()
    {
        for (int p = 0; p < 10; ++p) product("П" + std::to_string(p), std::to_string(10 + p));
        for (const auto& [kind, section] :
             {std::pair{"Обед", "Первое"}, {"Обед", "Второе"}, {"Завтрак", "Каша"}}) {
            // The norm carries the number of its product, 3,5 for П3, so a norm left behind in
            // another product's row is seen at once. The dishes are not chosen and add nothing to
            // the totals.
            std::map<int, std::string> norms;
            for (int p = 0; p < 10; ++p) norms[p] = std::to_string(p) + ",5";
            base.dish(kind, section, 5, "Блюдо", "1", false, norms);
        }
    }
};

Texts menu_column(Session& editor, const char* kind, const char* section, int col)
{
    const Sheet& sheet =
        editor.document().sheet(base::find_menu_sheet(editor.document().book(), kind, section));
    Texts texts;
    // Rows 12 to 21 are the places of the first ten products. The result has ten texts even when
    // there are fewer products; the rows past the last one come out empty.
    for (int r = 12; r < 22; ++r) texts.emplace_back(sheet.cell_text(col, r));
    return texts;
}

TEST(RequisitionPage, DeletingAProductAsksAndMovesTheOthersUp)
{
    TenProducts canteen;
    auto session = canteen.open({false, true});
    Session& editor = session->editor;
    RequisitionPage& page = editor.requisition();
    const auto before = snapshot(editor);

    // The row pointed at is kept after a refusal, so the second call below asks about the same
    // product without pointing again.
    page.point_at_row(2);
    page.delete_product_under_pointer();
    EXPECT_EQ(session->ui.questions(),
              (Texts{"Продукт П2 будет удален из всех разделов меню.\r\nПродолжить?"}));
    EXPECT_EQ(session->ui.messages(),
              (Texts{"Вы уж определитесь. То удаляем, то не удаляем.\r\nЯ то уже настроилась."}));
    // Answering no must leave the cells of both kinds untouched, not just the visible grid.
    EXPECT_EQ(snapshot(editor), before);
    EXPECT_EQ(page.state().grid.rows(), 10);

    page.delete_product_under_pointer();
    EXPECT_EQ(column(page.state().grid, kReqName),
              (Texts{"П0", "П1", "П3", "П4", "П5", "П6", "П7", "П8", "П9"}));
    EXPECT_EQ(page.state().count, "9");
    EXPECT_EQ(editor.document().settings_sheet().cell_text(0, 0), "9");
    EXPECT_EQ(editor.dishes().state().grid.rows(), 9);
    EXPECT_EQ(column(editor.dishes().state().grid, kDishGridProduct)[2], "П3");
    // П3 had row 4 with the price 13; after П2 is gone it stands in row 3 and its price has moved
    // with it.
    EXPECT_EQ(editor.document().requisition_sheet().cell_text(canteen.lunch + 2, 3), "13");
    // The row freed at the end has to be cleared, otherwise П9 would remain there as well as in
    // row 9.
    EXPECT_EQ(editor.document().requisition_sheet().cell_text(1, 10), "");
    for (const auto& [kind, section] : {std::pair{"Обед", "Первое"}, {"Обед", "Второе"}, {"Завтрак", "Каша"}})
        EXPECT_EQ(menu_column(editor, kind, section, 5),
                  (Texts{"0,5", "1,5", "3,5", "4,5", "5,5", "6,5", "7,5", "8,5", "9,5", ""}));
    EXPECT_FALSE(session->ui.busy_now());
}

TEST(RequisitionPage, DeletingTheOnlyProductLeavesOneEmptyRow)
{
    Canteen canteen;
    canteen.product("Соль", "3");
    auto session = canteen.open();
    RequisitionPage& page = session->editor.requisition();
    page.point_at_row(0);
    page.delete_product_under_pointer();
    // Removing the last product leaves a blank row rather than an empty grid, the same state a
    // base without products opens in.
    EXPECT_EQ(page.state().grid.rows(), 1);
    EXPECT_EQ(row(page.state().grid, 0), Texts(kReqCols, ""));
    EXPECT_EQ(page.state().count, "0");
    // The stored number stays at 1 here although the page counts 0. The two differ only in this
    // case; the empty name in row 1, checked next, is what shows that the product is gone.
    EXPECT_EQ(session->editor.document().settings_sheet().cell_text(0, 0), "1");
    EXPECT_EQ(session->editor.document().requisition_sheet().cell_text(1, 1), "");
}

TEST(RequisitionPage, NoRowUnderThePointer)
{
    Canteen canteen;
    canteen.product("Соль", "3");
    auto session = canteen.open();
    RequisitionPage& page = session->editor.requisition();
    const auto before = snapshot(session->editor);
    // A negative row stands for a pointer outside the rows. Deleting then does nothing without a
    // word, while renaming tells the user that no product was picked.
    page.point_at_row(-1);
    page.delete_product_under_pointer();
    EXPECT_TRUE(session->ui.questions().empty());
    page.rename_product_under_pointer();
    EXPECT_EQ(session->ui.messages(), (Texts{"Вы не выбрали продукт для переименования"}));
    EXPECT_FALSE(session->editor.rename_dialog().visible);
    EXPECT_EQ(snapshot(session->editor), before);
}

TEST(RequisitionPage, RenamingAProduct)
{
    TenProducts canteen;
    auto session = canteen.open();
    Session& editor = session->editor;
    RequisitionPage& page = editor.requisition();
    page.point_at_row(4);
    // This call only opens the dialog and records which row it is for. The name changes later,
    // through rename_product, whose result tells whether the name was accepted.
    page.rename_product_under_pointer();
    const RenameDialogState& dialog = editor.rename_dialog();
    EXPECT_TRUE(dialog.visible);
    EXPECT_EQ(dialog.target, RenameTarget::product);
    EXPECT_EQ(dialog.product_row, 4);
    EXPECT_EQ(dialog.label, "П4\r\nв...");

    const auto before = snapshot(editor);
    EXPECT_FALSE(page.rename_product(4, ""));
    EXPECT_EQ(session->ui.messages(), (Texts{"Имя не может быть пустым"}));
    // This name is refused silently: the message count stays at the one from the empty name, and
    // the dialog stays open for another try.
    EXPECT_FALSE(page.rename_product(4, "Сыр (твёрдый)"));
    EXPECT_EQ(session->ui.messages().size(), 1u);
    EXPECT_TRUE(dialog.visible);
    EXPECT_EQ(snapshot(editor), before);

    EXPECT_TRUE(page.rename_product(4, "П1"));  // names need not be unique
    EXPECT_FALSE(dialog.visible);
    EXPECT_EQ(page.state().grid.at(kReqName, 4), "П1");
    EXPECT_EQ(editor.document().requisition_sheet().cell_text(1, 5), "П1");
    EXPECT_EQ(menu_column(editor, "Завтрак", "Каша", 1)[4], "П1");
    // Renaming touches names only. The norm 4,5 is still in the row of the fifth product, although
    // that product now shares its name with the second.
    EXPECT_EQ(menu_column(editor, "Обед", "Второе", 5)[4], "4,5");
}

TEST(RequisitionPage, SortingByNameMovesEveryNormWithItsProduct)
{
    // Two products are called Абрикос, priced 50 and 60, so the sort also shows what happens to
    // equal names: they keep the order they had.
    Canteen canteen;
    canteen.product("банан", "30");
    canteen.product("Абрикос", "50");
    canteen.product("ёжевика", "70");
    canteen.product("арбуз", "20");
    canteen.product("Абрикос", "60");
    canteen.base.dish("Обед", "Первое", 5, "Салат", "1", true,
                      {{0, "0,1"}, {1, "0,2"}, {2, "0,3"}, {3, "0,4"}});
    canteen.base.dish("Обед", "Первое", 7, "Десерт", "1", true, {{4, "0,5"}});
    canteen.base.dish("Завтрак", "Каша", 9, "Каша", "1", true, {{0, "1"}, {2, "3"}});
    auto session = canteen.open({false, true});
    Session& editor = session->editor;
    RequisitionPage& page = editor.requisition();
    const auto before = snapshot(editor);

    page.sort_products_by_name();
    EXPECT_EQ(session->ui.questions(),
              (Texts{"Перед сортировкой рекомендуется сохранить базу.\r\nПродолжить?"}));
    EXPECT_EQ(session->ui.messages(), (Texts{"А чего это мы передумали? А?"}));
    EXPECT_EQ(snapshot(editor), before);

    page.sort_products_by_name();
    EXPECT_EQ(column(page.state().grid, kReqName),
              (Texts{"Абрикос", "Абрикос", "арбуз", "банан", "ёжевика"}));
    EXPECT_EQ(column(page.state().grid, kReqPrice), (Texts{"50,00", "60,00", "20,00", "30,00", "70,00"}));
    // The position column records where each product stood before the sort. Read downwards, 1, 4,
    // 3, 0, 2 says that the first row came from old row 1, the second from old row 4, and so on.
    EXPECT_EQ(column(page.state().grid, kReqPosition), (Texts{"1", "4", "3", "0", "2"}));
    // menu_column returns ten rows and there are five products here, so the empty tail is cut off.
    const auto sheet = [&](const char* kind, const char* section, int col) {
        Texts texts = menu_column(editor, kind, section, col);
        texts.resize(5);
        return texts;
    };
    EXPECT_EQ(sheet("Обед", "Первое", 1), (Texts{"Абрикос", "Абрикос", "арбуз", "банан", "ёжевика"}));
    // The norms of Салат were 0,1 0,2 0,3 0,4 for products 0 to 3. Taken in the order 1, 4, 3, 0,
    // 2 they become 0,2, nothing, 0,4, 0,1, 0,3; the gap belongs to the second Абрикос, which only
    // Десерт uses.
    EXPECT_EQ(sheet("Обед", "Первое", 5), (Texts{"0,2", "", "0,4", "0,1", "0,3"}));
    EXPECT_EQ(sheet("Обед", "Первое", 7), (Texts{"", "0,5", "", "", ""}));
    EXPECT_EQ(sheet("Завтрак", "Каша", 9), (Texts{"", "", "", "1", "3"}));
    EXPECT_EQ(editor.document().requisition_sheet().cell_text(canteen.lunch + 2, 3), "20");
    // The sheets of every kind get the products' positions after the sort and the marked-up
    // prices of their own kind.
    EXPECT_EQ(sheet("Завтрак", "Каша", 0), (Texts{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(sheet("Обед", "Первое", 0), (Texts{"0", "1", "2", "3", "4"}));
    // The breakfast price of 1 with its 5 percent gives 1,05 for each product, while lunch, with a
    // mark-up of 0, keeps the plain prices.
    EXPECT_EQ(sheet("Завтрак", "Каша", 2), Texts(5, "1,05"));
    EXPECT_EQ(sheet("Обед", "Второе", 2), (Texts{"50", "60", "20", "30", "70"}));
    // The flag has to be down again when the sort ends, because cell_look gives no look for a cell
    // while it is up.
    EXPECT_FALSE(page.state().sort_start);
    EXPECT_FALSE(session->ui.busy_now());

    // The figures after the next refresh are those of the same dishes.
    editor.show_sub_page(SubPage::requisition);
    // One portion of each dish: 0,2 × 50 + 0,5 × 60 + 0,4 × 20 + 0,1 × 30 + 0,3 × 70 = 72. A norm
    // or a price that missed the move would change this total.
    EXPECT_EQ(page.state().total, "72,00");
    EXPECT_EQ(column(page.state().grid, kReqSum), (Texts{"10,00", "30,00", "8,00", "3,00", "21,00"}));
}

TEST(RequisitionPage, TypingIntoTheGrid)
{
    Canteen canteen;
    canteen.product("Мясо", "", "10");
    canteen.product("Рыба", "100");
    canteen.base.dish("Обед", "Первое", 5, "Гуляш", "25", true, {{0, "0,2"}, {1, "0,1"}});
    auto session = canteen.open();
    Session& editor = session->editor;
    RequisitionPage& page = editor.requisition();
    const Sheet& requisition = editor.document().requisition_sheet();
    // Мясо has no price yet and adds nothing; the total is all Рыба, 25 × 0,1 × 100.
    ASSERT_EQ(page.state().total, "250,00");

    // A dot works as the decimal sign and the text is stored as typed. 25 × 0,2 = 5 at 12,5 makes
    // 62,50, and the sum and the total follow at once, without a refresh of the page.
    page.edit_cell(kReqPrice, 0, "12.5");
    EXPECT_EQ(requisition.cell_text(canteen.lunch + 2, 1), "12.5");
    EXPECT_EQ(page.state().grid.at(kReqSum, 0), "62,50");
    EXPECT_EQ(page.state().total, "312,50");

    page.edit_cell(kReqAccount, 1, "10.2");
    page.edit_cell(kReqUnit, 1, "кг");
    page.edit_cell(kReqCard, 1, "042");
    // Account, unit and card are kept as text, which is why 042 keeps its leading zero. These
    // three columns lie outside the kind's block, so they are shared by the kinds.
    EXPECT_EQ(requisition.cell_text(0, 2), "10.2");
    EXPECT_EQ(requisition.cell_text(2, 2), "кг");
    EXPECT_EQ(requisition.cell_text(3, 2), "042");

    // A mark-up changes the dish prices at the next recomputation only.
    const Sheet& sheet = editor.document().sheet(editor.selection().menu_sheet_index);
    // Kept as a string of its own, so the check after the edit compares with the text as it stood
    // here.
    const std::string portion_price(sheet.cell_text(5, 1));
    page.edit_cell(kReqMarkup, 1, "20");
    EXPECT_EQ(requisition.cell_text(canteen.lunch + 4, 2), "20");
    EXPECT_EQ(sheet.cell_text(5, 1), portion_price);
    // Showing the page again is what runs the recomputation; up to this point the new mark-up is
    // stored but not yet applied.
    editor.show_sub_page(SubPage::requisition);
    EXPECT_EQ(sheet.cell_text(5, 1), "14,75");  // 0,2 × 13,75 + 0,1 × 120

    // Delete empties the cell and stores it.
    ASSERT_TRUE(page.select_cell(kReqPrice, 1));
    page.commit_cell(RequisitionPage::Key::del);
    EXPECT_EQ(requisition.cell_text(canteen.lunch + 2, 2), "");
    // An emptied price gives an empty sum, not a zero, and the total falls back to the 62,50 of
    // Мясо.
    EXPECT_EQ(page.state().grid.at(kReqSum, 1), "");
    EXPECT_EQ(page.state().total, "62,50");
}

TEST(RequisitionPage, OnlyTheStoredColumnsCanBeTypedInTheOthersTakeTheCursorAndNoKey)
{
    TenProducts canteen;
    auto session = canteen.open();
    RequisitionPage& page = session->editor.requisition();
    const auto untouched = snapshot(session->editor);
    for (const int col : {kReqName, kReqRequested, kReqIssued, kReqSum}) {
        // A price is selected first on purpose: if the cursor failed to leave it for the closed
        // column, Delete would empty that price and the snapshot would differ.
        ASSERT_TRUE(page.select_cell(kReqPrice, 2));
        EXPECT_FALSE(page.select_cell(col, 0)) << col;
        // The cursor is there, so Delete empties neither it nor the price chosen before.
        EXPECT_EQ(page.state().selected_col, col);
        page.commit_cell(RequisitionPage::Key::del);
        EXPECT_EQ(snapshot(session->editor), untouched) << col;
    }
    for (const int col : {kReqAccount, kReqUnit, kReqPrice, kReqCard, kReqMarkup})
        EXPECT_TRUE(page.select_cell(col, 0)) << col;

    const auto before = snapshot(session->editor);
    // Typing into the name column is ignored even when edit_cell is called directly; a name
    // changes only by way of rename_product.
    page.edit_cell(kReqName, 3, "Другое имя");
    EXPECT_EQ(page.state().grid.at(kReqName, 3), "П3");
    EXPECT_EQ(snapshot(session->editor), before);

    ASSERT_TRUE(page.select_cell(kReqUnit, 8));
    page.press_key(RequisitionPage::Key::enter);
    EXPECT_EQ(page.state().selected_row, 9);
    // Row 9 is the last of the ten products, so Enter has nowhere to go and the cursor stays.
    page.press_key(RequisitionPage::Key::enter);
    EXPECT_EQ(page.state().selected_row, 9);
}

TEST(RequisitionPage, TheGridFramesWhatCannotBeEditedAndCentresTheFigures)
{
    Canteen canteen;
    canteen.product("Мясо", "50");
    canteen.product("Рыба", "80");
    auto session = canteen.open();
    RequisitionPage& page = session->editor.requisition();
    // Column by column in row 1: framed when not editable; account and name left-aligned.
    const std::vector<RequisitionCellLook> looks = {
        {false, true},  {true, true},  {false, false}, {true, false},  {true, false},
        {false, false}, {true, false}, {false, false}, {false, false}, {false, false}};
    // The framed columns 1, 3, 4 and 6 are name, requested, issued and sum, the same four that
    // select_cell refuses. The position column, 9, is not framed.
    for (int col = 0; col < kReqCols; ++col) EXPECT_EQ(page.cell_look(col, 1), looks[col]) << col;

    // While sorting nothing is drawn.
    page.state().sort_start = true;
    EXPECT_EQ(page.cell_look(0, 0), std::nullopt);
    page.state().sort_start = false;

    // With no product every cell of the empty row is framed.
    page.point_at_row(0);
    // Two answers for two deletions. The pointer stays on row 0, where Рыба moves up once Мясо is
    // gone, so the second call removes Рыба.
    session->ui.answer({true, true});
    page.delete_product_under_pointer();
    page.delete_product_under_pointer();
    ASSERT_EQ(page.state().count, "0");
    // The look is dereferenced without a check, which holds only because sort_start was lowered
    // above; while it is up there is no value here.
    for (int col = 0; col < kReqCols; ++col) EXPECT_TRUE(page.cell_look(col, 0)->framed) << col;
}

TEST(RequisitionPage, WithoutAKindPricesAreNotStored)
{
    Canteen canteen;
    canteen.product("Мясо", "50");
    auto session = canteen.open();
    Session& editor = session->editor;
    // Price and mark-up are stored in the block of the chosen kind, so with no kind chosen there
    // is no column to write them to and the edit must not land in another kind's block.
    editor.forget_selection();
    const auto before = snapshot(editor);
    editor.requisition().edit_cell(kReqPrice, 0, "70");
    editor.requisition().edit_cell(kReqMarkup, 0, "7");
    EXPECT_EQ(snapshot(editor), before);
}

// While typed the price stays as typed; the cell left shows it as every price is shown.
TEST(RequisitionPage, APriceCellLeftShowsThePriceAsStored)
{
    Canteen canteen;
    canteen.product("Мясо", "50");
    auto session = canteen.open();
    RequisitionPage& page = session->editor.requisition();
    page.edit_cell(kReqPrice, 0, "70");
    EXPECT_EQ(page.state().grid.at(kReqPrice, 0), "70");
    // Leaving the cell reformats only what is shown, 70 into 70,00.
    page.leave_cell(kReqPrice, 0);
    EXPECT_EQ(page.state().grid.at(kReqPrice, 0), "70,00");
    EXPECT_EQ(session->editor.document().undo_name(), "цена «Мясо»");
}

TEST(RequisitionPage, NumberingTheAccounts)
{
    TenProducts canteen;
    auto session = canteen.open();
    session->editor.requisition().number_accounts();
    // The numbers follow the rows of the grid from 1, so the account in sheet row 10 is 10.
    EXPECT_EQ(column(session->editor.requisition().state().grid, kReqAccount),
              (Texts{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(session->editor.document().requisition_sheet().cell_text(0, 10), "10");
}

TEST(RequisitionPage, RemovingMarkUpsOfTheChosenKindOnly)
{
    Canteen canteen;
    // The four mark-ups differ, 10 and 15 for lunch, 7 and 8 for breakfast, so a value cleared in
    // the wrong block can be told from its number.
    canteen.product("Мясо", "50", "10", "7");
    canteen.product("Рыба", "80", "15", "8");
    auto session = canteen.open({false, true});
    Session& editor = session->editor;
    const auto before = snapshot(editor);

    editor.requisition().clear_markups();
    EXPECT_EQ(session->ui.questions(), (Texts{"Удалить наценку для всех продуктов?"}));
    EXPECT_EQ(snapshot(editor), before);

    editor.requisition().clear_markups();
    // A removed mark-up is written as 0, the same as for a new product, and not as an empty cell.
    EXPECT_EQ(column(editor.requisition().state().grid, kReqMarkup), (Texts{"0", "0"}));
    EXPECT_EQ(editor.document().requisition_sheet().cell_text(canteen.lunch + 4, 1), "0");
    EXPECT_EQ(editor.document().requisition_sheet().cell_text(canteen.lunch + 4, 2), "0");
    EXPECT_EQ(editor.document().requisition_sheet().cell_text(canteen.breakfast + 4, 1), "7");
    EXPECT_EQ(editor.document().requisition_sheet().cell_text(canteen.breakfast + 4, 2), "8");
}

TEST(RequisitionPage, UnchoosingEveryDishOfTheKind)
{
    Canteen canteen;
    canteen.product("Мясо", "50");
    canteen.base.dish("Обед", "Первое", 5, "Гуляш", "25", true, {{0, "0,2"}});
    canteen.base.dish("Обед", "Второе", 9, "Плов", "10", true, {{0, "0,1"}});
    canteen.base.dish("Завтрак", "Каша", 5, "Каша", "10", true, {{0, "0,1"}});
    auto session = canteen.open();
    Session& editor = session->editor;
    // 25 × 0,2 × 50 = 250 from Первое and 10 × 0,1 × 50 = 50 from Второе. The breakfast dish is
    // chosen too but belongs to another kind and is not counted.
    ASSERT_EQ(editor.requisition().state().total, "300,00");

    editor.requisition().unchoose_all_dishes_of_kind();

    // With no dish chosen the total reads 0, without decimals, and the requested amount is empty.
    EXPECT_EQ(editor.requisition().state().total, "0");
    EXPECT_EQ(editor.requisition().state().grid.at(kReqRequested, 0), "");
    // Row 0 of a dish's column holds its chosen mark, 1 or 0. Второе is not the section on show,
    // so this checks that the command goes through the kind's other sections.
    EXPECT_EQ(editor.document()
                  .sheet(base::find_menu_sheet(editor.document().book(), "Обед", "Второе"))
                  .cell_text(9, 0),
              "0");
    EXPECT_EQ(editor.document()
                  .sheet(base::find_menu_sheet(editor.document().book(), "Завтрак", "Каша"))
                  .cell_text(5, 0),
              "1");
    EXPECT_FALSE(session->ui.busy_now());
}

struct UnusedCanteen : Canteen
{
    // Of the four products only the first is used. Соль and the second Мясо have no norm at all,
    // and the norms of Перец are 0 and a text that is not a number, neither of which counts as
    // use. The dishes are not chosen, yet the norm of 0,2 is enough to keep the first Мясо.
    UnusedCanteen()
    {
        product("Мясо", "50");
        product("Соль", "3");
        product("Мясо", "55");
        product("Перец", "");
        base.requisition().set_cell_text(base::kAccountCol, base::requisition_row(1), "сч-соль");
        base.dish("Обед", "Первое", 5, "Гуляш", "25", false, {{0, "0,2"}, {3, "0"}});
        base.dish("Завтрак", "Каша", 7, "Каша", "25", false, {{3, "abc"}});
    }
};

TEST(RequisitionPage, UnusedProductsAreListedAndCanBeLeftAlone)
{
    UnusedCanteen canteen;
    auto session = canteen.open();
    Session& editor = session->editor;
    RequisitionPage& page = editor.requisition();

    page.list_unused_products();
    const UnusedProductsState& unused = page.state().unused;
    ASSERT_TRUE(unused.visible);
    // The window stays busy for as long as the list is open; it is close_unused_dialog or a
    // confirmed deletion that ends this.
    EXPECT_TRUE(session->ui.busy_now());
    ASSERT_EQ(unused.grid.rows(), 3);
    EXPECT_EQ(unused.grid.at(kUnusedName, 0), "Соль");
    EXPECT_EQ(unused.grid.at(kUnusedAccount, 0), "сч-соль");
    EXPECT_EQ(unused.grid.at(kUnusedPrice, 0), "3,00");
    // The position is the product's number from 0. It is what tells the unused Мясо, number 2,
    // from the used one, number 0.
    EXPECT_EQ(unused.grid.at(kUnusedPosition, 0), "1");
    EXPECT_EQ(unused.grid.at(kUnusedName, 1), "Мясо");
    EXPECT_EQ(unused.grid.at(kUnusedPosition, 1), "2");
    EXPECT_EQ(unused.grid.at(kUnusedName, 2), "Перец");

    // Answering no returns the user to the open list instead of closing it.
    session->ui.answer({false});
    page.delete_unused();
    EXPECT_TRUE(unused.visible);
    page.close_unused_dialog();
    EXPECT_FALSE(unused.visible);
    EXPECT_FALSE(session->ui.busy_now());
    // Listing and closing must leave the accounts alone: only Соль had one, and it is still in its
    // own row.
    EXPECT_EQ(column(page.state().grid, kReqAccount), (Texts{"", "сч-соль", "", ""}));
    EXPECT_EQ(editor.document().requisition_sheet().cell_text(0, 2), "сч-соль");
    EXPECT_EQ(page.state().grid.rows(), 4);
}

TEST(RequisitionPage, UnusedProductsAreDeletedByNameAndPosition)
{
    UnusedCanteen canteen;
    auto session = canteen.open();
    Session& editor = session->editor;
    RequisitionPage& page = editor.requisition();
    page.list_unused_products();
    // Empties the log so that the question compared below is the one asked by the deletion.
    session->ui.clear_log();
    page.delete_unused();

    EXPECT_EQ(session->ui.questions(), (Texts{"Подтвердите удаление"}));
    EXPECT_FALSE(page.state().unused.visible);
    EXPECT_FALSE(session->ui.busy_now());
    // The first Мясо is used; the second, at the same name, is not.
    EXPECT_EQ(column(page.state().grid, kReqName), (Texts{"Мясо"}));
    // The price tells the two apart: 50,00 is the first Мясо, the second cost 55.
    EXPECT_EQ(page.state().grid.at(kReqPrice, 0), "50,00");
    EXPECT_EQ(page.state().count, "1");
    EXPECT_EQ(editor.document().settings_sheet().cell_text(0, 0), "1");
    EXPECT_EQ(editor.document()
                  .sheet(base::find_menu_sheet(editor.document().book(), "Обед", "Первое"))
                  .cell_text(5, 12),
              "0,2");
}

TEST(RequisitionPage, WhenEveryProductIsUsed)
{
    Canteen canteen;
    canteen.product("Мясо", "50");
    // One norm in a single section, by a dish that is not chosen, is enough for the product to
    // count as used.
    canteen.base.dish("Обед", "Второе", 5, "Гуляш", "25", false, {{0, "0,2"}});
    auto session = canteen.open();
    session->editor.requisition().list_unused_products();
    EXPECT_EQ(session->ui.messages(), (Texts{"Все продукты используются"}));
    EXPECT_FALSE(session->editor.requisition().state().unused.visible);
    EXPECT_FALSE(session->ui.busy_now());
}

// The requisition page and `menu-tool recalc` share one recomputation of a kind. On the demo base,
// choosing a kind leaves in every table exactly the cells that recomputing the kinds straight over
// the loaded base leaves (the first kind is recomputed by the start, the chosen one by the page),
// and the page shows the total of that recomputation.
TEST(RequisitionPage, ChoosingAKindOnTheDemoBaseLeavesTheCellsOfTheKindsRecomputation)
{
    DataFolder data;
    std::filesystem::copy_file(std::filesystem::path(MENU_DEMO_DIR) / "base" / "data.mnx",
                               data.file("base/data.mnx"));
    base::SecretBox secrets(data.key_file());
    // The loaded book is a temporary that ends with this statement; the names live on as strings
    // of their own.
    const std::vector<std::string> kinds =
        base::kind_names(*base::load_base_container(data.file("base/data.mnx"), secrets)->sheets.sheet(0));
    ASSERT_EQ(kinds.size(), 2u);

    for (int k = 0; k < static_cast<int>(kinds.size()); ++k) {
        SCOPED_TRACE(kinds[static_cast<std::size_t>(k)]);
        // A new session for each kind, so the cells left by choosing one kind cannot reach the
        // comparison for the next.
        TestSession session(data);
        session.editor.choose_kind(k);

        const auto book = base::load_base_container(data.file("base/data.mnx"), secrets);
        catalogue::KindFigures figures;
        // The start of a session recomputes the first kind and choose_kind the k-th, so the plain
        // book goes through the same order. The order matters for `figures` too: the last round
        // leaves those of kind k. For k = 0 the first kind is simply computed twice.
        for (const int recomputed : {0, k}) {
            const std::string& kind = kinds[static_cast<std::size_t>(recomputed)];
            figures = catalogue::kind_figures(*book, kind);
        }
        // Fatal on purpose: the loop below indexes both books by the same number.
        ASSERT_EQ(session.editor.document().book().sheets.count(), book->sheets.count());
        for (int i = 0; i < book->sheets.count(); ++i) {
            const Sheet& page = *session.editor.document().book().sheets.sheet(i);
            const Sheet& plain = *book->sheets.sheet(i);
            EXPECT_EQ(page.title, plain.title);
            EXPECT_EQ(cell_texts(page), cell_texts(plain)) << plain.title;
        }
        ASSERT_TRUE(figures.requisition);
        // Guards against a hollow match, in which both sides are equal only because nothing was
        // computed.
        EXPECT_NE(figures.requisition->total, "0");
        EXPECT_EQ(session.editor.requisition().state().total, figures.requisition->total);
    }
}

TEST(RequisitionPage, TheGroupAndWasteOfTheCurrentProductAreSetBesideTheBaseOrRefused)
{
    Canteen canteen;
    canteen.product("Картофель", "30");
    canteen.product("Сырники п/ф", "200");
    canteen.product("Молоко 3,2%", "80");
    auto session = canteen.open();
    RequisitionPage& page = session->editor.requisition();
    const auto base_before = snapshot(session->editor);

    // Guessed from the name until set; the products in no group, for the filter.
    page.select_cell(kReqName, 0);  // not a cell to type in, but the row is chosen
    EXPECT_EQ(page.selected_product_food(), (ProductFoodTexts{"Картофель", "Картофель", "0"}));
    // Only Сырники п/ф finds no group by its name; the result has one flag for each product row.
    EXPECT_EQ(page.rows_without_group(), (std::vector<bool>{false, true, false}));

    page.set_selected_product_food("Картофель", "25");
    page.select_cell(kReqName, 1);
    page.set_selected_product_food("Сыр", "0");
    page.select_cell(kReqName, 2);
    // An empty group is a decision, not a gap: it is stored and switches the guess off. Молоко had
    // a group by its name until now and counts as without one from here on.
    page.set_selected_product_food("", "");  // none, said once
    EXPECT_EQ(page.rows_without_group(), (std::vector<bool>{false, false, true}));
    const std::string file = canteen.data.read("products.txt");
    EXPECT_NE(file.find("Картофель\tКартофель\t25\n"), std::string::npos) << file;
    // Each line is name, group and waste parted by tabs. The group left empty stays empty, while
    // the waste left empty is written as 0.
    EXPECT_NE(file.find("Молоко 3,2%\t\t0\n"), std::string::npos) << file;
    page.select_cell(kReqName, 0);
    EXPECT_EQ(page.selected_product_food(), (ProductFoodTexts{"Картофель", "Картофель", "25"}));

    // Bad input changes nothing: neither the file nor the base.
    for (const auto& [group, waste] :
         {std::pair{"Картофель", "100"}, {"Картофель", "-5"}, {"Картофель", "десять"}, {"Фрукты", "0"}})
        EXPECT_THROW(page.set_selected_product_food(group, waste), Error) << group << " " << waste;
    // 100, a negative number and a word are each refused as waste. The last pair has a valid waste
    // and fails on the group alone.
    EXPECT_EQ(canteen.data.read("products.txt"), file);
    EXPECT_EQ(snapshot(session->editor), base_before);
    // Groups and waste live in products.txt, not in the base, so setting them must not mark the
    // document as changed.
    EXPECT_FALSE(session->editor.document().unsaved());
}

}  // namespace
}  // namespace menu::app

namespace menu::app {
namespace {

using namespace menu::app::testing;

// A day of two kinds under the totals: Обед, whose Гуляш (10 portions of 0,2 Мясо and 0,1
// Картофель at 10) costs 30 in all, for 4 eaters is 7,50 each; Завтрак has eaters and no budget.
TEST(RequisitionPage, TheCostPerChildOfTheChosenKindStandsUnderTheTotalsOfADay)
{
    DataFolder data;
    BaseBuilder base;
    const int lunch = base.kind("Обед", {"Первое"});
    const int breakfast = base.kind("Завтрак", {"Каша"});
    for (const char* name : {"Мясо", "Картофель"}) {
        const int p = base.product(name);
        base.price(lunch, p, "10", "5");
        base.price(breakfast, p, "3", "0");
    }
    base.dish("Обед", "Первое", base::kFirstSlotCol, "Гуляш", "10", true, {{0, "0,2"}, {1, "0,1"}});
    // Завтрак stands in the file with 0 eaters, which the page answers with words, since there is
    // nobody to divide the cost by.
    data.write("base/01.09.2026/eaters.txt", "Обед\t4\nЗавтрак\t0\n");
    data.write("budget.txt", "Обед\t8\n");
    auto session = open_day(data, base, "01.09.2026");
    Session& editor = session->editor;

    editor.choose_kind(0);
    EXPECT_EQ(editor.requisition().state().total, "30,00");
    EXPECT_EQ(editor.requisition().state().per_child, "На одного: 7,50 руб. при норме 8,00 руб.");
    EXPECT_FALSE(editor.requisition().state().over_budget);
    editor.choose_kind(1);
    EXPECT_EQ(editor.requisition().state().per_child, "нет питающихся");

    // The file is changed while the session is open and is picked up when the kind is chosen
    // again. The limit is now one kopeck under the cost of 7,50, so the smallest excess already
    // counts.
    data.write("budget.txt", "Обед\t7,49\n");
    editor.choose_kind(0);
    EXPECT_TRUE(editor.requisition().state().over_budget);

    // The general base has no eaters: nothing is said there.
    TestSession general(data);
    general.editor.choose_kind(0);
    EXPECT_EQ(general.editor.requisition().state().per_child, "");
}

}  // namespace
}  // namespace menu::app

namespace menu::app {
namespace {

using namespace menu::app::testing;

// «Питающихся» typed in a day: kept in the day's folder, the chosen dishes offered as many
// portions in the same step, all of it taken back and done again by undo and redo.
TEST(RequisitionPage, EatersTypedInADayGiveThePortionsInOneStepThatUndoes)
{
    DataFolder data;
    BaseBuilder base;
    const int lunch = base.kind("Обед", {"Первое"});
    for (const char* name : {"Мясо", "Картофель"}) base.price(lunch, base.product(name), "10", "5");
    base.dish("Обед", "Первое", base::kFirstSlotCol, "Гуляш", "10", true, {{0, "0,2"}, {1, "0,1"}});
    // Пюре is not chosen; its 10 portions have to survive the change that sets the portions of the
    // chosen dishes.
    base.dish("Обед", "Первое", base::kFirstSlotCol + 2, "Пюре", "10", false, {{1, "0,3"}});
    data.write("budget.txt", "Обед\t5\n");
    auto session = open_day(data, base, "01.09.2026");
    Session& editor = session->editor;
    editor.choose_kind(0);
    // Reads the cell afresh at each call, so the same helper serves before and after undo and
    // redo.
    const auto portions = [&](int slot) {
        const int sheet = base::find_menu_sheet(editor.document().book(), "Обед", "Первое");
        return std::string(editor.document().sheet(sheet).cell_text(slot, base::kSlotPortionsRow));
    };
    const char* file = "base/01.09.2026/eaters.txt";
    ASSERT_TRUE(editor.canteen().eaters_enabled);
    EXPECT_EQ(editor.canteen().eaters, "");

    editor.set_eaters("12,5");
    EXPECT_EQ(session->ui.messages(),
              std::vector<std::string>{"Число питающихся «12,5» должно быть целым числом от 0 до 10 000"});
    // A refused number leaves no trace: no file is created, and there is no step to undo.
    EXPECT_FALSE(std::filesystem::exists(data.file(file)));
    EXPECT_FALSE(editor.document().can_undo());

    session->ui.answer({true});
    editor.set_eaters("4");
    // The noun follows the number, 4 порции here and 6 порций further down, so both forms are
    // checked.
    EXPECT_EQ(session->ui.questions(),
              std::vector<std::string>{"Поставить 4 порции всем выбранным блюдам «Обед»?"});
    EXPECT_EQ(data.read(file), "# Редактор меню: питающиеся дня по видам меню\nОбед\t4\n");
    EXPECT_EQ(portions(base::kFirstSlotCol), "4");
    EXPECT_EQ(portions(base::kFirstSlotCol + 2), "10");
    EXPECT_EQ(editor.canteen().eaters, "4");
    // 4 × (0,2 + 0,1) kg at 10: 12,00, 3,00 each.
    EXPECT_EQ(editor.requisition().state().total, "12,00");
    EXPECT_EQ(editor.requisition().state().per_child, "На одного: 3,00 руб. при норме 5,00 руб.");
    EXPECT_EQ(editor.document().undo_name(), "питающиеся «Обед»");

    editor.undo();
    // There was no file before the step, so undoing it removes the file rather than leaving an
    // empty one behind.
    EXPECT_FALSE(std::filesystem::exists(data.file(file)));
    EXPECT_EQ(portions(base::kFirstSlotCol), "10");
    EXPECT_EQ(editor.canteen().eaters, "");
    EXPECT_EQ(editor.requisition().state().per_child, "");
    // The day is back in its saved state, so it no longer counts as changed.
    EXPECT_FALSE(editor.document().unsaved());
    editor.redo();
    EXPECT_EQ(data.read(file), "# Редактор меню: питающиеся дня по видам меню\nОбед\t4\n");
    EXPECT_EQ(portions(base::kFirstSlotCol), "4");

    // «Нет» keeps the portions; the eaters are kept all the same.
    session->ui.answer({false});
    editor.set_eaters("6");
    EXPECT_EQ(session->ui.questions().back(), "Поставить 6 порций всем выбранным блюдам «Обед»?");
    EXPECT_EQ(portions(base::kFirstSlotCol), "4");
    EXPECT_EQ(editor.canteen().eaters, "6");
    // The cost stays at 12,00, because the portions are still 4, and is now shared by 6: 2,00
    // each.
    EXPECT_EQ(editor.requisition().state().per_child, "На одного: 2,00 руб. при норме 5,00 руб.");
    // The dish list marks the chosen dish whose portions differ from the eaters, and only it.
    editor.show_sub_page(SubPage::dishes);
    ASSERT_EQ(editor.dishes().state().list.items.at(0).caption, "Гуляш");
    // Гуляш has 4 portions against 6 eaters, hence the note.
    EXPECT_EQ(editor.dishes().item_look(0).eaters_note, "Питающихся: 6");
    EXPECT_EQ(editor.dishes().item_look(1).eaters_note, "");  // Пюре is not chosen
    session->ui.answer({true});
    editor.set_eaters("4");
    // With the eaters back at 4 the portions match again and the note disappears.
    EXPECT_EQ(editor.dishes().item_look(0).eaters_note, "");
}

}  // namespace
}  // namespace menu::app
