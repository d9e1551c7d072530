/*
 * Keeps the first state of the rows and sizes a change touches, by sheet, and exchanges it with
 * the sheet's present state to undo or redo the change. The before_ calls must come ahead of the
 * change, since they copy what the sheet holds at that moment. The log holds plain pointers to the
 * sheets, so a recorded sheet must stay alive and in place while the log is used.
 */
#include "spreadsheet/change_log.h"

#include <algorithm>
#include <utility>

#include "spreadsheet/workbook.h"

namespace menu::spreadsheet {

ChangeLog::SheetRecord& ChangeLog::record_of(Sheet& sheet)
{
    // The size is taken only when the sheet is first seen; later calls find the record and leave
    // the original size alone.
    const auto [place, fresh] = sheets_.try_emplace(&sheet);
    if (fresh) {
        place->second.rows = sheet.row_count_;
        place->second.cols = sheet.col_count_;
    }
    return place->second;
}

void ChangeLog::before_rows(Sheet& sheet, int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, sheet.row_count_ - 1);
    if (first > last) return;
    SheetRecord& record = record_of(sheet);
    for (int row = first; row <= last; ++row)
        record.before.try_emplace(row, sheet.rows_[static_cast<std::size_t>(row)]);
}

void ChangeLog::before_size(Sheet& sheet)
{
    record_of(sheet);
}

void ChangeLog::absorb(ChangeLog&& later)
{
    for (auto& [sheet, record] : later.sheets_) {
        const auto [place, fresh] = sheets_.try_emplace(sheet);
        if (fresh) {
            // The earlier change did not touch this sheet, so the later record already describes
            // it as it was before both.
            place->second = std::move(record);
            continue;
        }
        for (auto& [row, texts] : record.before) place->second.before.try_emplace(row, std::move(texts));
    }
    later.sheets_.clear();
}

void ChangeLog::drop_unchanged()
{
    for (auto sheet = sheets_.begin(); sheet != sheets_.end();) {
        Sheet& now = *sheet->first;
        SheetRecord& record = sheet->second;
        std::erase_if(record.before, [&](const auto& kept) {
            const auto& [row, texts] = kept;
            // A row past the present end counts as unchanged if it held no text; the size check
            // below still notices that the sheet is shorter.
            if (row >= now.row_count_) return texts.empty();
            return texts == now.rows_[static_cast<std::size_t>(row)];
        });
        const bool same_size = record.rows == now.row_count_ && record.cols == now.col_count_;
        sheet = record.before.empty() && same_size ? sheets_.erase(sheet) : std::next(sheet);
    }
}

std::size_t ChangeLog::kept_bytes() const
{
    std::size_t bytes = 0;
    for (const auto& [sheet, record] : sheets_)
        for (const auto& [row, texts] : record.before) bytes += texts.block_bytes() + sizeof(texts);
    return bytes;
}

void ChangeLog::swap_back()
{
    for (auto& [sheet, record] : sheets_) {
        // Example: after growth from 3 rows to 5, the sheet goes back to 3 and the record takes 5,
        // so the next call grows it again.
        const int rows = sheet->row_count_;
        const int cols = sheet->col_count_;
        // Every recorded row is inside the sheet while the rows are exchanged; the size the record
        // holds is set afterwards, so what stands outside it goes only once it is kept.
        sheet->set_row_count(std::max(rows, record.rows));
        sheet->set_col_count(std::max(cols, record.cols));
        for (auto& [row, texts] : record.before)
            std::swap(texts, sheet->rows_[static_cast<std::size_t>(row)]);
        sheet->set_row_count(record.rows);
        sheet->set_col_count(record.cols);
        record.rows = rows;
        record.cols = cols;
    }
}

}  // namespace menu::spreadsheet
