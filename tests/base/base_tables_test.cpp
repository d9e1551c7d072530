#include "base/base_tables.h"

#include <gtest/gtest.h>

#include "base_builder.h"

namespace menu::base {
namespace {

// A base with the kinds and sections given, laid out as the kind and section commands do.
std::unique_ptr<TWorkbook> base_with(
    const std::vector<std::pair<std::string, std::vector<std::string>>>& kinds)
{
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
    EXPECT_EQ(book->Sheets.Sheet(2)->Title, "(Обед)Первое");
    EXPECT_EQ(XlPoiskSheet(*book, "Обед", "Первое"), 2);
    EXPECT_EQ(XlPoiskSheet(*book, "Обед", "Второе"), 3);
    EXPECT_EQ(XlPoiskSheet(*book, "Обед", "Третье"), -1);

    mark_deleted(*book->Sheets.Sheet(2));
    EXPECT_EQ(book->Sheets.Sheet(2)->Title, "del(Обед)Первое");
    EXPECT_EQ(XlPoiskSheet(*book, "Обед", "Первое"), -1);
    EXPECT_TRUE(is_deleted_title(book->Sheets.Sheet(2)->Title));
}

TEST(BaseTables, KindBlocksAreFoundByNameAndRemovedWithTheirColumns)
{
    auto book = base_with({{"Завтрак", {}}, {"Обед", {}}, {"Полдник", {}}});
    TSheet& requisition = *book->Sheets.Sheet(kRequisitionSheet);
    EXPECT_EQ(requisition.ColCount(), 4 + 3 * 5);
    EXPECT_EQ(XlPoiskNacen(*book, "Завтрак"), 4);
    EXPECT_EQ(XlPoiskNacen(*book, "Обед"), 9);
    EXPECT_EQ(XlPoiskNacen(*book, "Ужин"), -1);
    requisition.SetCellText(1, 1, "Молоко");
    requisition.SetCellText(9 + kBlockPrice, 1, "80");
    requisition.SetCellText(14 + kBlockMarkup, 1, "10");

    XlDeleteColBase_Treb(*book, 4);

    EXPECT_EQ(requisition.ColCount(), 4 + 2 * 5);
    EXPECT_EQ(XlPoiskNacen(*book, "Обед"), 4);
    EXPECT_EQ(XlPoiskNacen(*book, "Полдник"), 9);
    EXPECT_EQ(requisition.CellText(1, 1), "Молоко");
    EXPECT_EQ(requisition.CellText(4 + kBlockPrice, 1), "80");
    EXPECT_EQ(requisition.CellText(9 + kBlockMarkup, 1), "10");
}

TEST(BaseTables, DeletingKindZeroOfThreeMovesTheOthersUp)
{
    auto book = base_with({{"Завтрак", {"Каши"}}, {"Обед", {"Первое"}}, {"Полдник", {"Выпечка"}}});
    XlDeleteRowBase(*book, kSettingsSheet, kFirstKindRow + 0, kFirstKindRow + kMaxKinds - 1);
    XlDeleteRowBase(*book, kSettingsSheet, kFirstSignatureRow + 0, kFirstSignatureRow + kMaxKinds - 1);
    const TSheet& settings = *book->Sheets.Sheet(kSettingsSheet);
    EXPECT_EQ(settings.CellText(0, 2), "Обед");
    EXPECT_EQ(settings.CellText(1, 2), "Первое");
    EXPECT_EQ(settings.CellText(0, 3), "Полдник");
    EXPECT_EQ(settings.CellText(1, 3), "Выпечка");
    EXPECT_EQ(settings.CellText(0, 22), "Обед");
    EXPECT_EQ(settings.CellText(1, 23), "подпись Полдник");
    EXPECT_EQ(settings.CellText(0, 4), "");
    EXPECT_EQ(settings.CellText(1, 4), "");
    EXPECT_EQ(settings.CellText(0, 24), "");
    EXPECT_EQ(settings.CellText(0, 0), "1");  // rows outside the range stay
}

TEST(BaseTables, DishSlotsAreFoundByNameAndTheFirstFreeByAnEmptyName)
{
    auto book = base_with({{"Обед", {"Первое"}}});
    TSheet& sheet = *book->Sheets.Sheet(2);
    EXPECT_EQ(XlPoiskNumBlud(*book, 2, ""), 5);
    sheet.SetCellText(5, kSlotNameRow, "Борщ");
    sheet.SetCellText(9, kSlotNameRow, "Щи");
    EXPECT_EQ(XlPoiskNumBlud(*book, 2, "Щи"), 9);
    EXPECT_EQ(XlPoiskNumBlud(*book, 2, ""), 7);
    EXPECT_EQ(XlPoiskNumBlud(*book, 2, "Уха"), -1);
    EXPECT_EQ(XlPoiskNumBlud(*book, 99, "Щи"), -1);
    for (int d = kFirstSlotCol; d <= kLastSlotCol; d += 2) sheet.SetCellText(d, kSlotNameRow, "блюдо");
    EXPECT_EQ(XlPoiskNumBlud(*book, 2, ""), -1);
}

TEST(BaseTables, DeletingASlotMovesTheSlotsRightOfItAndKeepsRowEleven)
{
    auto book = base_with({{"Обед", {"Первое"}}});
    TSheet& sheet = *book->Sheets.Sheet(2);
    for (int d : {5, 7, 9, 403}) {
        sheet.SetCellText(d, kSlotNameRow, "блюдо " + std::to_string(d));
        sheet.SetCellText(d, kFirstProductRow, "0,1");
        sheet.SetCellText(d + 1, kFirstProductRow, "0,2");
    }
    sheet.SetCellText(0, kDishListRow, "блюдо 5");
    sheet.SetCellText(1, kDishListRow, "блюдо 7");
    sheet.SetCellText(2, kFirstProductRow, "12,5");

    XlDeleteColBase_Sheet(*book, 2, 7);

    EXPECT_EQ(sheet.CellText(5, kSlotNameRow), "блюдо 5");
    EXPECT_EQ(sheet.CellText(7, kSlotNameRow), "блюдо 9");
    EXPECT_EQ(sheet.CellText(8, kFirstProductRow), "0,2");
    EXPECT_EQ(sheet.CellText(401, kSlotNameRow), "блюдо 403");
    EXPECT_EQ(sheet.CellText(403, kSlotNameRow), "");
    EXPECT_EQ(sheet.CellText(404, kFirstProductRow), "");
    EXPECT_EQ(sheet.CellText(2, kFirstProductRow), "12,5");
    EXPECT_EQ(sheet.CellText(1, kDishListRow), "блюдо 7");
    EXPECT_EQ(sheet.ColCount(), kMenuCols);
}

}  // namespace
}  // namespace menu::base
