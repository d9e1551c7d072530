#include "spreadsheet/xlsx_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>

#include "common/error.h"
#include "common/letter_case.h"
#include "common/utf8.h"
#include "spreadsheet/file_bytes.h"
#include "spreadsheet/xlsx_styles.h"
#include "spreadsheet/xml_writer.h"

namespace menu::spreadsheet {

namespace {

constexpr std::string_view kRelationshipsType = "application/vnd.openxmlformats-package.relationships+xml";
constexpr std::string_view kLibraryName = "SheetWriter/1.0";
constexpr std::string_view kAppName = "SheetWriter";

// Room set aside for a part whose size does not grow with the data.
constexpr std::size_t kSmallPart = 4096;

// Columns up to this one are stretched to it by the settings of the last column.
constexpr int kLastStretchedColumn = 1025;

std::string_view bool_text(bool value)
{
    return value ? "true" : "false";
}

// The longest sheet name readers accept, in UTF-16 code units as they count it.
constexpr std::size_t kMaxSheetNameUnits = 31;

// Cuts `text` to at most `units` UTF-16 code units, never inside a character.
void cut_to_units(std::u32string& text, std::size_t units)
{
    std::size_t used = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        used += text[i] > 0xFFFF ? 2 : 1;
        if (used > units) {
            text.erase(i);
            return;
        }
    }
}

// Blanks, control characters and apostrophes cannot begin or end a sheet name.
void trim_name(std::u32string& name)
{
    const auto trimmed = [](char32_t c) { return c <= U' ' || c == U'\''; };
    while (!name.empty() && trimmed(name.back())) name.pop_back();
    std::size_t first = 0;
    while (first < name.size() && trimmed(name[first])) ++first;
    name.erase(0, first);
}

// A name readers accept: the characters a sheet name cannot hold replaced (":" by ";",
// brackets by round ones, "\ / ? *" by "_", control characters by a blank), no blank, control
// character or apostrophe at either end, at most 31 characters.
std::string sanitise_sheet_name(std::string_view text)
{
    std::u32string name = decode_utf8(text);
    for (char32_t& c : name) {
        switch (c) {
            case U':':
                c = U';';
                break;
            case U'[':
                c = U'(';
                break;
            case U']':
                c = U')';
                break;
            case U'\\':
            case U'/':
            case U'?':
            case U'*':
                c = U'_';
                break;
            default:
                if (c < U' ' || c == 0xFFFE || c == 0xFFFF) c = U' ';
        }
    }
    trim_name(name);
    cut_to_units(name, kMaxSheetNameUnits);
    trim_name(name);
    return encode_utf8(name);
}

bool is_blank(std::string_view s)
{
    for (const char c : s)
        if (static_cast<unsigned char>(c) > ' ') return false;
    return true;
}

// Readers hold two sheet names that differ only in the case of Latin, Latin-1, Greek or Cyrillic
// letters for one name.
bool same_name(std::string_view a, std::string_view b)
{
    if (a == b) return true;
    const std::u32string x = decode_utf8(a);
    const std::u32string y = decode_utf8(b);
    return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](char32_t p, char32_t q) {
        return lower_case(p, Greek::lowered) == lower_case(q, Greek::lowered);
    });
}

// "Menu" -> "Menu(j)"; "Menu(4)" -> "Menu(5)"; "Menu(x)" -> "Menu(j)". The name is cut before
// the number, so the numbered name stays within 31 characters.
std::string numbered_name(std::string name, int j)
{
    if (is_blank(name)) name = "Sheet";
    long long number = j;
    if (!name.empty() && name.back() == ')') {
        const std::size_t open = name.rfind('(');
        if (open != std::string::npos) {
            const char* first = name.data() + open + 1;
            const char* last = name.data() + name.size() - 1;
            int m = 0;
            const auto result = std::from_chars(first, last, m);
            if (result.ec == std::errc{} && result.ptr == last && first != last)
                number = static_cast<long long>(m) + 1;
            name.erase(open);
        }
    }
    const std::string suffix = "(" + int_text(number) + ")";
    std::u32string base = decode_utf8(name);
    cut_to_units(base, kMaxSheetNameUnits - suffix.size());
    return encode_utf8(base) + suffix;
}

class PartWriter
{
  public:
    explicit PartWriter(XmlWriter& writer) : w(writer), a(writer.attributes()) {}

    void relationship(std::string_view id, XlsxRelation type, std::string_view target,
                      std::string_view target_mode = {})
    {
        a.clear();
        a.add("Id", id);
        a.add("Type", relationship_uri(type));
        a.add("Target", target);
        if (!target_mode.empty()) a.add("TargetMode", target_mode);
        w.write_empty_tag("Relationship", true, true);
    }

    void override_part(std::string_view part, std::string_view content_type)
    {
        a.clear();
        a.add("PartName", part);
        a.add("ContentType", content_type);
        w.write_empty_tag("Override", true, true);
    }

    XmlWriter& w;
    XmlAttributes& a;
};

// Writes one worksheet; the per-cell work is kept free of allocations once the buffers have
// grown to the longest reference and value.
class SheetWriter
{
  public:
    SheetWriter(const Workbook& workbook, const Sheet& sheet, XlsxWriteState& helper, XmlWriter& writer)
        : book_(workbook), sheet_(sheet), helper_(helper), w_(writer), a_(writer.attributes())
    {
    }

    void write()
    {
        a_.clear();
        a_.add("xmlns", xlsx_ns::main);
        a_.add("xmlns:r", xlsx_ns::relationships);
        w_.write_start_tag("worksheet", true, true, false);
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
        w_.write_start_tag("sheetPr", true, true, false);
        a_.clear();
        a_.add("fitToPage", bool_text(sheet_.sheet_options.fit_to_page_width));
        w_.write_empty_tag("pageSetUpPr", true, false);
        w_.write_end_tag();
    }

    void dimension()
    {
        // A grid without columns or without rows has no last cell to name.
        std::string ref = "A1";
        if (sheet_.col_count() > 0 && sheet_.row_count() > 0)
            ref += ":" + cell_reference(sheet_.col_count() - 1, sheet_.row_count() - 1);
        a_.clear();
        a_.add("ref", ref);
        w_.write_empty_tag("dimension", true, false);
    }

    void sheet_views()
    {
        const SheetOptions& options = sheet_.sheet_options;
        a_.clear();
        w_.write_start_tag("sheetViews", true, true, false);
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
        w_.write_start_tag("sheetView", true, true, false);
        pane(options);
        const std::string active = cell_reference(options.active_col < 0 ? 0 : options.active_col,
                                                  options.active_row < 0 ? 0 : options.active_row);
        a_.clear();
        a_.add("activeCell", active);
        a_.add("sqref", active);
        w_.write_empty_tag("selection", true, false);
        w_.write_end_tag();
        w_.write_end_tag();
    }

    // A vertical split divides the columns, a horizontal one the rows.
    void pane(const SheetOptions& options)
    {
        const bool vertical = options.split_vertical_mode != SplitMode::none;
        const bool horizontal = options.split_horizontal_mode != SplitMode::none;
        if (!vertical && !horizontal) return;
        const int x = vertical ? std::max(options.split_vertical_value, 0) : 0;
        const int y = horizontal ? std::max(options.split_horizontal_value, 0) : 0;
        const bool frozen = options.split_vertical_mode == SplitMode::frozen ||
                            options.split_horizontal_mode == SplitMode::frozen;
        a_.clear();
        if (vertical) a_.add("xSplit", int_text(x));
        if (horizontal) a_.add("ySplit", int_text(y));
        a_.add("topLeftCell", cell_reference(x, y));
        a_.add("activePane", "topLeft");
        a_.add("state", frozen ? "frozen" : "split");
        w_.write_empty_tag("pane", true, false);
    }

    std::string style_index(int style) const
    {
        return int_text(style >= -1 && style < book_.styles.count() ? style + 1 : 0);
    }

    void columns()
    {
        const int count = sheet_.col_count();
        if (count < 1) return;
        a_.clear();
        w_.write_start_tag("cols", true, true, false);
        for (int i = 0; i < count; ++i) {
            const ColumnOptions& column = *sheet_.column_options(i);
            const bool last = i == count - 1;
            a_.clear();
            a_.add("collapsed", "false", false);
            a_.add("hidden", bool_text(column.hidden), false);
            a_.add("max", int_text(last && count <= kLastStretchedColumn ? kLastStretchedColumn : i + 1),
                   false);
            a_.add("min", int_text(i + 1), false);
            a_.add("style", style_index(column.style_id), false);
            a_.add("width", format_decimal(column.width_mm() * 5.14509803921569 / 10, 10), false);
            if (column.auto_fit_width()) a_.add("bestFit", "1", false);
            w_.write_empty_tag("col", true, false);
        }
        w_.write_end_tag();
    }

    void sheet_data()
    {
        a_.clear();
        w_.write_start_tag("sheetData", true, true, false);
        const int cols = sheet_.col_count();
        std::vector<std::string> letters(static_cast<std::size_t>(cols));
        for (int c = 0; c < cols; ++c) append_column_letters(c, letters[static_cast<std::size_t>(c)]);
        std::vector<std::string> style_texts;  // by CellStyle + 1 for the styles in range
        for (int s = -1; s < book_.styles.count(); ++s) style_texts.push_back(style_index(s));
        const std::string out_of_range_style = "0";
        const bool merged = sheet_.merge_cells().count() > 0;

        std::string ref;
        for (int r = 0; r < sheet_.row_count(); ++r) {
            const std::string row_number = int_text(static_cast<long long>(r) + 1);
            const RowOptions& row = *sheet_.row_options(r);
            a_.clear();
            a_.add("collapsed", "false", false);
            a_.add("customFormat", "false", false);
            a_.add("customHeight", bool_text(std::fabs(row.height() - sheet_.default_row_height()) > 0.001),
                   false);
            a_.add("hidden", bool_text(row.hidden), false);
            a_.add("ht", format_decimal(row.height_mm() * 2.835, 2), false);
            a_.add("outlineLevel", "0", false);
            a_.add("r", row_number, false);
            w_.write_start_tag("row", true, true, false);
            for (int c = 0; c < cols; ++c) {
                const std::string_view text = sheet_.cell_text(c, r);
                const CellFormat& format = sheet_.cell_format(c, r);
                int style = format.cell_style;
                if (merged) style = merged_style(c, r, style);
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
                const bool inline_text = format.cell_type == CellType::text && format.formula.empty() &&
                                         needs_format_escape(text);
                a_.add("t", inline_text ? "inlineStr" : cell_type_name(format.cell_type), false);
                if (text.empty() && format.formula.empty()) {
                    w_.write_empty_tag("c", true, false);
                } else if (inline_text) {
                    w_.write_start_tag("c", true, true, false);
                    a_.clear();
                    w_.write_start_tag("is", true, true, false);
                    if (has_outer_blank(text)) a_.add("xml:space", "preserve", false);
                    w_.write_tag("t", text, true, false, true);
                    a_.clear();
                    w_.write_end_tag();
                    w_.write_end_tag();
                } else {
                    w_.write_start_tag("c", true, true, false);
                    a_.clear();
                    if (!format.formula.empty()) {
                        a_.add("aca", "false", false);
                        w_.write_tag("f", format.formula, true, false, true);
                        a_.clear();
                    }
                    if (!text.empty()) w_.write_tag("v", text, true, false, true);
                    w_.write_end_tag();
                }
                // Comments are noted for the parts after the sheet but not written.
                if (!format.comment.empty()) helper_.set_has_comments(true);
                if (!format.href.empty()) helper_.add_hyperlink(ref, format.href, "External", format.href_screen_tip);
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
        return "str";
    }

    void auto_filter()
    {
        if (is_blank(sheet_.auto_filter)) return;
        a_.clear();
        a_.add("ref", sheet_.auto_filter);
        w_.write_empty_tag("autoFilter", true, false);
    }

    void merge_cells()
    {
        const MergeCells& areas = sheet_.merge_cells();
        if (areas.count() == 0) return;
        a_.clear();
        a_.add("count", int_text(areas.count()));
        w_.write_start_tag("mergeCells", true, true, false);
        for (int i = 0; i < areas.count(); ++i) {
            const Rect area = areas.area(i);
            a_.clear();
            a_.add("ref",
                   cell_reference(area.left, area.top) + ":" + cell_reference(area.right, area.bottom));
            w_.write_empty_tag("mergeCell", true, false);
        }
        w_.write_end_tag();
    }

    void hyperlinks()
    {
        if (helper_.hyperlinks().empty()) return;
        a_.clear();
        w_.write_start_tag("hyperlinks", true, true, false);
        for (const XlsxWriteState::Hyperlink& link : helper_.hyperlinks()) {
            a_.clear();
            a_.add("ref", link.ref);
            a_.add("r:id", "rId" + int_text(link.relation_id));
            if (!link.screen_tip.empty()) a_.add("tooltip", link.screen_tip);
            w_.write_empty_tag("hyperlink", true, true);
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
        w_.write_empty_tag("printOptions", true, false);

        const auto inches = [](double mm) { return format_decimal(mm / 25.4, 10); };
        a_.clear();
        a_.add("left", inches(options.margin_left));
        a_.add("right", inches(options.margin_right));
        a_.add("top", inches(options.margin_top));
        a_.add("bottom", inches(options.margin_bottom));
        a_.add("header", inches(options.header_margins.height));
        a_.add("footer", inches(options.footer_margins.height));
        w_.write_empty_tag("pageMargins", true, false);

        a_.clear();
        a_.add("blackAndWhite", "false");
        a_.add("cellComments", "none");
        a_.add("copies", "1");
        a_.add("draft", "false");
        a_.add("firstPageNumber", "1");
        a_.add("fitToHeight", sheet_.sheet_options.fit_to_page_width ? "0" : "1");
        a_.add("fitToWidth", "1");
        a_.add("horizontalDpi", "300");
        a_.add("orientation", options.portrait_orientation ? "portrait" : "landscape");
        a_.add("pageOrder", "downThenOver");
        a_.add("paperSize", int_text(options.paper_size));
        a_.add("scale", "100");
        a_.add("useFirstPageNumber", "true");
        a_.add("verticalDpi", "300");
        w_.write_empty_tag("pageSetup", true, false);
    }

    const Workbook& book_;
    const Sheet& sheet_;
    XlsxWriteState& helper_;
    XmlWriter& w_;
    XmlAttributes& a_;
};

// Lays the parts out as files under a folder.
class FolderSink : public XlsxPartSink
{
  public:
    explicit FolderSink(std::filesystem::path folder) : folder_(std::move(folder)) {}

    void write_part(std::string_view path, std::size_t,
                    const std::function<void(std::ostream*)>& fill) override
    {
        const std::filesystem::path file = folder_ / std::filesystem::path(path);
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error)
            throw menu::Error("Не удалось создать папку «" + file.parent_path().string() + "»: " +
                              system_reason(error));
        // The part is made in memory and written in one go, so a failed write is told with the
        // system's reason.
        std::ostringstream part;
        fill(&part);
        write_file_bytes(file, std::move(part).str());
    }

  private:
    std::filesystem::path folder_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------

XlsxWriteState::XlsxWriteState()
{
    hyperlinks_.reserve(10);
}

void XlsxWriteState::clear()
{
    hyperlinks_.clear();
    relation_id_ = 0;
    has_comments_ = false;
}

void XlsxWriteState::add_hyperlink(std::string ref, std::string target, std::string target_mode,
                                    std::string screen_tip)
{
    hyperlinks_.push_back(
        {next_relation_id(), std::move(ref), std::move(target), std::move(target_mode), std::move(screen_tip)});
}

bool XlsxWriteState::sheet_has_hyperlinks(int position) const
{
    for (const int p : sheets_with_hyperlinks_)
        if (p == position) return true;
    return false;
}

void make_sheet_names_unique(std::vector<std::string>& names)
{
    bool changed = true;
    while (changed) {
        changed = false;
        for (std::size_t i = 0; i + 1 < names.size() && !changed; ++i) {
            int j = 0;
            for (std::size_t k = i + 1; k < names.size(); ++k) {
                if (!same_name(names[i], names[k])) continue;
                names[k] = numbered_name(names[k], ++j);
                changed = true;
            }
        }
    }
}

XlsxSheetSelection select_xlsx_sheets(const Workbook& workbook, const std::vector<int>& sheet_numbers,
                                      const std::vector<std::string>& sheet_names)
{
    XlsxSheetSelection selection;
    if (sheet_numbers.empty()) {
        for (int i = 0; i < workbook.sheets.count(); ++i) selection.indexes.push_back(i);
    } else {
        for (const int n : sheet_numbers)
            if (n >= 0 && n < workbook.sheets.count()) selection.indexes.push_back(n);
    }
    for (std::size_t p = 0; p < selection.indexes.size(); ++p) {
        const int index = selection.indexes[p];
        std::string name = p < sheet_names.size() ? sanitise_sheet_name(sheet_names[p]) : std::string();
        if (name.empty()) name = sanitise_sheet_name(workbook.sheets.sheet(index)->title);
        if (name.empty()) name = "Sheet " + int_text(static_cast<long long>(index) + 1);
        selection.names.push_back(std::move(name));
    }
    make_sheet_names_unique(selection.names);
    return selection;
}

int write_content_types(int sheet_count, const XlsxWriteState& helper, std::ostream* stream,
                           const XlsxTextOptions& text)
{
    XmlWriter writer;
    if (!begin_xlsx_part(writer, stream, text)) return kXlsxNothingToWrite;
    PartWriter part(writer);
    part.a.add("xmlns", xlsx_ns::content_types);
    writer.write_start_tag("Types", true, true, false);
    part.a.clear();
    part.a.add("Extension", "rels");
    part.a.add("ContentType", kRelationshipsType);
    writer.write_empty_tag("Default", true, false);
    part.a.clear();
    part.a.add("Extension", "xml");
    part.a.add("ContentType", "application/xml");
    writer.write_empty_tag("Default", true, false);
    for (int p = 1; p <= sheet_count; ++p) {
        part.override_part("/xl/worksheets/sheet" + int_text(p) + ".xml",
                           "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
        if (helper.sheet_has_hyperlinks(p))
            part.override_part("/xl/worksheets/_rels/sheet" + int_text(p) + ".xml.rels", kRelationshipsType);
    }
    part.override_part("/xl/workbook.xml",
                       "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
    part.override_part("/xl/styles.xml",
                       "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
    part.override_part("/xl/sharedStrings.xml",
                       "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml");
    part.override_part("/docProps/app.xml",
                       "application/vnd.openxmlformats-officedocument.extended-properties+xml");
    part.override_part("/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml");
    writer.end_output();
    return kXlsxOk;
}

int write_package_relationships(std::ostream* stream, const XlsxTextOptions& text)
{
    XmlWriter writer;
    if (!begin_xlsx_part(writer, stream, text)) return kXlsxNothingToWrite;
    PartWriter part(writer);
    part.a.add("xmlns", xlsx_ns::package_relationships);
    writer.write_start_tag("Relationships", true, true, false);
    part.relationship("rId1", XlsxRelation::office_document, "xl/workbook.xml");
    part.relationship("rId2", XlsxRelation::extended_properties, "docProps/app.xml");
    part.relationship("rId3", XlsxRelation::core_properties, "docProps/core.xml");
    writer.end_output();
    return kXlsxOk;
}

int write_workbook_relationships(int sheet_count, std::ostream* stream, const XlsxTextOptions& text)
{
    XmlWriter writer;
    if (!begin_xlsx_part(writer, stream, text)) return kXlsxNothingToWrite;
    PartWriter part(writer);
    part.a.add("xmlns", xlsx_ns::package_relationships);
    writer.write_start_tag("Relationships", true, true, false);
    part.relationship("rId1", XlsxRelation::styles, "styles.xml");
    for (int p = 1; p <= sheet_count; ++p)
        part.relationship("rId" + int_text(p + 1), XlsxRelation::worksheet,
                          "worksheets/sheet" + int_text(p) + ".xml");
    part.relationship("rId" + int_text(static_cast<long long>(sheet_count) + 2), XlsxRelation::shared_strings,
                      "sharedStrings.xml");
    writer.end_output();
    return kXlsxOk;
}

int write_workbook_part(const XlsxSheetSelection& sheets, std::ostream* stream, const XlsxTextOptions& text)
{
    XmlWriter writer;
    if (!begin_xlsx_part(writer, stream, text)) return kXlsxNothingToWrite;
    XmlAttributes& a = writer.attributes();
    a.add("xmlns", xlsx_ns::main);
    a.add("xmlns:r", xlsx_ns::relationships);
    writer.write_start_tag("workbook", true, true, false);
    a.clear();
    a.add("appName", kAppName);
    writer.write_empty_tag("fileVersion", true, false);
    a.clear();
    a.add("backupFile", "false");
    a.add("showObjects", "all");
    a.add("date1904", "false");
    writer.write_empty_tag("workbookPr", true, false);
    a.clear();
    writer.write_empty_tag("workbookProtection", true, false);
    writer.write_start_tag("bookViews", true, true, false);
    a.add("activeTab", "0");
    a.add("firstSheet", "0");
    a.add("showHorizontalScroll", "true");
    a.add("showSheetTabs", "true");
    a.add("showVerticalScroll", "true");
    a.add("tabRatio", "200");
    a.add("windowHeight", "8192");
    a.add("windowWidth", "16384");
    a.add("xWindow", "0");
    a.add("yWindow", "0");
    writer.write_empty_tag("workbookView", true, false);
    writer.write_end_tag();
    a.clear();
    writer.write_start_tag("sheets", true, true, false);
    for (std::size_t p = 1; p <= sheets.names.size(); ++p) {
        a.clear();
        a.add("name", sheets.names[p - 1]);
        a.add("sheetId", int_text(static_cast<long long>(p)));
        a.add("state", "visible");
        a.add("r:id", "rId" + int_text(static_cast<long long>(p) + 1));
        writer.write_empty_tag("sheet", true, true);
    }
    writer.write_end_tag();
    a.clear();
    a.add("iterateCount", "100");
    a.add("refMode", "A1");
    a.add("iterate", "false");
    a.add("iterateDelta", "0.001");
    writer.write_empty_tag("calcPr", true, false);
    writer.end_output();
    return kXlsxOk;
}

int write_shared_strings(std::ostream* stream, const XlsxTextOptions& text)
{
    XmlWriter writer;
    if (!begin_xlsx_part(writer, stream, text)) return kXlsxNothingToWrite;
    XmlAttributes& a = writer.attributes();
    a.add("count", "0");
    a.add("uniqueCount", "0");
    a.add("xmlns", xlsx_ns::main);
    writer.write_start_tag("sst", true, true, false);
    writer.end_output();
    return kXlsxOk;
}

int write_sheet_part(const Workbook& workbook, int sheet_index, XlsxWriteState& helper,
                    std::ostream* stream, const XlsxTextOptions& text)
{
    helper.clear();
    const Sheet* sheet = workbook.sheets.sheet(sheet_index);
    XmlWriter writer;
    if (sheet == nullptr || !begin_xlsx_part(writer, stream, text)) return kXlsxNothingToWrite;
    SheetWriter(workbook, *sheet, helper, writer).write();
    writer.end_output();
    return kXlsxOk;
}

int write_sheet_relationships(const XlsxWriteState& helper, std::ostream* stream, const XlsxTextOptions& text)
{
    XmlWriter writer;
    if (!begin_xlsx_part(writer, stream, text)) return kXlsxNothingToWrite;
    PartWriter part(writer);
    part.a.add("xmlns", xlsx_ns::package_relationships);
    writer.write_start_tag("Relationships", true, true, false);
    for (const XlsxWriteState::Hyperlink& link : helper.hyperlinks())
        part.relationship("rId" + int_text(link.relation_id), XlsxRelation::hyperlink, link.target,
                          link.target_mode);
    writer.end_output();
    return kXlsxOk;
}

int write_app_properties(std::ostream* stream, const XlsxTextOptions& text)
{
    XmlWriter writer;
    if (!begin_xlsx_part(writer, stream, text)) return kXlsxNothingToWrite;
    XmlAttributes& a = writer.attributes();
    a.add("xmlns", xlsx_ns::extended_properties);
    a.add("xmlns:vt", xlsx_ns::doc_props_vtypes);
    writer.write_start_tag("Properties", true, true, false);
    a.clear();
    writer.write_tag("TotalTime", "0", true, false, true);
    writer.write_tag("Application", kLibraryName, true, false, true);
    writer.end_output();
    return kXlsxOk;
}

int write_core_properties(const Workbook& workbook, std::ostream* stream, const XlsxTextOptions& text)
{
    XmlWriter writer;
    if (!begin_xlsx_part(writer, stream, text)) return kXlsxNothingToWrite;
    XmlAttributes& a = writer.attributes();
    a.add("xmlns:cp", xlsx_ns::core_properties);
    a.add("xmlns:dc", xlsx_ns::dc);
    a.add("xmlns:dcmitype", xlsx_ns::dcmitype);
    a.add("xmlns:dcterms", xlsx_ns::dcterms);
    a.add("xmlns:xsi", xlsx_ns::xsi);
    writer.write_start_tag("cp:coreProperties", true, true, false);
    const std::string created = w3c_utc_time(workbook.document_properties.created);
    a.clear();
    a.add("xsi:type", "dcterms:W3CDTF");
    writer.write_tag("dcterms:created", created, true, false, true);
    writer.write_tag("dcterms:modified", created, true, false, true);
    a.clear();
    writer.write_tag("cp:revision", "1", true, false, true);
    writer.end_output();
    return kXlsxOk;
}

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
    sheet.for_each_cell_format([&](int, int, const CellFormat& format) { text += format.formula.size(); });
    const auto rows = static_cast<std::size_t>(sheet.row_count());
    const auto cols = static_cast<std::size_t>(sheet.col_count());
    return 4096 + (rows + cols) * 200 + rows * cols * 40 + filled * 40 + text + text / 4;
}

int write_xlsx_parts(const Workbook& workbook, const std::vector<int>& sheet_numbers,
                     const std::vector<std::string>& sheet_names, const XlsxTextOptions& text,
                     XlsxPartSink& sink)
{
    const XlsxSheetSelection sheets = select_xlsx_sheets(workbook, sheet_numbers, sheet_names);
    if (sheets.indexes.empty()) return kXlsxNothingToWrite;
    const int count = static_cast<int>(sheets.indexes.size());

    XlsxWriteState helper;
    sink.write_part("xl/styles.xml", kSmallPart,
                    [&](std::ostream* out) { write_styles(workbook, out, text); });
    sink.write_part("xl/sharedStrings.xml", kSmallPart,
                    [&](std::ostream* out) { write_shared_strings(out, text); });
    sink.write_part("_rels/.rels", kSmallPart, [&](std::ostream* out) { write_package_relationships(out, text); });
    sink.write_part("xl/_rels/workbook.xml.rels", kSmallPart,
                    [&](std::ostream* out) { write_workbook_relationships(count, out, text); });
    for (int p = 1; p <= count; ++p) {
        const int index = sheets.indexes[static_cast<std::size_t>(p - 1)];
        const std::string name = "sheet" + int_text(p) + ".xml";
        sink.write_part("xl/worksheets/" + name, xlsx_sheet_size_hint(*workbook.sheets.sheet(index)),
                        [&](std::ostream* out) { write_sheet_part(workbook, index, helper, out, text); });
        if (!helper.hyperlinks().empty()) {
            helper.add_sheet_with_hyperlinks(p);
            sink.write_part("xl/worksheets/_rels/" + name + ".rels",
                            kSmallPart + helper.hyperlinks().size() * 256,
                            [&](std::ostream* out) { write_sheet_relationships(helper, out, text); });
        }
    }
    sink.write_part("xl/workbook.xml", kSmallPart + static_cast<std::size_t>(count) * 128,
                    [&](std::ostream* out) { write_workbook_part(sheets, out, text); });
    sink.write_part("[Content_Types].xml", kSmallPart + static_cast<std::size_t>(count) * 256,
                    [&](std::ostream* out) { write_content_types(count, helper, out, text); });
    sink.write_part("docProps/app.xml", kSmallPart,
                    [&](std::ostream* out) { write_app_properties(out, text); });
    sink.write_part("docProps/core.xml", kSmallPart,
                    [&](std::ostream* out) { write_core_properties(workbook, out, text); });
    return kXlsxOk;
}

int save_xlsx_file(const Workbook& workbook, const std::filesystem::path& path,
                           const std::vector<int>& sheet_numbers, const std::vector<std::string>& sheet_names,
                           const TextConverter& text_converter, std::string_view code_page_name,
                           std::string_view bom)
{
    std::error_code error;
    if (path.empty() || !std::filesystem::is_directory(path, error)) return kXlsxNoFolder;
    const XlsxTextOptions text{text_converter, std::string(code_page_name), std::string(bom)};
    FolderSink sink(path);
    return write_xlsx_parts(workbook, sheet_numbers, sheet_names, text, sink);
}

}  // namespace menu::spreadsheet
