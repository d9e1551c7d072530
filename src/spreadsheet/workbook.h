// The in-memory workbook: sheets of text cells with row and column options, merged areas,
// cell styles and document properties. It holds the whole base at run time and feeds the
// XLSX writer. A plain object tree: no I/O, no derived state beyond the counts.
//
// Cells are held sparsely. A position that was never written, or that holds nothing but the
// defaults, takes no memory and reads as a default cell; reading never allocates. Every
// position inside row_count() x col_count() behaves as a cell; positions outside never exist.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "spreadsheet/change_log.h"
#include "spreadsheet/row_texts.h"

namespace menu::spreadsheet {

// Colours are 0x00BBGGRR; a high byte of 0xFF marks a system colour by its index.
using Color = std::uint32_t;
inline constexpr Color kSystemWindow = 0xFF000005;      // window background
inline constexpr Color kSystemWindowText = 0xFF000008;  // window text
inline constexpr Color kBlack = 0x00000000;

enum class CellType : std::uint8_t
{
    number,
    date_time,
    boolean,
    text,
    error
};

enum class BorderStyle : std::uint8_t
{
    none,
    continuous,
    hair,
    dot,
    dash,
    dash_dot,
    dash_dot_dot,
    slant_dash_dot,
    double_line
};

enum class HorizontalAlignment : std::uint8_t
{
    automatic,
    left,
    center,
    right,
    fill,
    justify,
    center_across_selection,
    distributed,
    justify_distributed
};

enum class VerticalAlignment : std::uint8_t
{
    automatic,
    top,
    bottom,
    center,
    justify,
    distributed,
    justify_distributed
};

enum class CellPattern : std::uint8_t
{
    none,
    solid,
    gray75,
    gray50,
    gray25,
    gray125,
    gray0625,
    horz_stripe,
    vert_stripe,
    reverse_diag_stripe,
    diag_stripe,
    diag_cross,
    thick_diag_cross,
    thin_horz_stripe,
    thin_vert_stripe,
    thin_reverse_diag_stripe,
    thin_diag_stripe,
    thin_horz_cross,
    thin_diag_cross
};

enum class SplitMode : std::uint8_t
{
    none,
    frozen,
    split
};

// ---------------------------------------------------------------------------------------------
// Cells

// A cell is its text, read with Sheet::cell_text. What the XLSX writer alone reads (type, style,
// formula, link, comment) is the cell's format, kept beside the texts by its sheet: the base's
// millions of cells cost no more than their texts and positions.

// The members of a cell besides its text, read by the XLSX writer.
struct CellFormat
{
    CellType cell_type = CellType::text;
    int cell_style = -1;
    std::string formula;
    std::string href;
    std::string href_screen_tip;
    std::string comment;
    std::string comment_author;
    bool always_show_comment = false;
    bool show_comment = false;

    bool operator==(const CellFormat&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Row and column options

class RowColOptions
{
  public:
    bool hidden = false;
    int style_id = -1;
    bool page_break = false;

    void assign(const RowColOptions& source) { *this = source; }

  protected:
    explicit RowColOptions(double size) : size_(size < 0 ? 0 : size) {}
    void set_size(double value)
    {
        if (value >= 0) size_ = value;  // a negative size is never stored
    }

    double size_ = 0;
    bool auto_fit_ = true;
};

// Points to millimetres, two decimals, ties to even.
double points_to_mm(double points);

class ColumnOptions : public RowColOptions
{
  public:
    explicit ColumnOptions(double width) : RowColOptions(width) {}
    double width() const { return size_; }
    void set_width(double value) { set_size(value); }
    double width_mm() const { return points_to_mm(size_); }
    void set_width_mm(double mm) { set_size(mm / 0.3528); }
    bool auto_fit_width() const { return auto_fit_; }
    void set_auto_fit_width(bool value) { auto_fit_ = value; }
};

class RowOptions : public RowColOptions
{
  public:
    explicit RowOptions(double height) : RowColOptions(height) {}
    double height() const { return size_; }
    void set_height(double value) { set_size(value); }
    double height_mm() const { return points_to_mm(size_); }
    void set_height_mm(double mm) { set_size(mm / 0.3528); }
    bool auto_fit_height() const { return auto_fit_; }
    void set_auto_fit_height(bool value) { auto_fit_ = value; }
};

// ---------------------------------------------------------------------------------------------
// Styles

enum class FontPitch : std::uint8_t
{
    default_pitch,
    variable,
    fixed
};

struct FontStyles
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike_out = false;
    bool operator==(const FontStyles&) const = default;
};

struct Font
{
    std::string name = "Arial";
    int size = 10;
    Color color = kBlack;
    FontStyles style;
    int charset = 1;  // the default character set
    FontPitch pitch = FontPitch::default_pitch;

    void assign(const Font& source) { *this = source; }
    bool operator==(const Font&) const = default;
};

class BorderLine
{
  public:
    Color color = kBlack;

    BorderStyle line_style() const { return line_style_; }
    void set_line_style(BorderStyle value) { line_style_ = value; }
    std::uint8_t weight() const { return weight_; }
    void set_weight(std::uint8_t value) { weight_ = value > 3 ? 3 : value; }
    void assign(const BorderLine& source) { *this = source; }

    bool operator==(const BorderLine&) const = default;

  private:
    BorderStyle line_style_ = BorderStyle::none;
    std::uint8_t weight_ = 0;
};

class Border
{
  public:
    enum Index
    {
        left = 0,
        top = 1,
        right = 2,
        bottom = 3,
        diagonal_left = 4,
        diagonal_right = 5
    };
    static constexpr int kCount = 6;

    // No object outside 0..5.
    BorderLine* line(int i) { return in_range(i) ? &lines_[static_cast<std::size_t>(i)] : nullptr; }
    const BorderLine* line(int i) const
    {
        return in_range(i) ? &lines_[static_cast<std::size_t>(i)] : nullptr;
    }
    void assign(const Border& source) { *this = source; }

    bool operator==(const Border&) const = default;

  private:
    static bool in_range(int i) { return i >= 0 && i < kCount; }
    std::array<BorderLine, kCount> lines_{};
};

struct Alignment
{
    HorizontalAlignment horizontal = HorizontalAlignment::automatic;
    VerticalAlignment vertical = VerticalAlignment::automatic;
    int indent = 0;
    int rotate = 0;
    bool shrink_to_fit = false;
    bool vertical_text = false;
    bool wrap_text = false;

    void assign(const Alignment& source) { *this = source; }
    bool operator==(const Alignment&) const = default;
};

struct Style
{
    Font font;
    Border border;
    Alignment alignment;
    Color bg_color = kSystemWindow;
    Color pattern_color = kSystemWindow;
    CellPattern cell_pattern = CellPattern::none;
    std::string number_format;
    bool protect = true;
    bool hide_formula = false;

    void assign(const Style& source) { *this = source; }
    bool operator==(const Style&) const = default;
};

class Styles
{
  public:
    Style default_style;

    int count() const { return static_cast<int>(items_.size()); }
    // Growing appends copies of default_style as it is; shrinking drops the tail.
    void set_count(int n);
    // The default style when i is outside the list.
    Style& style(int i);
    const Style& style(int i) const;

  private:
    std::deque<Style> items_;  // a deque keeps references to the others valid on resize
};

// ---------------------------------------------------------------------------------------------
// Merged areas

struct Rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const Rect&) const = default;
};

class Sheet;

class MergeCells
{
  public:
    explicit MergeCells(Sheet& sheet) : sheet_(sheet) {}
    MergeCells(const MergeCells&) = delete;
    MergeCells& operator=(const MergeCells&) = delete;

    // What add_rect did: only an added area changes the list.
    enum class Result
    {
        added,
        negative,     // a corner left of the first column or above the first row
        conflict,     // shares a cell with an area of the list
        single_cell,  // one cell is no area
    };

    // The corners in either order.
    Result add_rect(Rect r);
    Result add_rect_xy(int x1, int y1, int x2, int y2) { return add_rect({x1, y1, x2, y2}); }
    int count() const { return static_cast<int>(areas_.size()); }
    // All zero when i is outside the list.
    Rect area(int i) const;
    int in_left_top_corner(int col, int row) const;
    int in_merge_range(int col, int row) const;
    void clear() { areas_.clear(); }

  private:
    Sheet& sheet_;
    std::vector<Rect> areas_;
};

// ---------------------------------------------------------------------------------------------
// Sheet options and document properties

struct HeaderFooterMargins
{
    double margin_top_bottom = 13;
    double margin_left = 0;
    double margin_right = 0;
    double height = 13;
    bool use_auto_fit_height = true;
    bool operator==(const HeaderFooterMargins&) const = default;
};

struct HeaderFooter
{
    std::string data_left;
    std::string data;
    std::string data_right;
    bool is_display = false;
    bool operator==(const HeaderFooter&) const = default;
};

struct SheetOptions
{
    int active_col = 0;
    int active_row = 0;
    std::uint16_t margin_top = 25;  // millimetres
    std::uint16_t margin_bottom = 25;
    std::uint16_t margin_left = 20;
    std::uint16_t margin_right = 20;
    bool portrait_orientation = true;
    bool center_horizontal = false;
    bool center_vertical = false;
    int start_page_number = 1;
    int paper_size = 9;
    int paper_width = 0;
    int paper_height = 0;
    int scale_to_percent = 100;
    int scale_to_pages = 1;
    // Printed as wide as one page, as many pages down as it takes.
    bool fit_to_page_width = false;
    HeaderFooterMargins header_margins;
    HeaderFooterMargins footer_margins;
    HeaderFooter header;
    HeaderFooter footer;
    HeaderFooter even_header;
    HeaderFooter even_footer;
    bool is_even_header_equal = true;
    bool is_even_footer_equal = true;
    Color header_bg_color = kSystemWindow;
    Color footer_bg_color = kSystemWindow;
    SplitMode split_vertical_mode = SplitMode::none;
    SplitMode split_horizontal_mode = SplitMode::none;
    int split_vertical_value = 0;
    int split_horizontal_value = 0;

    double header_margin() const { return header_margins.height; }
    void set_header_margin(double value) { header_margins.height = value; }
    double footer_margin() const { return footer_margins.height; }
    void set_footer_margin(double value) { footer_margins.height = value; }

    bool operator==(const SheetOptions&) const = default;
};

// Rows or columns repeated on printed pages.
struct PrintTitles
{
    bool active = false;
    int first = 0;
    int last = 0;
    bool operator==(const PrintTitles&) const = default;
};

struct DocumentProperties
{
    std::string author = "none";
    std::string last_author = "none";
    std::string company = "none";
    std::string version = "11.9999";
    std::chrono::system_clock::time_point created = std::chrono::system_clock::now();
    int window_height = 20000;
    int window_width = 20000;
    int window_top_x = 150;
    int window_top_y = 150;
    bool mode_r1c1 = false;
};

// ---------------------------------------------------------------------------------------------
// Sheet

class Sheet
{
  public:
    explicit Sheet(const SheetOptions& options);
    Sheet(const Sheet&) = delete;  // sheets are copied with Assign
    Sheet& operator=(const Sheet&) = delete;

    std::string title;
    Color tab_color = kSystemWindow;
    bool protect = false;
    bool right_to_left = false;
    bool selected = false;
    std::string auto_filter;
    SheetOptions sheet_options;
    PrintTitles rows_to_repeat;
    PrintTitles cols_to_repeat;

    int row_count() const { return row_count_; }
    int col_count() const { return col_count_; }
    // A negative count is ignored. Cells inside both the old and the new size keep their contents.
    void set_row_count(int n);
    void set_col_count(int n);

    // The format of the cell at (col, row): the defaults outside the grid and where none was set.
    const CellFormat& cell_format(int col, int row) const;
    // The format of the cell at (col, row) for writing, created on demand; nullptr outside the
    // grid. The reference stays valid until the format of that cell is removed.
    CellFormat* edit_cell_format(int col, int row);

    // The text of a cell; empty outside the grid. The view stays valid until the next change to
    // a cell of the same row or to the rows of the sheet: keep a copy across such a change.
    std::string_view cell_text(int col, int row) const;
    // Sets the text of a cell; ignored outside the grid. The text may be a view of another cell
    // of this sheet. An empty text removes the cell's text and gives its memory back.
    void set_cell_text(int col, int row, std::string_view text);
    // Empties the cell: its text and its format back to the defaults.
    void clear_cell(int col, int row);

    // Number of cells that hold a text or a format of their own.
    std::size_t stored_cell_count() const;
    // True when no cell of the row holds anything but the defaults (also outside the grid).
    bool row_is_empty(int row) const
    {
        return row < 0 || row >= row_count_ || rows_[static_cast<std::size_t>(row)].empty();
    }

    // Visits every cell that holds a text, in row-major order: fn(col, row, std::string_view).
    template <class Fn>
    void for_each_stored_cell(Fn&& fn) const
    {
        for (std::size_t r = 0; r < rows_.size(); ++r)
            rows_[r].for_each([&](int col, std::string_view text) { fn(col, static_cast<int>(r), text); });
    }

    // Visits the cells of one row that hold a text, in column order: fn(col, std::string_view).
    template <class Fn>
    void for_each_cell_in_row(int row, Fn&& fn) const
    {
        if (row >= 0 && row < row_count_) rows_[static_cast<std::size_t>(row)].for_each(fn);
    }

    // Replaces the texts of one row at once with `cells`, ordered by column; cells outside the
    // grid and empty texts are skipped. Used by the base loader, which reads whole rows in order.
    using RowCell = RowTexts::Cell;
    void replace_row(int row, std::span<const RowCell> cells);

    double col_width(int col) const;  // 0 outside the grid
    void set_col_width(int col, double width);
    double row_height(int row) const;  // 0 outside the grid
    void set_row_height(int row, double height);

    ColumnOptions* column_options(int col);
    const ColumnOptions* column_options(int col) const;
    RowOptions* row_options(int row);
    const RowOptions* row_options(int row) const;

    double default_col_width() const { return default_column_.width(); }
    double default_row_height() const { return default_row_.height(); }
    // A negative value is ignored; otherwise stored rounded to two decimals. Existing
    // columns and rows keep their sizes.
    void set_default_col_width(double points);
    void set_default_row_height(double points);

    MergeCells& merge_cells() { return merge_cells_; }
    const MergeCells& merge_cells() const { return merge_cells_; }

    // Visits every cell format that was set, in row-major order: fn(col, row, const CellFormat&).
    template <class Fn>
    void for_each_cell_format(Fn&& fn) const
    {
        for (const auto& [position, format] : formats_) fn(position.second, position.first, format);
    }

    // Makes this sheet a copy of the source: counts, title, options, cells, merged areas.
    void assign(const Sheet& source);

    // Moves the cells of `row` within columns [first, col_count) `shift` columns to the left;
    // the cells that would land left of `first` are dropped and the vacated cells at the right
    // end are emptied. Used by the table primitives that remove columns.
    void shift_row_left(int row, int first, int shift);
    // Moves rows (first, last] one up over `first` in every column; row `last` is emptied.
    void remove_row_within(int first, int last);

    // Every change of a row's texts or of the size is recorded into `log` first; nullptr stops.
    void record_changes(ChangeLog* log) { log_ = log; }

  private:
    friend class ChangeLog;
    void before_rows(int first, int last)
    {
        if (log_) log_->before_rows(*this, first, last);
    }
    void before_size()
    {
        if (log_) log_->before_size(*this);
    }

    bool inside(int col, int row) const
    {
        return col >= 0 && row >= 0 && col < col_count_ && row < row_count_;
    }

    int row_count_ = 0;
    int col_count_ = 0;
    // Makes the options of every column (row) up to `count` objects of their own: until then a
    // column (row) has the default options of its sheet.
    void own_columns(std::size_t count);
    void own_rows(std::size_t count);

    std::vector<RowTexts> rows_;                         // rows_.size() == row_count_
    std::map<std::pair<int, int>, CellFormat> formats_;  // by (row, column)
    // The options of the columns (rows) a caller has touched, from the first up to the last one
    // touched; every later column (row) has the default options below. A base's hundreds of
    // tables never touch them, so their thousands of rows cost nothing.
    std::deque<ColumnOptions> columns_;
    std::deque<RowOptions> row_options_;
    ColumnOptions default_column_{48};
    RowOptions default_row_{12.75};
    MergeCells merge_cells_{*this};
    ChangeLog* log_ = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Workbook

class Workbook;

class Sheets
{
  public:
    explicit Sheets(const Workbook& workbook) : workbook_(workbook) {}
    Sheets(const Sheets&) = delete;
    Sheets& operator=(const Sheets&) = delete;

    int count() const { return static_cast<int>(sheets_.size()); }
    // Appends default sheets, or destroys the tail.
    void set_sheet_count(int n);
    // nullptr outside 0..count()-1.
    Sheet* sheet(int i);
    const Sheet* sheet(int i) const;

    // Appends one default sheet and returns it.
    Sheet& add();
    // Takes the last sheet out, to be put back later as it is (a change taken back and redone).
    std::unique_ptr<Sheet> take_last();
    void put_back(std::unique_ptr<Sheet> sheet);

    // Every sheet, and every sheet added from now on, records its changes into `log`; nullptr
    // stops.
    void record_changes(ChangeLog* log);

  private:
    const Workbook& workbook_;
    ChangeLog* log_ = nullptr;
    std::vector<std::unique_ptr<Sheet>> sheets_;  // sheets never move: references stay valid
};

class Workbook
{
  public:
    Workbook() = default;
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    Sheets sheets{*this};
    Styles styles;
    DocumentProperties document_properties;
    SheetOptions default_sheet_options;
};

// A workbook of its own with copies of every sheet of `source` (texts, titles, sizes, options).
std::unique_ptr<Workbook> copy_of(const Workbook& source);

}  // namespace menu::spreadsheet
