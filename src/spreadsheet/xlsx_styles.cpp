/*
 * Builds the styles part by giving the default style and each workbook style a position, then
 * grouping positions that agree in font, fill or border. The grouping and the number format pass
 * each yield a vector indexed by position, and the cell formats look up their ids there.
 * write_styles drives this: it computes all tables first, then has StylesWriter emit the sections
 * through one XmlWriter. The tables and the emitted lists must keep the same order, because the
 * ids are plain indices into those lists. Text rotation is converted by a separate function, which
 * the alignment output calls.
 */
#include "spreadsheet/xlsx_styles.h"

#include <array>
#include <cstdlib>
#include <vector>

#include "spreadsheet/number_formats.h"
#include "spreadsheet/xml_writer.h"

namespace menu::spreadsheet {

namespace {

// The styles in the order of the file: the default style, then Items(0), Items(1), ...
std::vector<const Style*> style_positions(const Workbook& workbook)
{
    // The pointers are borrowed from the workbook, so its styles must stay unchanged while the
    // vector is in use. The index into this vector is the position that the other tables are keyed
    // by: 0 for the default style, i + 1 for style i.
    std::vector<const Style*> positions;
    positions.reserve(static_cast<std::size_t>(workbook.styles.count()) + 1);
    positions.push_back(&workbook.styles.default_style);
    for (int i = 0; i < workbook.styles.count(); ++i) positions.push_back(&workbook.styles.style(i));
    return positions;
}

// One entry per group of equal positions, numbered in order of their first position.
struct Shared
{
    // For fonts A, B, A, C this holds 0, 1, 0, 2 and firsts holds 0, 1, 3.
    std::vector<int> entry_of;        // by position
    std::vector<std::size_t> firsts;  // by entry: its first position
};

// Compares each position that has no group yet with the later ones, so the number of comparisons
// can grow with the square of the style count. Members are compared with the first of their group
// alone, which requires equal to be a true equivalence.
template <class Equal>
Shared share(const std::vector<const Style*>& positions, Equal equal)
{
    Shared shared;
    // -1 marks a position without a group. The outer loop gives each position it reaches an entry
    // if it still has none, so no -1 is left at the end.
    shared.entry_of.assign(positions.size(), -1);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (shared.entry_of[i] >= 0) continue;
        // The entry number is taken before the push, so it equals the index at which firsts stores
        // this position.
        const int entry = static_cast<int>(shared.firsts.size());
        shared.firsts.push_back(i);
        shared.entry_of[i] = entry;
        for (std::size_t k = i + 1; k < positions.size(); ++k)
            if (shared.entry_of[k] < 0 && equal(*positions[i], *positions[k])) shared.entry_of[k] = entry;
    }
    return shared;
}

// The character set does not make two fonts different.
bool same_font(const Style& a, const Style& b)
{
    return a.font.color == b.font.color && a.font.name == b.font.name && a.font.size == b.font.size &&
           a.font.pitch == b.font.pitch && a.font.style == b.font.style;
}

bool same_fill(const Style& a, const Style& b)
{
    return a.bg_color == b.bg_color && a.pattern_color == b.pattern_color && a.cell_pattern == b.cell_pattern;
}

bool same_border(const Style& a, const Style& b)
{
    return a.border == b.border;
}

// The result is a view into the caller's string and must not outlive it. The casts to unsigned
// char matter where char is signed: bytes of 0x80 and above would otherwise be negative, compare
// as below a space and be cut off, damaging UTF-8 text.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

// Folds ASCII letters by hand, so the result does not depend on the locale. Expects trimmed input:
// "general" matches, "General " does not.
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

struct FormatIds
{
    // Holds the numFmtId to write for the style, whether it was found in the table or newly
    // assigned.
    std::vector<int> id_of;  // by position
    // Only codes the table did not know, as id and code in ascending id order; these become the
    // numFmt elements.
    std::vector<std::pair<int, std::string>> custom;
};

// Runs over the cells first and the styles second, because the id of a style without a format of
// its own depends on whether a date cell uses it.
FormatIds number_formats(const Workbook& workbook, const std::vector<const Style*>& positions)
{
    // Positions used by a date cell get the date format when they name none.
    std::vector<bool> dated(positions.size(), false);
    const int style_count = workbook.styles.count();
    for (int s = 0; s < workbook.sheets.count(); ++s) {
        workbook.sheets.sheet(s)->for_each_cell_format([&](int, int, const CellFormat& format) {
            const int style = format.cell_style;
            // cell_style -1 means the default style and lands on position 0. The range check keeps
            // an index outside the style list from writing past the end of dated.
            if (format.cell_type == CellType::date_time && style >= -1 && style < style_count)
                dated[static_cast<std::size_t>(style + 1)] = true;
        });
    }

    FormatIds result;
    NumberFormats table;
    int next_custom = NumberFormats::kFirstCustomID;
    for (std::size_t p = 0; p < positions.size(); ++p) {
        const std::string_view native = trim(positions[p]->number_format);
        if (native.empty() || is_general(native)) {
            // Both ids are built into the format and need no numFmt element: 0 is General, 14 the
            // short date. A style that names a format keeps it even when date cells use it.
            result.id_of.push_back(dated[p] ? 14 : 0);
            continue;
        }
        const std::string code = native_format_to_xlsx(native);
        // The lookup uses the converted code, so two native formats that convert to the same text
        // share one id.
        int id = table.find_format_id(code);
        if (id < 0) {
            id = next_custom++;
            // Registering the code lets later styles find it. If two styles give the same unknown
            // code, the first takes kFirstCustomID and the second gets that id from the lookup, so
            // custom gains one entry and not two.
            table.set_format(id, code);
            result.custom.emplace_back(id, code);
        }
        result.id_of.push_back(id);
    }
    return result;
}

// Indexed by the numeric value of CellPattern in fills(), so the order here must follow the
// enumerators. operator[] does no bounds check: a new pattern needs its name added at the matching
// place.
constexpr std::array<std::string_view, 19> kPatternTypes = {
    "none",      "solid",    "darkGray",       "mediumGray",      "lightGray",
    "gray125",   "gray0625", "darkHorizontal", "darkVertical",    "darkDown",
    "darkUp",    "darkGrid", "darkTrellis",    "lightHorizontal", "lightVertical",
    "lightDown", "lightUp",  "lightGrid",      "lightTrellis",
};

// The style name of a border line, empty when the line is not drawn.
std::string_view border_style_name(const BorderLine& line)
{
    const int weight = line.weight();
    switch (line.line_style()) {
        case BorderStyle::none:
            return {};
        case BorderStyle::continuous:
            return weight == 1 ? "thin" : weight == 2 ? "medium" : "thick";
        case BorderStyle::hair:
            return "hair";
        case BorderStyle::dot:
            // The format has no heavier dotted line: every weight is "dotted".
            return weight == 0 ? "" : "dotted";
        // The dashed kinds come in two strengths. Weight 0 gives no line, 1 the thin name and any
        // other value the medium one, so a dash of weight 3 becomes "mediumDashed".
        case BorderStyle::dash:
            return weight == 0 ? "" : weight == 1 ? "dashed" : "mediumDashed";
        case BorderStyle::dash_dot:
            return weight == 0 ? "" : weight == 1 ? "dashDot" : "mediumDashDot";
        case BorderStyle::dash_dot_dot:
            return weight == 0 ? "" : weight == 1 ? "dashDotDot" : "mediumDashDotDot";
        case BorderStyle::slant_dash_dot:
            return "slantDashDot";
        case BorderStyle::double_line:
            return "double";
    }
    return {};
}

std::string_view horizontal_name(HorizontalAlignment h)
{
    // There is no default label, so a compiler that checks switches can report an enumerator added
    // without a case. The return after the switch serves values outside the enumeration.
    switch (h) {
        case HorizontalAlignment::left:
            return "left";
        case HorizontalAlignment::center:
            return "center";
        case HorizontalAlignment::right:
            return "right";
        case HorizontalAlignment::fill:
            return "fill";
        case HorizontalAlignment::justify:
            return "justify";
        case HorizontalAlignment::distributed:
            return "distributed";
        case HorizontalAlignment::automatic:
        case HorizontalAlignment::center_across_selection:
        case HorizontalAlignment::justify_distributed:
            return "general";
    }
    return "general";
}

std::string_view vertical_name(VerticalAlignment v)
{
    switch (v) {
        case VerticalAlignment::top:
            return "top";
        case VerticalAlignment::center:
            return "center";
        case VerticalAlignment::justify:
            return "justify";
        case VerticalAlignment::distributed:
            return "distributed";
        // "bottom" is the vertical alignment the format itself assumes when none is given, so
        // automatic maps to it.
        case VerticalAlignment::automatic:
        case VerticalAlignment::bottom:
        case VerticalAlignment::justify_distributed:
            return "bottom";
    }
    return "bottom";
}

std::string_view bool_text(bool value)
{
    return value ? "true" : "false";
}

bool diagonal_drawn(const BorderLine& line)
{
    return line.weight() != 0 && line.line_style() != BorderStyle::none;
}

// Emits one section per public method. Attributes are collected in the writer's own list and go
// out with the next tag, so each method clears the list before it fills it for a new element.
// Holds only references: the XmlWriter must outlive this object.
class StylesWriter
{
  public:
    explicit StylesWriter(XmlWriter& writer) : w_(writer), a_(writer.attributes()) {}

    void number_formats(const FormatIds& formats)
    {
        // With no custom codes the whole numFmts element is left out.
        if (formats.custom.empty()) return;
        a_.clear();
        a_.add("count", int_text(static_cast<long long>(formats.custom.size())));
        w_.write_start_tag("numFmts", OnNewLine::yes, OnNewLine::yes, Escape::characters);
        for (const auto& [id, code] : formats.custom) {
            a_.clear();
            a_.add("numFmtId", int_text(id));
            a_.add("formatCode", code);
            // The code is free text from the workbook and may hold quotes or ampersands, hence
            // Escape::entities here instead of the Escape::characters used for fixed words and
            // numbers.
            w_.write_empty_tag("numFmt", OnNewLine::yes, Escape::entities);
        }
        w_.write_end_tag();
    }

    void fonts(const std::vector<const Style*>& positions, const Shared& shared)
    {
        a_.clear();
        a_.add("count", int_text(static_cast<long long>(shared.firsts.size())));
        w_.write_start_tag("fonts", OnNewLine::yes, OnNewLine::yes, Escape::characters);
        for (const std::size_t first : shared.firsts) {
            const Font& font = positions[first]->font;
            a_.clear();
            w_.write_start_tag("font", OnNewLine::yes, OnNewLine::yes, Escape::characters);
            value_tag("name", font.name);
            // Sharing ignores the character set, so the value written is that of the first style
            // in the group and applies to the others too.
            value_tag("charset", int_text(font.charset));
            value_tag("sz", int_text(font.size));
            // A font in the system's window text colour gets no color element, which leaves the
            // choice to the reader.
            if (font.color != kSystemWindowText) {
                a_.clear();
                a_.add("rgb", rgb_hex(font.color));
                w_.write_empty_tag("color", OnNewLine::yes, Escape::characters);
            }
            if (font.style.bold) value_tag("b", "true");
            if (font.style.italic) value_tag("i", "true");
            if (font.style.strike_out) value_tag("strike", "true");
            if (font.style.underline) value_tag("u", "single");
            w_.write_end_tag();
        }
        w_.write_end_tag();
    }

    void fills(const std::vector<const Style*>& positions, const Shared& shared)
    {
        a_.clear();
        // The two extra entries are the fixed fills written just below. Spreadsheet programs
        // reserve fill ids 0 and 1 for them, so shared entry 0 becomes fill 2; cell_formats() adds
        // the same 2 and must change together with this.
        a_.add("count", int_text(static_cast<long long>(shared.firsts.size()) + 2));
        w_.write_start_tag("fills", OnNewLine::yes, OnNewLine::yes, Escape::characters);
        for (const std::string_view fixed : {"none", "gray125"}) {
            a_.clear();
            w_.write_start_tag("fill", OnNewLine::yes, OnNewLine::yes, Escape::characters);
            // Added after the fill tag is out, so it belongs to patternFill. The list was cleared
            // before the fill tag and holds nothing else.
            a_.add("patternType", fixed);
            w_.write_empty_tag("patternFill", OnNewLine::yes, Escape::characters);
            w_.write_end_tag();
        }
        for (const std::size_t first : shared.firsts) {
            const Style& style = *positions[first];
            a_.clear();
            w_.write_start_tag("fill", OnNewLine::yes, OnNewLine::yes, Escape::characters);
            a_.add("patternType", kPatternTypes[static_cast<std::size_t>(style.cell_pattern)]);
            // kSystemWindow stands for "no colour set". With both colours unset the pattern type
            // alone is enough.
            if (style.bg_color == kSystemWindow && style.pattern_color == kSystemWindow) {
                w_.write_empty_tag("patternFill", OnNewLine::yes, Escape::characters);
            } else {
                w_.write_start_tag("patternFill", OnNewLine::yes, OnNewLine::yes, Escape::characters);
                // For plain fills the background colour is the foreground of the pattern; for
                // hatched ones the two colours exchange roles. Which elements appear depends on
                // the background colour (fgColor) and the pattern colour (bgColor) alike.
                const bool plain =
                    style.cell_pattern == CellPattern::none || style.cell_pattern == CellPattern::solid;
                // A solid fill with a red bg_color and an unset pattern_color writes a single
                // fgColor in red, since the foreground is what a solid pattern paints.
                if (style.bg_color != kSystemWindow)
                    colour_tag("fgColor", plain ? style.bg_color : style.pattern_color);
                if (style.pattern_color != kSystemWindow)
                    colour_tag("bgColor", plain ? style.pattern_color : style.bg_color);
                w_.write_end_tag();
            }
            w_.write_end_tag();
        }
        w_.write_end_tag();
    }

    void borders(const std::vector<const Style*>& positions, const Shared& shared)
    {
        a_.clear();
        a_.add("count", int_text(static_cast<long long>(shared.firsts.size())));
        w_.write_start_tag("borders", OnNewLine::yes, OnNewLine::yes, Escape::characters);
        for (const std::size_t first : shared.firsts) {
            const Border& border = positions[first]->border;
            a_.clear();
            a_.add("diagonalDown", bool_text(diagonal_drawn(*border.line(Border::diagonal_left))));
            a_.add("diagonalUp", bool_text(diagonal_drawn(*border.line(Border::diagonal_right))));
            w_.write_start_tag("border", OnNewLine::yes, OnNewLine::yes, Escape::characters);
            border_line("left", *border.line(Border::left));
            border_line("right", *border.line(Border::right));
            border_line("top", *border.line(Border::top));
            border_line("bottom", *border.line(Border::bottom));
            border_line("diagonal", *border.line(Border::diagonal_left));
            w_.write_end_tag();
        }
        w_.write_end_tag();
    }

    // Lookup tables indexed by position. The members are references, so the vectors passed in must
    // live until the last cell_formats() call. The fill ids are the shared entries, without the
    // offset for the fixed fills.
    struct Ids
    {
        const std::vector<int>& font;
        const std::vector<int>& fill;
        const std::vector<int>& border;
        const std::vector<int>& number_format;
    };

    // Called twice with the same positions. With cell_xfs false it writes the style formats, which
    // have number format 0 and no xfId; with true it writes the cell formats, which carry their
    // own number format and refer to style format 0.
    void cell_formats(std::string_view section, bool cell_xfs, const std::vector<const Style*>& positions,
                      const Ids& ids)
    {
        a_.clear();
        a_.add("count", int_text(static_cast<long long>(positions.size())));
        w_.write_start_tag(section, OnNewLine::yes, OnNewLine::yes, Escape::characters);
        // One xf per position, even when two are identical: cells refer to a format by its index,
        // so merging or skipping one would shift the formats of all later styles.
        for (std::size_t p = 0; p < positions.size(); ++p) {
            const Style& style = *positions[p];
            const bool aligned = !(style.alignment == Alignment{});
            const int number_format = cell_xfs ? ids.number_format[p] : 0;
            a_.clear();
            a_.add("applyAlignment", bool_text(aligned));
            a_.add("applyBorder", "true");
            a_.add("applyFont", "true");
            a_.add("applyProtection", "true");
            a_.add("borderId", int_text(ids.border[p]));
            a_.add("fillId", int_text(ids.fill[p] + 2));
            a_.add("fontId", int_text(ids.font[p]));
            a_.add("numFmtId", int_text(number_format));
            if (number_format > 0) a_.add("applyNumberFormat", "1");
            if (cell_xfs) a_.add("xfId", "0");
            w_.write_start_tag("xf", OnNewLine::yes, OnNewLine::yes, Escape::characters);
            if (aligned) alignment(style.alignment);
            // The list still holds the attributes of xf, or of alignment when that was written,
            // and they must not reach protection.
            a_.clear();
            a_.add("hidden", bool_text(style.hide_formula));
            a_.add("locked", bool_text(style.protect));
            w_.write_empty_tag("protection", OnNewLine::yes, Escape::characters);
            w_.write_end_tag();
        }
        w_.write_end_tag();
    }

    // The built-in style "Normal" over the first style format, which every cell format is based
    // on: spreadsheet programs write it, and a reader without it puts in a default of its own.
    void default_cell_style()
    {
        a_.clear();
        a_.add("count", "1");
        w_.write_start_tag("cellStyles", OnNewLine::yes, OnNewLine::yes, Escape::characters);
        a_.clear();
        a_.add("name", "Normal");
        a_.add("xfId", "0");
        a_.add("builtinId", "0");
        w_.write_empty_tag("cellStyle", OnNewLine::yes, Escape::characters);
        w_.write_end_tag();
    }

  private:
    // Uses Escape::entities for all values because the font name, which is free text, passes
    // through here as well.
    void value_tag(std::string_view name, std::string_view value)
    {
        a_.clear();
        a_.add("val", value);
        w_.write_empty_tag(name, OnNewLine::yes, Escape::entities);
    }

    void colour_tag(std::string_view name, Color colour)
    {
        a_.clear();
        a_.add("rgb", rgb_hex(colour));
        w_.write_empty_tag(name, OnNewLine::yes, Escape::characters);
    }

    void border_line(std::string_view name, const BorderLine& line)
    {
        const std::string_view style = border_style_name(line);
        a_.clear();
        if (!style.empty()) a_.add("style", style);
        // Only a drawn line in a colour other than black needs a child element. An undrawn side
        // still gets an empty tag without a style attribute.
        if (!style.empty() && line.color != kBlack) {
            w_.write_start_tag(name, OnNewLine::yes, OnNewLine::yes, Escape::characters);
            colour_tag("color", line.color);
            w_.write_end_tag();
        } else {
            w_.write_empty_tag(name, OnNewLine::yes, Escape::characters);
        }
    }

    void alignment(const Alignment& alignment)
    {
        a_.clear();
        a_.add("horizontal", horizontal_name(alignment.horizontal));
        a_.add("indent", int_text(alignment.indent));
        a_.add("shrinkToFit", bool_text(alignment.shrink_to_fit));
        // 255 is the format's special value for stacked, upright letters, not an angle. It takes
        // precedence, so rotate is ignored when vertical_text is set.
        a_.add("textRotation",
               int_text(alignment.vertical_text ? 255 : xlsx_text_rotation(alignment.rotate)));
        a_.add("vertical", vertical_name(alignment.vertical));
        a_.add("wrapText", bool_text(alignment.wrap_text));
        w_.write_empty_tag("alignment", OnNewLine::yes, Escape::characters);
    }

    XmlWriter& w_;
    XmlAttributes& a_;
};

}  // namespace

// Angles within -90..90 pass through unchanged. Others are reduced to the equivalent slope, where
// a half turn makes no difference: 200 becomes 20 and is written as 20, 270 becomes -90 and is
// written as 180.
int xlsx_text_rotation(int angle)
{
    long long folded = angle;
    if (angle < -90 || angle > 90) {
        // Widened before taking the absolute value, because the smallest int has no positive
        // counterpart in int.
        long long b = std::llabs(static_cast<long long>(angle)) % 360;
        // Brings b into -179..180. For 200 it is -160.
        if (b > 180) b -= 360;
        long long c = b < 0 ? -b : b;
        // c is the size of b, 0..180, and a half turn is taken off above 90. For 200, 160 becomes
        // -20.
        if (c > 90) c -= 180;
        // The sign of the angle was dropped above and b may have changed sign in the reduction.
        // When the two disagree the result is mirrored: for 200, b is negative, so -20 turns into
        // 20; for -200 the signs agree and -20 stays.
        const bool same_sign = (angle < 0) == (b < 0);
        folded = same_sign ? c : -c;
    }
    return static_cast<int>(folded >= 0 ? folded : 90 - folded);
}

XlsxResult write_styles(const Workbook& workbook, std::ostream* stream, const XlsxTextOptions& text)
{
    XmlWriter writer;
    // Checked before any table is built, so a stream that cannot be started costs no work.
    if (!begin_xlsx_part(writer, stream, text)) return XlsxResult::nothing_to_write;

    const std::vector<const Style*> positions = style_positions(workbook);
    const Shared fonts = share(positions, same_font);
    const Shared fills = share(positions, same_fill);
    const Shared borders = share(positions, same_border);
    const FormatIds formats = number_formats(workbook, positions);

    writer.attributes().add("xmlns", xlsx_ns::main);
    writer.write_start_tag("styleSheet", OnNewLine::yes, OnNewLine::yes, Escape::characters);
    StylesWriter styles(writer);
    // The schema fixes the order of these sections, so the calls below cannot be rearranged.
    styles.number_formats(formats);
    styles.fonts(positions, fonts);
    styles.fills(positions, fills);
    styles.borders(positions, borders);
    // Refers to the vectors in the local tables above, which live to the end of this function.
    const StylesWriter::Ids ids{fonts.entry_of, fills.entry_of, borders.entry_of, formats.id_of};
    styles.cell_formats("cellStyleXfs", false, positions, ids);
    styles.cell_formats("cellXfs", true, positions, ids);
    styles.default_cell_style();
    writer.end_output();
    return XlsxResult::written;
}

}  // namespace menu::spreadsheet
