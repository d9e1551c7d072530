#include "spreadsheet/xlsx_styles.h"

#include <array>
#include <cstdlib>
#include <vector>

#include "spreadsheet/number_formats.h"
#include "spreadsheet/xml_writer.h"

namespace menu::spreadsheet {

namespace {

// The styles in the order of the file: the default style, then Items(0), Items(1), ...
std::vector<const TStyle*> style_positions(const TWorkbook& workbook)
{
    std::vector<const TStyle*> positions;
    positions.reserve(static_cast<std::size_t>(workbook.Styles.Count()) + 1);
    positions.push_back(&workbook.Styles.DefaultStyle);
    for (int i = 0; i < workbook.Styles.Count(); ++i) positions.push_back(&workbook.Styles.Items(i));
    return positions;
}

// One entry per group of equal positions, numbered in order of their first position.
struct Shared
{
    std::vector<int> entry_of;        // by position
    std::vector<std::size_t> firsts;  // by entry: its first position
};

template <class Equal>
Shared share(const std::vector<const TStyle*>& positions, Equal equal)
{
    Shared shared;
    shared.entry_of.assign(positions.size(), -1);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (shared.entry_of[i] >= 0) continue;
        const int entry = static_cast<int>(shared.firsts.size());
        shared.firsts.push_back(i);
        shared.entry_of[i] = entry;
        for (std::size_t k = i + 1; k < positions.size(); ++k)
            if (shared.entry_of[k] < 0 && equal(*positions[i], *positions[k])) shared.entry_of[k] = entry;
    }
    return shared;
}

// The character set does not make two fonts different.
bool same_font(const TStyle& a, const TStyle& b)
{
    return a.Font.Color == b.Font.Color && a.Font.Name == b.Font.Name && a.Font.Size == b.Font.Size &&
           a.Font.Pitch == b.Font.Pitch && a.Font.Style == b.Font.Style;
}

bool same_fill(const TStyle& a, const TStyle& b)
{
    return a.BGColor == b.BGColor && a.PatternColor == b.PatternColor && a.CellPattern == b.CellPattern;
}

bool same_border(const TStyle& a, const TStyle& b)
{
    return a.Border == b.Border;
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

bool is_general(std::string_view code)
{
    constexpr std::string_view kGeneral = "GENERAL";
    if (code.size() != kGeneral.size()) return false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        char c = code[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != kGeneral[i]) return false;
    }
    return true;
}

struct NumberFormats
{
    std::vector<int> id_of;  // by position
    std::vector<std::pair<int, std::string>> custom;
};

NumberFormats number_formats(const TWorkbook& workbook, const std::vector<const TStyle*>& positions)
{
    // Positions used by a date cell get the date format when they name none.
    std::vector<bool> dated(positions.size(), false);
    const int style_count = workbook.Styles.Count();
    for (int s = 0; s < workbook.Sheets.Count(); ++s) {
        workbook.Sheets.GetSheet(s)->ForEachCellFormat([&](int, int, const TCellFormat& format) {
            const int style = format.CellStyle;
            if (format.CellType == TCellType::ctDateTime && style >= -1 && style < style_count)
                dated[static_cast<std::size_t>(style + 1)] = true;
        });
    }

    NumberFormats result;
    TXlsxNumberFormats table;
    int next_custom = TXlsxNumberFormats::kFirstCustomID;
    for (std::size_t p = 0; p < positions.size(); ++p) {
        const std::string_view native = trim(positions[p]->NumberFormat);
        if (native.empty() || is_general(native)) {
            result.id_of.push_back(dated[p] ? 14 : 0);
            continue;
        }
        const std::string code = NativeFormatToXlsx(native);
        int id = table.FindFormatID(code);
        if (id < 0) {
            id = next_custom++;
            table.SetFormat(id, code);
            result.custom.emplace_back(id, code);
        }
        result.id_of.push_back(id);
    }
    return result;
}

constexpr std::array<std::string_view, 19> kPatternTypes = {
    "none",      "solid",    "darkGray",       "mediumGray",      "lightGray",
    "gray125",   "gray0625", "darkHorizontal", "darkVertical",    "darkDown",
    "darkUp",    "darkGrid", "darkTrellis",    "lightHorizontal", "lightVertical",
    "lightDown", "lightUp",  "lightGrid",      "lightTrellis",
};

// The style name of a border line, empty when the line is not drawn.
std::string_view border_style_name(const TBorderStyle& line)
{
    const int weight = line.Weight();
    switch (line.LineStyle()) {
        case TBorderType::lsNone:
            return {};
        case TBorderType::lsContinuous:
            return weight == 1 ? "thin" : weight == 2 ? "medium" : "thick";
        case TBorderType::lsHair:
            return "hair";
        case TBorderType::lsDot:
            // The format has no heavier dotted line: every weight is "dotted".
            return weight == 0 ? "" : "dotted";
        case TBorderType::lsDash:
            return weight == 0 ? "" : weight == 1 ? "dashed" : "mediumDashed";
        case TBorderType::lsDashDot:
            return weight == 0 ? "" : weight == 1 ? "dashDot" : "mediumDashDot";
        case TBorderType::lsDashDotDot:
            return weight == 0 ? "" : weight == 1 ? "dashDotDot" : "mediumDashDotDot";
        case TBorderType::lsSlantDashDot:
            return "slantDashDot";
        case TBorderType::lsDouble:
            return "double";
    }
    return {};
}

std::string_view horizontal_name(THorizontalAlignment h)
{
    switch (h) {
        case THorizontalAlignment::haLeft:
            return "left";
        case THorizontalAlignment::haCenter:
            return "center";
        case THorizontalAlignment::haRight:
            return "right";
        case THorizontalAlignment::haFill:
            return "fill";
        case THorizontalAlignment::haJustify:
            return "justify";
        case THorizontalAlignment::haDistributed:
            return "distributed";
        case THorizontalAlignment::haAutomatic:
        case THorizontalAlignment::haCenterAcrossSelection:
        case THorizontalAlignment::haJustifyDistributed:
            return "general";
    }
    return "general";
}

std::string_view vertical_name(TVerticalAlignment v)
{
    switch (v) {
        case TVerticalAlignment::vaTop:
            return "top";
        case TVerticalAlignment::vaCenter:
            return "center";
        case TVerticalAlignment::vaJustify:
            return "justify";
        case TVerticalAlignment::vaDistributed:
            return "distributed";
        case TVerticalAlignment::vaAutomatic:
        case TVerticalAlignment::vaBottom:
        case TVerticalAlignment::vaJustifyDistributed:
            return "bottom";
    }
    return "bottom";
}

std::string_view bool_text(bool value)
{
    return value ? "true" : "false";
}

bool diagonal_drawn(const TBorderStyle& line)
{
    return line.Weight() != 0 && line.LineStyle() != TBorderType::lsNone;
}

class StylesWriter
{
  public:
    explicit StylesWriter(TXmlWriter& writer) : w_(writer), a_(writer.Attributes()) {}

    void number_formats(const NumberFormats& formats)
    {
        if (formats.custom.empty()) return;
        a_.Clear();
        a_.Add("count", int_text(static_cast<long long>(formats.custom.size())));
        w_.WriteStartTag("numFmts", true, true, false);
        for (const auto& [id, code] : formats.custom) {
            a_.Clear();
            a_.Add("numFmtId", int_text(id));
            a_.Add("formatCode", code);
            w_.WriteEmptyTag("numFmt", true, true);
        }
        w_.WriteEndTag();
    }

    void fonts(const std::vector<const TStyle*>& positions, const Shared& shared)
    {
        a_.Clear();
        a_.Add("count", int_text(static_cast<long long>(shared.firsts.size())));
        w_.WriteStartTag("fonts", true, true, false);
        for (const std::size_t first : shared.firsts) {
            const TFont& font = positions[first]->Font;
            a_.Clear();
            w_.WriteStartTag("font", true, true, false);
            value_tag("name", font.Name);
            value_tag("charset", int_text(font.Charset));
            value_tag("sz", int_text(font.Size));
            if (font.Color != clWindowText) {
                a_.Clear();
                a_.Add("rgb", ColorToRGBHex(font.Color));
                w_.WriteEmptyTag("color", true, false);
            }
            if (font.Style.Bold) value_tag("b", "true");
            if (font.Style.Italic) value_tag("i", "true");
            if (font.Style.StrikeOut) value_tag("strike", "true");
            if (font.Style.Underline) value_tag("u", "single");
            w_.WriteEndTag();
        }
        w_.WriteEndTag();
    }

    void fills(const std::vector<const TStyle*>& positions, const Shared& shared)
    {
        a_.Clear();
        a_.Add("count", int_text(static_cast<long long>(shared.firsts.size()) + 2));
        w_.WriteStartTag("fills", true, true, false);
        for (const std::string_view fixed : {"none", "gray125"}) {
            a_.Clear();
            w_.WriteStartTag("fill", true, true, false);
            a_.Add("patternType", fixed);
            w_.WriteEmptyTag("patternFill", true, false);
            w_.WriteEndTag();
        }
        for (const std::size_t first : shared.firsts) {
            const TStyle& style = *positions[first];
            a_.Clear();
            w_.WriteStartTag("fill", true, true, false);
            a_.Add("patternType", kPatternTypes[static_cast<std::size_t>(style.CellPattern)]);
            if (style.BGColor == clWindow && style.PatternColor == clWindow) {
                w_.WriteEmptyTag("patternFill", true, false);
            } else {
                w_.WriteStartTag("patternFill", true, true, false);
                // For plain fills the background colour is the foreground of the pattern; for
                // hatched ones the two colours exchange roles. Which elements appear depends on
                // the background colour (fgColor) and the pattern colour (bgColor) alike.
                const bool plain =
                    style.CellPattern == TCellPattern::cpNone || style.CellPattern == TCellPattern::cpSolid;
                if (style.BGColor != clWindow)
                    colour_tag("fgColor", plain ? style.BGColor : style.PatternColor);
                if (style.PatternColor != clWindow)
                    colour_tag("bgColor", plain ? style.PatternColor : style.BGColor);
                w_.WriteEndTag();
            }
            w_.WriteEndTag();
        }
        w_.WriteEndTag();
    }

    void borders(const std::vector<const TStyle*>& positions, const Shared& shared)
    {
        a_.Clear();
        a_.Add("count", int_text(static_cast<long long>(shared.firsts.size())));
        w_.WriteStartTag("borders", true, true, false);
        for (const std::size_t first : shared.firsts) {
            const TBorder& border = positions[first]->Border;
            a_.Clear();
            a_.Add("diagonalDown", bool_text(diagonal_drawn(*border.GetBorder(TBorder::DiagonalLeft))));
            a_.Add("diagonalUp", bool_text(diagonal_drawn(*border.GetBorder(TBorder::DiagonalRight))));
            w_.WriteStartTag("border", true, true, false);
            border_line("left", *border.GetBorder(TBorder::Left));
            border_line("right", *border.GetBorder(TBorder::Right));
            border_line("top", *border.GetBorder(TBorder::Top));
            border_line("bottom", *border.GetBorder(TBorder::Bottom));
            border_line("diagonal", *border.GetBorder(TBorder::DiagonalLeft));
            w_.WriteEndTag();
        }
        w_.WriteEndTag();
    }

    struct Ids
    {
        const std::vector<int>& font;
        const std::vector<int>& fill;
        const std::vector<int>& border;
        const std::vector<int>& number_format;
    };

    void cell_formats(std::string_view section, bool cell_xfs, const std::vector<const TStyle*>& positions,
                      const Ids& ids)
    {
        a_.Clear();
        a_.Add("count", int_text(static_cast<long long>(positions.size())));
        w_.WriteStartTag(section, true, true, false);
        for (std::size_t p = 0; p < positions.size(); ++p) {
            const TStyle& style = *positions[p];
            const bool aligned = !(style.Alignment == TAlignment{});
            const int number_format = cell_xfs ? ids.number_format[p] : 0;
            a_.Clear();
            a_.Add("applyAlignment", bool_text(aligned));
            a_.Add("applyBorder", "true");
            a_.Add("applyFont", "true");
            a_.Add("applyProtection", "true");
            a_.Add("borderId", int_text(ids.border[p]));
            a_.Add("fillId", int_text(ids.fill[p] + 2));
            a_.Add("fontId", int_text(ids.font[p]));
            a_.Add("numFmtId", int_text(number_format));
            if (number_format > 0) a_.Add("applyNumberFormat", "1");
            if (cell_xfs) a_.Add("xfId", "0");
            w_.WriteStartTag("xf", true, true, false);
            if (aligned) alignment(style.Alignment);
            a_.Clear();
            a_.Add("hidden", bool_text(style.HideFormula));
            a_.Add("locked", bool_text(style.Protect));
            w_.WriteEmptyTag("protection", true, false);
            w_.WriteEndTag();
        }
        w_.WriteEndTag();
    }

    // The built-in style "Normal" over the first style format, which every cell format is based
    // on: spreadsheet programs write it, and a reader without it puts in a default of its own.
    void default_cell_style()
    {
        a_.Clear();
        a_.Add("count", "1");
        w_.WriteStartTag("cellStyles", true, true, false);
        a_.Clear();
        a_.Add("name", "Normal");
        a_.Add("xfId", "0");
        a_.Add("builtinId", "0");
        w_.WriteEmptyTag("cellStyle", true, false);
        w_.WriteEndTag();
    }

  private:
    void value_tag(std::string_view name, std::string_view value)
    {
        a_.Clear();
        a_.Add("val", value);
        w_.WriteEmptyTag(name, true, true);
    }

    void colour_tag(std::string_view name, TColor colour)
    {
        a_.Clear();
        a_.Add("rgb", ColorToRGBHex(colour));
        w_.WriteEmptyTag(name, true, false);
    }

    void border_line(std::string_view name, const TBorderStyle& line)
    {
        const std::string_view style = border_style_name(line);
        a_.Clear();
        if (!style.empty()) a_.Add("style", style);
        if (!style.empty() && line.Color != clBlack) {
            w_.WriteStartTag(name, true, true, false);
            colour_tag("color", line.Color);
            w_.WriteEndTag();
        } else {
            w_.WriteEmptyTag(name, true, false);
        }
    }

    void alignment(const TAlignment& alignment)
    {
        a_.Clear();
        a_.Add("horizontal", horizontal_name(alignment.Horizontal));
        a_.Add("indent", int_text(alignment.Indent));
        a_.Add("shrinkToFit", bool_text(alignment.ShrinkToFit));
        a_.Add("textRotation", int_text(alignment.VerticalText ? 255 : xlsx_text_rotation(alignment.Rotate)));
        a_.Add("vertical", vertical_name(alignment.Vertical));
        a_.Add("wrapText", bool_text(alignment.WrapText));
        w_.WriteEmptyTag("alignment", true, false);
    }

    TXmlWriter& w_;
    TXmlAttributes& a_;
};

}  // namespace

int xlsx_text_rotation(int angle)
{
    long long folded = angle;
    if (angle < -90 || angle > 90) {
        long long b = std::llabs(static_cast<long long>(angle)) % 360;
        if (b > 180) b -= 360;
        long long c = b < 0 ? -b : b;
        if (c > 90) c -= 180;
        const bool same_sign = (angle < 0) == (b < 0);
        folded = same_sign ? c : -c;
    }
    return static_cast<int>(folded >= 0 ? folded : 90 - folded);
}

int XlsxCreateStyles(const TWorkbook& workbook, std::ostream* stream, const XlsxTextOptions& text)
{
    TXmlWriter writer;
    if (!begin_xlsx_part(writer, stream, text)) return 2;

    const std::vector<const TStyle*> positions = style_positions(workbook);
    const Shared fonts = share(positions, same_font);
    const Shared fills = share(positions, same_fill);
    const Shared borders = share(positions, same_border);
    const NumberFormats formats = number_formats(workbook, positions);

    writer.Attributes().Add("xmlns", xlsx_ns::main);
    writer.WriteStartTag("styleSheet", true, true, false);
    StylesWriter styles(writer);
    styles.number_formats(formats);
    styles.fonts(positions, fonts);
    styles.fills(positions, fills);
    styles.borders(positions, borders);
    const StylesWriter::Ids ids{fonts.entry_of, fills.entry_of, borders.entry_of, formats.id_of};
    styles.cell_formats("cellStyleXfs", false, positions, ids);
    styles.cell_formats("cellXfs", true, positions, ids);
    styles.default_cell_style();
    writer.EndOutput();
    return 0;
}

}  // namespace menu::spreadsheet
