/*
 * Checks the styles part of an .xlsx file as text, along with the number format table and the
 * conversions behind it. Most tests set up a Workbook, write it with styles_part and look for
 * exact pieces of XML, including line breaks and indents. Fonts, fills, borders and number formats
 * are written once in shared lists, and the cell formats refer to them by index. The default style
 * comes first in "cellXfs", so style i of the workbook is entry i + 1 there. Colours hold red in
 * the lowest byte and are written in the opposite order, so 0x000000FF comes out as "00FF0000".
 */
#include "spreadsheet/xlsx_styles.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "spreadsheet/number_formats.h"

namespace menu::spreadsheet {
namespace {

// The check does not stop the test on failure; the text written so far is still returned, and the
// later comparisons show what is wrong with it.
std::string styles_part(const Workbook& book)
{
    std::ostringstream out;
    EXPECT_EQ(write_styles(book, &out, XlsxTextOptions{}), XlsxResult::written);
    return out.str();
}

bool contains(const std::string& text, std::string_view piece)
{
    return text.find(piece) != std::string::npos;
}

std::size_t occurrences(const std::string& text, std::string_view piece)
{
    std::size_t n = 0;
    // The search goes on one character after each hit, so overlapping pieces would be counted too.
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

// The attributes of the n-th "xf" of "cellXfs".
std::string cell_xf(const std::string& xml, int n)
{
    // The search has to start at "<cellXfs", because "cellStyleXfs" holds "xf" entries as well.
    // Entry 0 is the default style, and the part must have more than n entries.
    std::size_t at = xml.find("<cellXfs");
    for (int i = 0; i <= n; ++i) at = xml.find("<xf ", at + 1);
    return xml.substr(at, xml.find('>', at) - at + 1);
}

TEST(XlsxStyles, StylesDifferingInBorderColourShareFontAndFill)
{
    Workbook book;
    book.styles.set_count(3);
    for (int i = 0; i < 3; ++i) {
        BorderLine& left = *book.styles.style(i).border.line(Border::left);
        left.set_line_style(BorderStyle::continuous);
        left.set_weight(2);
    }
    // Only the middle style differs, so the first and the third must end up sharing one border.
    book.styles.style(1).border.line(Border::left)->color = 0x000000FF;
    const std::string xml = styles_part(book);
    EXPECT_TRUE(contains(xml, "<fonts count=\"1\">"));
    // Two fills stand ahead of those of the styles, so the one shared by all styles here is the
    // third, with index 2.
    EXPECT_TRUE(contains(xml, "<fills count=\"3\">"));
    // The default style without lines, the black left line, and the red one.
    EXPECT_TRUE(contains(xml, "<borders count=\"3\">"));
    EXPECT_TRUE(
        contains(xml, "\r\n   <left style=\"medium\">\r\n    <color rgb=\"00FF0000\"/>\r\n   </left>"));
    EXPECT_TRUE(contains(cell_xf(xml, 0), "borderId=\"0\" fillId=\"2\" fontId=\"0\""));
    EXPECT_TRUE(contains(cell_xf(xml, 1), "borderId=\"1\""));
    EXPECT_TRUE(contains(cell_xf(xml, 2), "borderId=\"2\""));
    EXPECT_TRUE(contains(cell_xf(xml, 3), "borderId=\"1\""));
    // The three styles and the default one, in both lists.
    EXPECT_TRUE(contains(xml, "<cellStyleXfs count=\"4\">"));
    EXPECT_TRUE(contains(xml, "<cellXfs count=\"4\">"));
}

TEST(XlsxStyles, TheCellFormatsAreFollowedByTheDefaultCellStyle)
{
    // Without a named "Normal" style readers put in a default of their own (openpyxl warns).
    Workbook book;
    book.styles.set_count(2);
    const std::string xml = styles_part(book);
    const std::string tail =
        "\r\n </cellXfs>"
        "\r\n <cellStyles count=\"1\">"
        "\r\n  <cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>"
        "\r\n </cellStyles>"
        "\r\n</styleSheet>\r\n";
    // The failure message shows just the end of the part; taking the smaller size keeps the start
    // from falling below zero when the text is short.
    EXPECT_TRUE(xml.ends_with(tail)) << xml.substr(xml.size() - std::min(xml.size(), tail.size() + 40));
    // The space after the name keeps "cellStyles" and "cellStyleXfs" out of the count.
    EXPECT_EQ(occurrences(xml, "<cellStyle "), 1u);
}

TEST(XlsxStyles, FontsDifferingOnlyInCharacterSetAreOneEntryWithTheFirstCharset)
{
    Workbook book;
    book.styles.set_count(3);
    // The only difference from the default font, so this style uses entry 0. The default style is
    // entered first, and its character set is the one written.
    book.styles.style(0).font.charset = 204;
    // The flags are set in a different order from the one expected in the file, where bold,
    // italic, strike and underline follow a fixed sequence.
    book.styles.style(1).font.style.bold = true;
    book.styles.style(1).font.style.underline = true;
    book.styles.style(1).font.style.strike_out = true;
    book.styles.style(1).font.style.italic = true;
    book.styles.style(2).font.color = kSystemWindowText;
    // The ampersand must be escaped, or the part would not be well-formed XML.
    book.styles.style(2).font.name = "Times & Co";
    const std::string xml = styles_part(book);
    EXPECT_TRUE(contains(xml, "<fonts count=\"3\">"));
    EXPECT_EQ(occurrences(xml, "<charset val=\"204\"/>"), 0u);
    EXPECT_TRUE(contains(xml,
                         "<color rgb=\"00000000\"/>\r\n   <b val=\"true\"/>\r\n   <i val=\"true\"/>"
                         "\r\n   <strike val=\"true\"/>\r\n   <u val=\"single\"/>\r\n  </font>"));
    // The window text colour is the font's own: no colour element.
    EXPECT_TRUE(contains(xml,
                         "<name val=\"Times &amp; Co\"/>\r\n   <charset val=\"1\"/>\r\n   <sz val=\"10\"/>"
                         "\r\n  </font>"));
    EXPECT_TRUE(contains(cell_xf(xml, 1), "fontId=\"0\""));
    EXPECT_TRUE(contains(cell_xf(xml, 2), "fontId=\"1\""));
    EXPECT_TRUE(contains(cell_xf(xml, 3), "fontId=\"2\""));
}

TEST(XlsxStyles, NumberFormatsGeneralDateBuiltInAndCustom)
{
    Workbook book;
    book.styles.set_count(6);
    // "General" is recognised whatever its case and despite blanks around it, so this style gets
    // format 0 and no custom entry.
    book.styles.style(0).number_format = " GeNeRaL ";
    book.styles.style(1).number_format = "general";
    book.styles.style(2).number_format = "0.00";
    book.styles.style(3).number_format = "0.000 \"руб\"";
    book.styles.style(4).number_format = "#,##0.0";
    book.styles.style(5).number_format = "0.000 \"руб\"";
    Sheet& sheet = book.sheets.add();
    sheet.set_row_count(1);
    sheet.set_col_count(3);
    // A date cell whose style has the general format would show a bare number. The style is
    // therefore written with the built-in date format 14, as happens to style 1 here.
    sheet.edit_cell_format(0, 0)->cell_type = CellType::date_time;
    sheet.edit_cell_format(0, 0)->cell_style = 1;
    sheet.edit_cell_format(1, 0)->cell_type = CellType::date_time;
    sheet.edit_cell_format(1, 0)->cell_style = 9;  // out of range: counts for no style
    sheet.edit_cell_format(2, 0)->cell_type = CellType::date_time;
    sheet.edit_cell_format(2, 0)->cell_style = -1;
    const std::string xml = styles_part(book);

    // Custom formats are numbered from 164 in order of first use. Style 5 repeats the format of
    // style 3 and takes its number, so there are two entries; "0.00" is built in as number 2 and
    // is not listed.
    EXPECT_TRUE(contains(xml,
                         "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                         "\r\n <numFmts count=\"2\">"
                         "\r\n  <numFmt numFmtId=\"164\" formatCode=\"0.000 &quot;руб&quot;\"/>"
                         "\r\n  <numFmt numFmtId=\"165\" formatCode=\"#,##0.0\"/>"
                         "\r\n </numFmts>\r\n <fonts"));
    const std::string_view expected[] = {
        "numFmtId=\"14\" applyNumberFormat=\"1\" xfId=\"0\">",  // default style, used by a date cell
        "numFmtId=\"0\" xfId=\"0\">",
        "numFmtId=\"14\" applyNumberFormat=\"1\" xfId=\"0\">",
        "numFmtId=\"2\" applyNumberFormat=\"1\" xfId=\"0\">",
        "numFmtId=\"164\" applyNumberFormat=\"1\" xfId=\"0\">",
        "numFmtId=\"165\" applyNumberFormat=\"1\" xfId=\"0\">",
        "numFmtId=\"164\" applyNumberFormat=\"1\" xfId=\"0\">",
    };
    // Seven entries: the default style and the six of the workbook.
    for (int p = 0; p < 7; ++p) EXPECT_TRUE(contains(cell_xf(xml, p), expected[p])) << p << cell_xf(xml, p);
    // The cell style formats never carry a number format.
    EXPECT_EQ(occurrences(xml, "numFmtId=\"0\" applyNumberFormat"), 0u);
    // In "cellXfs" an "xfId" follows the number, so this piece with its closing bracket matches
    // just the seven entries of "cellStyleXfs".
    EXPECT_EQ(occurrences(xml, "numFmtId=\"0\">"), 7u);
}

// A style name outside the format's list makes readers refuse the whole styles part.
TEST(XlsxStyles, EveryBorderStyleWrittenIsOneOfTheFormats)
{
    const std::set<std::string> known = {"thin",        "medium",        "dashed",     "dotted",
                                         "thick",       "double",        "hair",       "mediumDashed",
                                         "dashDot",     "mediumDashDot", "dashDotDot", "mediumDashDotDot",
                                         "slantDashDot"};
    // Tries each line style with each weight from 0 to 3, the full range, as set_weight caps at 3.
    // Unusual pairs matter as much as usual ones, because one unknown name spoils the whole part.
    for (int type = 0; type <= static_cast<int>(BorderStyle::double_line); ++type) {
        for (int weight = 0; weight <= 3; ++weight) {
            Workbook book;
            book.styles.set_count(1);
            BorderLine& top = *book.styles.style(0).border.line(Border::top);
            top.set_line_style(static_cast<BorderStyle>(type));
            top.set_weight(static_cast<std::uint8_t>(weight));
            const std::string xml = styles_part(book);
            for (std::size_t at = xml.find("style=\""); at != std::string::npos;
                 at = xml.find("style=\"", at + 1)) {
                // Skips the seven characters of the attribute name, the equals sign and the
                // opening quote.
                const std::size_t from = at + 7;
                const std::string name = xml.substr(from, xml.find('"', from) - from);
                EXPECT_TRUE(known.contains(name))
                    << name << " for line style " << type << ", weight " << weight;
            }
        }
    }
}

TEST(XlsxStyles, BorderLineStylesByWeight)
{
    struct Case
    {
        BorderStyle type;
        int weight;
        std::string_view element;
    };
    // The name depends on style and weight together. A continuous line of weight 0 is thick, just
    // as with weight 3, while a dotted line of weight 0 is not drawn at all. Hair and slanted
    // lines are drawn even with weight 0, and a dashed line of weight 2 takes the medium variant.
    const Case cases[] = {
        {BorderStyle::none, 1, "<left/>"},
        {BorderStyle::continuous, 0, "<left style=\"thick\"/>"},
        {BorderStyle::continuous, 1, "<left style=\"thin\"/>"},
        {BorderStyle::continuous, 2, "<left style=\"medium\"/>"},
        {BorderStyle::continuous, 3, "<left style=\"thick\"/>"},
        {BorderStyle::hair, 0, "<left style=\"hair\"/>"},
        {BorderStyle::dot, 0, "<left/>"},
        {BorderStyle::dot, 1, "<left style=\"dotted\"/>"},
        {BorderStyle::dot, 2, "<left style=\"dotted\"/>"},
        {BorderStyle::dot, 3, "<left style=\"dotted\"/>"},
        {BorderStyle::dash, 2, "<left style=\"mediumDashed\"/>"},
        {BorderStyle::dash_dot, 1, "<left style=\"dashDot\"/>"},
        {BorderStyle::dash_dot_dot, 2, "<left style=\"mediumDashDotDot\"/>"},
        {BorderStyle::slant_dash_dot, 0, "<left style=\"slantDashDot\"/>"},
        {BorderStyle::double_line, 3, "<left style=\"double\"/>"},
    };
    for (const Case& c : cases) {
        Workbook book;
        book.styles.set_count(1);
        BorderLine& left = *book.styles.style(0).border.line(Border::left);
        left.set_line_style(c.type);
        left.set_weight(static_cast<std::uint8_t>(c.weight));
        left.color = 0x00FF0000;  // a colour only shows on a drawn line
        const std::string xml = styles_part(book);
        // The first border belongs to the default style, the second to the style under test. The
        // space after the name keeps the enclosing "borders" element from matching.
        const std::size_t second = xml.find("<border ", xml.find("<border ") + 1);
        const std::string border = xml.substr(second, xml.find("</border>", second) - second);
        if (c.element == "<left/>") {
            EXPECT_TRUE(contains(border, "\r\n   <left/>\r\n   <right/>")) << c.element;
        } else {
            std::string open(c.element);
            // A drawn line has a colour inside, so its element is not closed at once: the final
            // "/>" of the expected text is replaced by ">".
            open.replace(open.size() - 2, 2, ">");
            EXPECT_TRUE(contains(border, open + "\r\n    <color rgb=\"000000FF\"/>\r\n   </left>"))
                << c.element;
        }
    }
}

TEST(XlsxStyles, DiagonalsAreFlaggedOnlyWhenDrawn)
{
    Workbook book;
    book.styles.set_count(2);
    Border& drawn = book.styles.style(0).border;
    // Both diagonals are set, but the format has one "diagonal" element for the two. The style
    // written is that of the left one, "dashed", and not "double".
    drawn.line(Border::diagonal_left)->set_line_style(BorderStyle::dash);
    drawn.line(Border::diagonal_left)->set_weight(1);
    drawn.line(Border::diagonal_right)->set_line_style(BorderStyle::double_line);
    drawn.line(Border::diagonal_right)->set_weight(2);
    Border& weightless = book.styles.style(1).border;
    // No weight is set here. The line is still written as thick, but the flags stay false, so for
    // diagonals the weight decides whether they are drawn.
    weightless.line(Border::diagonal_left)->set_line_style(BorderStyle::continuous);
    const std::string xml = styles_part(book);
    EXPECT_TRUE(contains(xml,
                         "<border diagonalDown=\"true\" diagonalUp=\"true\">\r\n   <left/>\r\n   <right/>"
                         "\r\n   <top/>\r\n   <bottom/>\r\n   <diagonal style=\"dashed\"/>"));
    EXPECT_TRUE(contains(xml,
                         "<border diagonalDown=\"false\" diagonalUp=\"false\">\r\n   <left/>\r\n   <right/>"
                         "\r\n   <top/>\r\n   <bottom/>\r\n   <diagonal style=\"thick\"/>"));
}

TEST(XlsxStyles, FillsWriteTheirColoursAndExchangeThemForHatching)
{
    Workbook book;
    book.styles.set_count(3);
    Style& solid = book.styles.style(0);
    solid.cell_pattern = CellPattern::solid;
    // For a solid fill the cell's background colour is written as the foreground, since the format
    // treats a solid fill as a pattern that covers everything.
    solid.bg_color = 0x000000FF;
    Style& hatched = book.styles.style(1);
    hatched.cell_pattern = CellPattern::gray50;
    hatched.bg_color = 0x0000FF00;
    // With hatching the colours take their other places: the pattern colour becomes the foreground
    // and the cell colour the background. Green reads the same in both byte orders, while
    // 0x00FF0000 is written as "000000FF".
    hatched.pattern_color = 0x00FF0000;
    Style& pattern_only = book.styles.style(2);
    // No colours are chosen, so the element has no children and is closed at once.
    pattern_only.cell_pattern = CellPattern::thin_diag_cross;
    const std::string xml = styles_part(book);
    // The two leading fills, the default style's, and one for each of the three styles; the last
    // therefore has index 5.
    EXPECT_TRUE(contains(xml, "<fills count=\"6\">"));
    EXPECT_TRUE(contains(xml,
                         "<patternFill patternType=\"solid\">\r\n    <fgColor rgb=\"00FF0000\"/>"
                         "\r\n   </patternFill>"));
    EXPECT_TRUE(contains(xml,
                         "<patternFill patternType=\"mediumGray\">\r\n    <fgColor rgb=\"000000FF\"/>"
                         "\r\n    <bgColor rgb=\"0000FF00\"/>\r\n   </patternFill>"));
    EXPECT_TRUE(contains(xml, "<patternFill patternType=\"lightTrellis\"/>"));
    EXPECT_TRUE(contains(cell_xf(xml, 0), "fillId=\"2\""));
    EXPECT_TRUE(contains(cell_xf(xml, 3), "fillId=\"5\""));
}

TEST(XlsxStyles, AlignmentIsWrittenOnlyWhenItDiffersAndProtectionAlways)
{
    Workbook book;
    book.styles.set_count(3);
    book.styles.style(0).alignment.wrap_text = true;
    Style& turned = book.styles.style(1);
    // Centring across a selection is expected in the file as "general", so a change of that
    // mapping has to be made here as well.
    turned.alignment.horizontal = HorizontalAlignment::center_across_selection;
    turned.alignment.vertical = VerticalAlignment::center;
    turned.alignment.indent = 2;
    // Downward angles are written as 90 plus their size, so -45 becomes 135.
    turned.alignment.rotate = -45;
    turned.alignment.shrink_to_fit = true;
    turned.protect = false;
    turned.hide_formula = true;
    Style& vertical = book.styles.style(2);
    // Vertical text is written as the special rotation 255 and wins over the angle of 30 set next
    // to it.
    vertical.alignment.vertical_text = true;
    vertical.alignment.rotate = 30;
    vertical.alignment.horizontal = HorizontalAlignment::distributed;
    vertical.alignment.vertical = VerticalAlignment::justify_distributed;
    const std::string xml = styles_part(book);
    EXPECT_TRUE(contains(cell_xf(xml, 0), "applyAlignment=\"false\""));
    EXPECT_TRUE(contains(cell_xf(xml, 1), "applyAlignment=\"true\""));
    EXPECT_TRUE(contains(xml,
                         "\r\n   <alignment horizontal=\"general\" indent=\"0\" shrinkToFit=\"false\" "
                         "textRotation=\"0\" vertical=\"bottom\" wrapText=\"true\"/>"
                         "\r\n   <protection hidden=\"false\" locked=\"true\"/>"));
    EXPECT_TRUE(contains(xml,
                         "\r\n   <alignment horizontal=\"general\" indent=\"2\" shrinkToFit=\"true\" "
                         "textRotation=\"135\" vertical=\"center\" wrapText=\"false\"/>"
                         "\r\n   <protection hidden=\"true\" locked=\"false\"/>"));
    EXPECT_TRUE(contains(xml,
                         "\r\n   <alignment horizontal=\"distributed\" indent=\"0\" shrinkToFit=\"false\" "
                         "textRotation=\"255\" vertical=\"bottom\" wrapText=\"false\"/>"));
    // Three styles, each written in both lists; the default style has no alignment element.
    EXPECT_EQ(occurrences(xml, "<alignment "), 6u);
}

TEST(XlsxStyles, RotationIsFoldedIntoTheRangeTheFileKnows)
{
    // Angles are first brought into -90 to 90 by half or full turns, then negative ones are
    // written as 90 minus the angle. So 100 becomes -80 and is written as 170, and -400 becomes
    // -40 and then 130. Note that 270 counts as -90, giving 180 and not 90.
    const std::pair<int, int> cases[] = {
        {0, 0},   {45, 45},  {90, 90},   {-45, 135}, {-90, 180}, {100, 170},  {-100, 80},
        {180, 0}, {-180, 0}, {270, 180}, {360, 0},   {400, 40},  {-400, 130}, {91, 179},
    };
    for (const auto& [angle, written] : cases) EXPECT_EQ(xlsx_text_rotation(angle), written) << angle;
}

TEST(XlsxStyles, WithoutAStreamNothingIsWritten)
{
    Workbook book;
    // A null stream is an expected case with a result code of its own, not an error.
    EXPECT_EQ(write_styles(book, nullptr, XlsxTextOptions{}), XlsxResult::nothing_to_write);
}

TEST(XlsxNumberFormats, TableLooksUpStoresAndGrows)
{
    NumberFormats table;
    // Numbers 0 to 163 belong to the built-in table, which is why custom formats start at 164.
    EXPECT_EQ(table.count(), 164);
    EXPECT_EQ(table.format(44), "_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"??_);_(@_)");
    EXPECT_EQ(table.format(81), "d/m/bb");
    // An empty text stands for the general format, for a negative number and for one past the end
    // alike.
    EXPECT_EQ(table.format(0), "");
    EXPECT_EQ(table.format(-1), "");
    EXPECT_EQ(table.format(500), "");
    EXPECT_EQ(table.find_format_id("0.00"), 2);
    EXPECT_EQ(table.find_format_id("@"), 49);
    EXPECT_EQ(table.find_format_id("H:MM"), -1);  // case matters
    // A negative number is ignored, so the table grows only through the next call: storing at 200
    // makes the count 201 and leaves the numbers between empty.
    table.set_format(-3, "x");
    table.set_format(200, "0.0");
    EXPECT_EQ(table.count(), 201);
    EXPECT_EQ(table.format(199), "");
    // The same format now stands at 170 and 200, and the lookup has to return the lower number
    // although it was stored later.
    table.set_format(170, "0.0");
    EXPECT_EQ(table.find_format_id("0.0"), 170);
}

TEST(XlsxNumberFormats, NativeFormatsPassOrHaveTheirDateItemsRebuilt)
{
    EXPECT_EQ(native_format_to_xlsx("#,##0.00"), "#,##0.00");
    // The E of an exponent must not be taken for a date item.
    EXPECT_EQ(native_format_to_xlsx("0.00E+00"), "0.00E+00");
    // Minutes are "n" in the native format and become "m"; milliseconds turn from "zzz" into
    // zeros.
    EXPECT_EQ(native_format_to_xlsx("dd.mm.yyyy hh:nn:ss.zzz"), "dd.mm.yyyy hh:mm:ss.000");
    // Quoted text is copied as it is: the "n" inside the quotes does not become "m", unlike the
    // minutes before it.
    EXPECT_EQ(native_format_to_xlsx("h:nn ampm \"n\""), "h:mm AM/PM \"n\"");
}

}  // namespace
}  // namespace menu::spreadsheet
