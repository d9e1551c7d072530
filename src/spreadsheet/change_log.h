// A record of what a change of a workbook did to its sheets, kept so the change can be taken
// back: every row of a sheet as it was before the change first touched it, and the sheet's size
// then. Sheets write into the log while it is attached to them (Workbook::record_changes).
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <unordered_map>

#include "spreadsheet/row_texts.h"

namespace menu::spreadsheet {

class Sheet;

class ChangeLog
{
  public:
    ChangeLog() = default;
    ChangeLog(ChangeLog&&) noexcept = default;
    ChangeLog& operator=(ChangeLog&&) noexcept = default;
    ChangeLog(const ChangeLog&) = delete;
    ChangeLog& operator=(const ChangeLog&) = delete;

    // Called by a sheet before it changes rows first…last (the rows outside the sheet are left
    // out), or its size.
    void before_rows(Sheet& sheet, int first, int last);
    void before_size(Sheet& sheet);

    // Takes in the record of a change made right after this one, so the two are taken back as
    // one: a row that both changed is kept as it was before this one.
    void absorb(ChangeLog&& later);

    // Forgets the rows that are as they were: a change that came back to where it started.
    void drop_unchanged();
    bool empty() const { return sheets_.empty(); }
    // The bytes of texts kept, roughly.
    std::size_t kept_bytes() const;

    // Puts every recorded row and size back and keeps what stood there instead, so a second call
    // puts the change back again. The log must not be attached to the sheets while it does so.
    void swap_back();

  private:
    struct SheetRecord
    {
        int rows = 0;
        int cols = 0;
        std::map<int, RowTexts> before;  // by row
    };
    SheetRecord& record_of(Sheet& sheet);

    std::unordered_map<Sheet*, SheetRecord> sheets_;
};

}  // namespace menu::spreadsheet
