#include "spreadsheet/workbook.h"

#include <gtest/gtest.h>

namespace menu::spreadsheet {
namespace {

TSheet& sheet_of(TWorkbook& book, int rows, int cols)
{
    TSheet& sheet = book.Sheets.Add();
    sheet.SetRowCount(rows);
    sheet.SetColCount(cols);
    return sheet;
}

TEST(Workbook, NewWorkbookIsEmptyAndYieldsTheDefaultStyle)
{
    TWorkbook book;
    EXPECT_EQ(book.Sheets.Count(), 0);
    EXPECT_EQ(book.Styles.Count(), 0);
    const TStyle& style = book.Styles.Items(0);
    EXPECT_EQ(&style, &book.Styles.DefaultStyle);
    EXPECT_EQ(style.Font.Name, "Arial");
    EXPECT_EQ(style.Font.Size, 10);
    EXPECT_EQ(style.Font.Color, clBlack);
    for (int i = 0; i < TBorder::kCount; ++i)
        EXPECT_EQ(style.Border.GetBorder(i)->LineStyle(), TBorderType::lsNone);
    EXPECT_EQ(style.Border.GetBorder(6), nullptr);
    EXPECT_EQ(book.DocumentProperties.Version, "11.9999");
}

TEST(Workbook, NewSheetHasNoCellsUntilItIsSized)
{
    TWorkbook book;
    book.Sheets.SetSheetCount(2);
    TSheet& sheet = *book.Sheets.Sheet(1);
    EXPECT_EQ(book.Sheets.Sheet(2), nullptr);
    EXPECT_EQ(book.Sheets.Sheet(-1), nullptr);
    sheet.SetCellText(0, 0, "x");
    EXPECT_EQ(sheet.CellText(0, 0), "");
    EXPECT_EQ(sheet.StoredCellCount(), 0u);
}

TEST(Workbook, SizedSheetBehavesAsDefaultCellsWithoutStoringThem)
{
    TWorkbook book;
    TSheet& sheet = book.Sheets.Add();
    sheet.SetRowCount(50);
    sheet.SetColCount(20);
    for (int c = 0; c < 20; ++c) {
        EXPECT_DOUBLE_EQ(sheet.ColWidths(c), 48);
        for (int r = 0; r < 50; ++r) {
            EXPECT_EQ(sheet.CellText(c, r), "");
            EXPECT_EQ(sheet.CellFormat(c, r), TCellFormat{});
        }
    }
    for (int r = 0; r < 50; ++r) EXPECT_DOUBLE_EQ(sheet.RowHeights(r), 12.75);
    sheet.SetCellText(20, 0, "outside");
    sheet.SetCellText(0, 50, "outside");
    EXPECT_EQ(sheet.StoredCellCount(), 0u);
}

TEST(Workbook, ShrinkAndGrowKeepsSurvivorsAndRecreatesTheRest)
{
    TWorkbook book;
    TSheet& sheet = sheet_of(book, 50, 20);
    for (int c = 0; c < 20; ++c) {
        sheet.SetCellText(c, 3, "t" + std::to_string(c));
        sheet.SetColWidth(c, 10 + c);
    }
    sheet.SetColCount(10);
    sheet.SetColCount(20);
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(sheet.CellText(c, 3), "t" + std::to_string(c));
        EXPECT_DOUBLE_EQ(sheet.ColWidths(c), 10 + c);
    }
    for (int c = 10; c < 20; ++c) {
        EXPECT_EQ(sheet.CellText(c, 3), "");
        EXPECT_DOUBLE_EQ(sheet.ColWidths(c), 48);
    }
    sheet.SetRowCount(3);
    sheet.SetRowCount(50);
    EXPECT_EQ(sheet.CellText(0, 3), "");
    EXPECT_EQ(sheet.StoredCellCount(), 0u);
    sheet.SetRowCount(-1);
    EXPECT_EQ(sheet.RowCount(), 50);
}

TEST(Workbook, SizeSettersIgnoreOutOfRangeAndNegative)
{
    TWorkbook book;
    TSheet& sheet = sheet_of(book, 5, 20);
    sheet.SetColWidth(25, 100);
    sheet.SetColWidth(3, -1);
    sheet.SetRowHeight(2, -5);
    EXPECT_DOUBLE_EQ(sheet.ColWidths(3), 48);
    EXPECT_DOUBLE_EQ(sheet.ColWidths(25), 0);
    EXPECT_DOUBLE_EQ(sheet.RowHeights(2), 12.75);
    sheet.SetDefaultColWidth(30.456);
    EXPECT_DOUBLE_EQ(sheet.DefaultColWidth(), 30.46);
    EXPECT_DOUBLE_EQ(sheet.ColWidths(0), 48);  // existing columns keep their width
    sheet.SetDefaultRowHeight(-1);
    EXPECT_DOUBLE_EQ(sheet.DefaultRowHeight(), 12.75);
    EXPECT_DOUBLE_EQ(sheet.GetColumn(0)->WidthMM(), 16.93);  // 48 * 0.3528 = 16.9344
}

TEST(Workbook, RowsAndColumnsKeepTheSizeTheyWereCreatedWith)
{
    TWorkbook book;
    TSheet& sheet = sheet_of(book, 4, 3);
    sheet.SetRowHeight(1, 30);
    sheet.SetDefaultRowHeight(20);
    sheet.SetDefaultColWidth(10);
    sheet.SetRowCount(6);
    sheet.SetColCount(5);
    const std::vector<double> heights{12.75, 30, 12.75, 12.75, 20, 20};
    const std::vector<double> widths{48, 48, 48, 10, 10};
    TSheet copy(book.DefaultSheetOptions);
    copy.Assign(sheet);
    for (const TSheet* s : {&sheet, &copy}) {
        for (int r = 0; r < 6; ++r) EXPECT_DOUBLE_EQ(s->RowHeights(r), heights[static_cast<std::size_t>(r)]) << r;
        for (int c = 0; c < 5; ++c) EXPECT_DOUBLE_EQ(s->ColWidths(c), widths[static_cast<std::size_t>(c)]) << c;
        EXPECT_DOUBLE_EQ(s->DefaultRowHeight(), 20);
        EXPECT_DOUBLE_EQ(s->DefaultColWidth(), 10);
    }
    // Shrinking forgets the options of the rows and columns that go; growing again recreates them.
    sheet.SetRowCount(1);
    sheet.SetRowCount(3);
    EXPECT_DOUBLE_EQ(sheet.RowHeights(1), 20);
    EXPECT_FALSE(sheet.GetRow(2)->Hidden);
}

TEST(Workbook, EmptyingACellGivesItsMemoryBack)
{
    TWorkbook book;
    TSheet& sheet = sheet_of(book, 3, 3);
    sheet.SetCellText(1, 1, "a");
    EXPECT_EQ(sheet.StoredCellCount(), 1u);
    sheet.SetCellText(1, 1, "");
    EXPECT_EQ(sheet.StoredCellCount(), 0u);
    sheet.EditCellFormat(2, 2)->CellStyle = 4;
    sheet.SetCellText(2, 2, "");
    EXPECT_EQ(sheet.StoredCellCount(), 1u);  // it still carries a style
    EXPECT_EQ(sheet.CellFormat(2, 2).CellStyle, 4);
}

TEST(Workbook, WeightIsCappedAtThree)
{
    TBorderStyle line;
    line.SetWeight(5);
    EXPECT_EQ(line.Weight(), 3);
}

TEST(Workbook, StylesGrowAsCopiesOfTheDefaultStyleAsItIsNow)
{
    TWorkbook book;
    book.Styles.DefaultStyle.Font.Name = "Times New Roman";
    book.Styles.SetCount(1);
    EXPECT_EQ(book.Styles.Items(0).Font.Name, "Times New Roman");
    TStyle& first = book.Styles.Items(0);
    book.Styles.SetCount(40);
    EXPECT_EQ(&first, &book.Styles.Items(0));  // growing keeps references valid
    book.Styles.SetCount(0);
    EXPECT_EQ(book.Styles.Count(), 0);
}

TEST(MergeCells, ResultCodesAndLookups)
{
    TWorkbook book;
    TSheet& sheet = sheet_of(book, 50, 20);
    TMergeCells& areas = sheet.MergeCells();
    struct Case
    {
        TRect rect;
        int result;
    };
    const Case cases[] = {
        {{3, 0, 1, 0}, 0},   // normalised to columns 1..3
        {{2, 0, 5, 0}, 2},   // overlaps
        {{4, 4, 4, 4}, 3},   // a single cell
        {{-1, 0, 2, 0}, 1},  // negative
        {{0, 2, 0, 0}, 0},   // swapped rows, column 0 rows 0..2: touches no corner of 1..3
    };
    for (const Case& c : cases)
        EXPECT_EQ(areas.AddRectXY(c.rect.Left, c.rect.Top, c.rect.Right, c.rect.Bottom), c.result)
            << c.rect.Left << "," << c.rect.Top << "," << c.rect.Right << "," << c.rect.Bottom;
    ASSERT_EQ(areas.Count(), 2);
    EXPECT_EQ(areas.GetItem(0), (TRect{1, 0, 3, 0}));
    EXPECT_EQ(areas.GetItem(1), (TRect{0, 0, 0, 2}));
    EXPECT_EQ(areas.GetItem(2), TRect{});
    EXPECT_EQ(areas.InMergeRange(2, 0), 0);
    EXPECT_EQ(areas.InLeftTopCorner(2, 0), -1);
    EXPECT_EQ(areas.InLeftTopCorner(1, 0), 0);
    EXPECT_EQ(areas.InMergeRange(0, 1), 1);
    EXPECT_EQ(areas.InMergeRange(5, 5), -1);
}

TEST(MergeCells, AnAreaSharingACellWithAnotherIsRefusedWhateverItsShape)
{
    struct Case
    {
        TRect rect;
        int result;
    };
    // Against the area columns 2..6, rows 4..5.
    const Case cases[] = {
        {{4, 2, 4, 8}, 2},  // crosses it: no end of either lies inside the other on both axes
        {{3, 4, 4, 5}, 2},  // inside it
        {{0, 0, 9, 9}, 2},  // around it
        {{6, 5, 8, 7}, 2},  // shares the corner cell
        {{7, 4, 8, 5}, 0},  // beside it
        {{1, 2, 1, 3}, 0},  // diagonally apart
    };
    for (const Case& c : cases) {
        TWorkbook book;
        TSheet& sheet = sheet_of(book, 20, 20);
        ASSERT_EQ(sheet.MergeCells().AddRectXY(2, 4, 6, 5), 0);
        EXPECT_EQ(sheet.MergeCells().AddRect(c.rect), c.result)
            << c.rect.Left << "," << c.rect.Top << "," << c.rect.Right << "," << c.rect.Bottom;
        EXPECT_EQ(sheet.MergeCells().Count(), c.result == 0 ? 2 : 1);
    }
}

TEST(MergeCells, AddingEnlargesTheSheet)
{
    TWorkbook book;
    TSheet& sheet = sheet_of(book, 50, 20);
    EXPECT_EQ(sheet.MergeCells().AddRectXY(0, 0, 25, 60), 0);
    EXPECT_EQ(sheet.ColCount(), 26);
    EXPECT_EQ(sheet.RowCount(), 61);
    EXPECT_DOUBLE_EQ(sheet.ColWidths(25), 48);
}

TEST(Workbook, AssignCopiesEverythingAndLeavesNoTraceOfTheTarget)
{
    TWorkbook book;
    TSheet& source = sheet_of(book, 10, 4);
    source.Title = "(Обед)Первое";
    source.SetCellText(1, 2, "Борщ");
    source.EditCellFormat(3, 9)->HRef = "https://example.org";
    source.SetColWidth(2, 77);
    source.SetRowHeight(9, 30);
    source.MergeCells().AddRectXY(0, 0, 1, 0);
    source.SheetOptions.Header.Data = "head";

    TSheet& target = sheet_of(book, 50, 20);
    target.SetCellText(2, 2, "old");
    target.SetCellText(15, 40, "far");
    target.MergeCells().AddRectXY(5, 5, 6, 6);

    target.Assign(source);

    EXPECT_EQ(target.RowCount(), 10);
    EXPECT_EQ(target.ColCount(), 4);
    EXPECT_EQ(target.Title, "(Обед)Первое");
    EXPECT_EQ(target.CellText(1, 2), "Борщ");
    EXPECT_EQ(target.CellText(2, 2), "");
    EXPECT_EQ(target.CellFormat(3, 9).HRef, "https://example.org");
    EXPECT_DOUBLE_EQ(target.ColWidths(2), 77);
    EXPECT_DOUBLE_EQ(target.RowHeights(9), 30);
    ASSERT_EQ(target.MergeCells().Count(), 1);
    EXPECT_EQ(target.MergeCells().GetItem(0), (TRect{0, 0, 1, 0}));
    EXPECT_EQ(target.SheetOptions.Header.Data, "head");
    EXPECT_EQ(target.StoredCellCount(), 2u);

    source.SetCellText(1, 2, "Щи");  // the copy is independent
    EXPECT_EQ(target.CellText(1, 2), "Борщ");
}

TEST(Workbook, ShiftRowLeftDropsTheRemovedColumnsAndEmptiesTheTail)
{
    TWorkbook book;
    TSheet& sheet = sheet_of(book, 1, 10);
    for (int c = 0; c < 10; ++c) {
        sheet.SetCellText(c, 0, std::to_string(c));
        sheet.EditCellFormat(c, 0)->CellStyle = c;  // formats travel with their cells
    }
    sheet.ShiftRowLeft(0, 3, 2);
    std::string row;
    std::string styles;
    for (int c = 0; c < 10; ++c) {
        row += sheet.CellText(c, 0).empty() ? "." : sheet.CellText(c, 0);
        const int style = sheet.CellFormat(c, 0).CellStyle;
        styles += style < 0 ? "." : std::to_string(style);
    }
    EXPECT_EQ(row, "01256789..");
    EXPECT_EQ(styles, "01256789..");
}

TEST(Workbook, RemoveRowWithinMovesRowsUpInsideTheRangeOnly)
{
    TWorkbook book;
    TSheet& sheet = sheet_of(book, 6, 2);
    for (int r = 0; r < 6; ++r) {
        sheet.SetCellText(1, r, std::to_string(r));
        sheet.EditCellFormat(1, r)->CellStyle = r;  // formats travel with their cells
    }
    sheet.RemoveRowWithin(1, 3);
    std::string column;
    std::string styles;
    for (int r = 0; r < 6; ++r) {
        column += sheet.CellText(1, r).empty() ? "." : sheet.CellText(1, r);
        const int style = sheet.CellFormat(1, r).CellStyle;
        styles += style < 0 ? "." : std::to_string(style);
    }
    EXPECT_EQ(column, "023.45");
    EXPECT_EQ(styles, "023.45");
}

TEST(Workbook, FormatsGoWithTheirCells)
{
    TWorkbook book;
    TSheet& sheet = sheet_of(book, 4, 4);
    for (int i = 0; i < 4; ++i) sheet.EditCellFormat(i, i)->Formula = "F" + std::to_string(i);
    sheet.ClearCell(0, 0);
    sheet.SetColCount(3);  // drops (3,3)
    sheet.SetRowCount(2);  // drops (2,2)
    sheet.SetColCount(4);
    sheet.SetRowCount(4);
    std::vector<std::string> left;
    sheet.ForEachCellFormat([&](int col, int row, const TCellFormat& format) {
        left.push_back(std::to_string(col) + std::to_string(row) + format.Formula);
    });
    EXPECT_EQ(left, (std::vector<std::string>{"11F1"}));
    EXPECT_EQ(sheet.StoredCellCount(), 1u);
    EXPECT_EQ(sheet.CellFormat(3, 3), TCellFormat{});
}

TEST(Workbook, SheetCountShrinksFromTheEnd)
{
    TWorkbook book;
    book.DefaultSheetOptions.PaperSize = 8;
    book.Sheets.SetSheetCount(3);
    book.Sheets.Sheet(0)->Title = "a";
    TSheet* first = book.Sheets.Sheet(0);
    book.Sheets.SetSheetCount(1);
    EXPECT_EQ(book.Sheets.Count(), 1);
    EXPECT_EQ(book.Sheets.Sheet(0), first);
    EXPECT_EQ(first->SheetOptions.PaperSize, 8);
}

}  // namespace
}  // namespace menu::spreadsheet
