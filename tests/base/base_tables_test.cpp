/*
 * Checks the functions that find and remove parts of a base workbook: menu sheets, kind blocks,
 * kind rows and dish slots. The tests build a workbook with base_with, set a few cells, call the
 * functions and read the cells back, always by column and then row. Sheets 0 and 1 are the
 * settings and the requisition, and menu sheets follow from index 2 in the order of kinds and
 * sections. Removing a block, row or slot moves the later ones into the gap, so a position found
 * before a removal must be looked up again after it.
 */
#include "base/base_tables.h"

#include <gtest/gtest.h>

#include "base_builder.h"

namespace menu::base {
namespace {

// A base with the kinds and sections given, laid out as the kind and section commands do.
std::unique_ptr<Workbook> base_with(
    const std::vector<std::pair<std::string, std::vector<std::string>>>& kinds)
{
    // Each kind also gets a signature text containing its own name, so a test can see whose
    // signature row has moved where.
    fixtures::BaseBuilder base;
    for (const auto& [kind, sections] : kinds) {
        base.kind(kind, sections);
        base.signature(kind, 1, "подпись " + kind);
    }
    return base.take();
}

TEST(BaseTables, FindsMenuSheetsByTitleAndMissesDeletedOnes)
{
    auto book = base_with({{"Обед", {"Первое", "Второе"}}});
    EXPECT_EQ(book->sheets.sheet(2)->title, "(Обед)Первое");
    EXPECT_EQ(find_menu_sheet(*book, "Обед", "Первое"), 2);
    EXPECT_EQ(find_menu_sheet(*book, "Обед", "Второе"), 3);
    EXPECT_EQ(find_menu_sheet(*book, "Обед", "Третье"), -1);

    // Deleting only puts "del" before the title: the sheet keeps index 2, and the lookup misses it
    // because the title no longer matches.
    mark_deleted(*book->sheets.sheet(2));
    EXPECT_EQ(book->sheets.sheet(2)->title, "del(Обед)Первое");
    EXPECT_EQ(find_menu_sheet(*book, "Обед", "Первое"), -1);
    EXPECT_TRUE(is_deleted_title(book->sheets.sheet(2)->title));
}

TEST(BaseTables, KindBlocksAreFoundByNameAndRemovedWithTheirColumns)
{
    auto book = base_with({{"Завтрак", {}}, {"Обед", {}}, {"Полдник", {}}});
    Sheet& requisition = *book->sheets.sheet(kRequisitionSheet);
    // Four fixed columns come first and each kind adds five, so the three blocks start at columns
    // 4, 9 and 14.
    EXPECT_EQ(requisition.col_count(), 4 + 3 * 5);
    EXPECT_EQ(find_kind_block(*book, "Завтрак"), 4);
    EXPECT_EQ(find_kind_block(*book, "Обед"), 9);
    EXPECT_EQ(find_kind_block(*book, "Ужин"), -1);
    // One mark goes into the fixed columns and one into each block that will remain. Removing
    // columns 4 to 8 must leave the first alone and move the others by five, from block 9 to 4 and
    // from 14 to 9.
    requisition.set_cell_text(1, 1, "Молоко");
    requisition.set_cell_text(9 + kBlockPrice, 1, "80");
    requisition.set_cell_text(14 + kBlockMarkup, 1, "10");

    remove_kind_block(*book, 4);

    EXPECT_EQ(requisition.col_count(), 4 + 2 * 5);
    EXPECT_EQ(find_kind_block(*book, "Обед"), 4);
    EXPECT_EQ(find_kind_block(*book, "Полдник"), 9);
    EXPECT_EQ(requisition.cell_text(1, 1), "Молоко");
    EXPECT_EQ(requisition.cell_text(4 + kBlockPrice, 1), "80");
    EXPECT_EQ(requisition.cell_text(9 + kBlockMarkup, 1), "10");
}

TEST(BaseTables, DeletingKindZeroOfThreeMovesTheOthersUp)
{
    auto book = base_with({{"Завтрак", {"Каши"}}, {"Обед", {"Первое"}}, {"Полдник", {"Выпечка"}}});
    // Kinds and signatures are parallel lists in rows 2 to 21 and 22 to 41, so the same index has
    // to be removed from both. The last argument ends the shift: without it the first signature
    // row would move up into the kinds.
    remove_row(*book, kSettingsSheet, kFirstKindRow + 0, kFirstKindRow + kMaxKinds - 1);
    remove_row(*book, kSettingsSheet, kFirstSignatureRow + 0, kFirstSignatureRow + kMaxKinds - 1);
    const Sheet& settings = *book->sheets.sheet(kSettingsSheet);
    EXPECT_EQ(settings.cell_text(0, 2), "Обед");
    EXPECT_EQ(settings.cell_text(1, 2), "Первое");
    EXPECT_EQ(settings.cell_text(0, 3), "Полдник");
    EXPECT_EQ(settings.cell_text(1, 3), "Выпечка");
    EXPECT_EQ(settings.cell_text(0, 22), "Обед");
    EXPECT_EQ(settings.cell_text(1, 23), "подпись Полдник");
    EXPECT_EQ(settings.cell_text(0, 4), "");
    EXPECT_EQ(settings.cell_text(1, 4), "");
    EXPECT_EQ(settings.cell_text(0, 24), "");
    EXPECT_EQ(settings.cell_text(0, 0), "1");  // rows outside the range stay
}

TEST(BaseTables, DishSlotsAreFoundByNameAndTheFirstFreeByAnEmptyName)
{
    auto book = base_with({{"Обед", {"Первое"}}});
    Sheet& sheet = *book->sheets.sheet(2);
    // An empty name matches the first slot whose name cell is empty, here the very first one at
    // column 5.
    EXPECT_EQ(find_dish_slot(*book, 2, ""), 5);
    sheet.set_cell_text(5, kSlotNameRow, "Борщ");
    sheet.set_cell_text(9, kSlotNameRow, "Щи");
    EXPECT_EQ(find_dish_slot(*book, 2, "Щи"), 9);
    // Slots are two columns wide. With 5 and 9 taken, the gap at 7 is returned rather than the
    // place after the last dish.
    EXPECT_EQ(find_dish_slot(*book, 2, ""), 7);
    EXPECT_EQ(find_dish_slot(*book, 2, "Уха"), -1);
    EXPECT_EQ(find_dish_slot(*book, 99, "Щи"), -1);
    // This fills all 200 slots, columns 5 to 403 in steps of two; with none free the answer is -1.
    for (int d = kFirstSlotCol; d <= kLastSlotCol; d += 2) sheet.set_cell_text(d, kSlotNameRow, "блюдо");
    EXPECT_EQ(find_dish_slot(*book, 2, ""), -1);
}

TEST(BaseTables, DeletingASlotMovesTheSlotsRightOfItAndKeepsRowEleven)
{
    auto book = base_with({{"Обед", {"Первое"}}});
    Sheet& sheet = *book->sheets.sheet(2);
    // The last slot, 403, is filled as well, to show that the shift reaches the end and then
    // leaves that slot empty instead of keeping a copy.
    for (int d : {5, 7, 9, 403}) {
        sheet.set_cell_text(d, kSlotNameRow, "блюдо " + std::to_string(d));
        sheet.set_cell_text(d, kFirstProductRow, "0,1");
        sheet.set_cell_text(d + 1, kFirstProductRow, "0,2");
    }
    // The dish list in row 11 uses columns from 0 on without regard to slots, so its cells share
    // columns with them. Shifting whole columns would tear the list, hence the row is left out,
    // and "блюдо 7" stays listed after its slot is gone.
    sheet.set_cell_text(0, kDishListRow, "блюдо 5");
    sheet.set_cell_text(1, kDishListRow, "блюдо 7");
    sheet.set_cell_text(2, kFirstProductRow, "12,5");

    remove_dish_slot(*book, 2, 7);

    EXPECT_EQ(sheet.cell_text(5, kSlotNameRow), "блюдо 5");
    EXPECT_EQ(sheet.cell_text(7, kSlotNameRow), "блюдо 9");
    EXPECT_EQ(sheet.cell_text(8, kFirstProductRow), "0,2");
    EXPECT_EQ(sheet.cell_text(401, kSlotNameRow), "блюдо 403");
    EXPECT_EQ(sheet.cell_text(403, kSlotNameRow), "");
    EXPECT_EQ(sheet.cell_text(404, kFirstProductRow), "");
    EXPECT_EQ(sheet.cell_text(2, kFirstProductRow), "12,5");
    EXPECT_EQ(sheet.cell_text(1, kDishListRow), "блюдо 7");
    EXPECT_EQ(sheet.col_count(), kMenuCols);
}

}  // namespace
}  // namespace menu::base
