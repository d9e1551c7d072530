#include "spreadsheet/xlsx_styles.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "spreadsheet/number_formats.h"

namespace menu::spreadsheet {
namespace {

std::string styles_part(const TWorkbook& book)
{
    std::ostringstream out;
    EXPECT_EQ(XlsxCreateStyles(book, &out, XlsxTextOptions{}), 0);
    return out.str();
}

bool contains(const std::string& text, std::string_view piece)
{
    return text.find(piece) != std::string::npos;
}

std::size_t occurrences(const std::string& text, std::string_view piece)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

// The attributes of the n-th "xf" of "cellXfs".
std::string cell_xf(const std::string& xml, int n)
{
    std::size_t at = xml.find("<cellXfs");
    for (int i = 0; i <= n; ++i) at = xml.find("<xf ", at + 1);
    return xml.substr(at, xml.find('>', at) - at + 1);
}

TEST(XlsxStyles, StylesDifferingInBorderColourShareFontAndFill)
{
    TWorkbook book;
    book.Styles.SetCount(3);
    for (int i = 0; i < 3; ++i) {
        TBorderStyle& left = *book.Styles.GetStyle(i).Border.GetBorder(TBorder::Left);
        left.SetLineStyle(TBorderType::lsContinuous);
        left.SetWeight(2);
    }
    book.Styles.GetStyle(1).Border.GetBorder(TBorder::Left)->Color = 0x000000FF;
    const std::string xml = styles_part(book);
    EXPECT_TRUE(contains(xml, "<fonts count=\"1\">"));
    EXPECT_TRUE(contains(xml, "<fills count=\"3\">"));
    EXPECT_TRUE(contains(xml, "<borders count=\"3\">"));
    EXPECT_TRUE(
        contains(xml, "\r\n   <left style=\"medium\">\r\n    <color rgb=\"00FF0000\"/>\r\n   </left>"));
    EXPECT_TRUE(contains(cell_xf(xml, 0), "borderId=\"0\" fillId=\"2\" fontId=\"0\""));
    EXPECT_TRUE(contains(cell_xf(xml, 1), "borderId=\"1\""));
    EXPECT_TRUE(contains(cell_xf(xml, 2), "borderId=\"2\""));
    EXPECT_TRUE(contains(cell_xf(xml, 3), "borderId=\"1\""));
    EXPECT_TRUE(contains(xml, "<cellStyleXfs count=\"4\">"));
    EXPECT_TRUE(contains(xml, "<cellXfs count=\"4\">"));
}

TEST(XlsxStyles, TheCellFormatsAreFollowedByTheDefaultCellStyle)
{
    // Without a named "Normal" style readers put in a default of their own (openpyxl warns).
    TWorkbook book;
    book.Styles.SetCount(2);
    const std::string xml = styles_part(book);
    const std::string tail = "\r\n </cellXfs>"
                             "\r\n <cellStyles count=\"1\">"
                             "\r\n  <cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>"
                             "\r\n </cellStyles>"
                             "\r\n</styleSheet>\r\n";
    EXPECT_TRUE(xml.ends_with(tail)) << xml.substr(xml.size() - std::min(xml.size(), tail.size() + 40));
    EXPECT_EQ(occurrences(xml, "<cellStyle "), 1u);
}

TEST(XlsxStyles, FontsDifferingOnlyInCharacterSetAreOneEntryWithTheFirstCharset)
{
    TWorkbook book;
    book.Styles.SetCount(3);
    book.Styles.GetStyle(0).Font.Charset = 204;
    book.Styles.GetStyle(1).Font.Style.Bold = true;
    book.Styles.GetStyle(1).Font.Style.Underline = true;
    book.Styles.GetStyle(1).Font.Style.StrikeOut = true;
    book.Styles.GetStyle(1).Font.Style.Italic = true;
    book.Styles.GetStyle(2).Font.Color = clWindowText;
    book.Styles.GetStyle(2).Font.Name = "Times & Co";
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
    TWorkbook book;
    book.Styles.SetCount(6);
    book.Styles.GetStyle(0).NumberFormat = " GeNeRaL ";
    book.Styles.GetStyle(1).NumberFormat = "general";
    book.Styles.GetStyle(2).NumberFormat = "0.00";
    book.Styles.GetStyle(3).NumberFormat = "0.000 \"руб\"";
    book.Styles.GetStyle(4).NumberFormat = "#,##0.0";
    book.Styles.GetStyle(5).NumberFormat = "0.000 \"руб\"";
    TSheet& sheet = book.Sheets.Add();
    sheet.SetRowCount(1);
    sheet.SetColCount(3);
    sheet.EditCellFormat(0, 0)->CellType = TCellType::ctDateTime;
    sheet.EditCellFormat(0, 0)->CellStyle = 1;
    sheet.EditCellFormat(1, 0)->CellType = TCellType::ctDateTime;
    sheet.EditCellFormat(1, 0)->CellStyle = 9;  // out of range: counts for no style
    sheet.EditCellFormat(2, 0)->CellType = TCellType::ctDateTime;
    sheet.EditCellFormat(2, 0)->CellStyle = -1;
    const std::string xml = styles_part(book);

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
    for (int p = 0; p < 7; ++p) EXPECT_TRUE(contains(cell_xf(xml, p), expected[p])) << p << cell_xf(xml, p);
    // The cell style formats never carry a number format.
    EXPECT_EQ(occurrences(xml, "numFmtId=\"0\" applyNumberFormat"), 0u);
    EXPECT_EQ(occurrences(xml, "numFmtId=\"0\">"), 7u);
}

// A style name outside the format's list makes readers refuse the whole styles part.
TEST(XlsxStyles, EveryBorderStyleWrittenIsOneOfTheFormats)
{
    const std::set<std::string> known = {"thin",         "medium",        "dashed",     "dotted",
                                          "thick",        "double",        "hair",       "mediumDashed",
                                          "dashDot",      "mediumDashDot", "dashDotDot", "mediumDashDotDot",
                                          "slantDashDot"};
    for (int type = 0; type <= static_cast<int>(TBorderType::lsDouble); ++type) {
        for (int weight = 0; weight <= 3; ++weight) {
            TWorkbook book;
            book.Styles.SetCount(1);
            TBorderStyle& top = *book.Styles.GetStyle(0).Border.GetBorder(TBorder::Top);
            top.SetLineStyle(static_cast<TBorderType>(type));
            top.SetWeight(static_cast<std::uint8_t>(weight));
            const std::string xml = styles_part(book);
            for (std::size_t at = xml.find("style=\""); at != std::string::npos; at = xml.find("style=\"", at + 1)) {
                const std::size_t from = at + 7;
                const std::string name = xml.substr(from, xml.find('"', from) - from);
                EXPECT_TRUE(known.contains(name)) << name << " for line style " << type << ", weight " << weight;
            }
        }
    }
}

TEST(XlsxStyles, BorderLineStylesByWeight)
{
    struct Case
    {
        TBorderType type;
        int weight;
        std::string_view element;
    };
    const Case cases[] = {
        {TBorderType::lsNone, 1, "<left/>"},
        {TBorderType::lsContinuous, 0, "<left style=\"thick\"/>"},
        {TBorderType::lsContinuous, 1, "<left style=\"thin\"/>"},
        {TBorderType::lsContinuous, 2, "<left style=\"medium\"/>"},
        {TBorderType::lsContinuous, 3, "<left style=\"thick\"/>"},
        {TBorderType::lsHair, 0, "<left style=\"hair\"/>"},
        {TBorderType::lsDot, 0, "<left/>"},
        {TBorderType::lsDot, 1, "<left style=\"dotted\"/>"},
        {TBorderType::lsDot, 2, "<left style=\"dotted\"/>"},
        {TBorderType::lsDot, 3, "<left style=\"dotted\"/>"},
        {TBorderType::lsDash, 2, "<left style=\"mediumDashed\"/>"},
        {TBorderType::lsDashDot, 1, "<left style=\"dashDot\"/>"},
        {TBorderType::lsDashDotDot, 2, "<left style=\"mediumDashDotDot\"/>"},
        {TBorderType::lsSlantDashDot, 0, "<left style=\"slantDashDot\"/>"},
        {TBorderType::lsDouble, 3, "<left style=\"double\"/>"},
    };
    for (const Case& c : cases) {
        TWorkbook book;
        book.Styles.SetCount(1);
        TBorderStyle& left = *book.Styles.GetStyle(0).Border.GetBorder(TBorder::Left);
        left.SetLineStyle(c.type);
        left.SetWeight(static_cast<std::uint8_t>(c.weight));
        left.Color = 0x00FF0000;  // a colour only shows on a drawn line
        const std::string xml = styles_part(book);
        const std::size_t second = xml.find("<border ", xml.find("<border ") + 1);
        const std::string border = xml.substr(second, xml.find("</border>", second) - second);
        if (c.element == "<left/>") {
            EXPECT_TRUE(contains(border, "\r\n   <left/>\r\n   <right/>")) << c.element;
        } else {
            std::string open(c.element);
            open.replace(open.size() - 2, 2, ">");
            EXPECT_TRUE(contains(border, open + "\r\n    <color rgb=\"000000FF\"/>\r\n   </left>"))
                << c.element;
        }
    }
}

TEST(XlsxStyles, DiagonalsAreFlaggedOnlyWhenDrawn)
{
    TWorkbook book;
    book.Styles.SetCount(2);
    TBorder& drawn = book.Styles.GetStyle(0).Border;
    drawn.GetBorder(TBorder::DiagonalLeft)->SetLineStyle(TBorderType::lsDash);
    drawn.GetBorder(TBorder::DiagonalLeft)->SetWeight(1);
    drawn.GetBorder(TBorder::DiagonalRight)->SetLineStyle(TBorderType::lsDouble);
    drawn.GetBorder(TBorder::DiagonalRight)->SetWeight(2);
    TBorder& weightless = book.Styles.GetStyle(1).Border;
    weightless.GetBorder(TBorder::DiagonalLeft)->SetLineStyle(TBorderType::lsContinuous);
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
    TWorkbook book;
    book.Styles.SetCount(3);
    TStyle& solid = book.Styles.GetStyle(0);
    solid.CellPattern = TCellPattern::cpSolid;
    solid.BGColor = 0x000000FF;
    TStyle& hatched = book.Styles.GetStyle(1);
    hatched.CellPattern = TCellPattern::cpGray50;
    hatched.BGColor = 0x0000FF00;
    hatched.PatternColor = 0x00FF0000;
    TStyle& pattern_only = book.Styles.GetStyle(2);
    pattern_only.CellPattern = TCellPattern::cpThinDiagCross;
    const std::string xml = styles_part(book);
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
    TWorkbook book;
    book.Styles.SetCount(3);
    book.Styles.GetStyle(0).Alignment.WrapText = true;
    TStyle& turned = book.Styles.GetStyle(1);
    turned.Alignment.Horizontal = THorizontalAlignment::haCenterAcrossSelection;
    turned.Alignment.Vertical = TVerticalAlignment::vaCenter;
    turned.Alignment.Indent = 2;
    turned.Alignment.Rotate = -45;
    turned.Alignment.ShrinkToFit = true;
    turned.Protect = false;
    turned.HideFormula = true;
    TStyle& vertical = book.Styles.GetStyle(2);
    vertical.Alignment.VerticalText = true;
    vertical.Alignment.Rotate = 30;
    vertical.Alignment.Horizontal = THorizontalAlignment::haDistributed;
    vertical.Alignment.Vertical = TVerticalAlignment::vaJustifyDistributed;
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
    EXPECT_EQ(occurrences(xml, "<alignment "), 6u);
}

TEST(XlsxStyles, RotationIsFoldedIntoTheRangeTheFileKnows)
{
    const std::pair<int, int> cases[] = {
        {0, 0},   {45, 45},  {90, 90},   {-45, 135}, {-90, 180}, {100, 170},  {-100, 80},
        {180, 0}, {-180, 0}, {270, 180}, {360, 0},   {400, 40},  {-400, 130}, {91, 179},
    };
    for (const auto& [angle, written] : cases) EXPECT_EQ(xlsx_text_rotation(angle), written) << angle;
}

TEST(XlsxStyles, WithoutAStreamNothingIsWritten)
{
    TWorkbook book;
    EXPECT_EQ(XlsxCreateStyles(book, nullptr, XlsxTextOptions{}), 2);
}

TEST(XlsxNumberFormats, TableLooksUpStoresAndGrows)
{
    TXlsxNumberFormats table;
    EXPECT_EQ(table.Count(), 164);
    EXPECT_EQ(table.GetFormat(44), "_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"??_);_(@_)");
    EXPECT_EQ(table.GetFormat(81), "d/m/bb");
    EXPECT_EQ(table.GetFormat(0), "");
    EXPECT_EQ(table.GetFormat(-1), "");
    EXPECT_EQ(table.GetFormat(500), "");
    EXPECT_EQ(table.FindFormatID("0.00"), 2);
    EXPECT_EQ(table.FindFormatID("@"), 49);
    EXPECT_EQ(table.FindFormatID("H:MM"), -1);  // case matters
    table.SetFormat(-3, "x");
    table.SetFormat(200, "0.0");
    EXPECT_EQ(table.Count(), 201);
    EXPECT_EQ(table.GetFormat(199), "");
    table.SetFormat(170, "0.0");
    EXPECT_EQ(table.FindFormatID("0.0"), 170);
}

TEST(XlsxNumberFormats, NativeFormatsPassOrHaveTheirDateItemsRebuilt)
{
    EXPECT_EQ(NativeFormatToXlsx("#,##0.00"), "#,##0.00");
    EXPECT_EQ(NativeFormatToXlsx("0.00E+00"), "0.00E+00");
    EXPECT_EQ(NativeFormatToXlsx("dd.mm.yyyy hh:nn:ss.zzz"), "dd.mm.yyyy hh:mm:ss.000");
    EXPECT_EQ(NativeFormatToXlsx("h:nn ampm \"n\""), "h:mm AM/PM \"n\"");
}

}  // namespace
}  // namespace menu::spreadsheet
