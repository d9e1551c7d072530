#include "spreadsheet/workbook.h"

#include <algorithm>
#include <cmath>

namespace menu::spreadsheet {

// ---------------------------------------------------------------------------------------------
// Options and styles

double points_to_mm(double points)
{
    // nearbyint rounds ties to even under the default rounding mode.
    return std::nearbyint(points * 0.3528 * 100.0) / 100.0;
}

void TStyles::SetCount(int n)
{
    if (n < 0) return;
    const auto count = static_cast<std::size_t>(n);
    while (items_.size() > count) items_.pop_back();
    while (items_.size() < count) items_.push_back(DefaultStyle);
}

TStyle& TStyles::GetStyle(int i)
{
    return i >= 0 && i < Count() ? items_[static_cast<std::size_t>(i)] : DefaultStyle;
}

const TStyle& TStyles::GetStyle(int i) const
{
    return i >= 0 && i < Count() ? items_[static_cast<std::size_t>(i)] : DefaultStyle;
}

// ---------------------------------------------------------------------------------------------
// Merged areas

namespace {

bool lies_in(int v, int low, int high)
{
    return v >= low && v <= high;
}

// Two areas conflict when they share a cell. Testing only whether an end of one lies inside the
// other on both axes would let a tall narrow area cross a wide flat one, and a file with two
// merged areas over one cell is one that spreadsheet programs refuse or repair.
bool overlap(const TRect& a, const TRect& b)
{
    return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

}  // namespace

int TMergeCells::AddRect(TRect r)
{
    if (r.Right < r.Left) std::swap(r.Left, r.Right);
    if (r.Bottom < r.Top) std::swap(r.Top, r.Bottom);
    if (r.Left < 0 || r.Top < 0) return kNegative;
    if (r.Left == r.Right && r.Top == r.Bottom) return kSingleCell;
    for (const TRect& e : areas_)
        if (overlap(e, r)) return kConflict;
    if (r.Right >= sheet_.ColCount()) sheet_.SetColCount(r.Right + 1);
    if (r.Bottom >= sheet_.RowCount()) sheet_.SetRowCount(r.Bottom + 1);
    areas_.push_back(r);
    return kAdded;
}

TRect TMergeCells::GetItem(int i) const
{
    return i >= 0 && i < Count() ? areas_[static_cast<std::size_t>(i)] : TRect{};
}

int TMergeCells::InLeftTopCorner(int col, int row) const
{
    for (std::size_t i = 0; i < areas_.size(); ++i)
        if (areas_[i].Left == col && areas_[i].Top == row) return static_cast<int>(i);
    return -1;
}

int TMergeCells::InMergeRange(int col, int row) const
{
    for (std::size_t i = 0; i < areas_.size(); ++i) {
        const TRect& a = areas_[i];
        if (lies_in(col, a.Left, a.Right) && lies_in(row, a.Top, a.Bottom)) return static_cast<int>(i);
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------
// TSheet

namespace {

const TCellFormat& default_format()
{
    static const TCellFormat format;
    return format;
}

double round2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

}  // namespace

TSheet::TSheet(const TSheetOptions& options) : SheetOptions(options) {}

void TSheet::SetRowCount(int n)
{
    if (n < 0) return;
    const auto count = static_cast<std::size_t>(n);
    rows_.resize(count);
    formats_.erase(formats_.lower_bound({n, 0}), formats_.end());
    if (row_options_.size() > count) row_options_.resize(count, default_row_);
    row_count_ = n;
}

void TSheet::SetColCount(int n)
{
    if (n < 0) return;
    if (n < col_count_) {
        for (RowTexts& cells : rows_) cells.erase(n, col_count_);
        std::erase_if(formats_, [n](const auto& entry) { return entry.first.second >= n; });
    }
    const auto count = static_cast<std::size_t>(n);
    if (columns_.size() > count) columns_.resize(count, default_column_);
    col_count_ = n;
}

const TCellFormat& TSheet::CellFormat(int col, int row) const
{
    if (!inside(col, row)) return default_format();
    const auto it = formats_.find({row, col});
    return it != formats_.end() ? it->second : default_format();
}

TCellFormat* TSheet::EditCellFormat(int col, int row)
{
    return inside(col, row) ? &formats_[{row, col}] : nullptr;
}

std::string_view TSheet::CellText(int col, int row) const
{
    if (!inside(col, row)) return {};
    return rows_[static_cast<std::size_t>(row)].text(col);
}

void TSheet::SetCellText(int col, int row, std::string_view text)
{
    if (inside(col, row)) rows_[static_cast<std::size_t>(row)].set(col, text);
}

void TSheet::ClearCell(int col, int row)
{
    if (!inside(col, row)) return;
    rows_[static_cast<std::size_t>(row)].set(col, {});
    formats_.erase({row, col});
}

std::size_t TSheet::StoredCellCount() const
{
    std::size_t count = 0;
    for (const RowTexts& cells : rows_) count += cells.size();
    for (const auto& [position, format] : formats_)
        if (!rows_[static_cast<std::size_t>(position.first)].has(position.second)) ++count;  // a format alone
    return count;
}

void TSheet::ReplaceRow(int row, std::span<const RowCell> cells)
{
    if (row >= 0 && row < row_count_) rows_[static_cast<std::size_t>(row)].assign(cells, col_count_);
}

double TSheet::ColWidths(int col) const
{
    const TColOptions* options = GetColumn(col);
    return options ? options->Width() : 0;
}

void TSheet::SetColWidth(int col, double width)
{
    if (TColOptions* options = GetColumn(col)) options->SetWidth(width);
}

double TSheet::RowHeights(int row) const
{
    const TRowOptions* options = GetRow(row);
    return options ? options->Height() : 0;
}

void TSheet::SetRowHeight(int row, double height)
{
    if (TRowOptions* options = GetRow(row)) options->SetHeight(height);
}

void TSheet::own_columns(std::size_t count)
{
    if (columns_.size() < count) columns_.resize(count, default_column_);
}

void TSheet::own_rows(std::size_t count)
{
    if (row_options_.size() < count) row_options_.resize(count, default_row_);
}

TColOptions* TSheet::GetColumn(int col)
{
    if (col < 0 || col >= col_count_) return nullptr;
    const auto at = static_cast<std::size_t>(col);
    own_columns(at + 1);
    return &columns_[at];
}

const TColOptions* TSheet::GetColumn(int col) const
{
    if (col < 0 || col >= col_count_) return nullptr;
    const auto at = static_cast<std::size_t>(col);
    return at < columns_.size() ? &columns_[at] : &default_column_;
}

TRowOptions* TSheet::GetRow(int row)
{
    if (row < 0 || row >= row_count_) return nullptr;
    const auto at = static_cast<std::size_t>(row);
    own_rows(at + 1);
    return &row_options_[at];
}

const TRowOptions* TSheet::GetRow(int row) const
{
    if (row < 0 || row >= row_count_) return nullptr;
    const auto at = static_cast<std::size_t>(row);
    return at < row_options_.size() ? &row_options_[at] : &default_row_;
}

void TSheet::SetDefaultColWidth(double points)
{
    if (points < 0 || round2(points) == default_column_.Width()) return;
    own_columns(static_cast<std::size_t>(col_count_));  // existing columns keep their width
    default_column_ = TColOptions(round2(points));
}

void TSheet::SetDefaultRowHeight(double points)
{
    if (points < 0 || round2(points) == default_row_.Height()) return;
    own_rows(static_cast<std::size_t>(row_count_));  // existing rows keep their height
    default_row_ = TRowOptions(round2(points));
}

void TSheet::Assign(const TSheet& source)
{
    if (&source == this) return;
    SetRowCount(source.RowCount());
    SetColCount(source.ColCount());
    TabColor = source.TabColor;
    Title = source.Title;
    Protect = source.Protect;
    RightToLeft = source.RightToLeft;
    // Every row and column gets the source's options, the untouched ones its defaults.
    default_row_ = source.default_row_;
    default_column_ = source.default_column_;
    row_options_ = source.row_options_;
    columns_ = source.columns_;
    rows_ = source.rows_;
    formats_ = source.formats_;
    Selected = source.Selected;
    SheetOptions = source.SheetOptions;
    merge_cells_.Clear();
    for (int i = 0; i < source.MergeCells().Count(); ++i)
        merge_cells_.AddRect(source.MergeCells().GetItem(i));
    RowsToRepeat = source.RowsToRepeat;
    ColsToRepeat = source.ColsToRepeat;
}

void TSheet::ShiftRowLeft(int row, int first, int shift)
{
    if (row < 0 || row >= row_count_ || shift <= 0) return;
    RowTexts& cells = rows_[static_cast<std::size_t>(row)];
    // Cells in [first, first + shift) are overwritten by their right neighbours: drop them.
    cells.erase(first, first + shift);
    cells.shift_left(first, shift);

    // The formats of the row move with their cells.
    const auto from = formats_.lower_bound({row, first});
    const auto to = formats_.lower_bound({row + 1, 0});
    std::vector<std::pair<int, TCellFormat>> kept;
    for (auto it = from; it != to; ++it)
        if (it->first.second >= first + shift) kept.emplace_back(it->first.second - shift, std::move(it->second));
    formats_.erase(from, to);
    for (auto& [col, format] : kept) formats_.emplace(std::pair{row, col}, std::move(format));
}

void TSheet::RemoveRowWithin(int first, int last)
{
    if (first < 0 || last >= row_count_ || first > last) return;
    const auto begin = rows_.begin() + first;
    const auto end = rows_.begin() + last + 1;
    std::rotate(begin, begin + 1, end);  // row `first` ends up at `last`
    rows_[static_cast<std::size_t>(last)].clear();

    // The formats of the rows move with their cells; those of row `first` go.
    const auto from = formats_.lower_bound({first, 0});
    const auto to = formats_.lower_bound({last + 1, 0});
    std::vector<std::pair<std::pair<int, int>, TCellFormat>> moved;
    for (auto it = from; it != to; ++it)
        if (it->first.first > first) moved.emplace_back(std::pair{it->first.first - 1, it->first.second}, std::move(it->second));
    formats_.erase(from, to);
    for (auto& [position, format] : moved) formats_.emplace(position, std::move(format));
}

// ---------------------------------------------------------------------------------------------
// TSheets

void TSheets::SetSheetCount(int n)
{
    if (n < 0) return;
    const auto count = static_cast<std::size_t>(n);
    if (sheets_.size() > count) sheets_.resize(count);
    while (sheets_.size() < count) Add();
}

TSheet* TSheets::GetSheet(int i)
{
    return i >= 0 && i < Count() ? sheets_[static_cast<std::size_t>(i)].get() : nullptr;
}

const TSheet* TSheets::GetSheet(int i) const
{
    return i >= 0 && i < Count() ? sheets_[static_cast<std::size_t>(i)].get() : nullptr;
}

TSheet& TSheets::Add()
{
    sheets_.push_back(std::make_unique<TSheet>(workbook_.DefaultSheetOptions));
    return *sheets_.back();
}

}  // namespace menu::spreadsheet
