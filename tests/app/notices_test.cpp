// What the window is told: the notices of the main commands, pinned so a view can rely on them,
// and the pumps of long commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "app/session.h"
#include "app_fixture.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/secret_box.h"
#include "canteen_fixture.h"

namespace menu::app {
namespace {

using namespace menu::app::testing;

using Canteen = TwoKindsCanteen;

// A session on the canteen base, showing the requisition page of Обед, Первое.
struct CanteenSession : TestSession
{
    explicit CanteenSession(Canteen& canteen) : TestSession(canteen.data) { ui.clear_log(); }
};

TEST(Notices, StartUpResetsEveryAreaOnceTheBaseIsInAndStartsTheCook)
{
    Canteen canteen;
    ScriptedUi ui;
    FixedClock clock("31.08.2026");
    Session editor(canteen.data.path(), ui, clock, canteen.data.key_file());
    // What the first pump lets the window see is what the load has emptied so far; the areas all
    // come again once the base is in, each once, before the window is enabled.
    EXPECT_EQ(ui.notices(), (Texts{
                                "mode reset",
                                "busy on",
                                "dish_list reset",
                                "dish_labels reset",
                                "dish_editor reset",
                                "dish_price reset",
                                "dish_grid reset",
                                "requisition_labels reset",
                                "requisition_grid reset",
                                "unused_products reset",
                                "pump",
                                "mode reset",
                                "selectors reset",
                                "page reset",
                                "requisition_labels reset",
                                "dish_labels reset",
                                "dish_nutrition reset",
                                "dish_editor reset",
                                "dish_price reset",
                                "settings_fields reset",
                                "colours reset",
                                "rename_dialog reset",
                                "copy_dialog reset",
                                "requisition_grid reset",
                                "unused_products reset",
                                "dish_list reset",
                                "dish_grid reset",
                                "settings_kinds reset",
                                "settings_sections reset",
                                "settings_copy_targets reset",
                                "busy off",
                                "event start_cook",
                            }));
}

TEST(Notices, AFirstStartShowsItsMessageOverAWindowThatIsAlreadyUpToDate)
{
    DataFolder data;
    TestSession session(data);
    const Texts& log = session.ui.notices();
    const auto message = std::find(log.begin(), log.end(),
                                   "message По всей видимости это первый запуск программы.\r\n"
                                   "Вам необходимо создать разделы и подразделы меню для дальнейшей работы");
    ASSERT_NE(message, log.end());
    for (const char* before : {"page reset", "settings_kinds reset", "settings_fields reset"})
        EXPECT_NE(std::find(log.begin(), message, before), message) << before;
}

// The dish grid's product names do not depend on the kind: they are left alone.
TEST(Notices, ChangingTheKindOrTheSectionRefillsTheRequisitionGridInPlace)
{
    Canteen canteen;
    CanteenSession s(canteen);
    const Texts refill = {
        "requisition_grid cells rows all columns all",
        "requisition_labels reset",
        "mode reset",
        "busy off",
        "event start_cook",
    };
    Texts kind = {"busy on", "selectors reset", "pump"};
    kind.insert(kind.end(), refill.begin(), refill.end());
    Texts section = {"busy on", "pump"};
    section.insert(section.end(), refill.begin(), refill.end());

    s.editor.choose_kind(1);
    EXPECT_EQ(s.ui.notices(), kind);
    s.ui.clear_log();
    s.editor.choose_kind(0);
    s.ui.clear_log();
    s.editor.choose_section(1);
    EXPECT_EQ(s.ui.notices(), section);
}

// The price is column 5 and the computed columns lie on both sides of it, 3-4 and 6. They are
// therefore told as two ranges: a single range 3-6 would also tell the price column again in all
// rows, and the comparison would fail. Of the price column only the cell typed in, row 1, is told.
TEST(Notices, APriceTypedTellsItsCellAndTheComputedColumnsButNotThePriceColumn)
{
    Canteen canteen;
    CanteenSession s(canteen);
    s.editor.requisition().edit_cell(kReqPrice, 1, "12");
    EXPECT_EQ(s.ui.notices(), (Texts{
                                  "requisition_grid cells rows 1 columns 5",
                                  "mode reset",  // the caption: the base is changed
                                  "requisition_grid cells rows all columns 3-4",
                                  "requisition_grid cells rows all columns 6",
                                  "requisition_labels reset",
                              }));
    // The total is already right when edit_cell returns; no further call brings it up to date.
    EXPECT_EQ(s.editor.requisition().state().total, "32,00");
}

TEST(Notices, TheRequisitionGridTellsEveryKeyEnterAndPointer)
{
    Canteen canteen;
    CanteenSession s(canteen);
    RequisitionPage& page = s.editor.requisition();
    // An account changes the base, hence "mode reset", but unlike a price it is followed by no
    // computed columns and no labels.
    page.edit_cell(kReqAccount, 0, "10.1");
    EXPECT_EQ(s.ui.notices(), (Texts{"requisition_grid cells rows 0 columns 0", "mode reset"}));
    s.ui.clear_log();
    // Enter goes from row 0 down to row 1. The move is told as "current" alone, since no cell has
    // changed its text.
    page.press_key(RequisitionPage::Key::enter);
    EXPECT_EQ(s.ui.notices(), (Texts{"requisition_grid current"}));
    EXPECT_EQ(page.state().selected_row, 1);
    s.ui.clear_log();
    page.point_at_row(2);  // products listed: the pointer moves nothing
    EXPECT_EQ(s.ui.notices(), Texts{});
}

TEST(Notices, AnEmptyProductListSendsTheFocusToTheEntryEachTimeThePointerComes)
{
    DataFolder data;
    BaseBuilder base;
    base.kind("Обед", {"Первое"});
    base.save(data.path(), data.key_file());
    TestSession session(data);
    session.ui.clear_log();
    session.editor.requisition().point_at_row(0);
    session.editor.requisition().point_at_row(0);
    EXPECT_EQ(session.ui.notices(), (Texts{"event focus_product_entry", "event focus_product_entry"}));
}

TEST(Notices, AnAddedProductIsANewRowOfBothGridsAndStartsTheCook)
{
    Canteen canteen;
    CanteenSession s(canteen);
    // The name is put into the page's state, where add_product takes it from; the command itself
    // has no parameter.
    s.editor.requisition().state().product_entry = "Лук";
    s.editor.requisition().add_product();
    EXPECT_EQ(s.ui.notices(), (Texts{
                                  "mode reset",
                                  "requisition_grid inserted 3",
                                  "dish_grid inserted 3",
                                  "requisition_labels reset",
                                  "event start_cook",
                              }));
    // Rows count from 0: the base has three products, rows 0 to 2, so the new one is "inserted 3"
    // and both grids then have 4 rows. If only one grid were told, the other would keep showing 3.
    EXPECT_EQ(s.editor.requisition().state().grid.rows(), 4);
    EXPECT_EQ(s.editor.dishes().state().grid.rows(), 4);
}

TEST(Notices, TheDishPageShowsWithTheCursorInTheFirstNorm)
{
    Canteen canteen;
    CanteenSession s(canteen);
    // The focus event names column 2, row 0, and comes after "busy off": only then is the window
    // enabled again and able to take the focus. "dish_grid current" is told earlier, while the
    // page is being filled.
    s.editor.show_sub_page(SubPage::dishes);
    EXPECT_EQ(s.ui.notices(), (Texts{
                                  "busy on",
                                  "page reset",
                                  "pump",
                                  "dish_grid cells rows all columns all",
                                  "dish_nutrition reset",
                                  "dish_editor reset",
                                  "dish_price reset",
                                  "dish_list reset",
                                  "dish_labels reset",
                                  "dish_grid current",
                                  "mode reset",
                                  "busy off",
                                  "event focus_dish_cell 2,0",
                              }));
}

// A canteen session already on the dish page with the first dish open for editing, so the tests
// below see only the notices of their own commands.
struct DishSession : CanteenSession
{
    explicit DishSession(Canteen& canteen) : CanteenSession(canteen)
    {
        editor.show_sub_page(SubPage::dishes);
        // Setting the selection only writes the state, as a click in the list would;
        // show_selected_dish then reads it and fills the editor, so the two lines cannot change
        // places.
        editor.dishes().state().list.selected = 0;
        editor.dishes().show_selected_dish();  // Гуляш in the editor
        ui.clear_log();
    }
    DishPage& page() { return editor.dishes(); }
};

// Row 2 is told in columns 2-3 only. There is no "mode reset" as there is for a price on the
// requisition page: the norm belongs to the dish in the editor, and the base stays unchanged until
// store_dish.
TEST(Notices, ANormTypedTellsItsTwoCellsAndThePriceOnly)
{
    Canteen canteen;
    DishSession s(canteen);
    s.page().edit_norm(2, "0,05");
    EXPECT_EQ(s.ui.notices(), (Texts{"dish_grid cells rows 2 columns 2-3", "dish_price reset"}));
    s.ui.clear_log();
    // The log is cleared before the cell is selected, so the single "dish_grid current" below
    // stands for the selection and Enter together. The check makes sure that Enter starts from a
    // known cell.
    ASSERT_TRUE(s.page().select_norm_cell(kDishGridNorm, 0));
    s.page().press_key(DishPage::Key::enter);
    EXPECT_EQ(s.ui.notices(), (Texts{"dish_grid current"}));
}

// The totals are told for the rows they changed in: the ticked dish's products (here row 1).
TEST(Notices, TickingADishTellsItsCheckBoxTheCostAndTheTotals)
{
    Canteen canteen;
    DishSession s(canteen);
    s.page().set_dish_chosen(1, true);
    EXPECT_EQ(s.ui.notices(), (Texts{
                                  "busy on",
                                  "mode reset",
                                  "dish_list cells rows 1 columns 0",
                                  "pump",
                                  "dish_labels reset",
                                  "dish_nutrition reset",
                                  "dish_grid cells rows 1 columns 4-5",
                                  "busy off",
                              }));
}

TEST(Notices, StoringADishTellsItsRowOrItsNewRowThenTheEmptiedEditor)
{
    Canteen canteen;
    DishSession s(canteen);
    const Texts emptied = {
        "dish_labels reset",
        "dish_editor reset",
        "dish_price reset",
        "dish_grid cells rows all columns 2-3",
    };
    Texts changed = {"question Такое блюдо уже есть. Внести изменения?",
                     "busy on",
                     "dish_list cells rows 0 columns all",
                     "pump",
                     "dish_labels reset",
                     "dish_nutrition reset",
                     "busy off",
                     "mode reset"};  // a dish not chosen changes no total: none is told
    changed.insert(changed.end(), emptied.begin(), emptied.end());
    s.page().store_dish();
    EXPECT_EQ(s.ui.notices(), changed);

    s.ui.clear_log();
    s.page().state().editor.name = "Суп";
    s.page().store_dish();
    Texts added = {"busy on",           "dish_list inserted 2", "pump",
                   "dish_labels reset", "dish_nutrition reset", "busy off"};
    added.insert(added.end(), emptied.begin(), emptied.end());
    EXPECT_EQ(s.ui.notices(), added);
}

TEST(Notices, ASavedDayTellsOnlyTheBusyStateItsPumpAndTheMessage)
{
    Canteen canteen;
    CanteenSession s(canteen);
    s.editor.days().create_day();  // the day of tomorrow, 01.09.2026
    s.editor.days().edit_day();    // and into it
    s.ui.clear_log();
    s.editor.days().save();
    EXPECT_EQ(s.ui.notices(), (Texts{
                                  "question Сохранить данные на 01.09.2026?",
                                  "busy on",
                                  "pump",  // the save lets the window breathe
                                  "message Данные успешно сохранены",
                                  "busy off",
                                  "event start_cook",
                              }));
}

// --- pumps ---------------------------------------------------------------------------------------

TEST(Pumps, ACommandOutsideTheBusyStateNeverPumps)
{
    Canteen canteen;
    CanteenSession s(canteen);
    s.clock.step = kPumpInterval;  // every reading would be due
    const int before = s.ui.pumps();
    s.editor.requisition().edit_cell(kReqPrice, 0, "11");
    s.editor.requisition().edit_cell(kReqMarkup, 0, "7");
    s.editor.requisition().clear_markups();  // every mark-up to 0, after a question
    EXPECT_FALSE(s.editor.link().busy());
    EXPECT_EQ(s.ui.pumps(), before);
}

TEST(Pumps, ALongCommandPumpsAtMostEveryThirtyMilliseconds)
{
    // The fake steady clock moves on at every reading, and only the pump reads it: with a step of
    // the interval every call pumps, with a step of 10 ms one call in three does.
    int calls = 0;
    // Two counts for the same command, one for each step of the clock.
    int spaced = 0;
    for (const auto step : {std::chrono::steady_clock::duration(kPumpInterval),
                            std::chrono::steady_clock::duration(std::chrono::milliseconds(10))}) {
        // A new base and session for each step, so that both rounds do the same work and ask for a
        // pump equally often.
        Canteen canteen;
        CanteenSession s(canteen);
        s.clock.step = step;
        const int before = s.ui.pumps();
        s.editor.choose_section(1);
        (step == kPumpInterval ? calls : spaced) = s.ui.pumps() - before;
    }
    // With very few calls both steps would give nearly the same count and the throttle would go
    // unproved.
    ASSERT_GT(calls, 6);
    // The first call pumps, then every third one, so the division rounds up. For 7 calls, the 1st,
    // 4th and 7th pump: (7 + 2) / 3 = 3. For 10 it is four: (10 + 2) / 3 = 4.
    EXPECT_EQ(spaced, (calls + 2) / 3);
}

// The clock has not moved since the first command's pump, yet the second command pumps again: the
// throttle starts anew with each busy state and does not carry over the last pump of the one
// before.
TEST(Pumps, AFrozenClockPumpsOnceAtTheStartOfEachBusyState)
{
    Canteen canteen;
    CanteenSession s(canteen);
    const int before = s.ui.pumps();
    s.editor.choose_section(1);
    s.editor.choose_section(0);
    EXPECT_EQ(s.ui.pumps() - before, 2);
}

TEST(Pumps, SavingABasePumpsAtEveryTableThroughTheThrottle)
{
    // Five tables: the settings, the requisition and three menu sheets. With every reading of the
    // clock due, each table saved lets the window through at least once; with a frozen clock the
    // throttle lets one pump through for the whole save. (The load pumps the same way: the first
    // pump of the start-up comes while the base is read.)
    Canteen canteen;
    CanteenSession s(canteen);
    const int tables = s.editor.document().book().sheets.count();
    ASSERT_EQ(tables, 5);
    s.clock.step = kPumpInterval;

    int before = s.ui.pumps();
    s.editor.save_current_base();
    EXPECT_GE(s.ui.pumps() - before, tables);

    s.clock.step = {};
    before = s.ui.pumps();
    s.editor.save_current_base();
    EXPECT_EQ(s.ui.pumps() - before, 1);
}

}  // namespace
}  // namespace menu::app
