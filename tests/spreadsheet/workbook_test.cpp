/*
 * Pins down the in-memory workbook: its sheets, cells, row and column sizes, merged areas and
 * styles. A sheet takes cells only inside its row and column counts, so most tests size one
 * through sheet_of before filling it. Cells are stored sparsely, and stored_cell_count shows
 * whether an operation really released what it emptied. Shrinking, shifting and copying are
 * checked for both texts and formats, since a cell's format has to follow it.
 */
#include "spreadsheet/workbook.h"

#include <gtest/gtest.h>

namespace menu::spreadsheet {
namespace {

// The sheet belongs to the book, so the reference is good only while the book lives. Rows come
// first here, whereas the cell calls take the column first.
Sheet& sheet_of(Workbook& book, int rows, int cols)
{
    Sheet& sheet = book.sheets.add();
    sheet.set_row_count(rows);
    sheet.set_col_count(cols);
    return sheet;
}

TEST(Workbook, NewWorkbookIsEmptyAndYieldsTheDefaultStyle)
{
    Workbook book;
    EXPECT_EQ(book.sheets.count(), 0);
    EXPECT_EQ(book.styles.count(), 0);
    const Style& style = book.styles.style(0);
    // Addresses are compared: with no styles in the list, index 0 yields the default style itself
    // and not an equal copy.
    EXPECT_EQ(&style, &book.styles.default_style);
    EXPECT_EQ(style.font.name, "Arial");
    EXPECT_EQ(style.font.size, 10);
    EXPECT_EQ(style.font.color, kBlack);
    for (int i = 0; i < Border::kCount; ++i) EXPECT_EQ(style.border.line(i)->line_style(), BorderStyle::none);
    // An index past the last line gives null, so callers that compute the index have to check it.
    EXPECT_EQ(style.border.line(6), nullptr);
    EXPECT_EQ(book.document_properties.version, "11.9999");
}

TEST(Workbook, NewSheetHasNoCellsUntilItIsSized)
{
    Workbook book;
    book.sheets.set_sheet_count(2);
    Sheet& sheet = *book.sheets.sheet(1);
    EXPECT_EQ(book.sheets.sheet(2), nullptr);
    EXPECT_EQ(book.sheets.sheet(-1), nullptr);
    // With no rows and columns even (0, 0) lies outside, and the write is dropped silently.
    sheet.set_cell_text(0, 0, "x");
    EXPECT_EQ(sheet.cell_text(0, 0), "");
    EXPECT_EQ(sheet.stored_cell_count(), 0u);
}

TEST(Workbook, SizedSheetBehavesAsDefaultCellsWithoutStoringThem)
{
    Workbook book;
    Sheet& sheet = book.sheets.add();
    sheet.set_row_count(50);
    sheet.set_col_count(20);
    for (int c = 0; c < 20; ++c) {
        // Reading default widths, texts and formats must not create cells; the count at the end
        // proves it.
        EXPECT_DOUBLE_EQ(sheet.col_width(c), 48);
        for (int r = 0; r < 50; ++r) {
            EXPECT_EQ(sheet.cell_text(c, r), "");
            EXPECT_EQ(sheet.cell_format(c, r), CellFormat{});
        }
    }
    for (int r = 0; r < 50; ++r) EXPECT_DOUBLE_EQ(sheet.row_height(r), 12.75);
    // Column 20 and row 50 are the first ones outside, as indices start at 0.
    sheet.set_cell_text(20, 0, "outside");
    sheet.set_cell_text(0, 50, "outside");
    EXPECT_EQ(sheet.stored_cell_count(), 0u);
}

TEST(Workbook, ShrinkAndGrowKeepsSurvivorsAndRecreatesTheRest)
{
    Workbook book;
    Sheet& sheet = sheet_of(book, 50, 20);
    for (int c = 0; c < 20; ++c) {
        sheet.set_cell_text(c, 3, "t" + std::to_string(c));
        // Every column gets its own width, 10 to 29, so a width kept for the wrong column would be
        // noticed.
        sheet.set_col_width(c, 10 + c);
    }
    // Columns 10 to 19 lose their texts and widths here, and growing back must create them anew
    // with the default width of 48.
    sheet.set_col_count(10);
    sheet.set_col_count(20);
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(sheet.cell_text(c, 3), "t" + std::to_string(c));
        EXPECT_DOUBLE_EQ(sheet.col_width(c), 10 + c);
    }
    for (int c = 10; c < 20; ++c) {
        EXPECT_EQ(sheet.cell_text(c, 3), "");
        EXPECT_DOUBLE_EQ(sheet.col_width(c), 48);
    }
    // Three rows leave 0 to 2, so row 3, which holds all the texts, goes and nothing stays stored.
    sheet.set_row_count(3);
    sheet.set_row_count(50);
    EXPECT_EQ(sheet.cell_text(0, 3), "");
    EXPECT_EQ(sheet.stored_cell_count(), 0u);
    // A negative count is ignored and does not empty the sheet.
    sheet.set_row_count(-1);
    EXPECT_EQ(sheet.row_count(), 50);
}

TEST(Workbook, SizeSettersIgnoreOutOfRangeAndNegative)
{
    Workbook book;
    Sheet& sheet = sheet_of(book, 5, 20);
    sheet.set_col_width(25, 100);
    sheet.set_col_width(3, -1);
    sheet.set_row_height(2, -5);
    EXPECT_DOUBLE_EQ(sheet.col_width(3), 48);
    // A column that does not exist has width 0, while a refused negative width leaves the old 48
    // in place.
    EXPECT_DOUBLE_EQ(sheet.col_width(25), 0);
    EXPECT_DOUBLE_EQ(sheet.row_height(2), 12.75);
    // Default widths are rounded to two decimals: 30.456 becomes 30.46.
    sheet.set_default_col_width(30.456);
    EXPECT_DOUBLE_EQ(sheet.default_col_width(), 30.46);
    EXPECT_DOUBLE_EQ(sheet.col_width(0), 48);  // existing columns keep their width
    sheet.set_default_row_height(-1);
    EXPECT_DOUBLE_EQ(sheet.default_row_height(), 12.75);
    EXPECT_DOUBLE_EQ(sheet.column_options(0)->width_mm(), 16.93);  // 48 * 0.3528 = 16.9344
}

TEST(Workbook, RowsAndColumnsKeepTheSizeTheyWereCreatedWith)
{
    Workbook book;
    Sheet& sheet = sheet_of(book, 4, 3);
    sheet.set_row_height(1, 30);
    // New defaults apply to rows and columns created from now on. Rows 0 to 3 keep 12.75, or the
    // 30 set by hand, and only rows 4 and 5 get 20; likewise columns 3 and 4 get 10.
    sheet.set_default_row_height(20);
    sheet.set_default_col_width(10);
    sheet.set_row_count(6);
    sheet.set_col_count(5);
    const std::vector<double> heights{12.75, 30, 12.75, 12.75, 20, 20};
    const std::vector<double> widths{48, 48, 48, 10, 10};
    Sheet copy(book.default_sheet_options);
    copy.assign(sheet);
    // The copy must carry the individual sizes and the current defaults, or rows added to it later
    // would differ from those added to the source.
    for (const Sheet* s : {&sheet, &copy}) {
        for (int r = 0; r < 6; ++r)
            EXPECT_DOUBLE_EQ(s->row_height(r), heights[static_cast<std::size_t>(r)]) << r;
        for (int c = 0; c < 5; ++c)
            EXPECT_DOUBLE_EQ(s->col_width(c), widths[static_cast<std::size_t>(c)]) << c;
        EXPECT_DOUBLE_EQ(s->default_row_height(), 20);
        EXPECT_DOUBLE_EQ(s->default_col_width(), 10);
    }
    // Shrinking forgets the options of the rows and columns that go; growing again recreates them.
    sheet.set_row_count(1);
    sheet.set_row_count(3);
    // Row 1 was 30 before it was dropped. It returns with the present default of 20, not with its
    // old height or the first default of 12.75.
    EXPECT_DOUBLE_EQ(sheet.row_height(1), 20);
    EXPECT_FALSE(sheet.row_options(2)->hidden);
}

TEST(Workbook, EmptyingACellGivesItsMemoryBack)
{
    Workbook book;
    Sheet& sheet = sheet_of(book, 3, 3);
    sheet.set_cell_text(1, 1, "a");
    EXPECT_EQ(sheet.stored_cell_count(), 1u);
    sheet.set_cell_text(1, 1, "");
    EXPECT_EQ(sheet.stored_cell_count(), 0u);
    // Asking for a format to edit creates the cell, even though it has no text.
    sheet.edit_cell_format(2, 2)->cell_style = 4;
    sheet.set_cell_text(2, 2, "");
    EXPECT_EQ(sheet.stored_cell_count(), 1u);  // it still carries a style
    EXPECT_EQ(sheet.cell_format(2, 2).cell_style, 4);
}

TEST(Workbook, WeightIsCappedAtThree)
{
    BorderLine line;
    line.set_weight(5);
    EXPECT_EQ(line.weight(), 3);
}

TEST(Workbook, StylesGrowAsCopiesOfTheDefaultStyleAsItIsNow)
{
    Workbook book;
    // Changed before the list grows, because new styles copy the default as it stands at that
    // moment.
    book.styles.default_style.font.name = "Times New Roman";
    book.styles.set_count(1);
    EXPECT_EQ(book.styles.style(0).font.name, "Times New Roman");
    Style& first = book.styles.style(0);
    // Growth from 1 to 40 must not move existing styles, since callers hold references to them
    // across set_count.
    book.styles.set_count(40);
    EXPECT_EQ(&first, &book.styles.style(0));  // growing keeps references valid
    book.styles.set_count(0);
    EXPECT_EQ(book.styles.count(), 0);
}

TEST(merge_cells, ResultCodesAndLookups)
{
    Workbook book;
    Sheet& sheet = sheet_of(book, 50, 20);
    MergeCells& areas = sheet.merge_cells();
    struct Case
    {
        Rect rect;
        MergeCells::Result result;
    };
    // The cases run in order on one sheet, so each is judged against the areas accepted before it.
    // Only the first and the last are added, which gives the count of 2 below.
    const Case cases[] = {
        {{3, 0, 1, 0}, MergeCells::Result::added},        // normalised to columns 1..3
        {{2, 0, 5, 0}, MergeCells::Result::conflict},     // overlaps
        {{4, 4, 4, 4}, MergeCells::Result::single_cell},  // a single cell
        {{-1, 0, 2, 0}, MergeCells::Result::negative},    // negative
        // swapped rows, column 0 rows 0..2: touches no corner of 1..3
        {{0, 2, 0, 0}, MergeCells::Result::added},
    };
    for (const Case& c : cases)
        EXPECT_EQ(areas.add_rect_xy(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom), c.result)
            << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
    ASSERT_EQ(areas.count(), 2);
    EXPECT_EQ(areas.area(0), (Rect{1, 0, 3, 0}));
    EXPECT_EQ(areas.area(1), (Rect{0, 0, 0, 2}));
    // An index past the end yields an empty default Rect instead of failing.
    EXPECT_EQ(areas.area(2), Rect{});
    // Lookups return the index of the area, or -1 for none. Cell (2, 0) lies in area 0 but is not
    // its top left corner, which is (1, 0).
    EXPECT_EQ(areas.in_merge_range(2, 0), 0);
    EXPECT_EQ(areas.in_left_top_corner(2, 0), -1);
    EXPECT_EQ(areas.in_left_top_corner(1, 0), 0);
    EXPECT_EQ(areas.in_merge_range(0, 1), 1);
    EXPECT_EQ(areas.in_merge_range(5, 5), -1);
}

TEST(merge_cells, AnAreaSharingACellWithAnotherIsRefusedWhateverItsShape)
{
    struct Case
    {
        Rect rect;
        MergeCells::Result result;
    };
    // Against the area columns 2..6, rows 4..5.
    const Case cases[] = {
        // crosses it: no end of either lies inside the other on both axes
        {{4, 2, 4, 8}, MergeCells::Result::conflict},
        {{3, 4, 4, 5}, MergeCells::Result::conflict},  // inside it
        {{0, 0, 9, 9}, MergeCells::Result::conflict},  // around it
        {{6, 5, 8, 7}, MergeCells::Result::conflict},  // shares the corner cell
        {{7, 4, 8, 5}, MergeCells::Result::added},     // beside it
        {{1, 2, 1, 3}, MergeCells::Result::added},     // diagonally apart
    };
    for (const Case& c : cases) {
        // A new book for each case keeps an area accepted in one case from conflicting with the
        // next.
        Workbook book;
        Sheet& sheet = sheet_of(book, 20, 20);
        ASSERT_EQ(sheet.merge_cells().add_rect_xy(2, 4, 6, 5), MergeCells::Result::added);
        EXPECT_EQ(sheet.merge_cells().add_rect(c.rect), c.result)
            << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
        EXPECT_EQ(sheet.merge_cells().count(), c.result == MergeCells::Result::added ? 2 : 1);
    }
}

TEST(merge_cells, AddingEnlargesTheSheet)
{
    Workbook book;
    Sheet& sheet = sheet_of(book, 50, 20);
    // Corners are inclusive, so a right edge of 25 needs 26 columns and a bottom edge of 60 needs
    // 61 rows.
    EXPECT_EQ(sheet.merge_cells().add_rect_xy(0, 0, 25, 60), MergeCells::Result::added);
    EXPECT_EQ(sheet.col_count(), 26);
    EXPECT_EQ(sheet.row_count(), 61);
    EXPECT_DOUBLE_EQ(sheet.col_width(25), 48);
}

TEST(Workbook, AssignCopiesEverythingAndLeavesNoTraceOfTheTarget)
{
    Workbook book;
    Sheet& source = sheet_of(book, 10, 4);
    source.title = "(Обед)Первое";
    source.set_cell_text(1, 2, "Борщ");
    // A format without text in the last column and row, so the copy has to reach the sheet's edge
    // and carry cells that hold no text.
    source.edit_cell_format(3, 9)->href = "https://example.org";
    source.set_col_width(2, 77);
    source.set_row_height(9, 30);
    source.merge_cells().add_rect_xy(0, 0, 1, 0);
    source.sheet_options.header.data = "head";

    // The target is larger and has contents both inside and outside the source's size, to show
    // that neither kind survives the assignment.
    Sheet& target = sheet_of(book, 50, 20);
    target.set_cell_text(2, 2, "old");
    target.set_cell_text(15, 40, "far");
    target.merge_cells().add_rect_xy(5, 5, 6, 6);

    target.assign(source);

    EXPECT_EQ(target.row_count(), 10);
    EXPECT_EQ(target.col_count(), 4);
    EXPECT_EQ(target.title, "(Обед)Первое");
    EXPECT_EQ(target.cell_text(1, 2), "Борщ");
    EXPECT_EQ(target.cell_text(2, 2), "");
    EXPECT_EQ(target.cell_format(3, 9).href, "https://example.org");
    EXPECT_DOUBLE_EQ(target.col_width(2), 77);
    EXPECT_DOUBLE_EQ(target.row_height(9), 30);
    ASSERT_EQ(target.merge_cells().count(), 1);
    EXPECT_EQ(target.merge_cells().area(0), (Rect{0, 0, 1, 0}));
    EXPECT_EQ(target.sheet_options.header.data, "head");
    // The text at (1, 2) and the format at (3, 9); the old cells of the target no longer count.
    EXPECT_EQ(target.stored_cell_count(), 2u);

    source.set_cell_text(1, 2, "Щи");  // the copy is independent
    EXPECT_EQ(target.cell_text(1, 2), "Борщ");
}

TEST(Workbook, ShiftRowLeftDropsTheRemovedColumnsAndEmptiesTheTail)
{
    Workbook book;
    Sheet& sheet = sheet_of(book, 1, 10);
    for (int c = 0; c < 10; ++c) {
        sheet.set_cell_text(c, 0, std::to_string(c));
        sheet.edit_cell_format(c, 0)->cell_style = c;  // formats travel with their cells
    }
    // Removes columns 3 and 4 of row 0: the cells of 5 to 9 move to 3 to 7, and 8 and 9 become
    // empty.
    sheet.shift_row_left(0, 3, 2);
    std::string row;
    std::string styles;
    for (int c = 0; c < 10; ++c) {
        row += sheet.cell_text(c, 0).empty() ? "." : sheet.cell_text(c, 0);
        // A cell without a style has a negative number, shown as a dot like an empty text, so both
        // strings can be compared with the same pattern.
        const int style = sheet.cell_format(c, 0).cell_style;
        styles += style < 0 ? "." : std::to_string(style);
    }
    EXPECT_EQ(row, "01256789..");
    EXPECT_EQ(styles, "01256789..");
}

TEST(Workbook, RemoveRowWithinMovesRowsUpInsideTheRangeOnly)
{
    Workbook book;
    Sheet& sheet = sheet_of(book, 6, 2);
    for (int r = 0; r < 6; ++r) {
        sheet.set_cell_text(1, r, std::to_string(r));
        sheet.edit_cell_format(1, r)->cell_style = r;  // formats travel with their cells
    }
    // Row 1 goes, rows 2 and 3 move up to 1 and 2, and row 3 is left empty. Rows 4 and 5 lie below
    // the range and stay, hence "023.45".
    sheet.remove_row_within(1, 3);
    std::string column;
    std::string styles;
    for (int r = 0; r < 6; ++r) {
        column += sheet.cell_text(1, r).empty() ? "." : sheet.cell_text(1, r);
        const int style = sheet.cell_format(1, r).cell_style;
        styles += style < 0 ? "." : std::to_string(style);
    }
    EXPECT_EQ(column, "023.45");
    EXPECT_EQ(styles, "023.45");
}

TEST(Workbook, FormatsGoWithTheirCells)
{
    Workbook book;
    Sheet& sheet = sheet_of(book, 4, 4);
    for (int i = 0; i < 4; ++i) sheet.edit_cell_format(i, i)->formula = "F" + std::to_string(i);
    // Clearing a cell takes its format too, not just its text.
    sheet.clear_cell(0, 0);
    sheet.set_col_count(3);  // drops (3,3)
    sheet.set_row_count(2);  // drops (2,2)
    // Growing back must not bring the dropped formats to light again.
    sheet.set_col_count(4);
    sheet.set_row_count(4);
    std::vector<std::string> left;
    sheet.for_each_cell_format([&](int col, int row, const CellFormat& format) {
        left.push_back(std::to_string(col) + std::to_string(row) + format.formula);
    });
    // Column 1, row 1 and formula "F1" joined together: of the four diagonal cells only this one
    // is left.
    EXPECT_EQ(left, (std::vector<std::string>{"11F1"}));
    EXPECT_EQ(sheet.stored_cell_count(), 1u);
    EXPECT_EQ(sheet.cell_format(3, 3), CellFormat{});
}

TEST(Workbook, SheetCountShrinksFromTheEnd)
{
    Workbook book;
    // Set before the sheets are created, as each new sheet starts with these options.
    book.default_sheet_options.paper_size = 8;
    book.sheets.set_sheet_count(3);
    book.sheets.sheet(0)->title = "a";
    Sheet* first = book.sheets.sheet(0);
    book.sheets.set_sheet_count(1);
    EXPECT_EQ(book.sheets.count(), 1);
    // Removing sheets from the end leaves the pointers to the remaining ones valid.
    EXPECT_EQ(book.sheets.sheet(0), first);
    EXPECT_EQ(first->sheet_options.paper_size, 8);
}

}  // namespace
}  // namespace menu::spreadsheet
