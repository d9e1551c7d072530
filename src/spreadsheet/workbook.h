// The in-memory workbook: sheets of text cells with row and column options, merged areas,
// cell styles and document properties. It holds the whole base at run time and feeds the
// XLSX writer. A plain object tree: no I/O, no derived state beyond the counts.
//
// Cells are held sparsely. A position that was never written, or that holds nothing but the
// defaults, takes no memory and reads as a default cell; reading never allocates. Every
// position inside RowCount() x ColCount() behaves as a cell; positions outside never exist.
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

#include "spreadsheet/row_texts.h"

namespace menu::spreadsheet {

// Colours are 0x00BBGGRR; a high byte of 0xFF marks a system colour by its index.
using TColor = std::uint32_t;
inline constexpr TColor clWindow = 0xFF000005;      // window background
inline constexpr TColor clWindowText = 0xFF000008;  // window text
inline constexpr TColor clBlack = 0x00000000;

enum class TCellType : std::uint8_t
{
    ctNumber,
    ctDateTime,
    ctBoolean,
    ctString,
    ctError
};

enum class TBorderType : std::uint8_t
{
    lsNone,
    lsContinuous,
    lsHair,
    lsDot,
    lsDash,
    lsDashDot,
    lsDashDotDot,
    lsSlantDashDot,
    lsDouble
};

enum class THorizontalAlignment : std::uint8_t
{
    haAutomatic,
    haLeft,
    haCenter,
    haRight,
    haFill,
    haJustify,
    haCenterAcrossSelection,
    haDistributed,
    haJustifyDistributed
};

enum class TVerticalAlignment : std::uint8_t
{
    vaAutomatic,
    vaTop,
    vaBottom,
    vaCenter,
    vaJustify,
    vaDistributed,
    vaJustifyDistributed
};

enum class TCellPattern : std::uint8_t
{
    cpNone,
    cpSolid,
    cpGray75,
    cpGray50,
    cpGray25,
    cpGray125,
    cpGray0625,
    cpHorzStripe,
    cpVertStripe,
    cpReverseDiagStripe,
    cpDiagStripe,
    cpDiagCross,
    cpThickDiagCross,
    cpThinHorzStripe,
    cpThinVertStripe,
    cpThinReverseDiagStripe,
    cpThinDiagStripe,
    cpThinHorzCross,
    cpThinDiagCross
};

enum class TSplitMode : std::uint8_t
{
    smNone,
    smFrozen,
    smSplit
};

// ---------------------------------------------------------------------------------------------
// Cells

// A cell is its text, read with TSheet::CellText. What the XLSX writer alone reads (type, style,
// formula, link, comment) is the cell's format, kept beside the texts by its sheet: the base's
// millions of cells cost no more than their texts and positions.

// The members of a cell besides its text, read by the XLSX writer.
struct TCellFormat
{
    TCellType CellType = TCellType::ctString;
    int CellStyle = -1;
    std::string Formula;
    std::string HRef;
    std::string HRefScreenTip;
    std::string Comment;
    std::string CommentAuthor;
    bool AlwaysShowComment = false;
    bool ShowComment = false;

    bool operator==(const TCellFormat&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Row and column options

class TRowColOptions
{
  public:
    bool Hidden = false;
    int StyleID = -1;
    bool PageBreak = false;

    void Assign(const TRowColOptions& source) { *this = source; }

  protected:
    explicit TRowColOptions(double size) : size_(size < 0 ? 0 : size) {}
    void set_size(double value)
    {
        if (value >= 0) size_ = value;  // a negative size is never stored
    }

    double size_ = 0;
    bool auto_fit_ = true;
};

// Points to millimetres, two decimals, ties to even.
double points_to_mm(double points);

class TColOptions : public TRowColOptions
{
  public:
    explicit TColOptions(double width) : TRowColOptions(width) {}
    double Width() const { return size_; }
    void SetWidth(double value) { set_size(value); }
    double WidthMM() const { return points_to_mm(size_); }
    void SetWidthMM(double mm) { set_size(mm / 0.3528); }
    bool AutoFitWidth() const { return auto_fit_; }
    void SetAutoFitWidth(bool value) { auto_fit_ = value; }
};

class TRowOptions : public TRowColOptions
{
  public:
    explicit TRowOptions(double height) : TRowColOptions(height) {}
    double Height() const { return size_; }
    void SetHeight(double value) { set_size(value); }
    double HeightMM() const { return points_to_mm(size_); }
    void SetHeightMM(double mm) { set_size(mm / 0.3528); }
    bool AutoFitHeight() const { return auto_fit_; }
    void SetAutoFitHeight(bool value) { auto_fit_ = value; }
};

// ---------------------------------------------------------------------------------------------
// Styles

enum class TFontPitch : std::uint8_t
{
    fpDefault,
    fpVariable,
    fpFixed
};

struct TFontStyles
{
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    bool operator==(const TFontStyles&) const = default;
};

struct TFont
{
    std::string Name = "Arial";
    int Size = 10;
    TColor Color = clBlack;
    TFontStyles Style;
    int Charset = 1;  // the default character set
    TFontPitch Pitch = TFontPitch::fpDefault;

    void Assign(const TFont& source) { *this = source; }
    bool operator==(const TFont&) const = default;
};

class TBorderStyle
{
  public:
    TColor Color = clBlack;

    TBorderType LineStyle() const { return line_style_; }
    void SetLineStyle(TBorderType value) { line_style_ = value; }
    std::uint8_t Weight() const { return weight_; }
    void SetWeight(std::uint8_t value) { weight_ = value > 3 ? 3 : value; }
    void Assign(const TBorderStyle& source) { *this = source; }

    bool operator==(const TBorderStyle&) const = default;

  private:
    TBorderType line_style_ = TBorderType::lsNone;
    std::uint8_t weight_ = 0;
};

class TBorder
{
  public:
    enum Index
    {
        Left = 0,
        Top = 1,
        Right = 2,
        Bottom = 3,
        DiagonalLeft = 4,
        DiagonalRight = 5
    };
    static constexpr int kCount = 6;

    // No object outside 0..5.
    TBorderStyle* GetBorder(int i) { return in_range(i) ? &lines_[static_cast<std::size_t>(i)] : nullptr; }
    const TBorderStyle* GetBorder(int i) const
    {
        return in_range(i) ? &lines_[static_cast<std::size_t>(i)] : nullptr;
    }
    void Assign(const TBorder& source) { *this = source; }

    bool operator==(const TBorder&) const = default;

  private:
    static bool in_range(int i) { return i >= 0 && i < kCount; }
    std::array<TBorderStyle, kCount> lines_{};
};

struct TAlignment
{
    THorizontalAlignment Horizontal = THorizontalAlignment::haAutomatic;
    TVerticalAlignment Vertical = TVerticalAlignment::vaAutomatic;
    int Indent = 0;
    int Rotate = 0;
    bool ShrinkToFit = false;
    bool VerticalText = false;
    bool WrapText = false;

    void Assign(const TAlignment& source) { *this = source; }
    bool operator==(const TAlignment&) const = default;
};

struct TStyle
{
    TFont Font;
    TBorder Border;
    TAlignment Alignment;
    TColor BGColor = clWindow;
    TColor PatternColor = clWindow;
    TCellPattern CellPattern = TCellPattern::cpNone;
    std::string NumberFormat;
    bool Protect = true;
    bool HideFormula = false;

    void Assign(const TStyle& source) { *this = source; }
    bool operator==(const TStyle&) const = default;
};

class TStyles
{
  public:
    TStyle DefaultStyle;

    int Count() const { return static_cast<int>(items_.size()); }
    // Growing appends copies of DefaultStyle as it is now; shrinking drops the tail.
    void SetCount(int n);
    // The default style when i is outside the list.
    TStyle& GetStyle(int i);
    const TStyle& GetStyle(int i) const;
    TStyle& Items(int i) { return GetStyle(i); }
    const TStyle& Items(int i) const { return GetStyle(i); }

  private:
    std::deque<TStyle> items_;  // a deque keeps references to the others valid on resize
};

// ---------------------------------------------------------------------------------------------
// Merged areas

struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TRect&) const = default;
};

class TSheet;

class TMergeCells
{
  public:
    explicit TMergeCells(TSheet& sheet) : sheet_(sheet) {}
    TMergeCells(const TMergeCells&) = delete;
    TMergeCells& operator=(const TMergeCells&) = delete;

    // Result codes of AddRect.
    static constexpr int kAdded = 0;
    static constexpr int kNegative = 1;
    static constexpr int kConflict = 2;
    static constexpr int kSingleCell = 3;

    int AddRect(TRect r);
    int AddRectXY(int x1, int y1, int x2, int y2) { return AddRect({x1, y1, x2, y2}); }
    int Count() const { return static_cast<int>(areas_.size()); }
    // All zero when i is outside the list.
    TRect GetItem(int i) const;
    int InLeftTopCorner(int col, int row) const;
    int InMergeRange(int col, int row) const;
    void Clear() { areas_.clear(); }

  private:
    TSheet& sheet_;
    std::vector<TRect> areas_;
};

// ---------------------------------------------------------------------------------------------
// Sheet options and document properties

struct THeaderFooterMargins
{
    double MarginTopBottom = 13;
    double MarginLeft = 0;
    double MarginRight = 0;
    double Height = 13;
    bool UseAutoFitHeight = true;
    bool operator==(const THeaderFooterMargins&) const = default;
};

struct TSheetFooterHeader
{
    std::string DataLeft;
    std::string Data;
    std::string DataRight;
    bool IsDisplay = false;
    bool operator==(const TSheetFooterHeader&) const = default;
};

struct TSheetOptions
{
    int ActiveCol = 0;
    int ActiveRow = 0;
    std::uint16_t MarginTop = 25;  // millimetres
    std::uint16_t MarginBottom = 25;
    std::uint16_t MarginLeft = 20;
    std::uint16_t MarginRight = 20;
    bool PortraitOrientation = true;
    bool CenterHorizontal = false;
    bool CenterVertical = false;
    int StartPageNumber = 1;
    int PaperSize = 9;
    int PaperWidth = 0;
    int PaperHeight = 0;
    int ScaleToPercent = 100;
    int ScaleToPages = 1;
    // Printed as wide as one page, as many pages down as it takes.
    bool FitToPageWidth = false;
    THeaderFooterMargins HeaderMargins;
    THeaderFooterMargins FooterMargins;
    TSheetFooterHeader Header;
    TSheetFooterHeader Footer;
    TSheetFooterHeader EvenHeader;
    TSheetFooterHeader EvenFooter;
    bool IsEvenHeaderEqual = true;
    bool IsEvenFooterEqual = true;
    TColor HeaderBGColor = clWindow;
    TColor FooterBGColor = clWindow;
    TSplitMode SplitVerticalMode = TSplitMode::smNone;
    TSplitMode SplitHorizontalMode = TSplitMode::smNone;
    int SplitVerticalValue = 0;
    int SplitHorizontalValue = 0;

    double HeaderMargin() const { return HeaderMargins.Height; }
    void SetHeaderMargin(double value) { HeaderMargins.Height = value; }
    double FooterMargin() const { return FooterMargins.Height; }
    void SetFooterMargin(double value) { FooterMargins.Height = value; }

    bool operator==(const TSheetOptions&) const = default;
};

// Rows or columns repeated on printed pages.
struct TPrintTitles
{
    bool Active = false;
    int First = 0;
    int Last = 0;
    bool operator==(const TPrintTitles&) const = default;
};

struct TDocumentProperties
{
    std::string Author = "none";
    std::string LastAuthor = "none";
    std::string Company = "none";
    std::string Version = "11.9999";
    std::chrono::system_clock::time_point Created = std::chrono::system_clock::now();
    int WindowHeight = 20000;
    int WindowWidth = 20000;
    int WindowTopX = 150;
    int WindowTopY = 150;
    bool ModeR1C1 = false;
};

// ---------------------------------------------------------------------------------------------
// Sheet

class TSheet
{
  public:
    explicit TSheet(const TSheetOptions& options);
    TSheet(const TSheet&) = delete;  // sheets are copied with Assign
    TSheet& operator=(const TSheet&) = delete;

    std::string Title;
    TColor TabColor = clWindow;
    bool Protect = false;
    bool RightToLeft = false;
    bool Selected = false;
    std::string AutoFilter;
    TSheetOptions SheetOptions;
    TPrintTitles RowsToRepeat;
    TPrintTitles ColsToRepeat;

    int RowCount() const { return row_count_; }
    int ColCount() const { return col_count_; }
    // A negative count is ignored. Cells inside both the old and the new size keep their contents.
    void SetRowCount(int n);
    void SetColCount(int n);

    // The format of the cell at (col, row): the defaults outside the grid and where none was set.
    const TCellFormat& CellFormat(int col, int row) const;
    // The format of the cell at (col, row) for writing, created on demand; nullptr outside the
    // grid. The reference stays valid until the format of that cell is removed.
    TCellFormat* EditCellFormat(int col, int row);

    // The text of a cell; empty outside the grid. The view stays valid until the next change to
    // a cell of the same row or to the rows of the sheet: keep a copy across such a change.
    std::string_view CellText(int col, int row) const;
    // Sets the text of a cell; ignored outside the grid. The text may be a view of another cell
    // of this sheet. An empty text removes the cell's text and gives its memory back.
    void SetCellText(int col, int row, std::string_view text);
    // Empties the cell: its text and its format back to the defaults.
    void ClearCell(int col, int row);

    // Number of cells that hold a text or a format of their own.
    std::size_t StoredCellCount() const;
    // True when no cell of the row holds anything but the defaults (also outside the grid).
    bool RowIsEmpty(int row) const
    {
        return row < 0 || row >= row_count_ || rows_[static_cast<std::size_t>(row)].empty();
    }

    // Visits every cell that holds a text, in row-major order: fn(col, row, std::string_view).
    template <class Fn>
    void ForEachStoredCell(Fn&& fn) const
    {
        for (std::size_t r = 0; r < rows_.size(); ++r)
            rows_[r].for_each([&](int col, std::string_view text) { fn(col, static_cast<int>(r), text); });
    }

    // Visits the cells of one row that hold a text, in column order: fn(col, std::string_view).
    template <class Fn>
    void ForEachCellInRow(int row, Fn&& fn) const
    {
        if (row >= 0 && row < row_count_) rows_[static_cast<std::size_t>(row)].for_each(fn);
    }

    // Replaces the texts of one row at once with `cells`, ordered by column; cells outside the
    // grid and empty texts are skipped. Used by the base loader, which reads whole rows in order.
    using RowCell = RowTexts::Cell;
    void ReplaceRow(int row, std::span<const RowCell> cells);

    double ColWidths(int col) const;  // 0 outside the grid
    void SetColWidth(int col, double width);
    double RowHeights(int row) const;  // 0 outside the grid
    void SetRowHeight(int row, double height);

    TColOptions* GetColumn(int col);
    const TColOptions* GetColumn(int col) const;
    TRowOptions* GetRow(int row);
    const TRowOptions* GetRow(int row) const;

    double DefaultColWidth() const { return default_column_.Width(); }
    double DefaultRowHeight() const { return default_row_.Height(); }
    // A negative value is ignored; otherwise stored rounded to two decimals. Existing
    // columns and rows keep their sizes.
    void SetDefaultColWidth(double points);
    void SetDefaultRowHeight(double points);

    TMergeCells& MergeCells() { return merge_cells_; }
    const TMergeCells& MergeCells() const { return merge_cells_; }

    // Visits every cell format that was set, in row-major order: fn(col, row, const TCellFormat&).
    template <class Fn>
    void ForEachCellFormat(Fn&& fn) const
    {
        for (const auto& [position, format] : formats_) fn(position.second, position.first, format);
    }

    // Makes this sheet a copy of the source: counts, title, options, cells, merged areas.
    void Assign(const TSheet& source);

    // Moves the cells of `row` within columns [first, ColCount) `shift` columns to the left;
    // the cells that would land left of `first` are dropped and the vacated cells at the right
    // end are emptied. Used by the table primitives that remove columns.
    void ShiftRowLeft(int row, int first, int shift);
    // Moves rows (first, last] one up over `first` in every column; row `last` is emptied.
    void RemoveRowWithin(int first, int last);

  private:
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

    std::vector<RowTexts> rows_;  // rows_.size() == row_count_
    std::map<std::pair<int, int>, TCellFormat> formats_;  // by (row, column)
    // The options of the columns (rows) a caller has touched, from the first up to the last one
    // touched; every later column (row) has the default options below. A base's hundreds of
    // tables never touch them, so their thousands of rows cost nothing.
    std::deque<TColOptions> columns_;
    std::deque<TRowOptions> row_options_;
    TColOptions default_column_{48};
    TRowOptions default_row_{12.75};
    TMergeCells merge_cells_{*this};
};

// ---------------------------------------------------------------------------------------------
// Workbook

class TWorkbook;

class TSheets
{
  public:
    explicit TSheets(const TWorkbook& workbook) : workbook_(workbook) {}
    TSheets(const TSheets&) = delete;
    TSheets& operator=(const TSheets&) = delete;

    int Count() const { return static_cast<int>(sheets_.size()); }
    // Appends default sheets, or destroys the tail.
    void SetSheetCount(int n);
    // nullptr outside 0..Count()-1.
    TSheet* GetSheet(int i);
    const TSheet* GetSheet(int i) const;
    TSheet* Sheet(int i) { return GetSheet(i); }
    const TSheet* Sheet(int i) const { return GetSheet(i); }

    // Appends one default sheet and returns it.
    TSheet& Add();

  private:
    const TWorkbook& workbook_;
    std::vector<std::unique_ptr<TSheet>> sheets_;  // sheets never move: references stay valid
};

class TWorkbook
{
  public:
    TWorkbook() = default;
    TWorkbook(const TWorkbook&) = delete;
    TWorkbook& operator=(const TWorkbook&) = delete;

    TSheets Sheets{*this};
    TStyles Styles;
    TDocumentProperties DocumentProperties;
    TSheetOptions DefaultSheetOptions;
};

}  // namespace menu::spreadsheet
