// A change of a workbook recorded while it is made can be taken back to the last text, and put
// again: whatever the change did to a sheet's rows and size.
#include "spreadsheet/change_log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "spreadsheet/workbook.h"

namespace menu::spreadsheet {
namespace {

using Cells = std::vector<std::tuple<int, int, std::string>>;

// Every stored text of the sheet with the sheet's size.
Cells state_of(const Sheet& sheet)
{
    // The size is the first entry, here {6, 5, "size"} after fill(), so two states differ even
    // when only empty rows or columns were added or dropped.
    Cells cells{{sheet.col_count(), sheet.row_count(), "size"}};
    sheet.for_each_stored_cell(
        [&](int col, int row, std::string_view text) { cells.emplace_back(col, row, std::string(text)); });
    return cells;
}

// A sheet of 6 × 5 with a text in every cell of the first four columns.
void fill(Sheet& sheet)
{
    // Columns 4 and 5 stay empty, which leaves cells to write to for the first time. Each text
    // names its own place, "2:3" for column 2 and row 3, so a text restored to the wrong cell is
    // noticed.
    sheet.set_row_count(5);
    sheet.set_col_count(6);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 4; ++col)
            sheet.set_cell_text(col, row, std::to_string(col) + ":" + std::to_string(row));
}

TEST(ChangeLog, EveryKindOfChangeIsTakenBackToTheLastTextAndPutAgain)
{
    const std::vector<std::pair<const char*, std::function<void(Sheet&)>>> changes = {
        {"texts set and cleared",
         [](Sheet& s) {
             s.set_cell_text(1, 1, "новое");
             s.clear_cell(2, 3);
             s.set_cell_text(5, 4, "x");
         }},
        {"the same text again", [](Sheet& s) { s.set_cell_text(0, 0, "0:0"); }},
        {"rows removed within", [](Sheet& s) { s.remove_row_within(1, 4); }},
        {"a row shifted left", [](Sheet& s) { s.shift_row_left(2, 1, 2); }},
        {"rows dropped", [](Sheet& s) { s.set_row_count(2); }},
        {"columns dropped", [](Sheet& s) { s.set_col_count(2); }},
        {"grown, then written",
         [](Sheet& s) {
             // With 9 rows and 8 columns the cell (7, 8) is the last one, outside the old size in
             // both directions. Taking the change back has to remove the text and restore the
             // size.
             s.set_row_count(9);
             s.set_col_count(8);
             s.set_cell_text(7, 8, "край");
         }},
        {"shrunk, then grown back",
         [](Sheet& s) {
             // The size ends as it began, at 5 rows, so only the texts show the change: rows 1 to
             // 4 were dropped, and row 4 then got a new text. All of them must come back, "0:4" in
             // place of "после" included.
             s.set_row_count(1);
             s.set_row_count(5);
             s.set_cell_text(0, 4, "после");
         }},
        {"a row replaced",
         [](Sheet& s) {
             // Row 1 held "0:1" to "3:1"; the new list names columns 0 and 3 only.
             const std::vector<Sheet::RowCell> cells = {{0, "а"}, {3, "б"}};
             s.replace_row(1, cells);
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        Workbook book;
        Sheet& sheet = book.sheets.add();
        fill(sheet);
        const Cells before = state_of(sheet);

        ChangeLog log;
        // Recording starts after fill() and stops before swap_back(), so the log covers the change
        // alone.
        book.sheets.record_changes(&log);
        change(sheet);
        book.sheets.record_changes(nullptr);
        // Needed before empty() is asked: writing "0:0" over "0:0" leaves the sheet as it was, and
        // the log must then count as empty.
        log.drop_unchanged();
        const Cells after = state_of(sheet);
        EXPECT_EQ(log.empty(), before == after);

        log.swap_back();
        EXPECT_EQ(state_of(sheet), before);
        // swap_back() exchanges the kept state with the sheet's, so after the first call the log
        // holds the changed state and a second call puts the change again.
        log.swap_back();
        EXPECT_EQ(state_of(sheet), after);
    }
}

TEST(ChangeLog, TwoChangesJoinedAreTakenBackAsOne)
{
    Workbook book;
    Sheet& sheet = book.sheets.add();
    fill(sheet);
    const Cells before = state_of(sheet);

    ChangeLog first;
    book.sheets.record_changes(&first);
    sheet.set_cell_text(0, 0, "1");
    sheet.set_cell_text(1, 1, "раз");
    ChangeLog second;
    // The second log takes over from the first without a pause, so no edit falls between the two.
    book.sheets.record_changes(&second);
    sheet.set_cell_text(0, 0, "12");  // the row the first change kept as it was before it
    sheet.set_cell_text(2, 4, "два");
    book.sheets.record_changes(nullptr);
    // The earlier log absorbs the later one, and its older rows must win. Cell (0, 0) went from
    // "0:0" to "1" to "12": the second log knows row 0 with "1", but the joined one must give
    // "0:0". Row 4 was touched only in the second part and has to be carried over.
    first.absorb(std::move(second));
    EXPECT_TRUE(second.empty());

    first.swap_back();
    EXPECT_EQ(state_of(sheet), before);
}

TEST(ChangeLog, ASheetAddedWhileRecordingRecordsItsChangesToo)
{
    Workbook book;
    book.sheets.add();
    ChangeLog log;
    book.sheets.record_changes(&log);
    // Added after record_changes(), so the sheet has to receive the log from the collection; the
    // test never hands it over directly.
    Sheet& added = book.sheets.add();
    added.set_row_count(3);
    added.set_col_count(3);
    added.set_cell_text(1, 1, "новый");
    book.sheets.record_changes(nullptr);
    log.swap_back();
    // The sheet itself can still be reached after the swap, back at no rows, and reading a cell
    // beyond its size gives an empty text.
    EXPECT_EQ(added.row_count(), 0);
    EXPECT_TRUE(added.cell_text(1, 1).empty());
}

}  // namespace
}  // namespace menu::spreadsheet
