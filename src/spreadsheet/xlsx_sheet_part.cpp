// xl/worksheets/sheetN.xml: one sheet with every cell of its grid.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "spreadsheet/save_common.h"
#include "spreadsheet/xlsx_part_writer.h"
#include "spreadsheet/xlsx_writer.h"
#include "spreadsheet/xml_writer.h"

namespace menu::spreadsheet {

namespace {

// Columns up to this one are stretched to it by the settings of the last column.
constexpr int kLastStretchedColumn = 1025;

std::string_view bool_text(bool value)
{
    return value ? "true" : "false";
}

// Writes one worksheet; the per-cell work is kept free of allocations once the buffers have
// grown to the longest reference and value.
class SheetWriter
{
  public:
    // Holds references only, so the workbook, sheet, helper and writer must outlive it. The
    // attribute list is the writer's own and is shared by all methods, hence the clear before each
    // new set.
    SheetWriter(const Workbook& workbook, const Sheet& sheet, XlsxWriteState& helper, XmlWriter& writer)
        : book_(workbook), sheet_(sheet), helper_(helper), w_(writer), a_(writer.attributes())
    {
    }

    // The order of the calls is the order the worksheet schema demands, and readers may reject a
    // part with its elements out of place. hyperlinks() also depends on sheet_data(), which
    // collects the links it writes.
    void write()
    {
        a_.clear();
        a_.add("xmlns", xlsx_ns::main);
        a_.add("xmlns:r", xlsx_ns::relationships);
        w_.write_start_tag("worksheet", OnNewLine::yes, OnNewLine::yes, Escape::characters);
        sheet_properties();
        dimension();
        sheet_views();
        columns();
        sheet_data();
        auto_filter();
        merge_cells();
        hyperlinks();
        page_setup();
        w_.write_end_tag();
    }

  private:
    void sheet_properties()
    {
        a_.clear();
        a_.add("filterMode", "false");
        w_.write_start_tag("sheetPr", OnNewLine::yes, OnNewLine::yes, Escape::characters);
        a_.clear();
        // Switches on the fitToWidth and fitToHeight values that page_setup() writes; without it
        // readers go by the scale.
        a_.add("fitToPage", bool_text(sheet_.sheet_options.fit_to_page_width));
        w_.write_empty_tag("pageSetUpPr", OnNewLine::yes, Escape::characters);
        w_.write_end_tag();
    }

    void dimension()
    {
        // A grid without columns or without rows has no last cell to name.
        std::string ref = "A1";
        // The counts are turned into the zero-based position of the last cell: 3 columns and 10
        // rows give A1:C10.
        if (sheet_.col_count() > 0 && sheet_.row_count() > 0)
            ref += ":" + cell_reference(sheet_.col_count() - 1, sheet_.row_count() - 1);
        a_.clear();
        a_.add("ref", ref);
        w_.write_empty_tag("dimension", OnNewLine::yes, Escape::characters);
    }

    void sheet_views()
    {
        const SheetOptions& options = sheet_.sheet_options;
        a_.clear();
        w_.write_start_tag("sheetViews", OnNewLine::yes, OnNewLine::yes, Escape::characters);
        a_.add("colorId", "64");
        a_.add("defaultGridColor", "true");
        a_.add("rightToLeft", "false");
        a_.add("showFormulas", "false");
        a_.add("showGridLines", "true");
        a_.add("showOutlineSymbols", "true");
        a_.add("showRowColHeaders", "true");
        a_.add("showZeros", "true");
        if (sheet_.selected) a_.add("tabSelected", "true");
        a_.add("topLeftCell", "A1");
        a_.add("view", "normal");
        a_.add("windowProtection", "false");
        a_.add("workbookViewId", "0");
        a_.add("zoomScale", "100");
        a_.add("zoomScaleNormal", "100");
        a_.add("zoomScalePageLayoutView", "100");
        w_.write_start_tag("sheetView", OnNewLine::yes, OnNewLine::yes, Escape::characters);
        // The schema wants the pane before the selection.
        pane(options);
        // A negative column or row falls back to the first one, so with both negative the active
        // cell is A1.
        const std::string active = cell_reference(options.active_col < 0 ? 0 : options.active_col,
                                                  options.active_row < 0 ? 0 : options.active_row);
        a_.clear();
        a_.add("activeCell", active);
        a_.add("sqref", active);
        w_.write_empty_tag("selection", OnNewLine::yes, Escape::characters);
        w_.write_end_tag();
        w_.write_end_tag();
    }

    // A vertical split divides the columns, a horizontal one the rows.
    void pane(const SheetOptions& options)
    {
        const bool vertical = options.split_vertical_mode != SplitMode::none;
        const bool horizontal = options.split_horizontal_mode != SplitMode::none;
        if (!vertical && !horizontal) return;
        // A split that is off counts as zero, and a negative value is raised to zero so that
        // cell_reference below gets a valid position.
        const int x = vertical ? std::max(options.split_vertical_value, 0) : 0;
        const int y = horizontal ? std::max(options.split_horizontal_value, 0) : 0;
        // The pane has one state for both directions, so if either split is frozen the whole pane
        // is.
        const bool frozen = options.split_vertical_mode == SplitMode::frozen ||
                            options.split_horizontal_mode == SplitMode::frozen;
        a_.clear();
        if (vertical) a_.add("xSplit", int_text(x));
        if (horizontal) a_.add("ySplit", int_text(y));
        // The first cell past the split: two columns and one row split off give C2.
        a_.add("topLeftCell", cell_reference(x, y));
        a_.add("activePane", "topLeft");
        a_.add("state", frozen ? "frozen" : "split");
        w_.write_empty_tag("pane", OnNewLine::yes, Escape::characters);
    }

    std::string style_index(int style) const
    {
        // Indexes are shifted by one, so that style -1 takes place 0 and the workbook's own styles
        // follow. With five styles, 4 becomes 5, while 5 and anything below -1 fall back to 0.
        return int_text(style >= -1 && style < book_.styles.count() ? style + 1 : 0);
    }

    void columns()
    {
        const int count = sheet_.col_count();
        // The schema does not allow a cols element without a col in it.
        if (count < 1) return;
        a_.clear();
        w_.write_start_tag("cols", OnNewLine::yes, OnNewLine::yes, Escape::characters);
        for (int i = 0; i < count; ++i) {
            const ColumnOptions& column = *sheet_.column_options(i);
            const bool last = i == count - 1;
            a_.clear();
            a_.add("collapsed", "false", false);
            a_.add("hidden", bool_text(column.hidden), false);
            // The last column's settings also cover the unused columns after it: with three
            // columns, the third runs from 3 to 1025. In a wider grid the last column ends at
            // itself, as otherwise its max would lie below its min.
            a_.add("max", int_text(last && count <= kLastStretchedColumn ? kLastStretchedColumn : i + 1),
                   false);
            a_.add("min", int_text(i + 1), false);
            a_.add("style", style_index(column.style_id), false);
            // Turns millimetres into the column width unit of the format; a 20 mm column comes out
            // at about 10.29.
            a_.add("width", format_decimal(column.width_mm() * 5.14509803921569 / 10, 10), false);
            if (column.auto_fit_width()) a_.add("bestFit", "1", false);
            w_.write_empty_tag("col", OnNewLine::yes, Escape::characters);
        }
        w_.write_end_tag();
    }

    // Writes each cell of the grid, empty ones included, so that their styles are kept. On the
    // same pass it records the links in the helper for hyperlinks() and the sheet's relationship
    // part.
    void sheet_data()
    {
        a_.clear();
        w_.write_start_tag("sheetData", OnNewLine::yes, OnNewLine::yes, Escape::characters);
        const int cols = sheet_.col_count();
        // Column letters are built once per sheet and the row number once per row, so that a
        // cell's reference takes only two copies into a reused string.
        std::vector<std::string> letters(static_cast<std::size_t>(cols));
        for (int c = 0; c < cols; ++c) append_column_letters(c, letters[static_cast<std::size_t>(c)]);
        std::vector<std::string> style_texts;  // by CellStyle + 1 for the styles in range
        // Starts at -1, so a style's text is found at style + 1; the lookup below relies on this.
        for (int s = -1; s < book_.styles.count(); ++s) style_texts.push_back(style_index(s));
        // A named string, as a literal in the choice below would make a temporary string for each
        // cell.
        const std::string out_of_range_style = "0";
        // Lets a sheet without merged areas skip the area lookup for each cell.
        const bool merged = sheet_.merge_cells().count() > 0;

        std::string ref;
        for (int r = 0; r < sheet_.row_count(); ++r) {
            const std::string row_number = int_text(static_cast<long long>(r) + 1);
            const RowOptions& row = *sheet_.row_options(r);
            a_.clear();
            a_.add("collapsed", "false", false);
            a_.add("customFormat", "false", false);
            // Heights are compared with a tolerance, so that rounding alone does not mark a row as
            // having its own height.
            a_.add("customHeight", bool_text(std::fabs(row.height() - sheet_.default_row_height()) > 0.001),
                   false);
            a_.add("hidden", bool_text(row.hidden), false);
            // Row heights are given in points, about 2.835 to the millimetre: 10 mm becomes 28.35.
            a_.add("ht", format_decimal(row.height_mm() * 2.835, 2), false);
            a_.add("outlineLevel", "0", false);
            a_.add("r", row_number, false);
            w_.write_start_tag("row", OnNewLine::yes, OnNewLine::yes, Escape::characters);
            for (int c = 0; c < cols; ++c) {
                const std::string_view text = sheet_.cell_text(c, r);
                const CellFormat& format = sheet_.cell_format(c, r);
                int style = format.cell_style;
                // Comes before the range check on the style, so a style taken over from a merged
                // area is checked as well.
                if (merged) style = merged_style(c, r, style);
                // For column 27 and row 4, both counted from zero, the reference is AB5.
                ref.assign(letters[static_cast<std::size_t>(c)]);
                ref.append(row_number);
                a_.clear();
                a_.add("r", ref, false);
                a_.add("s",
                       style >= -1 && style < book_.styles.count()
                           ? style_texts[static_cast<std::size_t>(style + 1)]
                           : out_of_range_style,
                       false);
                // A "str" value is shown as it stands, escapes and all; an inline string is read
                // with the escapes undone, so a text that needs one goes there.
                const bool inline_text =
                    format.cell_type == CellType::text && format.formula.empty() && needs_format_escape(text);
                a_.add("t", inline_text ? "inlineStr" : cell_type_name(format.cell_type), false);
                // A cell without text or formula still carries its style and type. One with a
                // formula but no text goes to the last branch and gets an f without a v.
                if (text.empty() && format.formula.empty()) {
                    w_.write_empty_tag("c", OnNewLine::yes, Escape::characters);
                } else if (inline_text) {
                    w_.write_start_tag("c", OnNewLine::yes, OnNewLine::yes, Escape::characters);
                    // Takes away the cell's r, s and t, which would otherwise be repeated on the
                    // inner tag.
                    a_.clear();
                    w_.write_start_tag("is", OnNewLine::yes, OnNewLine::yes, Escape::characters);
                    if (has_outer_blank(text)) a_.add("xml:space", "preserve", false);
                    w_.write_tag("t", text, OnNewLine::yes, OnNewLine::no, Escape::entities);
                    a_.clear();
                    w_.write_end_tag();
                    w_.write_end_tag();
                } else {
                    w_.write_start_tag("c", OnNewLine::yes, OnNewLine::yes, Escape::characters);
                    a_.clear();
                    // The schema puts the formula before the value. The list is cleared after it,
                    // so that aca does not reach the v tag.
                    if (!format.formula.empty()) {
                        a_.add("aca", "false", false);
                        w_.write_tag("f", format.formula, OnNewLine::yes, OnNewLine::no, Escape::entities);
                        a_.clear();
                    }
                    if (!text.empty())
                        w_.write_tag("v", text, OnNewLine::yes, OnNewLine::no, Escape::entities);
                    w_.write_end_tag();
                }
                // Comments are noted for the parts after the sheet but not written.
                if (!format.comment.empty()) helper_.set_has_comments(true);
                // The links go in an element of their own after sheetData, so here they are only
                // noted, with the cell's reference. All are recorded as external.
                if (!format.href.empty())
                    helper_.add_hyperlink(ref, format.href, "External", format.href_screen_tip);
            }
            w_.write_end_tag();
        }
        w_.write_end_tag();
    }

    // A blank, tab or line break at either end, which an XML reader may drop from an inline text
    // unless told to keep it.
    static bool has_outer_blank(std::string_view text)
    {
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
        return !text.empty() && (blank(text.front()) || blank(text.back()));
    }

    // A cell inside a merged area takes the style of the area's top-left cell.
    int merged_style(int c, int r, int own) const
    {
        const int index = sheet_.merge_cells().in_merge_range(c, r);
        // A negative index means the cell lies in no merged area and keeps its own style.
        if (index < 0) return own;
        const Rect area = sheet_.merge_cells().area(index);
        if (area.left == c && area.top == r) return own;
        return sheet_.cell_format(area.left, area.top).cell_style;
    }

    static std::string_view cell_type_name(CellType type)
    {
        switch (type) {
            case CellType::number:
                return "n";
            case CellType::date_time:
                return "d";
            case CellType::boolean:
                return "b";
            case CellType::text:
                return "str";
            case CellType::error:
                return "e";
        }
        // Reached only for a value outside the cases above, which is then written as text.
        return "str";
    }

    void auto_filter()
    {
        // An autoFilter needs a range, so a blank one leaves the element out. Otherwise the stored
        // text is written as it stands.
        if (is_blank(sheet_.auto_filter)) return;
        a_.clear();
        a_.add("ref", sheet_.auto_filter);
        w_.write_empty_tag("autoFilter", OnNewLine::yes, Escape::characters);
    }

    void merge_cells()
    {
        const MergeCells& areas = sheet_.merge_cells();
        // An empty mergeCells element is not valid, so none is written without areas.
        if (areas.count() == 0) return;
        a_.clear();
        a_.add("count", int_text(areas.count()));
        w_.write_start_tag("mergeCells", OnNewLine::yes, OnNewLine::yes, Escape::characters);
        for (int i = 0; i < areas.count(); ++i) {
            // Right and bottom belong to the area: left 1, top 1, right 3, bottom 3, counted from
            // zero, give B2:D4.
            const Rect area = areas.area(i);
            a_.clear();
            a_.add("ref",
                   cell_reference(area.left, area.top) + ":" + cell_reference(area.right, area.bottom));
            w_.write_empty_tag("mergeCell", OnNewLine::yes, Escape::characters);
        }
        w_.write_end_tag();
    }

    void hyperlinks()
    {
        // The list is filled by sheet_data(); an empty hyperlinks element would not be valid.
        if (helper_.hyperlinks().empty()) return;
        a_.clear();
        w_.write_start_tag("hyperlinks", OnNewLine::yes, OnNewLine::yes, Escape::characters);
        for (const XlsxWriteState::Hyperlink& link : helper_.hyperlinks()) {
            a_.clear();
            a_.add("ref", link.ref);
            // Must equal the Id that write_sheet_relationships gives the same link, as this is the
            // only way from the cell to its target. The r prefix is declared on the worksheet tag.
            a_.add("r:id", "rId" + int_text(link.relation_id));
            if (!link.screen_tip.empty()) a_.add("tooltip", link.screen_tip);
            w_.write_empty_tag("hyperlink", OnNewLine::yes, Escape::entities);
        }
        w_.write_end_tag();
    }

    void page_setup()
    {
        const SheetOptions& options = sheet_.sheet_options;
        a_.clear();
        a_.add("headings", "false");
        a_.add("gridLines", "false");
        a_.add("gridLinesSet", "true");
        a_.add("horizontalCentered", bool_text(options.center_horizontal));
        a_.add("verticalCentered", bool_text(options.center_vertical));
        w_.write_empty_tag("printOptions", OnNewLine::yes, Escape::characters);

        // Page margins are in inches in the format and in millimetres in the options: 12.7 mm
        // becomes 0.5.
        const auto inches = [](double mm) { return format_decimal(mm / 25.4, 10); };
        a_.clear();
        a_.add("left", inches(options.margin_left));
        a_.add("right", inches(options.margin_right));
        a_.add("top", inches(options.margin_top));
        a_.add("bottom", inches(options.margin_bottom));
        a_.add("header", inches(options.header_margins.height));
        a_.add("footer", inches(options.footer_margins.height));
        w_.write_empty_tag("pageMargins", OnNewLine::yes, Escape::characters);

        a_.clear();
        a_.add("blackAndWhite", "false");
        a_.add("cellComments", "none");
        a_.add("copies", "1");
        a_.add("draft", "false");
        a_.add("firstPageNumber", "1");
        // Zero leaves the number of pages in height open, so a sheet fitted to the page width may
        // run over as many pages as its rows need.
        a_.add("fitToHeight", sheet_.sheet_options.fit_to_page_width ? "0" : "1");
        a_.add("fitToWidth", "1");
        a_.add("horizontalDpi", "300");
        a_.add("orientation", options.portrait_orientation ? "portrait" : "landscape");
        a_.add("pageOrder", "downThenOver");
        a_.add("paperSize", int_text(options.paper_size));
        a_.add("scale", "100");
        a_.add("useFirstPageNumber", "true");
        a_.add("verticalDpi", "300");
        w_.write_empty_tag("pageSetup", OnNewLine::yes, Escape::characters);
    }

    const Workbook& book_;
    const Sheet& sheet_;
    XlsxWriteState& helper_;
    XmlWriter& w_;
    XmlAttributes& a_;
};

}  // namespace

XlsxResult write_sheet_part(const Workbook& workbook, int sheet_index, XlsxWriteState& helper,
                            std::ostream* stream, const XlsxTextOptions& text)
{
    // Done before the checks, so that links of the sheet written before are not taken for this
    // one's, even when nothing is written.
    helper.clear();
    const Sheet* sheet = workbook.sheets.sheet(sheet_index);
    XmlWriter writer;
    // An unknown index is caught before begin_xlsx_part is called, so the stream is not touched
    // for it.
    if (sheet == nullptr || !begin_xlsx_part(writer, stream, text)) return XlsxResult::nothing_to_write;
    SheetWriter(workbook, *sheet, helper, writer).write();
    writer.end_output();
    return XlsxResult::written;
}

// Estimates the size of the part so that its buffer can be reserved in one go. It is no limit: a
// low guess costs some regrowth and a high one some memory, but the output stays the same.
std::size_t xlsx_sheet_size_hint(const Sheet& sheet)
{
    // An empty cell takes about 35 bytes, a filled one about 30 more than its text; rows and
    // columns about 200 bytes each, the rest of the part about 2 KB. Texts may grow by escaping.
    std::size_t text = 0;
    std::size_t filled = 0;
    sheet.for_each_stored_cell([&](int, int, std::string_view cell) {
        text += cell.size();
        ++filled;
    });
    // Formulas are kept in the cell formats and not in the stored texts, so they are added
    // separately.
    sheet.for_each_cell_format([&](int, int, const CellFormat& format) { text += format.formula.size(); });
    // Widened before the multiplication, which could overflow an int on a large grid.
    const auto rows = static_cast<std::size_t>(sheet.row_count());
    const auto cols = static_cast<std::size_t>(sheet.col_count());
    // Ten rows by five columns with 20 filled cells holding 200 bytes and no formulas give 4096 +
    // 3000 + 2000 + 800 + 200 + 50 = 10146. The last quarter of the text is the allowance for
    // escaping.
    return 4096 + (rows + cols) * 200 + rows * cols * 40 + filled * 40 + text + text / 4;
}

}  // namespace menu::spreadsheet
