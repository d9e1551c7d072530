/*
 * Implements the editable grid behind the workbook: sizes, sparse cell texts and formats, row and
 * column options, merged areas, and the list of sheets. A sheet keeps texts per row and formats in
 * a map ordered by (row, column), so an edit that moves or drops cells has to treat both stores
 * alike. Edits to texts or sizes tell the change log first, while the old contents are still there
 * to be recorded. Reads outside the grid give defaults, and writes there are ignored. Merged areas
 * can enlarge their sheet, and the sheet list hands its log to the sheets it holds.
 */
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

void Styles::set_count(int n)
{
    // Without this test a negative count would turn into a huge unsigned one in the cast below.
    if (n < 0) return;
    const auto count = static_cast<std::size_t>(n);
    while (items_.size() > count) items_.pop_back();
    while (items_.size() < count) items_.push_back(default_style);
}

Style& Styles::style(int i)
{
    // For an index outside the list the caller gets default_style itself, so writing through the
    // result changes what set_count copies into later styles.
    return i >= 0 && i < count() ? items_[static_cast<std::size_t>(i)] : default_style;
}

const Style& Styles::style(int i) const
{
    return i >= 0 && i < count() ? items_[static_cast<std::size_t>(i)] : default_style;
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
bool overlap(const Rect& a, const Rect& b)
{
    // The bounds are inclusive, so areas sharing just an edge column and row conflict. Column 2,
    // rows 0 to 9, against row 5, columns 0 to 9: 2 <= 9, 0 <= 2, 0 <= 5 and 5 <= 9 all hold,
    // though neither has a corner inside the other.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

MergeCells::Result MergeCells::add_rect(Rect r)
{
    // Putting the corners in order first lets the later tests rely on left <= right and top <=
    // bottom; checking left and top for negatives then covers both corners.
    if (r.right < r.left) std::swap(r.left, r.right);
    if (r.bottom < r.top) std::swap(r.top, r.bottom);
    if (r.left < 0 || r.top < 0) return Result::negative;
    if (r.left == r.right && r.top == r.bottom) return Result::single_cell;
    for (const Rect& e : areas_)
        if (overlap(e, r)) return Result::conflict;
    // The grid grows to hold the area, but only once it is accepted, so a refused one leaves the
    // size alone. An area ending at column 4 on a sheet of 3 columns makes it 5 columns wide.
    if (r.right >= sheet_.col_count()) sheet_.set_col_count(r.right + 1);
    if (r.bottom >= sheet_.row_count()) sheet_.set_row_count(r.bottom + 1);
    areas_.push_back(r);
    return Result::added;
}

Rect MergeCells::area(int i) const
{
    return i >= 0 && i < count() ? areas_[static_cast<std::size_t>(i)] : Rect{};
}

int MergeCells::in_left_top_corner(int col, int row) const
{
    for (std::size_t i = 0; i < areas_.size(); ++i)
        if (areas_[i].left == col && areas_[i].top == row) return static_cast<int>(i);
    return -1;
}

int MergeCells::in_merge_range(int col, int row) const
{
    // Areas in the list never share a cell, because add_rect refuses conflicts, so the first hit
    // is the only one.
    for (std::size_t i = 0; i < areas_.size(); ++i) {
        const Rect& a = areas_[i];
        if (lies_in(col, a.left, a.right) && lies_in(row, a.top, a.bottom)) return static_cast<int>(i);
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Sheet

namespace {

const CellFormat& default_format()
{
    // One shared object that lives until the program ends, so cell_format can return a reference
    // even where no format is stored.
    static const CellFormat format;
    return format;
}

double round_to_hundredths(double v)
{
    // Halves go away from zero here, unlike in points_to_mm: 0.125 becomes 0.13, not 0.12.
    return std::round(v * 100.0) / 100.0;
}

}  // namespace

Sheet::Sheet(const SheetOptions& options) : sheet_options(options) {}

void Sheet::set_row_count(int n)
{
    if (n < 0) return;
    // The log must see the sheet before anything is cut. Shrinking from 10 rows to 7 reports rows
    // 7 to 9; growing loses no texts, so only the size is reported.
    if (log_) {
        log_->before_size(*this);
        if (n < row_count_) log_->before_rows(*this, n, row_count_ - 1);
    }
    const auto count = static_cast<std::size_t>(n);
    rows_.resize(count);
    // Keys sort by row first, so everything from (n, 0) on belongs to dropped rows. When the sheet
    // grows there is nothing there to erase.
    formats_.erase(formats_.lower_bound({n, 0}), formats_.end());
    // Only shrinks: rows added later have no options of their own and read the sheet's defaults.
    if (row_options_.size() > count) row_options_.resize(count, default_row_);
    row_count_ = n;
}

void Sheet::set_col_count(int n)
{
    if (n < 0) return;
    if (log_) {
        log_->before_size(*this);
        // Dropping columns can cut texts in any row, so all rows are reported, not just a range.
        if (n < col_count_) log_->before_rows(*this, 0, row_count_ - 1);
    }
    if (n < col_count_) {
        for (RowTexts& cells : rows_) cells.erase(n, col_count_);
        // The dropped columns are scattered through a map sorted by row, so the whole map is
        // scanned.
        std::erase_if(formats_, [n](const auto& entry) { return entry.first.second >= n; });
    }
    const auto count = static_cast<std::size_t>(n);
    if (columns_.size() > count) columns_.resize(count, default_column_);
    col_count_ = n;
}

const CellFormat& Sheet::cell_format(int col, int row) const
{
    if (!inside(col, row)) return default_format();
    const auto it = formats_.find({row, col});
    return it != formats_.end() ? it->second : default_format();
}

CellFormat* Sheet::edit_cell_format(int col, int row)
{
    // The index operator inserts a default format if there is none, so merely asking for it makes
    // the cell count in stored_cell_count.
    return inside(col, row) ? &formats_[{row, col}] : nullptr;
}

std::string_view Sheet::cell_text(int col, int row) const
{
    if (!inside(col, row)) return {};
    return rows_[static_cast<std::size_t>(row)].text(col);
}

void Sheet::set_cell_text(int col, int row, std::string_view text)
{
    if (!inside(col, row)) return;
    RowTexts& cells = rows_[static_cast<std::size_t>(row)];
    // A text written again as it stands changes nothing, so the change log need not keep the row:
    // a recalculation rewrites every figure of a kind, most of them unchanged.
    if (cells.text(col) == text) return;
    before_rows(row, row);
    cells.set(col, text);
}

void Sheet::clear_cell(int col, int row)
{
    if (!inside(col, row)) return;
    before_rows(row, row);
    rows_[static_cast<std::size_t>(row)].set(col, {});
    formats_.erase({row, col});
}

std::size_t Sheet::stored_cell_count() const
{
    // Counts each cell once: the texts, then the formats whose cell has no text. Texts in columns
    // 0 and 1 with formats in 1 and 3 of the same row give 3. Indexing rows_ by a format's row
    // relies on set_row_count erasing the formats of dropped rows.
    std::size_t count = 0;
    for (const RowTexts& cells : rows_) count += cells.size();
    for (const auto& [position, format] : formats_)
        if (!rows_[static_cast<std::size_t>(position.first)].has(position.second)) ++count;  // a format alone
    return count;
}

void Sheet::replace_row(int row, std::span<const RowCell> cells)
{
    if (row < 0 || row >= row_count_) return;
    before_rows(row, row);
    rows_[static_cast<std::size_t>(row)].assign(cells, col_count_);
}

double Sheet::col_width(int col) const
{
    // In a const method this picks the const overload, which creates no options; an untouched
    // column reports the default width.
    const ColumnOptions* options = column_options(col);
    return options ? options->width() : 0;
}

void Sheet::set_col_width(int col, double width)
{
    if (ColumnOptions* options = column_options(col)) options->set_width(width);
}

double Sheet::row_height(int row) const
{
    const RowOptions* options = row_options(row);
    return options ? options->height() : 0;
}

void Sheet::set_row_height(int row, double height)
{
    if (RowOptions* options = row_options(row)) options->set_height(height);
}

void Sheet::own_columns(std::size_t count)
{
    if (columns_.size() < count) columns_.resize(count, default_column_);
}

void Sheet::own_rows(std::size_t count)
{
    if (row_options_.size() < count) row_options_.resize(count, default_row_);
}

ColumnOptions* Sheet::column_options(int col)
{
    if (col < 0 || col >= col_count_) return nullptr;
    const auto at = static_cast<std::size_t>(col);
    // Touching column 5 of a fresh sheet creates options for columns 0 to 5. Growing a deque at
    // its end keeps pointers handed out earlier valid.
    own_columns(at + 1);
    return &columns_[at];
}

const ColumnOptions* Sheet::column_options(int col) const
{
    if (col < 0 || col >= col_count_) return nullptr;
    const auto at = static_cast<std::size_t>(col);
    return at < columns_.size() ? &columns_[at] : &default_column_;
}

RowOptions* Sheet::row_options(int row)
{
    if (row < 0 || row >= row_count_) return nullptr;
    const auto at = static_cast<std::size_t>(row);
    own_rows(at + 1);
    return &row_options_[at];
}

const RowOptions* Sheet::row_options(int row) const
{
    if (row < 0 || row >= row_count_) return nullptr;
    const auto at = static_cast<std::size_t>(row);
    return at < row_options_.size() ? &row_options_[at] : &default_row_;
}

void Sheet::set_default_col_width(double points)
{
    // Comparing the rounded value avoids creating options for every column when nothing changes:
    // with a default of 48, a request for 48.004 stops here.
    if (points < 0 || round_to_hundredths(points) == default_column_.width()) return;
    own_columns(static_cast<std::size_t>(col_count_));  // existing columns keep their width
    // Must come after own_columns, which fills the missing options from the default still in
    // force.
    default_column_ = ColumnOptions(round_to_hundredths(points));
}

void Sheet::set_default_row_height(double points)
{
    if (points < 0 || round_to_hundredths(points) == default_row_.height()) return;
    own_rows(static_cast<std::size_t>(row_count_));  // existing rows keep their height
    default_row_ = RowOptions(round_to_hundredths(points));
}

void Sheet::assign(const Sheet& source)
{
    if (&source == this) return;
    // set_row_count reports only the rows it drops, so the rows that survive the resize but get
    // new texts have to be reported here.
    before_rows(0, row_count_ - 1);
    set_row_count(source.row_count());
    set_col_count(source.col_count());
    tab_color = source.tab_color;
    title = source.title;
    protect = source.protect;
    right_to_left = source.right_to_left;
    // Every row and column gets the source's options, the untouched ones its defaults.
    default_row_ = source.default_row_;
    default_column_ = source.default_column_;
    row_options_ = source.row_options_;
    columns_ = source.columns_;
    rows_ = source.rows_;
    formats_ = source.formats_;
    selected = source.selected;
    sheet_options = source.sheet_options;
    // The list is bound to its own sheet and cannot be copied, so the areas are added again one by
    // one.
    merge_cells_.clear();
    for (int i = 0; i < source.merge_cells().count(); ++i)
        merge_cells_.add_rect(source.merge_cells().area(i));
    rows_to_repeat = source.rows_to_repeat;
    cols_to_repeat = source.cols_to_repeat;
}

void Sheet::shift_row_left(int row, int first, int shift)
{
    if (row < 0 || row >= row_count_ || shift <= 0) return;
    before_rows(row, row);
    RowTexts& cells = rows_[static_cast<std::size_t>(row)];
    // Cells in [first, first + shift) are overwritten by their right neighbours: drop them.
    cells.erase(first, first + shift);
    cells.shift_left(first, shift);

    // The formats of the row move with their cells.
    const auto from = formats_.lower_bound({row, first});
    const auto to = formats_.lower_bound({row + 1, 0});
    // Map keys cannot be changed in place, and emplace does not replace an existing entry, so the
    // formats are set aside and the old range erased before they go back. With first 2 and shift
    // 1, a format in column 2 is dropped and one in column 4 returns in column 3.
    std::vector<std::pair<int, CellFormat>> kept;
    for (auto it = from; it != to; ++it)
        if (it->first.second >= first + shift)
            kept.emplace_back(it->first.second - shift, std::move(it->second));
    formats_.erase(from, to);
    for (auto& [col, format] : kept) formats_.emplace(std::pair{row, col}, std::move(format));
}

void Sheet::remove_row_within(int first, int last)
{
    if (first < 0 || last >= row_count_ || first > last) return;
    before_rows(first, last);
    const auto begin = rows_.begin() + first;
    const auto end = rows_.begin() + last + 1;
    // For rows A B C D with first 1 and last 3, the rotation gives A C D B, and clearing the last
    // leaves A C D and an empty row. The row count stays the same.
    std::rotate(begin, begin + 1, end);  // row `first` ends up at `last`
    rows_[static_cast<std::size_t>(last)].clear();

    // The formats of the rows move with their cells; those of row `first` go.
    const auto from = formats_.lower_bound({first, 0});
    const auto to = formats_.lower_bound({last + 1, 0});
    std::vector<std::pair<std::pair<int, int>, CellFormat>> moved;
    for (auto it = from; it != to; ++it)
        if (it->first.first > first)
            moved.emplace_back(std::pair{it->first.first - 1, it->first.second}, std::move(it->second));
    formats_.erase(from, to);
    for (auto& [position, format] : moved) formats_.emplace(position, std::move(format));
}

// ---------------------------------------------------------------------------------------------
// Sheets

void Sheets::set_sheet_count(int n)
{
    if (n < 0) return;
    const auto count = static_cast<std::size_t>(n);
    // Destroys the sheets at the end, so pointers to them become invalid; the remaining ones stay
    // where they are.
    if (sheets_.size() > count) sheets_.resize(count);
    while (sheets_.size() < count) add();
}

Sheet* Sheets::sheet(int i)
{
    return i >= 0 && i < count() ? sheets_[static_cast<std::size_t>(i)].get() : nullptr;
}

const Sheet* Sheets::sheet(int i) const
{
    return i >= 0 && i < count() ? sheets_[static_cast<std::size_t>(i)].get() : nullptr;
}

Sheet& Sheets::add()
{
    sheets_.push_back(std::make_unique<Sheet>(workbook_.default_sheet_options));
    // Attached before the caller gets the sheet, so its very first edit is already recorded.
    sheets_.back()->record_changes(log_);
    return *sheets_.back();
}

std::unique_ptr<Workbook> copy_of(const Workbook& source)
{
    auto copy = std::make_unique<Workbook>();
    copy->default_sheet_options = source.default_sheet_options;
    // The new workbook has no log, so filling it records nothing.
    for (int i = 0; i < source.sheets.count(); ++i) copy->sheets.add().assign(*source.sheets.sheet(i));
    return copy;
}

std::unique_ptr<Sheet> Sheets::take_last()
{
    if (sheets_.empty()) return nullptr;
    std::unique_ptr<Sheet> last = std::move(sheets_.back());
    sheets_.pop_back();
    // While it is out of the list the sheet records nothing; put_back attaches the list's current
    // log again. The object itself does not move, so references to it hold as long as the returned
    // owner lives.
    last->record_changes(nullptr);
    return last;
}

void Sheets::put_back(std::unique_ptr<Sheet> sheet)
{
    if (!sheet) return;
    sheet->record_changes(log_);
    // Always goes to the end, so several sheets taken out must be put back in reverse order to
    // regain their places.
    sheets_.push_back(std::move(sheet));
}

void Sheets::record_changes(ChangeLog* log)
{
    // Kept for the sheets that add and put_back bring in later; the loop covers those already
    // here.
    log_ = log;
    for (const std::unique_ptr<Sheet>& sheet : sheets_) sheet->record_changes(log);
}

}  // namespace menu::spreadsheet
