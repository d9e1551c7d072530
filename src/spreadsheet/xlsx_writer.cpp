#include "spreadsheet/xlsx_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>

#include "common/error.h"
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

std::string utf8_of(const std::u32string& text)
{
    std::string out;
    for (const char32_t c : text) AppendUtf8(c, out);
    return out;
}

// A name readers accept: the characters a sheet name cannot hold replaced (":" by ";",
// brackets by round ones, "\ / ? *" by "_", control characters by a blank), no blank, control
// character or apostrophe at either end, at most 31 characters.
std::string sanitise_sheet_name(std::string_view text)
{
    std::u32string name = DecodeUtf8(text);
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
    return utf8_of(name);
}

bool is_blank(std::string_view s)
{
    for (const char c : s)
        if (static_cast<unsigned char>(c) > ' ') return false;
    return true;
}

// Small letters for the capitals of Latin, Latin-1, Greek and Cyrillic (Ё included); readers
// hold two sheet names equal but for such case as one name.
char32_t folded(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
        (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

bool same_name(std::string_view a, std::string_view b)
{
    if (a == b) return true;
    const std::u32string x = DecodeUtf8(a);
    const std::u32string y = DecodeUtf8(b);
    return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                      [](char32_t p, char32_t q) { return folded(p) == folded(q); });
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
    std::u32string base = DecodeUtf8(name);
    cut_to_units(base, kMaxSheetNameUnits - suffix.size());
    return utf8_of(base) + suffix;
}

class PartWriter
{
  public:
    explicit PartWriter(TXmlWriter& writer) : w(writer), a(writer.Attributes()) {}

    void relationship(std::string_view id, XlsxRelation type, std::string_view target,
                      std::string_view target_mode = {})
    {
        a.Clear();
        a.Add("Id", id);
        a.Add("Type", XlsxGetRelationName(type));
        a.Add("Target", target);
        if (!target_mode.empty()) a.Add("TargetMode", target_mode);
        w.WriteEmptyTag("Relationship", true, true);
    }

    void override_part(std::string_view part, std::string_view content_type)
    {
        a.Clear();
        a.Add("PartName", part);
        a.Add("ContentType", content_type);
        w.WriteEmptyTag("Override", true, true);
    }

    TXmlWriter& w;
    TXmlAttributes& a;
};

// Writes one worksheet; the per-cell work is kept free of allocations once the buffers have
// grown to the longest reference and value.
class SheetWriter
{
  public:
    SheetWriter(const TWorkbook& workbook, const TSheet& sheet, TXlsxWriteHelper& helper, TXmlWriter& writer)
        : book_(workbook), sheet_(sheet), helper_(helper), w_(writer), a_(writer.Attributes())
    {
    }

    void write()
    {
        a_.Clear();
        a_.Add("xmlns", xlsx_ns::main);
        a_.Add("xmlns:r", xlsx_ns::relationships);
        w_.WriteStartTag("worksheet", true, true, false);
        sheet_properties();
        dimension();
        sheet_views();
        columns();
        sheet_data();
        auto_filter();
        merge_cells();
        hyperlinks();
        page_setup();
        w_.WriteEndTag();
    }

  private:
    void sheet_properties()
    {
        a_.Clear();
        a_.Add("filterMode", "false");
        w_.WriteStartTag("sheetPr", true, true, false);
        a_.Clear();
        a_.Add("fitToPage", bool_text(sheet_.SheetOptions.FitToPageWidth));
        w_.WriteEmptyTag("pageSetUpPr", true, false);
        w_.WriteEndTag();
    }

    void dimension()
    {
        // A grid without columns or without rows has no last cell to name.
        std::string ref = "A1";
        if (sheet_.ColCount() > 0 && sheet_.RowCount() > 0)
            ref += ":" + cell_reference(sheet_.ColCount() - 1, sheet_.RowCount() - 1);
        a_.Clear();
        a_.Add("ref", ref);
        w_.WriteEmptyTag("dimension", true, false);
    }

    void sheet_views()
    {
        const TSheetOptions& options = sheet_.SheetOptions;
        a_.Clear();
        w_.WriteStartTag("sheetViews", true, true, false);
        a_.Add("colorId", "64");
        a_.Add("defaultGridColor", "true");
        a_.Add("rightToLeft", "false");
        a_.Add("showFormulas", "false");
        a_.Add("showGridLines", "true");
        a_.Add("showOutlineSymbols", "true");
        a_.Add("showRowColHeaders", "true");
        a_.Add("showZeros", "true");
        if (sheet_.Selected) a_.Add("tabSelected", "true");
        a_.Add("topLeftCell", "A1");
        a_.Add("view", "normal");
        a_.Add("windowProtection", "false");
        a_.Add("workbookViewId", "0");
        a_.Add("zoomScale", "100");
        a_.Add("zoomScaleNormal", "100");
        a_.Add("zoomScalePageLayoutView", "100");
        w_.WriteStartTag("sheetView", true, true, false);
        pane(options);
        const std::string active = cell_reference(options.ActiveCol < 0 ? 0 : options.ActiveCol,
                                                  options.ActiveRow < 0 ? 0 : options.ActiveRow);
        a_.Clear();
        a_.Add("activeCell", active);
        a_.Add("sqref", active);
        w_.WriteEmptyTag("selection", true, false);
        w_.WriteEndTag();
        w_.WriteEndTag();
    }

    // A vertical split divides the columns, a horizontal one the rows.
    void pane(const TSheetOptions& options)
    {
        const bool vertical = options.SplitVerticalMode != TSplitMode::smNone;
        const bool horizontal = options.SplitHorizontalMode != TSplitMode::smNone;
        if (!vertical && !horizontal) return;
        const int x = vertical ? std::max(options.SplitVerticalValue, 0) : 0;
        const int y = horizontal ? std::max(options.SplitHorizontalValue, 0) : 0;
        const bool frozen = options.SplitVerticalMode == TSplitMode::smFrozen ||
                            options.SplitHorizontalMode == TSplitMode::smFrozen;
        a_.Clear();
        if (vertical) a_.Add("xSplit", int_text(x));
        if (horizontal) a_.Add("ySplit", int_text(y));
        a_.Add("topLeftCell", cell_reference(x, y));
        a_.Add("activePane", "topLeft");
        a_.Add("state", frozen ? "frozen" : "split");
        w_.WriteEmptyTag("pane", true, false);
    }

    std::string style_index(int style) const
    {
        return int_text(style >= -1 && style < book_.Styles.Count() ? style + 1 : 0);
    }

    void columns()
    {
        const int count = sheet_.ColCount();
        if (count < 1) return;
        a_.Clear();
        w_.WriteStartTag("cols", true, true, false);
        for (int i = 0; i < count; ++i) {
            const TColOptions& column = *sheet_.GetColumn(i);
            const bool last = i == count - 1;
            a_.Clear();
            a_.Add("collapsed", "false", false);
            a_.Add("hidden", bool_text(column.Hidden), false);
            a_.Add("max", int_text(last && count <= kLastStretchedColumn ? kLastStretchedColumn : i + 1),
                   false);
            a_.Add("min", int_text(i + 1), false);
            a_.Add("style", style_index(column.StyleID), false);
            a_.Add("width", format_decimal(column.WidthMM() * 5.14509803921569 / 10, 10), false);
            if (column.AutoFitWidth()) a_.Add("bestFit", "1", false);
            w_.WriteEmptyTag("col", true, false);
        }
        w_.WriteEndTag();
    }

    void sheet_data()
    {
        a_.Clear();
        w_.WriteStartTag("sheetData", true, true, false);
        const int cols = sheet_.ColCount();
        std::vector<std::string> letters(static_cast<std::size_t>(cols));
        for (int c = 0; c < cols; ++c) append_column_letters(c, letters[static_cast<std::size_t>(c)]);
        std::vector<std::string> style_texts;  // by CellStyle + 1 for the styles in range
        for (int s = -1; s < book_.Styles.Count(); ++s) style_texts.push_back(style_index(s));
        const std::string out_of_range_style = "0";
        const bool merged = sheet_.MergeCells().Count() > 0;

        std::string ref;
        for (int r = 0; r < sheet_.RowCount(); ++r) {
            const std::string row_number = int_text(static_cast<long long>(r) + 1);
            const TRowOptions& row = *sheet_.GetRow(r);
            a_.Clear();
            a_.Add("collapsed", "false", false);
            a_.Add("customFormat", "false", false);
            a_.Add("customHeight", bool_text(std::fabs(row.Height() - sheet_.DefaultRowHeight()) > 0.001),
                   false);
            a_.Add("hidden", bool_text(row.Hidden), false);
            a_.Add("ht", format_decimal(row.HeightMM() * 2.835, 2), false);
            a_.Add("outlineLevel", "0", false);
            a_.Add("r", row_number, false);
            w_.WriteStartTag("row", true, true, false);
            for (int c = 0; c < cols; ++c) {
                const std::string_view text = sheet_.CellText(c, r);
                const TCellFormat& format = sheet_.CellFormat(c, r);
                int style = format.CellStyle;
                if (merged) style = merged_style(c, r, style);
                ref.assign(letters[static_cast<std::size_t>(c)]);
                ref.append(row_number);
                a_.Clear();
                a_.Add("r", ref, false);
                a_.Add("s",
                       style >= -1 && style < book_.Styles.Count()
                           ? style_texts[static_cast<std::size_t>(style + 1)]
                           : out_of_range_style,
                       false);
                // A "str" value is shown as it stands, escapes and all; an inline string is read
                // with the escapes undone, so a text that needs one goes there.
                const bool inline_text = format.CellType == TCellType::ctString && format.Formula.empty() &&
                                         NeedsFormatEscape(text);
                a_.Add("t", inline_text ? "inlineStr" : cell_type_name(format.CellType), false);
                if (text.empty() && format.Formula.empty()) {
                    w_.WriteEmptyTag("c", true, false);
                } else if (inline_text) {
                    w_.WriteStartTag("c", true, true, false);
                    a_.Clear();
                    w_.WriteStartTag("is", true, true, false);
                    if (has_outer_blank(text)) a_.Add("xml:space", "preserve", false);
                    w_.WriteTag("t", text, true, false, true);
                    a_.Clear();
                    w_.WriteEndTag();
                    w_.WriteEndTag();
                } else {
                    w_.WriteStartTag("c", true, true, false);
                    a_.Clear();
                    if (!format.Formula.empty()) {
                        a_.Add("aca", "false", false);
                        w_.WriteTag("f", format.Formula, true, false, true);
                        a_.Clear();
                    }
                    if (!text.empty()) w_.WriteTag("v", text, true, false, true);
                    w_.WriteEndTag();
                }
                // Comments are noted for the parts after the sheet but not written.
                if (!format.Comment.empty()) helper_.SetHasComments(true);
                if (!format.HRef.empty()) helper_.AddHyperlink(ref, format.HRef, "External", format.HRefScreenTip);
            }
            w_.WriteEndTag();
        }
        w_.WriteEndTag();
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
        const int index = sheet_.MergeCells().InMergeRange(c, r);
        if (index < 0) return own;
        const TRect area = sheet_.MergeCells().GetItem(index);
        if (area.Left == c && area.Top == r) return own;
        return sheet_.CellFormat(area.Left, area.Top).CellStyle;
    }

    static std::string_view cell_type_name(TCellType type)
    {
        switch (type) {
            case TCellType::ctNumber:
                return "n";
            case TCellType::ctDateTime:
                return "d";
            case TCellType::ctBoolean:
                return "b";
            case TCellType::ctString:
                return "str";
            case TCellType::ctError:
                return "e";
        }
        return "str";
    }

    void auto_filter()
    {
        if (is_blank(sheet_.AutoFilter)) return;
        a_.Clear();
        a_.Add("ref", sheet_.AutoFilter);
        w_.WriteEmptyTag("autoFilter", true, false);
    }

    void merge_cells()
    {
        const TMergeCells& areas = sheet_.MergeCells();
        if (areas.Count() == 0) return;
        a_.Clear();
        a_.Add("count", int_text(areas.Count()));
        w_.WriteStartTag("mergeCells", true, true, false);
        for (int i = 0; i < areas.Count(); ++i) {
            const TRect area = areas.GetItem(i);
            a_.Clear();
            a_.Add("ref",
                   cell_reference(area.Left, area.Top) + ":" + cell_reference(area.Right, area.Bottom));
            w_.WriteEmptyTag("mergeCell", true, false);
        }
        w_.WriteEndTag();
    }

    void hyperlinks()
    {
        if (helper_.Hyperlinks().empty()) return;
        a_.Clear();
        w_.WriteStartTag("hyperlinks", true, true, false);
        for (const TXlsxWriteHelper::Hyperlink& link : helper_.Hyperlinks()) {
            a_.Clear();
            a_.Add("ref", link.ref);
            a_.Add("r:id", "rId" + int_text(link.relation_id));
            if (!link.screen_tip.empty()) a_.Add("tooltip", link.screen_tip);
            w_.WriteEmptyTag("hyperlink", true, true);
        }
        w_.WriteEndTag();
    }

    void page_setup()
    {
        const TSheetOptions& options = sheet_.SheetOptions;
        a_.Clear();
        a_.Add("headings", "false");
        a_.Add("gridLines", "false");
        a_.Add("gridLinesSet", "true");
        a_.Add("horizontalCentered", bool_text(options.CenterHorizontal));
        a_.Add("verticalCentered", bool_text(options.CenterVertical));
        w_.WriteEmptyTag("printOptions", true, false);

        const auto inches = [](double mm) { return format_decimal(mm / 25.4, 10); };
        a_.Clear();
        a_.Add("left", inches(options.MarginLeft));
        a_.Add("right", inches(options.MarginRight));
        a_.Add("top", inches(options.MarginTop));
        a_.Add("bottom", inches(options.MarginBottom));
        a_.Add("header", inches(options.HeaderMargins.Height));
        a_.Add("footer", inches(options.FooterMargins.Height));
        w_.WriteEmptyTag("pageMargins", true, false);

        a_.Clear();
        a_.Add("blackAndWhite", "false");
        a_.Add("cellComments", "none");
        a_.Add("copies", "1");
        a_.Add("draft", "false");
        a_.Add("firstPageNumber", "1");
        a_.Add("fitToHeight", sheet_.SheetOptions.FitToPageWidth ? "0" : "1");
        a_.Add("fitToWidth", "1");
        a_.Add("horizontalDpi", "300");
        a_.Add("orientation", options.PortraitOrientation ? "portrait" : "landscape");
        a_.Add("pageOrder", "downThenOver");
        a_.Add("paperSize", int_text(options.PaperSize));
        a_.Add("scale", "100");
        a_.Add("useFirstPageNumber", "true");
        a_.Add("verticalDpi", "300");
        w_.WriteEmptyTag("pageSetup", true, false);
    }

    const TWorkbook& book_;
    const TSheet& sheet_;
    TXlsxWriteHelper& helper_;
    TXmlWriter& w_;
    TXmlAttributes& a_;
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

TXlsxWriteHelper::TXlsxWriteHelper()
{
    hyperlinks_.reserve(10);
}

void TXlsxWriteHelper::Clear()
{
    hyperlinks_.clear();
    relation_id_ = 0;
    has_comments_ = false;
}

void TXlsxWriteHelper::AddHyperlink(std::string ref, std::string target, std::string target_mode,
                                    std::string screen_tip)
{
    hyperlinks_.push_back(
        {NextRelationId(), std::move(ref), std::move(target), std::move(target_mode), std::move(screen_tip)});
}

bool TXlsxWriteHelper::SheetHasHyperlinks(int position) const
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

XlsxSheetSelection select_xlsx_sheets(const TWorkbook& workbook, const std::vector<int>& SheetsNumbers,
                                      const std::vector<std::string>& SheetsNames)
{
    XlsxSheetSelection selection;
    if (SheetsNumbers.empty()) {
        for (int i = 0; i < workbook.Sheets.Count(); ++i) selection.indexes.push_back(i);
    } else {
        for (const int n : SheetsNumbers)
            if (n >= 0 && n < workbook.Sheets.Count()) selection.indexes.push_back(n);
    }
    for (std::size_t p = 0; p < selection.indexes.size(); ++p) {
        const int index = selection.indexes[p];
        std::string name = p < SheetsNames.size() ? sanitise_sheet_name(SheetsNames[p]) : std::string();
        if (name.empty()) name = sanitise_sheet_name(workbook.Sheets.GetSheet(index)->Title);
        if (name.empty()) name = "Sheet " + int_text(static_cast<long long>(index) + 1);
        selection.names.push_back(std::move(name));
    }
    make_sheet_names_unique(selection.names);
    return selection;
}

int XlsxCreateContentTypes(int sheet_count, const TXlsxWriteHelper& helper, std::ostream* stream,
                           const XlsxTextOptions& text)
{
    TXmlWriter writer;
    if (!begin_xlsx_part(writer, stream, text)) return kXlsxNothingToWrite;
    PartWriter part(writer);
    part.a.Add("xmlns", xlsx_ns::content_types);
    writer.WriteStartTag("Types", true, true, false);
    part.a.Clear();
    part.a.Add("Extension", "rels");
    part.a.Add("ContentType", kRelationshipsType);
    writer.WriteEmptyTag("Default", true, false);
    part.a.Clear();
    part.a.Add("Extension", "xml");
    part.a.Add("ContentType", "application/xml");
    writer.WriteEmptyTag("Default", true, false);
    for (int p = 1; p <= sheet_count; ++p) {
        part.override_part("/xl/worksheets/sheet" + int_text(p) + ".xml",
                           "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
        if (helper.SheetHasHyperlinks(p))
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
    writer.EndOutput();
    return kXlsxOk;
}

int XlsxCreateRelsMain(std::ostream* stream, const XlsxTextOptions& text)
{
    TXmlWriter writer;
    if (!begin_xlsx_part(writer, stream, text)) return kXlsxNothingToWrite;
    PartWriter part(writer);
    part.a.Add("xmlns", xlsx_ns::package_relationships);
    writer.WriteStartTag("Relationships", true, true, false);
    part.relationship("rId1", XlsxRelation::officeDocument, "xl/workbook.xml");
    part.relationship("rId2", XlsxRelation::extendedProperties, "docProps/app.xml");
    part.relationship("rId3", XlsxRelation::coreProperties, "docProps/core.xml");
    writer.EndOutput();
    return kXlsxOk;
}

int XlsxCreateRelsWorkBook(int sheet_count, std::ostream* stream, const XlsxTextOptions& text)
{
    TXmlWriter writer;
    if (!begin_xlsx_part(writer, stream, text)) return kXlsxNothingToWrite;
    PartWriter part(writer);
    part.a.Add("xmlns", xlsx_ns::package_relationships);
    writer.WriteStartTag("Relationships", true, true, false);
    part.relationship("rId1", XlsxRelation::styles, "styles.xml");
    for (int p = 1; p <= sheet_count; ++p)
        part.relationship("rId" + int_text(p + 1), XlsxRelation::worksheet,
                          "worksheets/sheet" + int_text(p) + ".xml");
    part.relationship("rId" + int_text(static_cast<long long>(sheet_count) + 2), XlsxRelation::sharedStrings,
                      "sharedStrings.xml");
    writer.EndOutput();
    return kXlsxOk;
}

int XlsxCreateWorkBook(const XlsxSheetSelection& sheets, std::ostream* stream, const XlsxTextOptions& text)
{
    TXmlWriter writer;
    if (!begin_xlsx_part(writer, stream, text)) return kXlsxNothingToWrite;
    TXmlAttributes& a = writer.Attributes();
    a.Add("xmlns", xlsx_ns::main);
    a.Add("xmlns:r", xlsx_ns::relationships);
    writer.WriteStartTag("workbook", true, true, false);
    a.Clear();
    a.Add("appName", kAppName);
    writer.WriteEmptyTag("fileVersion", true, false);
    a.Clear();
    a.Add("backupFile", "false");
    a.Add("showObjects", "all");
    a.Add("date1904", "false");
    writer.WriteEmptyTag("workbookPr", true, false);
    a.Clear();
    writer.WriteEmptyTag("workbookProtection", true, false);
    writer.WriteStartTag("bookViews", true, true, false);
    a.Add("activeTab", "0");
    a.Add("firstSheet", "0");
    a.Add("showHorizontalScroll", "true");
    a.Add("showSheetTabs", "true");
    a.Add("showVerticalScroll", "true");
    a.Add("tabRatio", "200");
    a.Add("windowHeight", "8192");
    a.Add("windowWidth", "16384");
    a.Add("xWindow", "0");
    a.Add("yWindow", "0");
    writer.WriteEmptyTag("workbookView", true, false);
    writer.WriteEndTag();
    a.Clear();
    writer.WriteStartTag("sheets", true, true, false);
    for (std::size_t p = 1; p <= sheets.names.size(); ++p) {
        a.Clear();
        a.Add("name", sheets.names[p - 1]);
        a.Add("sheetId", int_text(static_cast<long long>(p)));
        a.Add("state", "visible");
        a.Add("r:id", "rId" + int_text(static_cast<long long>(p) + 1));
        writer.WriteEmptyTag("sheet", true, true);
    }
    writer.WriteEndTag();
    a.Clear();
    a.Add("iterateCount", "100");
    a.Add("refMode", "A1");
    a.Add("iterate", "false");
    a.Add("iterateDelta", "0.001");
    writer.WriteEmptyTag("calcPr", true, false);
    writer.EndOutput();
    return kXlsxOk;
}

int XlsxCreateSharedStrings(std::ostream* stream, const XlsxTextOptions& text)
{
    TXmlWriter writer;
    if (!begin_xlsx_part(writer, stream, text)) return kXlsxNothingToWrite;
    TXmlAttributes& a = writer.Attributes();
    a.Add("count", "0");
    a.Add("uniqueCount", "0");
    a.Add("xmlns", xlsx_ns::main);
    writer.WriteStartTag("sst", true, true, false);
    writer.EndOutput();
    return kXlsxOk;
}

int XlsxCreateSheet(const TWorkbook& workbook, int sheet_index, TXlsxWriteHelper& helper,
                    std::ostream* stream, const XlsxTextOptions& text)
{
    helper.Clear();
    const TSheet* sheet = workbook.Sheets.GetSheet(sheet_index);
    TXmlWriter writer;
    if (sheet == nullptr || !begin_xlsx_part(writer, stream, text)) return kXlsxNothingToWrite;
    SheetWriter(workbook, *sheet, helper, writer).write();
    writer.EndOutput();
    return kXlsxOk;
}

int XlsxCreateSheetRels(const TXlsxWriteHelper& helper, std::ostream* stream, const XlsxTextOptions& text)
{
    TXmlWriter writer;
    if (!begin_xlsx_part(writer, stream, text)) return kXlsxNothingToWrite;
    PartWriter part(writer);
    part.a.Add("xmlns", xlsx_ns::package_relationships);
    writer.WriteStartTag("Relationships", true, true, false);
    for (const TXlsxWriteHelper::Hyperlink& link : helper.Hyperlinks())
        part.relationship("rId" + int_text(link.relation_id), XlsxRelation::hyperlink, link.target,
                          link.target_mode);
    writer.EndOutput();
    return kXlsxOk;
}

int XlsxCreateDocPropsApp(std::ostream* stream, const XlsxTextOptions& text)
{
    TXmlWriter writer;
    if (!begin_xlsx_part(writer, stream, text)) return kXlsxNothingToWrite;
    TXmlAttributes& a = writer.Attributes();
    a.Add("xmlns", xlsx_ns::extended_properties);
    a.Add("xmlns:vt", xlsx_ns::doc_props_vtypes);
    writer.WriteStartTag("Properties", true, true, false);
    a.Clear();
    writer.WriteTag("TotalTime", "0", true, false, true);
    writer.WriteTag("Application", kLibraryName, true, false, true);
    writer.EndOutput();
    return kXlsxOk;
}

int XlsxCreateDocPropsCore(const TWorkbook& workbook, std::ostream* stream, const XlsxTextOptions& text)
{
    TXmlWriter writer;
    if (!begin_xlsx_part(writer, stream, text)) return kXlsxNothingToWrite;
    TXmlAttributes& a = writer.Attributes();
    a.Add("xmlns:cp", xlsx_ns::core_properties);
    a.Add("xmlns:dc", xlsx_ns::dc);
    a.Add("xmlns:dcmitype", xlsx_ns::dcmitype);
    a.Add("xmlns:dcterms", xlsx_ns::dcterms);
    a.Add("xmlns:xsi", xlsx_ns::xsi);
    writer.WriteStartTag("cp:coreProperties", true, true, false);
    const std::string created = w3c_utc_time(workbook.DocumentProperties.Created);
    a.Clear();
    a.Add("xsi:type", "dcterms:W3CDTF");
    writer.WriteTag("dcterms:created", created, true, false, true);
    writer.WriteTag("dcterms:modified", created, true, false, true);
    a.Clear();
    writer.WriteTag("cp:revision", "1", true, false, true);
    writer.EndOutput();
    return kXlsxOk;
}

std::size_t xlsx_sheet_size_hint(const TSheet& sheet)
{
    // An empty cell takes about 35 bytes, a filled one about 30 more than its text; rows and
    // columns about 200 bytes each, the rest of the part about 2 KB. Texts may grow by escaping.
    std::size_t text = 0;
    std::size_t filled = 0;
    sheet.ForEachStoredCell([&](int, int, std::string_view cell) {
        text += cell.size();
        ++filled;
    });
    sheet.ForEachCellFormat([&](int, int, const TCellFormat& format) { text += format.Formula.size(); });
    const auto rows = static_cast<std::size_t>(sheet.RowCount());
    const auto cols = static_cast<std::size_t>(sheet.ColCount());
    return 4096 + (rows + cols) * 200 + rows * cols * 40 + filled * 40 + text + text / 4;
}

int write_xlsx_parts(const TWorkbook& workbook, const std::vector<int>& SheetsNumbers,
                     const std::vector<std::string>& SheetsNames, const XlsxTextOptions& text,
                     XlsxPartSink& sink)
{
    const XlsxSheetSelection sheets = select_xlsx_sheets(workbook, SheetsNumbers, SheetsNames);
    if (sheets.indexes.empty()) return kXlsxNothingToWrite;
    const int count = static_cast<int>(sheets.indexes.size());

    TXlsxWriteHelper helper;
    sink.write_part("xl/styles.xml", kSmallPart,
                    [&](std::ostream* out) { XlsxCreateStyles(workbook, out, text); });
    sink.write_part("xl/sharedStrings.xml", kSmallPart,
                    [&](std::ostream* out) { XlsxCreateSharedStrings(out, text); });
    sink.write_part("_rels/.rels", kSmallPart, [&](std::ostream* out) { XlsxCreateRelsMain(out, text); });
    sink.write_part("xl/_rels/workbook.xml.rels", kSmallPart,
                    [&](std::ostream* out) { XlsxCreateRelsWorkBook(count, out, text); });
    for (int p = 1; p <= count; ++p) {
        const int index = sheets.indexes[static_cast<std::size_t>(p - 1)];
        const std::string name = "sheet" + int_text(p) + ".xml";
        sink.write_part("xl/worksheets/" + name, xlsx_sheet_size_hint(*workbook.Sheets.GetSheet(index)),
                        [&](std::ostream* out) { XlsxCreateSheet(workbook, index, helper, out, text); });
        if (!helper.Hyperlinks().empty()) {
            helper.AddSheetWithHyperlinks(p);
            sink.write_part("xl/worksheets/_rels/" + name + ".rels",
                            kSmallPart + helper.Hyperlinks().size() * 256,
                            [&](std::ostream* out) { XlsxCreateSheetRels(helper, out, text); });
        }
    }
    sink.write_part("xl/workbook.xml", kSmallPart + static_cast<std::size_t>(count) * 128,
                    [&](std::ostream* out) { XlsxCreateWorkBook(sheets, out, text); });
    sink.write_part("[Content_Types].xml", kSmallPart + static_cast<std::size_t>(count) * 256,
                    [&](std::ostream* out) { XlsxCreateContentTypes(count, helper, out, text); });
    sink.write_part("docProps/app.xml", kSmallPart,
                    [&](std::ostream* out) { XlsxCreateDocPropsApp(out, text); });
    sink.write_part("docProps/core.xml", kSmallPart,
                    [&](std::ostream* out) { XlsxCreateDocPropsCore(workbook, out, text); });
    return kXlsxOk;
}

int SaveWorkbookToXLSXPath(const TWorkbook& workbook, const std::filesystem::path& PathName,
                           const std::vector<int>& SheetsNumbers, const std::vector<std::string>& SheetsNames,
                           const TTextConverterFunc& TextConverter, std::string_view CodePageName,
                           std::string_view BOM)
{
    std::error_code error;
    if (PathName.empty() || !std::filesystem::is_directory(PathName, error)) return kXlsxNoFolder;
    const XlsxTextOptions text{TextConverter, std::string(CodePageName), std::string(BOM)};
    FolderSink sink(PathName);
    return write_xlsx_parts(workbook, SheetsNumbers, SheetsNames, text, sink);
}

}  // namespace menu::spreadsheet
