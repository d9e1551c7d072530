// What is not saved yet: the base in memory against its file (the caption's «*» and the offers to
// save before it is left), and the dish in the editor against the dish it showed (the offer to
// save it before it is left).
#include <functional>
#include <optional>

#include "app/session.h"
#include "app_fixture.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/secret_box.h"
#include "canteen_fixture.h"

namespace menu::app {
namespace {

using namespace menu::app::testing;

// The shared canteen, its general base watched for changes.
struct Canteen : TwoKindsCanteen
{
    // The base class is built first, so the folder and its files already exist when the watch
    // begins. From here on changed() answers whether the test itself made the file on disk differ.
    Canteen() { data.watch({"base/data.mnx"}); }
};

// The norm of a product in a dish of the stored general base.
std::string stored_norm(const DataFolder& data, int slot, int p)
{
    // The file is opened afresh with the folder's own key file, so the result shows what reached
    // the disk, whatever a session still holds in memory.
    base::SecretBox secrets(data.key_file());
    const auto book = base::load_base_container(data.file("base/data.mnx"), secrets);
    // The sheet is found by kind and section, then the cell by the dish's column and the product's
    // row. The result owns its text, because the book it is read from is destroyed on return.
    const int sheet = base::find_menu_sheet(*book, "Обед", "Первое");
    return std::string(book->sheets.sheet(sheet)->cell_text(slot, base::menu_row(p)));
}

// One row of a test table: the name goes into the failure trace, and the action takes the session
// as a parameter so that the loop can hand it a new one each time.
struct Named
{
    std::string name;
    std::function<void(Session&)> run;
};

// --- the base in memory -------------------------------------------------------------------------

TEST(Unsaved, EveryCommandThatChangesTheBaseMarksItAndTheCaption)
{
    // Each command has to alter something for the mark to be due. The price in row 0 is 10 at the
    // start, which is why 12 counts as a change here, while typing 10 again is listed in the next
    // test among the actions that change nothing.
    const Named changing[] = {
        {"a price typed", [](Session& e) { e.requisition().edit_cell(kReqPrice, 0, "12"); }},
        {"a mark-up typed", [](Session& e) { e.requisition().edit_cell(kReqMarkup, 0, "-3"); }},
        {"a unit typed", [](Session& e) { e.requisition().edit_cell(kReqUnit, 0, "кг"); }},
        {"a product added",
         [](Session& e) {
             e.requisition().type_product_entry("Лук");
             e.requisition().add_product();
         }},
        {"a product renamed", [](Session& e) { e.requisition().rename_product(0, "Говядина"); }},
        {"a product deleted",
         [](Session& e) {
             // The deletion takes its row from the pointer, so the pointer has to be placed first.
             e.requisition().point_at_row(2);
             e.requisition().delete_product_under_pointer();
         }},
        {"accounts numbered", [](Session& e) { e.requisition().number_accounts(); }},
        {"products sorted", [](Session& e) { e.requisition().sort_products_by_name(); }},
        {"mark-ups cleared", [](Session& e) { e.requisition().clear_markups(); }},
        {"the kind's dishes unchosen", [](Session& e) { e.requisition().unchoose_all_dishes_of_kind(); }},
        {"a dish ticked",
         [](Session& e) {
             e.show_sub_page(SubPage::dishes);
             e.dishes().set_dish_chosen(1, true);
         }},
        {"every dish unchosen",
         [](Session& e) {
             e.show_sub_page(SubPage::dishes);
             e.dishes().unchoose_all();
         }},
        {"a dish stored",
         [](Session& e) {
             // The order matters: the norm goes into the dish selected before it, and it is
             // store_dish that carries the editor's content into the base. Without that last call
             // the base stays unmarked, as the next test shows.
             e.show_sub_page(SubPage::dishes);
             e.dishes().select_dish(1);
             e.dishes().edit_norm(0, "0,05");
             e.dishes().store_dish();
         }},
        {"a dish deleted",
         [](Session& e) {
             e.show_sub_page(SubPage::dishes);
             e.dishes().select_dish(1);
             e.dishes().delete_selected_dish();
         }},
        {"two dishes swapped",
         [](Session& e) {
             // The dish selected is the one being dragged, so this swaps dishes 0 and 1. Nothing
             // has been typed into the editor, so no question interrupts the swap.
             e.show_sub_page(SubPage::dishes);
             e.dishes().select_dish(0);
             e.dishes().drop_on(1);
         }},
        {"a kind added",
         [](Session& e) {
             e.kinds().type_new_kind("Платное");
             e.kinds().add_kind();
         }},
        {"a section added",
         [](Session& e) {
             // A new section goes into the selected kind, so the kind is selected before the name
             // is typed.
             e.kinds().select_kind(0);
             e.kinds().type_new_section("Третье");
             e.kinds().add_section();
         }},
        {"a section moved",
         [](Session& e) {
             e.kinds().select_kind(0);
             e.kinds().select_section(0);
             e.kinds().move_section(1);
         }},
        {"a colour scheme applied",
         [](Session& e) {
             e.settings().choose_scheme(Scheme::grey);
             e.settings().apply_scheme();
         }},
    };
    for (const Named& command : changing) {
        SCOPED_TRACE(command.name);
        // A new folder and session for each command keep a mark set by one from hiding that the
        // next failed to set its own.
        Canteen canteen;
        TestSession session(canteen.data);
        Session& editor = session.editor;
        ASSERT_FALSE(editor.document().unsaved());
        // Taken before the command, so that the check below proves the star is the one difference
        // and the rest of the caption stays.
        const std::string saved_caption = editor.caption();

        command.run(editor);

        EXPECT_TRUE(editor.document().unsaved());
        EXPECT_EQ(editor.caption(), saved_caption + "*");
        // The mark speaks of memory alone: until a save the file has to stay as it was.
        EXPECT_FALSE(canteen.data.changed("base/data.mnx"));
    }
}

TEST(Unsaved, CommandsThatOnlyShowOrWriteDocumentsLeaveTheBaseSaved)
{
    // These actions change what is shown or typed, not the base. The price typed again equals the
    // stored one, so the comparison is by value and the mere act of editing a cell does not count.
    const Named showing[] = {
        {"the dish page shown", [](Session& e) { e.show_sub_page(SubPage::dishes); }},
        {"a kind and a section chosen",
         [](Session& e) {
             // The walk ends in another section than it began in, so the choice of kind and
             // section is shown not to count as part of the base's content.
             e.choose_kind(1);
             e.choose_kind(0);
             e.choose_section(1);
         }},
        {"a dish shown",
         [](Session& e) {
             e.show_sub_page(SubPage::dishes);
             e.dishes().select_dish(0);
         }},
        {"a norm typed but not stored",
         [](Session& e) {
             // The norm stays in the editor, which has a check of its own, editor_changed(). The
             // base learns of it when the dish is stored.
             e.show_sub_page(SubPage::dishes);
             e.dishes().select_dish(0);
             e.dishes().edit_norm(0, "0,25");
         }},
        {"the same price typed again", [](Session& e) { e.requisition().edit_cell(kReqPrice, 0, "10"); }},
        {"the settings shown and left",
         [](Session& e) {
             e.request_page(Page::settings);
             e.request_page(Page::canteen);
         }},
        {"a search typed",
         [](Session& e) {
             e.show_sub_page(SubPage::dishes);
             e.dishes().type_search("гул");
         }},
        {"a product entry typed", [](Session& e) { e.requisition().type_product_entry("Лук"); }},
    };
    for (const Named& command : showing) {
        SCOPED_TRACE(command.name);
        Canteen canteen;
        TestSession session(canteen.data);
        Session& editor = session.editor;

        command.run(editor);

        EXPECT_FALSE(editor.document().unsaved());
        EXPECT_FALSE(editor.caption().ends_with("*"));
    }
}

TEST(Unsaved, SavingLoadingAndLeavingClearTheMark)
{
    Canteen canteen;
    TestSession session(canteen.data);
    Session& editor = session.editor;

    editor.requisition().edit_cell(kReqPrice, 0, "12");
    ASSERT_TRUE(editor.document().unsaved());
    editor.days().save();
    EXPECT_FALSE(editor.document().unsaved());
    // A cleared mark alone could hide a save that wrote nothing, so the file is checked too.
    EXPECT_TRUE(canteen.data.changed("base/data.mnx"));

    // A day is made from the file, entered and changed; leaving it without saving drops the mark
    // with the changes, and the general base comes back as saved.
    editor.days().create_day();
    // The day starts from the file saved above, with the price 12. Entering it gives a base
    // without a mark, and the price 15 typed next belongs to the day, not to the general base.
    editor.days().edit_day();
    ASSERT_TRUE(editor.editing());
    EXPECT_FALSE(editor.document().unsaved());
    editor.requisition().edit_cell(kReqPrice, 0, "15");
    EXPECT_TRUE(editor.document().unsaved());
    // Answers are queued before the call that asks, since the question comes up while leave_day()
    // is running.
    session.ui.answer_save({SaveAnswer::discard});
    editor.days().leave_day();
    EXPECT_FALSE(editor.editing());
    EXPECT_FALSE(editor.document().unsaved());
    // The price 12 was saved and 15 was discarded with the day, so 12 is back. The grid shows it
    // with two decimals, hence 12,00 for the 12 typed.
    EXPECT_EQ(editor.requisition().state().grid.at(kReqPrice, 0), "12,00");
}

TEST(Unsaved, ASaveRefusedForAFileChangedElsewhereKeepsTheMark)
{
    Canteen canteen;
    TestSession session(canteen.data);
    Session& editor = session.editor;
    editor.requisition().edit_cell(kReqPrice, 0, "12");
    // This writes the same file behind the session's back, so the file is no longer the one the
    // session loaded and its save has to ask a second question.
    canteen.base.save(canteen.data.path(), canteen.data.key_file());  // another copy saved meanwhile
    session.ui.answer({true, false});  // «Сохранить данные?» yes; write over the other's file: no

    editor.days().save();

    // Had the refused save cleared the mark, the price typed could later be lost without an offer
    // to save it.
    EXPECT_TRUE(editor.document().unsaved());
}

// --- the dish in the editor ---------------------------------------------------------------------

// A session on the dish page of Обед, Первое, with Гуляш in the editor and the log cleared.
struct DishSession : TestSession
{
    // The log is cleared last, so that whatever the set-up itself asked or reported cannot be
    // taken for a result of the action under test.
    explicit DishSession(Canteen& canteen) : TestSession(canteen.data)
    {
        editor.show_sub_page(SubPage::dishes);
        editor.dishes().select_dish(0);
        ui.clear_log();
    }
    DishPage& page() { return editor.dishes(); }
};

constexpr std::string_view kGoulashQuestion = "Сохранить изменения блюда «Гуляш»?";

TEST(DishLeave, EveryWayOutOfAChangedDishAsksAndOtherwiseNothing)
{
    // Each action would replace or hide the dish in the editor. The drop is among them because it
    // rearranges the dishes while one of them is being typed.
    const Named ways_out[] = {
        {"another dish", [](Session& e) { e.dishes().select_dish(1); }},
        {"another section", [](Session& e) { e.choose_section(1); }},
        {"another kind", [](Session& e) { e.choose_kind(1); }},
        {"the requisition page", [](Session& e) { e.show_sub_page(SubPage::requisition); }},
        {"the settings page", [](Session& e) { e.request_page(Page::settings); }},
        {"a dish dragged onto another", [](Session& e) { e.dishes().drop_on(1); }},
        {"closing", [](Session& e) { e.confirm_close(); }},
    };
    for (const Named& way : ways_out) {
        SCOPED_TRACE(way.name);
        {
            // The inner scope ends this untouched session and its folder before the second half
            // builds a changed one.
            Canteen canteen;
            DishSession s(canteen);
            way.run(s.editor);  // nothing typed: nothing asked
            EXPECT_TRUE(s.ui.questions().empty());
        }
        Canteen canteen;
        DishSession s(canteen);
        s.page().type_portions("12");
        s.ui.answer_save({SaveAnswer::cancel});
        way.run(s.editor);
        // The whole list is compared, so a second question after the cancel would fail as well.
        EXPECT_EQ(s.ui.questions(), (Texts{std::string(kGoulashQuestion)}));
        // The person stays on the dish as typed.
        EXPECT_EQ(s.page().state().editor.name, "Гуляш");
        EXPECT_EQ(s.page().state().editor.portions, "12");
        EXPECT_EQ(s.page().state().list.selected, 0);
        EXPECT_EQ(s.editor.sub_page(), SubPage::dishes);
        EXPECT_EQ(s.editor.page(), Page::canteen);
        EXPECT_EQ(s.editor.chosen_kind(), "Обед");
        EXPECT_EQ(s.editor.chosen_section(), "Первое");
        EXPECT_FALSE(s.editor.closed());
        // The portions typed live in the editor, and cancelling must not slip them into the base.
        EXPECT_FALSE(s.editor.document().unsaved());
    }
}

TEST(DishLeave, SaveStoresTheDishWithoutAskingAboutItsNameThenGoesOn)
{
    Canteen canteen;
    DishSession s(canteen);
    s.page().edit_norm(2, "0,01");  // Соль
    s.ui.answer_save({SaveAnswer::save});

    s.page().select_dish(1);

    EXPECT_EQ(s.ui.questions(), (Texts{std::string(kGoulashQuestion)}));  // not «Такое блюдо уже есть»
    EXPECT_EQ(s.page().state().editor.name, "Пюре");
    // Saving the dish puts it into the base in memory and not into the file, so now the base is
    // the thing not saved.
    EXPECT_TRUE(s.editor.document().unsaved());
    // Back on Гуляш, the norm typed is there.
    s.page().select_dish(0);
    // A stored norm is shown with five decimals, so the 0,01 typed comes back as 0,01000. That
    // form also tells that the cell was filled from the base.
    EXPECT_EQ(s.page().state().grid.at(kDishGridNorm, 2), "0,01000");
    EXPECT_EQ(s.ui.questions().size(), 1u);
}

TEST(DishLeave, DontSaveDropsWhatWasTypedAndGoesOn)
{
    Canteen canteen;
    DishSession s(canteen);
    s.page().edit_norm(0, "0,5");
    s.ui.answer_save({SaveAnswer::discard});

    s.page().select_dish(1);
    s.page().select_dish(0);

    // The second selection fills the editor from the base again, so the dish's own 0,2 is shown
    // and the 0,5 typed is gone.
    EXPECT_EQ(s.page().state().grid.at(kDishGridNorm, 0), "0,20000");
    EXPECT_EQ(s.ui.questions(), (Texts{std::string(kGoulashQuestion)}));
    EXPECT_FALSE(s.editor.document().unsaved());
}

TEST(DishLeave, ADishThatCannotBeStoredKeepsThePersonOnItWithTheReason)
{
    Canteen canteen;
    DishSession s(canteen);
    s.page().type_field(DishField::name, "");
    s.ui.answer_save({SaveAnswer::save});

    s.page().select_dish(1);

    // With the name emptied, the question cannot name Гуляш and has a wording of its own. The
    // answer is to save, but storing refuses a dish without a name, so the refusal arrives as a
    // message and the move to dish 1 is called off.
    EXPECT_EQ(s.ui.questions(), (Texts{"Сохранить блюдо без названия?"}));
    EXPECT_EQ(s.ui.messages(), (Texts{"Зачем вам блюдо без названия? Я не буду вносить такие данные."}));
    EXPECT_EQ(s.page().state().list.selected, 0);
    EXPECT_EQ(s.page().state().grid.at(kDishGridNorm, 0), "0,20000");
    EXPECT_TRUE(s.page().editor_changed());
}

TEST(DishLeave, LeavingTheDayAsksAboutTheDishThenAboutTheDay)
{
    Canteen canteen;
    auto session = open_day(canteen.data, canteen.base, "01.09.2026");
    Session& editor = session->editor;
    editor.show_sub_page(SubPage::dishes);
    editor.dishes().select_dish(0);
    editor.dishes().type_portions("20");
    session->ui.clear_log();
    // The answers are used in order, first for the dish, then for the day. Storing the dish is
    // what makes the day changed: the portions were the one thing typed, so without it the second
    // question would have no cause.
    session->ui.answer_save({SaveAnswer::save, SaveAnswer::save});
    // The watch begins after the day has been opened, so files written while opening it do not
    // count as the save.
    canteen.data.watch({"base/01.09.2026/data.mnx"});

    editor.days().leave_day();

    EXPECT_EQ(session->ui.questions(),
              (Texts{std::string(kGoulashQuestion),
                     "Меню на 01.09.2026 изменено и не сохранено.\r\n"
                     "Сохранить изменения перед выходом из режима редактирования?"}));
    EXPECT_FALSE(editor.editing());
    EXPECT_TRUE(canteen.data.changed("base/01.09.2026/data.mnx"));
    EXPECT_FALSE(canteen.data.changed("base/data.mnx"));
}

TEST(DishLeave, AClickOnTheDishBeingTypedKeepsWhatIsTyped)
{
    Canteen canteen;
    DishSession s(canteen);
    s.page().edit_norm(0, "0,5");

    s.page().select_dish(0);

    EXPECT_TRUE(s.ui.questions().empty());
    // The text is still 0,5 as typed. Had the click loaded the dish again, the cell would read
    // 0,20000.
    EXPECT_EQ(s.page().state().grid.at(kDishGridNorm, 0), "0,5");
}

TEST(DishLeave, AChangedDishIsStoredInTheFileWhenBothAreSavedOnClosing)
{
    Canteen canteen;
    DishSession s(canteen);
    s.page().edit_norm(2, "0,01");
    // Closing asks about the dish first and then about the base, which has become unsaved through
    // storing that dish.
    s.ui.answer_save({SaveAnswer::save, SaveAnswer::save});

    EXPECT_TRUE(s.editor.confirm_close());

    EXPECT_EQ(s.ui.questions().size(), 2u);
    // The file holds the norm as 0,01, and the five decimals belong to the grid. Гуляш is the
    // first dish, so its norms stand in the first slot's column.
    EXPECT_EQ(stored_norm(canteen.data, base::kFirstSlotCol, 2), "0,01");
}

}  // namespace
}  // namespace menu::app
