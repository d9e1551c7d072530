// Figures typed or pasted by hand are checked where they are typed: a refused one keeps the old
// value and the person is told which field and which text; a sound one is stored as typed.
#include "app/session.h"
#include "app_fixture.h"
#include "base/base_tables.h"

namespace menu::app {
namespace {

using namespace menu::app::testing;

// Обед, Первое: Мясо at 10 (mark-up 5), Картофель at 20; Гуляш of 0,2 Мясо and 0,1 Картофель,
// chosen, 10 portions, 250 kcal; Пюре of 0,3 Картофель.
struct Canteen
{
    // Products are numbered in the order they are added, Мясо 0 and Картофель 1, and the dishes
    // refer to them by these numbers, as do the rows the tests edit. Changing the order here would
    // change the meaning of both.
    Canteen()
    {
        lunch = base.kind("Обед", {"Первое"});
        base.price(lunch, base.product("Мясо"), "10", "5");
        base.price(lunch, base.product("Картофель"), "20", "");
        base.dish("Обед", "Первое", base::kFirstSlotCol, "Гуляш", "10", true, {{0, "0,2"}, {1, "0,1"}});
        base.dish("Обед", "Первое", base::kFirstSlotCol + 2, "Пюре", "10", false, {{1, "0,3"}});
        // The calories are put straight into the menu sheet, in the column of Гуляш; this is the
        // one nutrition figure with an old value to come back to.
        base.menu_sheet("Обед", "Первое").set_cell_text(base::kFirstSlotCol, base::kSlotCaloriesRow, "250");
        base.save(data.path(), data.key_file());
    }
    DataFolder data;
    // Kept after the save so that a test can alter the base and save it again before opening a
    // session.
    BaseBuilder base;
    // The first column of the kind's block in the requisition; the tests add kBlockPrice or
    // kBlockMarkup to it to reach a stored cell.
    int lunch = -1;
};

// A session on the dish page of Обед, Первое with Гуляш in the editor, its log cleared.
struct GoulashSession : TestSession
{
    // The canteen must outlive the constructor call, since its folder is what the session works
    // on. The log is cleared last, so messages counted in a test come from the test's own steps.
    explicit GoulashSession(Canteen& canteen) : TestSession(canteen.data)
    {
        editor.show_sub_page(SubPage::dishes);
        editor.dishes().select_dish(0);
        ui.clear_log();
    }
    DishPage& dishes() { return editor.dishes(); }
};

// Covers texts put into the cell in one go, where nothing sound was ever stored. The test looks at
// the cell twice, while it is being edited and after it is left, because the refusal comes only
// with leaving.
TEST(TypedFigures, ARequisitionPriceThatIsNoNumberOrNegativeKeepsTheOldOneAndTheTotal)
{
    for (const std::string text : {"дорого", "-5", "1 000", "12,5 руб"}) {
        SCOPED_TRACE(text);
        Canteen canteen;
        TestSession session(canteen.data);
        Session& editor = session.editor;
        RequisitionPage& page = editor.requisition();
        // Copied before the edit, to be compared with the page's state afterwards.
        const std::string total = page.state().total;

        page.edit_cell(kReqPrice, 0, text);
        // Typed on, the text is held in the cell; the stored price counts, and nothing is said.
        EXPECT_EQ(page.state().grid.at(kReqPrice, 0), text);
        EXPECT_EQ(page.state().total, total);
        EXPECT_TRUE(session.ui.messages().empty());
        page.leave_cell(kReqPrice, 0);

        // The sheet keeps the price as it was entered, «10», while the grid shows it with two
        // decimals, «10,00»; the message quotes the shown form.
        EXPECT_EQ(editor.document().requisition_sheet().cell_text(canteen.lunch + base::kBlockPrice,
                                                                  base::requisition_row(0)),
                  "10");
        EXPECT_EQ(page.state().grid.at(kReqPrice, 0), "10,00");
        EXPECT_EQ(page.state().total, total);
        ASSERT_EQ(session.ui.messages().size(), 1u);
        EXPECT_TRUE(session.ui.messages()[0].starts_with("Цена «" + text + "» — "))
            << session.ui.messages()[0];
        EXPECT_NE(session.ui.messages()[0].find("Продукт «Мясо». Оставлено прежнее значение «10,00»."),
                  std::string::npos);
        // The base was never changed, so a refused entry must not ask for a save.
        EXPECT_FALSE(editor.document().unsaved());
    }
}

// Typed key by key, «12,5» of «12,5,3» is a sound price and was stored as it was typed: the
// refusal at the end takes it back, so every figure, the history and the file are as before.
TEST(TypedFigures, AnEntryRefusedWhenLeftLeavesNoTraceOfWhatItsKeysStored)
{
    // The value kept is written as the grid shows it: a price with two decimals, a mark-up just as
    // stored. That is why the cases expect «10,00» but «5».
    struct Case
    {
        int col;
        std::string typed;
        std::string kept;
    };
    const Case cases[] = {
        {kReqPrice, "12,5,3", "10,00"},
        {kReqPrice, "1e308", "10,00"},
        {kReqPrice, "-0,05", "10,00"},
        {kReqMarkup, "12,5,3", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Canteen canteen;
        TestSession session(canteen.data);
        Session& editor = session.editor;
        RequisitionPage& page = editor.requisition();
        const Cells before = cells_of(editor.document().book());
        const std::string total = page.state().total;

        // Sends one edit for each key, every time with the whole text so far: 1, 12, «12,»,
        // «12,5», «12,5,» and «12,5,3». The texts are plain ASCII, so cutting at a byte never
        // splits a letter.
        for (std::size_t keys = 1; keys <= c.typed.size(); ++keys)
            page.edit_cell(c.col, 0, c.typed.substr(0, keys));
        page.leave_cell(c.col, 0);

        // Every cell of the book is compared, not only the price, because figures worked out from
        // a half-typed price must go back with it.
        EXPECT_EQ(cells_of(editor.document().book()), before);
        EXPECT_EQ(page.state().grid.at(c.col, 0), c.kept);
        EXPECT_EQ(page.state().total, total);
        EXPECT_FALSE(editor.document().unsaved());
        // The steps recorded while typing must vanish from the history: if they stayed, undo would
        // offer a change the person was told had not been accepted.
        EXPECT_FALSE(editor.document().can_undo());
        EXPECT_FALSE(editor.document().can_redo());
        ASSERT_EQ(session.ui.messages().size(), 1u);
        // Only the end is fixed, since the cases are refused for different reasons and the first
        // part differs with them.
        EXPECT_TRUE(session.ui.messages()[0].ends_with("\r\nПродукт «Мясо». Оставлено прежнее значение «" +
                                                       c.kept + "»."))
            << session.ui.messages()[0];
    }
}

// A save while the cell still holds the half-typed «12,5,» refuses it first: the file keeps 20.
TEST(TypedFigures, ASaveWithAPriceTypedHalfWayKeepsTheOldPriceOnDisk)
{
    // Row 1 is Картофель at 20. Some of the texts on the way, such as 12 and «12,5», are sound
    // prices and go into the base, so the save must first bring back 20 and not the last sound
    // text.
    Canteen canteen;
    {
        TestSession session(canteen.data);
        RequisitionPage& page = session.editor.requisition();
        page.edit_cell(kReqPrice, 1, "1");
        page.edit_cell(kReqPrice, 1, "12");
        page.edit_cell(kReqPrice, 1, "12,");
        page.edit_cell(kReqPrice, 1, "12,5");
        page.edit_cell(kReqPrice, 1, "12,5,");
        // No leave_cell comes before this: saving itself has to settle the entry still open in the
        // cell.
        session.editor.save_current_base();
        EXPECT_EQ(session.ui.messages().size(), 2u);  // the refusal, then «Данные успешно сохранены»
    }
    // Opened after the first session has ended, so the price comes from the file and not from
    // memory.
    TestSession reopened(canteen.data);
    EXPECT_EQ(reopened.editor.document().requisition_sheet().cell_text(canteen.lunch + base::kBlockPrice,
                                                                       base::requisition_row(1)),
              "20");
}

// The text itself is kept, not a number made from it: 12.10 keeps its point and its last nought. A
// price may not be below nought, but a mark-up may, so «-3,5» is taken here.
TEST(TypedFigures, SoundFiguresAreStoredExactlyAsTypedAndAMarkupMayBeNegative)
{
    Canteen canteen;
    TestSession session(canteen.data);
    Session& editor = session.editor;
    const Sheet& requisition = editor.document().requisition_sheet();
    editor.requisition().edit_cell(kReqPrice, 0, "12.10");
    editor.requisition().edit_cell(kReqMarkup, 1, "-3,5");
    EXPECT_EQ(requisition.cell_text(canteen.lunch + base::kBlockPrice, base::requisition_row(0)), "12.10");
    EXPECT_EQ(requisition.cell_text(canteen.lunch + base::kBlockMarkup, base::requisition_row(1)), "-3,5");

    editor.show_sub_page(SubPage::dishes);
    DishPage& dishes = editor.dishes();
    dishes.select_dish(0);
    // Typing and checking are separate calls, as typing and leaving a field are for the person;
    // each field is checked before the next is typed.
    dishes.type_field(DishField::calories, "312,5");
    dishes.check_typed_field(DishField::calories);
    dishes.type_field(DishField::proteins, "12.4");
    dishes.check_typed_field(DishField::proteins);
    dishes.type_field(DishField::yield, "150/5");  // a yield is any text
    dishes.check_typed_field(DishField::yield);
    // The fields live in the editor until this call; the sheet is looked at only after it.
    dishes.store_dish();

    EXPECT_TRUE(session.ui.messages().empty());
    // The menu sheet is found through the selection, and the column is that of Гуляш, the first
    // dish in the list.
    const Sheet& sheet = editor.document().sheet(editor.selection().menu_sheet_index);
    EXPECT_EQ(sheet.cell_text(base::kFirstSlotCol, base::kSlotCaloriesRow), "312,5");
    EXPECT_EQ(sheet.cell_text(base::kFirstSlotCol, base::kSlotProteinsRow), "12.4");
    EXPECT_EQ(sheet.cell_text(base::kFirstSlotCol, base::kSlotYieldRow), "150/5");
}

TEST(TypedFigures, AMarkupTypedKeyByKeyIsHeldUntilItIsAFigureThenStored)
{
    Canteen canteen;
    TestSession session(canteen.data);
    Session& editor = session.editor;
    RequisitionPage& page = editor.requisition();
    const Sheet& requisition = editor.document().requisition_sheet();
    // Reads the sheet anew at each call, so every step below sees the mark-up as it is then.
    const auto stored = [&] {
        return std::string(
            requisition.cell_text(canteen.lunch + base::kBlockMarkup, base::requisition_row(0)));
    };
    // A lone minus is the start of a sound mark-up but no number yet: the cell may hold it, while
    // the stored 5 stays. One key later «-2» is a figure and is stored at once.
    page.edit_cell(kReqMarkup, 0, "-");
    EXPECT_EQ(stored(), "5");
    page.edit_cell(kReqMarkup, 0, "-2");
    EXPECT_EQ(stored(), "-2");
    page.edit_cell(kReqMarkup, 0, "-2,");
    page.edit_cell(kReqMarkup, 0, "-2,5");
    page.leave_cell(kReqMarkup, 0);
    EXPECT_EQ(stored(), "-2,5");
    EXPECT_TRUE(session.ui.messages().empty());

    // Left at «-», it is refused and the last figure comes back.
    page.edit_cell(kReqMarkup, 0, "-");
    page.leave_cell(kReqMarkup, 0);
    // The value that comes back is the one accepted when the cell was last left, «-2,5», not the 5
    // the base was loaded with.
    EXPECT_EQ(stored(), "-2,5");
    EXPECT_EQ(page.state().grid.at(kReqMarkup, 0), "-2,5");
    ASSERT_EQ(session.ui.messages().size(), 1u);
    EXPECT_TRUE(session.ui.messages()[0].starts_with("Наценка «-» — не число"));
}

// On the dish page the figures follow even a norm that will be refused, unlike a refused price in
// the requisition. So the check has to put back the quantity and the price of the dish as well as
// the norm.
TEST(TypedFigures, ANegativeNormIsRefusedWhereItIsTypedAndThePriceComesBack)
{
    Canteen canteen;
    GoulashSession session(canteen);
    DishPage& dishes = session.dishes();
    const std::string price = dishes.state().editor.price_caption;

    dishes.edit_norm(0, "-0,05");  // key by key the figures follow what is typed
    EXPECT_NE(dishes.state().editor.price_caption, price);
    dishes.check_typed_norm(0);  // the cell is left

    // The loaded norm is shown with five decimals, and its quantity is 0,2 for each of 10
    // portions, 2,000. Both must be worked out again from the old norm.
    EXPECT_EQ(dishes.state().grid.at(kDishGridNorm, 0), "0,20000");
    EXPECT_EQ(dishes.state().grid.at(kDishGridQuantity, 0), "2,000");
    EXPECT_EQ(dishes.state().editor.price_caption, price);
    EXPECT_EQ(session.ui.messages(),
              (Texts{"Норма «-0,05» — отрицательное число: допустимы только числа от нуля.\r\n"
                     "Продукт «Мясо». Оставлено прежнее значение «0,20000»."}));
    // A sound norm typed after it is taken, and left again asks nothing.
    dishes.edit_norm(0, "0,25");
    dishes.check_typed_norm(0);
    // The second check finds nothing new typed and must leave both the norm and the messages
    // alone.
    dishes.check_typed_norm(0);
    EXPECT_EQ(dishes.state().grid.at(kDishGridNorm, 0), "0,25");
    EXPECT_EQ(session.ui.messages().size(), 1u);
}

TEST(TypedFigures, EachFigureFieldOfTheDishRefusesAWordAndKeepsItsValue)
{
    struct Case
    {
        DishField field;
        std::string caption;
        // A pointer to the member of the editor's state that shows this field, so one loop can
        // read four different fields.
        std::string DishEditorState::*value;
        std::string old;
    };
    const Case cases[] = {
        {DishField::calories, "Калорийность", &DishEditorState::calories, "250"},
        {DishField::proteins, "Белки", &DishEditorState::proteins, ""},
        {DishField::fats, "Жиры", &DishEditorState::fats, ""},
        {DishField::carbohydrates, "Углеводы", &DishEditorState::carbohydrates, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        Canteen canteen;
        GoulashSession session(canteen);
        DishPage& dishes = session.dishes();

        dishes.type_field(c.field, "много");
        dishes.check_typed_field(c.field);

        // Of the four only the calories had a value, 250. The others were empty and go back to
        // empty, which also changes the end of the message: there is no old value to quote.
        EXPECT_EQ(dishes.state().editor.*c.value, c.old);
        ASSERT_EQ(session.ui.messages().size(), 1u);
        EXPECT_TRUE(session.ui.messages()[0].starts_with(c.caption + " «много» — не число"))
            << session.ui.messages()[0];
        EXPECT_TRUE(session.ui.messages()[0].ends_with(
            c.old.empty() ? "Поле оставлено пустым." : "Оставлено прежнее значение «" + c.old + "»."));
        // The refusal must also reach the dish editor as a notice of its own, so that it shows
        // beside the fields.
        EXPECT_TRUE(session.ui.notices_of(session.editor.dishes().parts().dish_editor).size() >= 1u);
    }
}

// While the text is no number the portions count as nought and the quantity drops to 0,000.
// Leaving the field restores 10, and with it 0,2 × 10 = 2,000.
TEST(TypedFigures, PortionsThatAreNoNumberComeBackWithTheirQuantities)
{
    Canteen canteen;
    GoulashSession session(canteen);
    DishPage& dishes = session.dishes();

    dishes.type_portions("1O");  // a letter O for a nought
    EXPECT_EQ(dishes.state().grid.at(kDishGridQuantity, 0), "0,000");
    dishes.check_typed_portions();

    EXPECT_EQ(dishes.state().editor.portions, "10");
    EXPECT_EQ(dishes.state().grid.at(kDishGridQuantity, 0), "2,000");
    ASSERT_EQ(session.ui.messages().size(), 1u);
    EXPECT_TRUE(session.ui.messages()[0].starts_with("Кол-во порций «1O» — не число"));
}

// A paste can be followed by storing the dish with no check of the field in between, so store_dish
// has to check for itself. It then refuses the whole dish, and its message says so instead of
// naming a value kept.
TEST(TypedFigures, AFigurePastedAndNeverLeftIsRefusedWhenTheDishIsStored)
{
    Canteen canteen;
    GoulashSession session(canteen);
    Session& editor = session.editor;
    DishPage& dishes = session.dishes();
    dishes.type_field(DishField::fats, "-2");

    dishes.store_dish();

    EXPECT_EQ(session.ui.messages(), (Texts{"Жиры «-2» — отрицательное число: допустимы только числа от "
                                            "нуля.\r\nБлюдо «Гуляш» не сохранено."}));
    // Nothing of the dish may have reached the base when one of its fields is refused.
    EXPECT_FALSE(editor.document().unsaved());
}

// Only what was typed in this session is judged. The calories «250 ккал» are no number, but they
// came with the base, and they must not stop someone who only changes a norm.
TEST(TypedFigures, AFigureTheBaseAlreadyHadIsNotHeldAgainstTheDish)
{
    Canteen canteen;
    canteen.base.menu_sheet("Обед", "Первое")
        .set_cell_text(base::kFirstSlotCol, base::kSlotCaloriesRow, "250 ккал");
    // Saved again over the fixture's own base, before the session opens and reads it.
    canteen.base.save(canteen.data.path(), canteen.data.key_file());
    TestSession session(canteen.data);
    Session& editor = session.editor;
    editor.show_sub_page(SubPage::dishes);
    DishPage& dishes = editor.dishes();
    dishes.select_dish(0);
    // Картофель goes from 0,1 to 0,15, a real change, so the unsaved mark at the end shows that
    // the dish was stored.
    dishes.edit_norm(1, "0,15");
    dishes.check_typed_norm(1);

    dishes.store_dish();

    EXPECT_TRUE(session.ui.messages().empty());
    EXPECT_TRUE(editor.document().unsaved());
}

}  // namespace
}  // namespace menu::app
