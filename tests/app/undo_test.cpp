// Every change of the base can be taken back and done again, to the last computed figure, until
// another base is loaded; the «*» follows whether the base is as it was saved.
#include <string>
#include <vector>

#include "app/organisation.h"
#include "app/session.h"
#include "base_builder.h"
#include "canteen_fixture.h"

namespace menu::app {
namespace {

using namespace menu::app::testing;

// Gives one text for each table of the session's book, so two moments can be compared whole and a
// count of the texts shows a table added or removed.
std::vector<std::string> tables_of(const Session& editor)
{
    return fixtures::tables_of(editor.document().book());
}

// Rows of the requisition grid and its total, as the page shows them.
std::vector<std::string> requisition_shown(Session& editor)
{
    const RequisitionState& state = editor.requisition().state();
    // The total and the count come first, so a change in them shows even when the rows are alike.
    std::vector<std::string> shown{state.total, state.count};
    for (int row = 0; row < state.grid.rows(); ++row) {
        std::string line;
        // The bar after each cell keeps neighbours apart: without it «1» and «23» would read the
        // same as «12» and «3».
        for (int col = 0; col < state.grid.cols(); ++col) line += state.grid.at(col, row) + "|";
        shown.push_back(line);
    }
    return shown;
}

// Four edits of one cell that is never left make a single step, so one undo passes over 12 and 1
// and returns to the loaded price.
TEST(Undo, APriceTypedKeyByKeyIsOneStepThatComesBackToTheLastFigure)
{
    TwoKindsCanteen canteen;
    TestSession session(canteen.data);
    Session& editor = session.editor;
    const auto tables = tables_of(editor);
    const auto shown = requisition_shown(editor);

    for (const std::string typed : {"1", "12", "12,", "12,5"})
        editor.requisition().edit_cell(kReqPrice, 0, typed);
    // Makes sure the edit changed something; otherwise the comparison after the undo would hold
    // without any work done.
    ASSERT_NE(requisition_shown(editor), shown);
    EXPECT_TRUE(editor.document().unsaved());
    EXPECT_EQ(editor.document().undo_name(), "цена «Мясо»");

    editor.undo();
    // Both sides are compared, the stored tables and what the page shows, since undo has to
    // restore the first and refresh the second.
    EXPECT_EQ(tables_of(editor), tables);
    EXPECT_EQ(requisition_shown(editor), shown);
    EXPECT_FALSE(editor.document().unsaved());  // back where it was loaded
    EXPECT_FALSE(editor.document().can_undo());
    EXPECT_EQ(editor.document().redo_name(), "цена «Мясо»");

    editor.redo();
    EXPECT_EQ(editor.document().requisition_sheet().cell_text(base::kFirstBlockCol + base::kBlockPrice,
                                                              base::requisition_row(0)),
              "12,5");
    // The sheet holds the text as typed, «12,5», and the grid shows it with two decimals.
    EXPECT_EQ(editor.requisition().state().grid.at(kReqPrice, 0), "12,50");
    EXPECT_TRUE(editor.document().unsaved());
}

// Leaving a cell closes its step, by Enter or by leave_cell. The history is then 10 to 83 and 83
// to 84, with the passing 8 being part of the second step.
TEST(Undo, CorrectionsOfOneFieldAreStepsOfTheirOwnOnceTheCellIsLeft)
{
    TwoKindsCanteen canteen;
    TestSession session(canteen.data);
    Session& editor = session.editor;
    const auto price = [&] {
        return std::string(editor.document().requisition_sheet().cell_text(
            base::kFirstBlockCol + base::kBlockPrice, base::requisition_row(0)));
    };
    editor.requisition().edit_cell(kReqPrice, 0, "83");
    editor.requisition().press_key(RequisitionPage::Key::enter);  // the next row: the cell is left
    editor.requisition().edit_cell(kReqPrice, 0, "8");
    editor.requisition().edit_cell(kReqPrice, 0, "84");
    editor.requisition().leave_cell(kReqPrice, 0);

    editor.undo();
    EXPECT_EQ(price(), "83");
    editor.undo();
    EXPECT_EQ(price(), "10");
    editor.redo();
    // Typed on after a step done again, a field is a step of its own.
    editor.requisition().edit_cell(kReqPrice, 0, "85");
    editor.undo();
    // Had 85 been joined to the step just done again, this undo would have gone back past 83 to
    // 10.
    EXPECT_EQ(price(), "83");
}

// The unsaved mark depends on whether the base stands at the point of the save, not on whether
// something was done since. Undo can therefore set the mark, and redo can clear it.
TEST(Undo, UndoingPastASaveMarksTheBaseUnsavedAndRedoingToItSavedAgain)
{
    TwoKindsCanteen canteen;
    TestSession session(canteen.data, "31.08.2026", {true});
    Session& editor = session.editor;
    editor.requisition().edit_cell(kReqMarkup, 1, "7");
    editor.days().save();
    ASSERT_FALSE(editor.document().unsaved());
    EXPECT_FALSE(editor.caption().ends_with("*"));
    EXPECT_TRUE(editor.document().can_undo());  // a save keeps the history

    editor.undo();
    EXPECT_TRUE(editor.document().unsaved());
    EXPECT_TRUE(editor.caption().ends_with("*"));
    editor.redo();
    EXPECT_FALSE(editor.document().unsaved());

    // A step after the save is a step away from it, also with the same name.
    editor.requisition().edit_cell(kReqMarkup, 1, "8");
    EXPECT_TRUE(editor.document().unsaved());
    editor.undo();
    EXPECT_FALSE(editor.document().unsaved());
    EXPECT_EQ(editor.document().requisition_sheet().cell_text(base::kFirstBlockCol + base::kBlockMarkup,
                                                              base::requisition_row(1)),
              "7");
}

TEST(Undo, ATickTakenBackRestoresTheDishListTheCostAndEveryQuantity)
{
    TwoKindsCanteen canteen;
    TestSession session(canteen.data);
    Session& editor = session.editor;
    editor.show_sub_page(SubPage::dishes);
    const auto tables = tables_of(editor);
    // Copied, because the page's own state changes with the tick and again with the undo.
    const DishPageState before = editor.dishes().state();
    // The test ticks the dish at index 1, so there must be two.
    ASSERT_EQ(before.list.items.size(), 2u);

    editor.dishes().set_dish_chosen(1, true);  // Пюре
    ASSERT_NE(editor.dishes().state().day_cost, before.day_cost);
    EXPECT_EQ(editor.document().undo_name(), "выбор блюда «Пюре»");

    editor.undo();
    EXPECT_EQ(tables_of(editor), tables);
    EXPECT_EQ(editor.dishes().state().list.items, before.list.items);
    EXPECT_EQ(editor.dishes().state().day_cost, before.day_cost);
    // Taking back a change must leave the person on the page where they were.
    EXPECT_EQ(editor.page(), Page::canteen);
    EXPECT_EQ(editor.sub_page(), SubPage::dishes);
}

// Two unlike changes made on different pages are undone one by one and done again in the same
// order, with the tables compared at every stop. The save on the way to the settings must not cut
// the history.
TEST(Undo, AProductDeletedAndASectionAddedComeBackAndGoAgain)
{
    TwoKindsCanteen canteen;
    TestSession session(canteen.data, "31.08.2026", {true});
    Session& editor = session.editor;
    const auto loaded = tables_of(editor);

    // The product deleted is the one in the row pointed at, so the row has to be set first.
    editor.requisition().point_at_row(0);
    editor.requisition().delete_product_under_pointer();
    const auto deleted = tables_of(editor);
    ASSERT_NE(deleted, loaded);
    EXPECT_EQ(editor.document().undo_name(), "удаление продукта «Мясо»");

    editor.request_page(Page::settings);  // the question about the unsaved base: answered Yes (save)
    // add_section takes its name from this field and adds to the kind selected, so both are set
    // before it is called.
    editor.settings_state().new_section = "Третье";
    editor.kinds().select_kind(0);
    editor.kinds().add_section();
    const auto added = tables_of(editor);
    // A section has a table of its own, so adding one makes the book longer by exactly one.
    ASSERT_EQ(added.size(), deleted.size() + 1);
    EXPECT_EQ(editor.document().undo_name(), "добавление раздела «Третье»");

    editor.undo();
    EXPECT_EQ(tables_of(editor), deleted);
    // The section list on the settings page must follow the undo too, not only the book behind it.
    EXPECT_EQ(editor.settings_state().sections.captions(), (std::vector<std::string>{"Первое", "Второе"}));
    editor.undo();
    EXPECT_EQ(tables_of(editor), loaded);
    EXPECT_EQ(editor.requisition().state().grid.rows(), 3);
    editor.redo();
    editor.redo();
    EXPECT_EQ(tables_of(editor), added);
    EXPECT_EQ(editor.settings_state().sections.captions(),
              (std::vector<std::string>{"Первое", "Второе", "Третье"}));
}

TEST(Undo, WhatIsTypedIntoTheProductEntryAndTheSearchStaysThroughAnUndo)
{
    TwoKindsCanteen canteen;
    TestSession session(canteen.data);
    Session& editor = session.editor;
    // One true change of the base, so that there is a step to undo; the texts typed below are no
    // part of the base.
    editor.requisition().edit_cell(kReqPrice, 0, "12");
    editor.requisition().type_product_entry("Абрикосы");
    editor.dishes().type_search("гул");
    // The pages are brought up to date by this, and that must not wipe what the person is still
    // typing.
    editor.undo();
    EXPECT_EQ(editor.requisition().state().product_entry, "Абрикосы");
    EXPECT_EQ(editor.dishes().state().search, "гул");
}

TEST(Undo, AProductDeletedTakesItsSumOutOfTheTotalAndUndoBringsItBack)
{
    TwoKindsCanteen canteen;
    TestSession session(canteen.data, "31.08.2026", {true});
    Session& editor = session.editor;
    // A reference to the page's own state, so the later checks see it after the deletion and after
    // the undo. The two figures below are copies, taken while Мясо is still there.
    const RequisitionState& state = editor.requisition().state();
    const std::string total = state.total;
    const std::string potatoes = state.grid.at(kReqSum, 1);
    // If the two were equal, the total after the deletion would prove nothing.
    ASSERT_NE(total, potatoes);

    editor.requisition().point_at_row(0);  // Мясо
    editor.requisition().delete_product_under_pointer();
    // The rows close up: Картофель takes the first row, and its sum alone makes the total.
    EXPECT_EQ(state.grid.at(kReqName, 0), "Картофель");
    EXPECT_EQ(state.total, potatoes);

    editor.undo();
    EXPECT_EQ(state.total, total);
    EXPECT_EQ(state.grid.at(kReqName, 0), "Мясо");
}

TEST(Undo, AKindDeletedWithItsBlockAndTablesComesBackWhole)
{
    TwoKindsCanteen canteen;
    TestSession session(canteen.data, "31.08.2026", {true, true});
    Session& editor = session.editor;
    const auto loaded = tables_of(editor);
    ASSERT_TRUE(editor.request_page(Page::settings));
    editor.kinds().select_kind(0);  // Обед, with two sections and the first block of prices
    editor.kinds().delete_selected_kind();
    ASSERT_NE(tables_of(editor), loaded);
    EXPECT_EQ(editor.settings_state().kinds.captions(), (std::vector<std::string>{"Завтрак"}));

    editor.undo();
    EXPECT_EQ(tables_of(editor), loaded);
    // The kind must come back in its old place, before Завтрак, and not be added at the end.
    EXPECT_EQ(editor.settings_state().kinds.captions(), (std::vector<std::string>{"Обед", "Завтрак"}));
    editor.redo();
    EXPECT_EQ(editor.settings_state().kinds.captions(), (std::vector<std::string>{"Завтрак"}));
}

TEST(Undo, TheAgeGroupOfAKindKeptInItsFileIsTakenBackWithoutTheBaseBeingUnsaved)
{
    TwoKindsCanteen canteen;
    TestSession session(canteen.data, "31.08.2026", {true});
    Session& editor = session.editor;
    ASSERT_TRUE(editor.request_page(Page::settings));
    editor.kinds().select_kind(0);  // Обед
    const catalogue::AgeGroup before = editor.nutrition().age("Обед");
    // The test sets from_12 below, so the kind must start with another age for the change to be
    // one.
    ASSERT_NE(before, catalogue::AgeGroup::from_12);

    editor.kinds().set_age_group(catalogue::AgeGroup::from_12);
    // Read from disk straight after the change: the age is written at once and does not wait for a
    // save of the base.
    EXPECT_EQ(read_nutrition_settings(canteen.data.path()).age("Обед"), catalogue::AgeGroup::from_12);
    EXPECT_EQ(editor.document().undo_name(), "возраст вида «Обед»");
    EXPECT_FALSE(editor.document().unsaved());  // the base is as saved: the age lives in its own file

    editor.undo();
    EXPECT_EQ(editor.nutrition().age("Обед"), before);
    // The undo has to reach the file as well as the settings in memory, or the next start would
    // bring the undone age back.
    EXPECT_EQ(read_nutrition_settings(canteen.data.path()).age("Обед"), before);
    EXPECT_FALSE(editor.document().unsaved());
    editor.redo();
    EXPECT_EQ(editor.nutrition().age("Обед"), catalogue::AgeGroup::from_12);
}

TEST(Undo, TheOrganisationsNameKeptInItsFileComesBackWithTheSettingsSaved)
{
    TwoKindsCanteen canteen;
    TestSession session(canteen.data, "31.08.2026", {true, true});
    Session& editor = session.editor;
    ASSERT_TRUE(editor.request_page(Page::settings));
    const std::string before = editor.settings_state().organisation;
    // Only the fields of the page are filled here; save_settings is what writes them, and it makes
    // one step of both.
    editor.settings_state().organisation = "МБОУ СОШ № 2";
    editor.settings_state().okpo = "87654321";
    editor.settings().save_settings();
    ASSERT_EQ(read_organisation(canteen.data.path()), "МБОУ СОШ № 2");
    EXPECT_EQ(editor.document().undo_name(), "настройки организации");

    editor.undo();
    // The name returns in the file, on the page and in the caption, and the code typed with it
    // goes back to empty in the same step.
    EXPECT_EQ(read_organisation(canteen.data.path()), before);
    EXPECT_EQ(editor.settings_state().organisation, before);
    EXPECT_EQ(editor.settings_state().okpo, "");
    EXPECT_FALSE(editor.caption().find("СОШ № 2") != std::string::npos);
    editor.redo();
    EXPECT_EQ(read_organisation(canteen.data.path()), "МБОУ СОШ № 2");
    EXPECT_NE(editor.caption().find("МБОУ СОШ № 2"), std::string::npos);
}

// The steps belong to the base they were made on, so loading another must empty the history in
// both directions.
TEST(Undo, AnotherBaseLoadedLeavesNothingToUndo)
{
    TwoKindsCanteen canteen;
    // The same base saved as that day, so that edit_day has one to open.
    canteen.base.save(canteen.data.path(), canteen.data.key_file(), "01.09.2026");
    TestSession session(canteen.data, "31.08.2026", {true});
    Session& editor = session.editor;
    editor.requisition().edit_cell(kReqPrice, 0, "11");
    ASSERT_TRUE(editor.document().can_undo());

    // Choosing the date loads nothing by itself; the change of base comes with edit_day.
    editor.set_day("01.09.2026");
    editor.days().edit_day();  // asks to save the general base: Yes
    EXPECT_TRUE(editor.editing());
    EXPECT_FALSE(editor.document().can_undo());
    EXPECT_FALSE(editor.document().can_redo());
}

}  // namespace
}  // namespace menu::app
