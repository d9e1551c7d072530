/*
 * Runs the dish functions against a menu sheet built in memory and reads the cells back. A dish
 * lives in two places that must agree: a slot, which is a pair of columns with the norms in the
 * first and the quantities in the second, and a name in the list row, whose column is the dish's
 * position. The name is the only link between them, so the tests set the two apart on purpose:
 * names without a slot, repeated names, gaps, full lists. Text clean-up, norm storage, the choice
 * mark in row 0 and the name search are checked as well.
 */
#include "catalogue/dishes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/base_tables.h"

namespace menu::catalogue {
namespace {

using Names = std::vector<std::string>;

// Functions that take a book and an index reach the sheet through this number, others take the
// Sheet itself. It fits only while the sheet MenuFixture appends is the first one after those of a
// new base.
constexpr int kMenu = base::kFirstMenuSheet;

// A base with one menu sheet (Обед)Первое; dishes go into slots 5, 7, … in the order given and
// into row 11 in the same order. Built by hand, as the tests are about the slots and the list cells.
struct MenuFixture
{
    // Must stay declared before menu: members are initialised in declaration order, and menu is
    // bound to a sheet inside this book.
    std::unique_ptr<Workbook> book = base::new_base_book();
    Sheet& menu = base::append_sheet(*book, "(Обед)Первое", base::kMenuRows, base::kMenuCols);

    // The index of a name decides both places: dishes[2] goes to slot 9 and to list column 2. With
    // no names the sheet stays blank for tests that fill it themselves.
    explicit MenuFixture(const Names& dishes = {})
    {
        for (std::size_t i = 0; i < dishes.size(); ++i) add(dishes[i], static_cast<int>(i));
    }
    // A dish in slot 5 + 2i with a norm of product 0 that tells it apart.
    void add(const std::string& name, int i)
    {
        const int d = base::kFirstSlotCol + 2 * i;
        menu.set_cell_text(d, base::kSlotNameRow, name);
        menu.set_cell_text(d, base::kFirstProductRow, std::to_string(i + 1));
        // The quantity is marked with a letter so that it can't be mistaken for a norm when
        // columns move: dish 3 has norm "4" in column 11 and "q4" in column 12.
        menu.set_cell_text(d + base::kSlotQuantityOffset, base::kFirstProductRow,
                           "q" + std::to_string(i + 1));
        menu.set_cell_text(i, base::kDishListRow, name);
    }
    // Reads the whole list row and then cuts the empty tail, so a gap between names shows up as an
    // empty string while a gap at the end does not.
    Names order() const
    {
        Names names;
        for (int i = 0; i < base::kMaxDishes; ++i) names.emplace_back(menu.cell_text(i, base::kDishListRow));
        while (!names.empty() && names.back().empty()) names.pop_back();
        return names;
    }
    // Names in column order with empty slots left out, so a hole between slots is not visible
    // here. Tests that care about the exact column compare dish_order or single cells.
    Names slots() const
    {
        Names names;
        for (int d = base::kFirstSlotCol; d <= base::kLastSlotCol; d += 2)
            if (!menu.cell_text(d, base::kSlotNameRow).empty())
                names.emplace_back(menu.cell_text(d, base::kSlotNameRow));
        return names;
    }
};

TEST(Dishes, ANameTypedOrPastedJoinsLinesBlanksControlsAndDropsTrailingBlanks)
{
    struct Case
    {
        std::string typed;
        std::string name;
    };
    // CR LF counts as one break and gives one blank, so two of them in a row give two, and a blank
    // typed before a break is kept beside the new one. Blanks are cut only at the end. A hex
    // escape such as \x07 runs on through any hex digit, so the letter after it must not be one of
    // a to f.
    const std::vector<Case> cases = {
        {"Суп\r\nгороховый", "Суп гороховый"},
        {"Суп\nгороховый", "Суп гороховый"},
        {"Суп\rгороховый", "Суп гороховый"},
        {"Суп гороховый  \r\n\r\n", "Суп гороховый"},
        {"  Каша\t ", "  Каша"},  // leading blanks stay
        {"Суп \r\nгороховый", "Суп  гороховый"},
        {"a\r\n\r\nb", "a  b"},
        {" \r\n ", ""},
        {"Сыр\tтвёрдый", "Сыр твёрдый"},  // any other control character too
        {"Сыр\x07плавленый\x1B", "Сыр плавленый"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(name_from_text(c.typed), c.name) << c.typed;
}

TEST(Dishes, NormsAreStoredInGeneralFormAndZeroEmptiesTheCell)
{
    struct Case
    {
        std::string typed;
        std::string stored;
    };
    // A comma, a point or a missing leading zero all end up as the same text with a comma, and
    // very small values take the exponent form. Text that is no number is treated like zero.
    const std::vector<Case> cases = {
        {"0,0125", "0,0125"},
        {"0,01250", "0,0125"},
        {"0.0125", "0,0125"},
        {".5", "0,5"},
        {"1,50", "1,5"},
        {"0,000005", "5E-6"},
        {"-0,2", "-0,2"},
        {"0", ""},
        {"0,000", ""},
        {"суп", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        MenuFixture fixture;
        // The old value makes the empty results meaningful: without it a store_norm that did
        // nothing would pass for "0" and "суп".
        fixture.menu.set_cell_text(7, base::kFirstProductRow + 3, "9");
        store_norm(fixture.menu, 7, 3, c.typed);
        EXPECT_EQ(fixture.menu.cell_text(7, base::kFirstProductRow + 3), c.stored) << c.typed;
        // Column 8 is the quantity column of slot 7; storing a norm must not write there.
        EXPECT_EQ(fixture.menu.cell_text(8, base::kFirstProductRow + 3), "") << c.typed;
    }
}

TEST(Dishes, FieldsGoToRowsOneToTenAndTheChoiceStays)
{
    MenuFixture fixture;
    // Row 0 holds the choice mark, directly above the fields, so a write that starts one row too
    // early would overwrite it.
    fixture.menu.set_cell_text(9, 0, "1");
    const DishFields fields{"11,5", "Суп", "120", "25", "250", "Первые блюда", "№ 12", "1,1", "2,2", "3,3"};
    write_dish_fields(fixture.menu, 9, fields);

    // Indexed by row: element 0 is the choice set beforehand, elements 1 to 10 are the fields in
    // their declared order.
    const Names expected = {"1",    "11,5", "Суп", "120", "25", "250", "Первые блюда",
                            "№ 12", "1,1",  "2,2", "3,3"};
    for (int row = 0; row <= 10; ++row)
        EXPECT_EQ(fixture.menu.cell_text(9, row), expected[static_cast<std::size_t>(row)]) << row;
    EXPECT_EQ(read_dish_fields(fixture.menu, 9), fields);
}

TEST(Dishes, TheOrderSkipsNamesWithoutASlotAndEndsAtTheFirstGap)
{
    MenuFixture fixture({"Суп", "Каша", "Чай"});
    fixture.menu.set_cell_text(3, base::kDishListRow, "Пропавшее");
    fixture.menu.set_cell_text(4, base::kDishListRow, "Суп");  // a second mention of a dish
    fixture.menu.set_cell_text(6, base::kDishListRow, "Чай");  // beyond the gap at 5

    // Each entry is name, slot column, list position. The position is the real list column, not a
    // running count: the second "Суп" has 4 although the entry before it has 2, because the name
    // at 3 was skipped.
    const std::vector<DishEntry> expected = {{"Суп", 5, 0}, {"Каша", 7, 1}, {"Чай", 9, 2}, {"Суп", 5, 4}};
    EXPECT_EQ(dish_order(*fixture.book, kMenu), expected);
    // An index with no sheet behind it gives an empty order, not an error.
    EXPECT_TRUE(dish_order(*fixture.book, 99).empty());
}

TEST(Dishes, ANewDishTakesTheFirstFreeSlotOrTheSlotThatAlreadyHasItsName)
{
    MenuFixture fixture({"Суп", "Каша", "Чай"});
    fixture.menu.clear_cell(7, base::kSlotNameRow);  // slot 7 is free again
    // Only the name cell was cleared, and that alone makes a slot free; "Каша" still stands in the
    // list row.
    EXPECT_EQ(slot_for_new_dish(*fixture.book, kMenu, "Компот"), 7);
    // Slot 7 is free and comes earlier, yet the answer is 9: an existing slot of that name wins
    // over a free one, which keeps a name from getting two slots.
    EXPECT_EQ(slot_for_new_dish(*fixture.book, kMenu, "Чай"), 9);

    MenuFixture full;
    // Fills 200 slots, the last at 5 + 2 × 199 = 403. A full sheet answers -1, but a name that
    // already has a slot is still found.
    for (int i = 0; i < base::kMaxDishes; ++i)
        full.menu.set_cell_text(base::kFirstSlotCol + 2 * i, base::kSlotNameRow,
                                "Блюдо " + std::to_string(i));
    EXPECT_EQ(slot_for_new_dish(*full.book, kMenu, "Компот"), -1);
    EXPECT_EQ(slot_for_new_dish(*full.book, kMenu, "Блюдо 199"), base::kLastSlotCol);
}

TEST(Dishes, AppendingPutsTheNameAfterTheLastOne)
{
    MenuFixture fixture({"Суп", "Каша"});
    append_to_order(*fixture.book, kMenu, "Чай");
    EXPECT_EQ(fixture.order(), (Names{"Суп", "Каша", "Чай"}));

    // A name left in the order by a dish whose slot was gone gives up its place to the new dish.
    MenuFixture orphan({"Суп", "Каша"});
    // Together with the next line this makes the order "Суп", "Чай", "Каша" while no slot is
    // called "Чай". Appending has to take the old "Чай" out first, otherwise the name would appear
    // twice.
    orphan.menu.set_cell_text(2, base::kDishListRow, "Каша");
    orphan.menu.set_cell_text(1, base::kDishListRow, "Чай");
    append_to_order(*orphan.book, kMenu, "Чай");
    EXPECT_EQ(orphan.order(), (Names{"Суп", "Каша", "Чай"}));
}

TEST(Dishes, AppendingToAFullOrderDropsTheNamesWhoseSlotsAreGone)
{
    MenuFixture fixture({"Суп", "Каша"});
    // Takes up every remaining position with names that have no slot, so there is no room at the
    // end until they are dropped.
    for (int i = 2; i < base::kMaxDishes; ++i)
        fixture.menu.set_cell_text(i, base::kDishListRow, "Пропавшее " + std::to_string(i));
    // This name does have a slot but is already listed at 0; the expected order holds it once, so
    // the repeat goes too.
    fixture.menu.set_cell_text(150, base::kDishListRow, "Суп");

    append_to_order(*fixture.book, kMenu, "Чай");
    EXPECT_EQ(fixture.order(), (Names{"Суп", "Каша", "Чай"}));
}

TEST(Dishes, RemovingFromTheOrderMovesTheLaterNamesUp)
{
    struct Case
    {
        int position;
        Names order;
    };
    // Positions -1 and 200 lie just outside the list and must change nothing.
    const std::vector<Case> cases = {
        {0, {"Б", "В", "Г", "Д"}},       {2, {"А", "Б", "Г", "Д"}},        {4, {"А", "Б", "В", "Г"}},
        {-1, {"А", "Б", "В", "Г", "Д"}}, {200, {"А", "Б", "В", "Г", "Д"}},
    };
    for (const Case& c : cases) {
        MenuFixture fixture({"А", "Б", "В", "Г", "Д"});
        remove_from_order(fixture.menu, c.position);
        EXPECT_EQ(fixture.order(), c.order) << c.position;
    }

    // The last position of a full order is emptied.
    MenuFixture full;
    // Each name equals its position, so after the removal at 10 every later cell must read one
    // more than its column.
    for (int i = 0; i < base::kMaxDishes; ++i)
        full.menu.set_cell_text(i, base::kDishListRow, std::to_string(i));
    remove_from_order(full.menu, 10);
    EXPECT_EQ(full.menu.cell_text(10, base::kDishListRow), "11");
    EXPECT_EQ(full.menu.cell_text(198, base::kDishListRow), "199");
    EXPECT_EQ(full.menu.cell_text(199, base::kDishListRow), "");
}

TEST(Dishes, DeletingADishMovesTheSlotsToItsRightAndKeepsTheOrderOfTheOthers)
{
    MenuFixture fixture({"А", "Б", "В", "Г", "Д"});
    // The slot column and the list position are passed separately; both belong to "В" here. "Г"
    // moves from slot 11 to 9 and "Д" from 13 to 11, which leaves columns 13 and 14 to be cleared.
    delete_dish(*fixture.book, kMenu, 9, 2);

    EXPECT_EQ(fixture.order(), (Names{"А", "Б", "Г", "Д"}));
    EXPECT_EQ(fixture.slots(), (Names{"А", "Б", "Г", "Д"}));
    // The norms and quantities moved with their dishes.
    EXPECT_EQ(fixture.menu.cell_text(9, base::kFirstProductRow), "4");
    EXPECT_EQ(fixture.menu.cell_text(10, base::kFirstProductRow), "q4");
    EXPECT_EQ(fixture.menu.cell_text(11, base::kFirstProductRow), "5");
    EXPECT_EQ(fixture.menu.cell_text(13, base::kFirstProductRow), "");
    EXPECT_EQ(fixture.menu.cell_text(14, base::kFirstProductRow), "");
    const std::vector<DishEntry> expected = {{"А", 5, 0}, {"Б", 7, 1}, {"Г", 9, 2}, {"Д", 11, 3}};
    EXPECT_EQ(dish_order(*fixture.book, kMenu), expected);
}

TEST(Dishes, DeletingTheDishInTheLastSlotEmptiesIt)
{
    MenuFixture fixture({"А"});
    fixture.menu.set_cell_text(base::kLastSlotCol, base::kSlotNameRow, "Я");
    // The quantity column of the last slot lies one past kLastSlotCol. No slot to the right can
    // overwrite it, so it has to be emptied explicitly.
    fixture.menu.set_cell_text(base::kLastSlotCol + 1, base::kFirstProductRow, "1,000");
    fixture.menu.set_cell_text(1, base::kDishListRow, "Я");

    delete_dish(*fixture.book, kMenu, base::kLastSlotCol, 1);
    EXPECT_EQ(fixture.order(), (Names{"А"}));
    EXPECT_EQ(fixture.slots(), (Names{"А"}));
    EXPECT_EQ(fixture.menu.cell_text(base::kLastSlotCol + 1, base::kFirstProductRow), "");
}

TEST(Dishes, SwappingExchangesTwoPlacesOnly)
{
    MenuFixture fixture({"1", "2", "3", "4", "5"});
    swap_in_order(fixture.menu, 0, 3);
    EXPECT_EQ(fixture.order(), (Names{"4", "2", "3", "1", "5"}));
    // Swapping a position with itself or with one outside the list leaves the order as it is.
    swap_in_order(fixture.menu, 3, 3);
    swap_in_order(fixture.menu, -1, 3);
    EXPECT_EQ(fixture.order(), (Names{"4", "2", "3", "1", "5"}));
    EXPECT_EQ(fixture.slots(), (Names{"1", "2", "3", "4", "5"}));  // the slots stay
}

TEST(Dishes, ChoosingForAKindMarksEverySlotOfItsSheetsOnly)
{
    MenuFixture fixture({"Суп"});
    Workbook& book = *fixture.book;
    // The kind is the whole text in the brackets: "(Обед 2)" is another kind although it begins
    // alike, and a name that starts with "del" is not counted.
    Sheet& second = base::append_sheet(book, "(Обед)Второе", base::kMenuRows, base::kMenuCols);
    Sheet& other = base::append_sheet(book, "(Обед 2)Первое", base::kMenuRows, base::kMenuCols);
    Sheet& deleted = base::append_sheet(book, "del(Обед)Третье", base::kMenuRows, base::kMenuCols);

    choose_dishes_of_kind(book, "Обед", true);
    // The fixture has one dish, so this also shows that empty slots are marked.
    for (int d = base::kFirstSlotCol; d <= base::kLastSlotCol; d += 2) {
        EXPECT_EQ(fixture.menu.cell_text(d, 0), "1");
        EXPECT_EQ(second.cell_text(d, 0), "1");
        EXPECT_EQ(other.cell_text(d, 0), "");
        EXPECT_EQ(deleted.cell_text(d, 0), "");
    }
    // Column 6 is a quantity column; the mark belongs only to the first column of a slot.
    EXPECT_EQ(fixture.menu.cell_text(6, 0), "");

    choose_dishes_of_kind(book, "Обед", false);
    // Taking the choice back writes "0" rather than emptying the cell.
    EXPECT_EQ(fixture.menu.cell_text(5, 0), "0");
    EXPECT_FALSE(is_chosen(fixture.menu, 5));
    set_chosen(fixture.menu, 5, true);
    EXPECT_TRUE(is_chosen(fixture.menu, 5));
}

TEST(Dishes, TheSearchMatchesAnyCaseAndAnEmptySearchNothing)
{
    struct Case
    {
        std::string caption;
        std::string search;
        bool match;
    };
    // The search text may stand anywhere in the caption, even across a blank. Case is ignored for
    // Cyrillic too, but "ё" and "е" remain different letters.
    const std::vector<Case> cases = {
        {"Суп гороховый", "суп", true},   {"Борщ (суп)", "СУП", true},
        {"Каша", "суп", false},           {"Ёжики", "ёж", true},
        {"Ёжики", "еж", false},           {"Чай", "", false},
        {"Чай с лимоном", "С ЛИМ", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matches_search(c.caption, c.search), c.match) << c.caption << c.search;
}

}  // namespace
}  // namespace menu::catalogue
