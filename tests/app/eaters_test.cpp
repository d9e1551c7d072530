// The eaters of a day and the budget per child: the portions that follow the eaters as one step,
// the files that keep them, and the cost of one child's day.
#include "app/eaters.h"

#include <optional>
#include <string>
#include <vector>

#include "app/calendar.h"
#include "app/document/dishes.h"
#include "app/document/menu_document.h"
#include "app_fixture.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "base_builder.h"
#include "catalogue/calculation.h"
#include "catalogue/number_text.h"
#include "common/error.h"

namespace menu::app {
namespace {

using namespace menu::app::testing;

// Обед: Первое with Гуляш (chosen, 0,2 Мясо) and Пюре (not chosen), Второе with Котлета (chosen,
// 0,1 Мясо), 10 and 5 portions; Завтрак: Каша with Каша манная (chosen, 0,05 Мясо), 10 portions.
struct PortionsCanteen
{
    // Builds the base, saves it to disk and loads it back, so the document works on what a file
    // gives. The pairs at the end of each dish are a product row and the amount per portion; row 0
    // is Мясо, the only product. Each kind gets a price of its own for it.
    PortionsCanteen()
    {
        const int lunch = base.kind("Обед", {"Первое", "Второе"});
        const int breakfast = base.kind("Завтрак", {"Каша"});
        const int meat = base.product("Мясо");
        base.price(lunch, meat, "10", "0");
        base.price(breakfast, meat, "10", "0");
        base.dish("Обед", "Первое", base::kFirstSlotCol, "Гуляш", "10", true, {{0, "0,2"}});
        base.dish("Обед", "Первое", base::kFirstSlotCol + 2, "Пюре", "10", false, {{0, "0,3"}});
        base.dish("Обед", "Второе", base::kFirstSlotCol, "Котлета", "5", true, {{0, "0,1"}});
        base.dish("Завтрак", "Каша", base::kFirstSlotCol, "Каша манная", "10", true, {{0, "0,05"}});
        base.save(data.path(), data.key_file());
        document.load(base::base_folder(data.path()), secrets);
        // Saved with its figures made, as the window leaves a base.
        for (const char* kind : {"Обед", "Завтрак"}) catalogue::kind_figures(document.book(), kind);
        // Saved once the figures are made, so that every test starts with nothing unsaved;
        // otherwise the figures themselves could pass for a change.
        document.save(document.file(), secrets);
    }
    // The slot is a column of the section's sheet, not a running number: the second dish of Первое
    // stands at kFirstSlotCol + 2.
    std::string portions(const std::string& kind, const std::string& section, int slot) const
    {
        const int sheet = base::find_menu_sheet(document.book(), kind, section);
        return std::string(document.sheet(sheet).cell_text(slot, base::kSlotPortionsRow));
    }
    // Makes the kind's figures afresh at each call and reads the quantity of row 0, Мясо. The
    // result therefore follows the portions the book holds at that moment, not those of the last
    // save.
    double meat_issued(const std::string& kind)
    {
        const catalogue::KindFigures figures = catalogue::kind_figures(document.book(), kind);
        return catalogue::read_number(figures.requisition->quantity.at(0));
    }

    // The folder comes first, since secrets takes the path of the key file from it while the
    // members are being built.
    DataFolder data;
    BaseBuilder base;
    base::SecretBox secrets{data.key_file()};
    MenuDocument document;
};

TEST(PortionsOfKind, EveryChosenDishOfEverySectionOfTheKindOnlyAsOneStepThatUndoes)
{
    PortionsCanteen canteen;
    MenuDocument& document = canteen.document;
    const auto before = fixtures::tables_of(document.book());
    // The starting point is 2 + 0,5 = 2,5 of meat. The comparison allows a tiny difference because
    // 0,2 and 0,1 have no exact binary form.
    ASSERT_NEAR(canteen.meat_issued("Обед"), 10 * 0.2 + 5 * 0.1, 1e-9);

    // The 2 counts Гуляш and Котлета; Пюре stands in the same kind but is not chosen, so it is
    // neither set nor counted.
    EXPECT_EQ(set_portions_of_kind(document, "Обед", 112), 2);
    EXPECT_EQ(canteen.portions("Обед", "Первое", base::kFirstSlotCol), "112");
    EXPECT_EQ(canteen.portions("Обед", "Второе", base::kFirstSlotCol), "112");
    EXPECT_EQ(canteen.portions("Обед", "Первое", base::kFirstSlotCol + 2), "10");  // not chosen
    EXPECT_EQ(canteen.portions("Завтрак", "Каша", base::kFirstSlotCol), "10");     // another kind
    // The kind's figures follow: 112 × 0,2 + 112 × 0,1 of meat.
    EXPECT_NEAR(canteen.meat_issued("Обед"), 33.6, 1e-9);
    EXPECT_TRUE(document.unsaved());
    EXPECT_EQ(document.undo_name(), "порции вида «Обед»");

    // A single undo has to bring back both dishes, 10 and 5 portions, together with the figures
    // computed from them. That nothing is left to undo after it shows that the two sheets were
    // changed in one step.
    document.undo();
    EXPECT_EQ(fixtures::tables_of(document.book()), before);
    EXPECT_FALSE(document.can_undo());
    EXPECT_FALSE(document.unsaved());
    document.redo();
    EXPECT_EQ(canteen.portions("Обед", "Второе", base::kFirstSlotCol), "112");
}

TEST(PortionsOfKind, AKindWhosePortionsAreTheEatersAlreadyLeavesNoStep)
{
    PortionsCanteen canteen;
    // Каша манная, the only chosen dish of the kind, has 10 portions already. Setting the same
    // number must neither add a step nor mark the document unsaved.
    set_portions_of_kind(canteen.document, "Завтрак", 10);
    EXPECT_FALSE(canteen.document.can_undo());
    EXPECT_FALSE(canteen.document.unsaved());
}

TEST(DayEaters, KeptInTheDaysFolderReadInEitherEncodingAndLinesThatAreNoCountPassedOver)
{
    DataFolder data;
    const Date day = *parse_date_text("01.09.2026");
    // The day's folder holds no base here: the eaters are written and read without one.
    std::filesystem::create_directories(data.path() / "base" / "01.09.2026");
    // Zero is a count in its own right and has to come back as 0; a kind without a count would be
    // missing from the map instead.
    write_day_eaters(data.path(), day, {{"Обед", 112}, {"Завтрак", 0}});
    EXPECT_EQ(read_day_eaters(data.path(), day), (DayEaters{{"Обед", 112}, {"Завтрак", 0}}));

    // Windows-1251 «Обед», a byte-order mark before UTF-8, and lines no count can be read from.
    data.write("base/01.09.2026/eaters.txt", "\xCE\xE1\xE5\xE4\t25\r\n");
    // The line ends in a carriage return and a line feed, and the carriage return must not spoil
    // the number before it.
    EXPECT_EQ(read_day_eaters(data.path(), day), (DayEaters{{"Обед", 25}}));
    // Only the first line is sound, and the mark before it must not become part of the name
    // «Обед». The others fall out for their own reasons: -1 is below the range, 10001 above it,
    // 1,5 is not whole, and the last line has no tab and no number. One bad line does not cost the
    // good ones.
    data.write("base/01.09.2026/eaters.txt",
               "\xEF\xBB\xBFОбед\t7\nЗавтрак\t-1\nПолдник\t10001\nУжин\t1,5\nБез числа\n");
    EXPECT_EQ(read_day_eaters(data.path(), day), (DayEaters{{"Обед", 7}}));

    // A day that takes no eaters loses the ones it had.
    carry_day_eaters(data.path(), std::nullopt, day);
    // The source day is given as nullopt, so there is nothing to carry over; the old file is
    // removed, not left with counts that no longer apply.
    EXPECT_FALSE(std::filesystem::exists(data.path() / "base" / "01.09.2026" / "eaters.txt"));
}

TEST(DayEaters, ACountIsAWholeNumberFromNoneToTenThousand)
{
    EXPECT_EQ(eaters_from_text("0"), 0);
    EXPECT_EQ(eaters_from_text("10000"), 10000);
    // The ends of the range are 0 and 10000, both allowed. "12 " shows that a trailing space is
    // not forgiven, and "99999999999" is too big for a 32-bit int, so it must be refused and not
    // wrap round into some count that looks valid.
    for (const char* typed : {"", "10001", "-1", "1,5", "12 ", "сто", "99999999999"}) {
        SCOPED_TRACE(typed);
        EXPECT_THROW(eaters_from_text(typed), Error);
    }
}

TEST(Budget, APositiveSumOfRoublesWithTwoDecimalsAtMost)
{
    EXPECT_DOUBLE_EQ(budget_from_text("120"), 120);
    // Comma and point are both taken as the decimal separator, here and in the next line.
    EXPECT_DOUBLE_EQ(budget_from_text("118,4"), 118.4);
    EXPECT_DOUBLE_EQ(budget_from_text("0.01"), 0.01);
    // Zero is refused, unlike a count of eaters, where it is allowed. "1,005" fails for its third
    // decimal; it is not rounded to a sum the user did not type.
    for (const char* typed : {"", "0", "-5", "1,005", "много", "1e300"}) {
        SCOPED_TRACE(typed);
        EXPECT_THROW(budget_from_text(typed), Error);
    }
    DataFolder data;
    write_budgets(data.path(), {{"Обед", 120}, {"Завтрак", 85.5}});
    // The lines come in the order of the names, not in that of the list given above, and 85.5 is
    // filled up to two decimals. The heading line has to be passed over when the file is read
    // back.
    EXPECT_EQ(data.read("budget.txt"),
              "# Редактор меню: стоимость дня одного ребёнка по видам меню, руб.\n"
              "Завтрак\t85,50\nОбед\t120,00\n");
    EXPECT_EQ(read_budgets(data.path()), (KindBudgets{{"Обед", 120}, {"Завтрак", 85.5}}));
}

// A day of two kinds worked by hand: Обед costs 13 260,80 for 112 eaters, 118,40 each, against 120;
// Завтрак 1 574,52 for 13, 121,12 each (121,1169… rounded), with no budget.
TEST(ChildCost, TheKindsDayCostDividedByItsEatersAgainstItsBudget)
{
    // 13 260,80 / 112 is 118,40 exactly, below 120, so the state is within.
    const ChildCost lunch = child_cost(13260.80, 112, 120.0);
    EXPECT_EQ(lunch.state, BudgetState::within);
    EXPECT_EQ(per_child_text(lunch), "На одного: 118,40 руб. при норме 120,00 руб.");
    // Without a budget the cost per child is still worked out, but there is nothing to hold it
    // against: the state is no_data and the text stays empty.
    const ChildCost breakfast = child_cost(1574.52, 13, std::nullopt);
    ASSERT_TRUE(breakfast.per_child);
    EXPECT_DOUBLE_EQ(*breakfast.per_child, 121.12);
    EXPECT_EQ(breakfast.state, BudgetState::no_data);
    EXPECT_EQ(per_child_text(breakfast), "");

    // The eaters have two ways of giving no cost: 0 is a known count that cannot be divided by and
    // gets a text of its own, nullopt is an unknown count and gets none.
    struct Case
    {
        double cost;
        std::optional<int> eaters;
        std::optional<double> budget;
        BudgetState state;
        std::string text;
    };
    // 1574,52 / 13 is shown as 121,12. A budget of the same 121,12 is still kept to, while one of
    // 121,11, a kopeck less, is exceeded.
    for (const Case& c : std::vector<Case>{
             {1574.52, 13, 121.12, BudgetState::within, "На одного: 121,12 руб. при норме 121,12 руб."},
             {1574.52, 13, 121.11, BudgetState::over, "На одного: 121,12 руб. при норме 121,11 руб."},
             {1574.52, 0, 120.0, BudgetState::no_data, "нет питающихся"},
             {1574.52, std::nullopt, 120.0, BudgetState::no_data, ""},
         }) {
        SCOPED_TRACE(c.text);
        const ChildCost cost = child_cost(c.cost, c.eaters, c.budget);
        EXPECT_EQ(cost.state, c.state);
        EXPECT_EQ(per_child_text(cost), c.text);
    }
    EXPECT_EQ(budget_state_text(BudgetState::within), "норма");
    EXPECT_EQ(budget_state_text(BudgetState::over), "превышение");
    EXPECT_EQ(budget_state_text(BudgetState::no_data), "нет данных");
}

}  // namespace
}  // namespace menu::app
