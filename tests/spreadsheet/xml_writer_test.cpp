#include "spreadsheet/xml_writer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/error.h"
#include "test_streams.h"

namespace menu::spreadsheet {
namespace {

constexpr std::string_view kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// A writer set up as the package parts set it up: one blank per level.
struct PartWriter
{
    PartWriter()
    {
        writer.SetTabLength(1);
        writer.SetTabSymbol(' ');
    }
    std::string finish()
    {
        writer.EndOutput();
        return out.str();
    }
    std::ostringstream out;
    TXmlWriter writer;
};

TEST(XmlWriter, NestsIndentsAndClosesOnOwnLines)
{
    PartWriter p;
    ASSERT_TRUE(p.writer.BeginOutput(&p.out));
    WriteHeaderCommon(p.writer, "UTF-8", "");
    p.writer.WriteStartTag("a", true, true, true);
    p.writer.WriteStartTag("b", true, true, true);
    p.writer.WriteTag("c", "x", true, false, true);
    p.writer.WriteEndTag();
    p.writer.WriteEndTag();
    EXPECT_EQ(p.finish(), std::string(kDecl) + "\r\n<a>\r\n <b>\r\n  <c>x</c>\r\n </b>\r\n</a>\r\n");
}

TEST(XmlWriter, TextTagWithCloseOnNewLinePutsTextAndEndTagOnLinesOfTheirOwn)
{
    PartWriter p;
    p.writer.BeginOutput(&p.out);
    p.writer.WriteStartTag("a", false, true, true);
    p.writer.WriteTag("t", "x", true, true, true);
    // The text line is bare; the end tag is indented like its start tag.
    EXPECT_EQ(p.finish(), "<a>\r\n <t>\r\nx\r\n </t>\r\n</a>\r\n");
}

TEST(XmlWriter, EndOutputClosesEveryOpenElement)
{
    PartWriter p;
    p.writer.BeginOutput(&p.out);
    p.writer.WriteStartTag("a", false, true, true);
    p.writer.WriteStartTag("b", true, false, true);
    EXPECT_EQ(p.writer.Depth(), 2);
    EXPECT_EQ(p.finish(), "<a>\r\n <b></b>\r\n</a>\r\n");
    EXPECT_FALSE(p.writer.InProgress());
}

TEST(XmlWriter, DestroyingAWriterInProgressEndsItsOutput)
{
    std::ostringstream out;
    {
        TXmlWriter writer;
        writer.BeginOutput(&out);
        writer.WriteStartTag("a", false, true, true);
    }
    EXPECT_EQ(out.str(), "<a>\r\n</a>\r\n");
}

TEST(XmlWriter, EmptyTagsInstructionsAndRawBytes)
{
    PartWriter p;
    p.writer.BeginOutput(&p.out);
    p.writer.WriteStartTag("r", false, true, true);
    p.writer.WriteEmptyTag("e", true, true);
    p.writer.WriteRaw("raw&", false, true);
    p.writer.WriteInstruction("pi", true, true);
    EXPECT_EQ(p.finish(), "<r>\r\n <e/>\r\nraw&\r\n <?pi?>\r\n</r>\r\n");
}

TEST(XmlWriter, AttributesAreRenderedInOrderAndKeptForTheNextTag)
{
    PartWriter p;
    p.writer.BeginOutput(&p.out);
    TXmlAttributes& attributes = p.writer.Attributes();
    attributes.Add("count", "1");
    attributes.Add("empty", "");
    attributes.Add("", "ignored");
    attributes.Add("count", "2", true);  // replaced in place, first position kept
    p.writer.WriteEmptyTag("x", false, true);
    p.writer.WriteEmptyTag("y", false, true);  // the list was not cleared
    attributes.Clear();
    p.writer.WriteEmptyTag("z", false, true);
    EXPECT_EQ(p.finish(), "<x count=\"2\" empty=\"\"/><y count=\"2\" empty=\"\"/><z/>\r\n");
}

TEST(XmlWriter, AddWithoutTestMatchAppendsADuplicate)
{
    TXmlAttributes attributes;
    attributes.Add("a", "1", false);
    attributes.Add("a", "2", false);
    XmlBytes out;
    attributes.Render(out, '"', false);
    EXPECT_EQ(out.view(), " a=\"1\" a=\"2\"");
}

TEST(XmlWriter, EscapesAttributeValuesAndTextsByteByByte)
{
    struct Case
    {
        std::string_view in, out;
    };
    const Case cases[] = {
        {"a\"b&c", "a&quot;b&amp;c"},
        {"&amp;", "&amp;amp;"},
        {"<'>", "&lt;&apos;&gt;"},
        {"Щи & борщ\r\n\x01", "Щи &amp; борщ_x000D_\n_x0001_"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapeEntities(c.in), c.out) << c.in;

    PartWriter p;
    p.writer.BeginOutput(&p.out);
    p.writer.Attributes().Add("v", "\"&");
    p.writer.WriteTag("t<", "<&>", false, false, true);  // names are never escaped
    p.writer.WriteTag("u", "<&>", false, false, false);  // nor anything without CheckEntity
    EXPECT_EQ(p.finish(), "<t< v=\"&quot;&amp;\">&lt;&amp;&gt;</t<><u v=\"\"&\"><&></u>\r\n");
}

// What XML 1.0 cannot carry is written as the format's escape, so one pasted control character
// never breaks the part; everything else keeps its bytes.
TEST(XmlWriter, CharactersXmlCannotCarryAreWrittenAsTheFormatsEscape)
{
    using namespace std::string_literals;
    struct Case
    {
        std::string in, out;
    };
    const Case cases[] = {
        {"Чай с сахаром\x0B(пакетик)", "Чай с сахаром_x000B_(пакетик)"},
        {"a\0b"s, "a_x0000_b"},
        {"\x01\x08\x0C\x0E\x1F", "_x0001__x0008__x000C__x000E__x001F_"},
        {"tab\tLF\nCR\r", "tab\tLF\nCR_x000D_"},
        {"\x7F\u0080\u009F", "\x7F\u0080\u009F"},  // allowed by XML 1.0
        {"\uFFFE|\uFFFF|\uFFFD|\uFDD0", "_xFFFE_|_xFFFF_|\uFFFD|\uFDD0"},
        {"😀 ש ё", "😀 ש ё"},
        // A literal escape keeps its meaning: its "_" is escaped, nothing else is.
        {"_x000B_", "_x005F_x000B_"},
        {"_x0041_x0042_", "_x005F_x0041_x005F_x0042_"},
        {"_xabcD_ _x12_ _x12345 x_ __", "_x005F_xabcD_ _x12_ _x12345 x_ __"},
        {"\x0B" "x0041_", "_x000B_x0041_"},
        // Bytes that are not UTF-8: each longest broken start becomes one U+FFFD.
        {"a\xFF" "b", "a\uFFFDb"},
        {"\x80\xBF", "\uFFFD\uFFFD"},
        {"\xC0\xAF", "\uFFFD\uFFFD"},                   // overlong
        {"\xE0\x80\xAF", "\uFFFD\uFFFD\uFFFD"},        // overlong
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},        // a lone surrogate
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\xF0\x9F\x98", "\uFFFD"},                     // cut short
        {"\xD0\xA9\xD0", "Щ\uFFFD"},
        {"\xE2\x82x", "\uFFFDx"},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapeEntities(c.in), c.out) << c.in;

    // Without CheckEntity only the entities are left out.
    PartWriter p;
    p.writer.BeginOutput(&p.out);
    p.writer.Attributes().Add("v", "<\x01\xFF");
    p.writer.WriteTag("u", "&\x02_x0041_", false, false, false);
    EXPECT_EQ(p.finish(), "<u v=\"<_x0001_\uFFFD\">&_x0002__x005F_x0041_</u>\r\n");
}

TEST(XmlWriter, HeaderStartsWithBomAndDeclarationAndLeavesNoAttributes)
{
    struct Case
    {
        std::string_view encoding, bom, expected;
    };
    const Case cases[] = {
        {"UTF-8", "", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r/>\r\n"},
        {"", "", "<?xml version=\"1.0\"?><r/>\r\n"},
        {"windows-1251", "\xEF\xBB\xBF",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1251\"?><r/>\r\n"},
    };
    for (const Case& c : cases) {
        PartWriter p;
        p.writer.BeginOutput(&p.out);
        WriteHeaderCommon(p.writer, c.encoding, c.bom);
        EXPECT_EQ(p.writer.Attributes().Count(), 0);
        p.writer.WriteEmptyTag("r", false, true);
        EXPECT_EQ(p.finish(), c.expected);
    }
}

TEST(XmlWriter, SettingsOutsideTheirRangeOrDuringOutputAreIgnored)
{
    TXmlWriter writer;
    writer.SetTabLength(2);
    writer.SetTabSymbol('\t');
    writer.SetTabSymbol('x');
    writer.SetTabLength(0);
    writer.SetTabLength(-3);
    writer.SetAttributeQuote('`');
    writer.SetMaxBufferLength(0);
    EXPECT_EQ(writer.TabLength(), 2);
    EXPECT_EQ(writer.TabSymbol(), '\t');
    EXPECT_EQ(writer.AttributeQuote(), '"');
    EXPECT_EQ(writer.MaxBufferLength(), TXmlWriter::kDefaultMaxBufferLength);

    std::ostringstream out;
    writer.BeginOutput(&out);
    writer.SetTabLength(5);
    writer.SetTabSymbol(' ');
    writer.SetAttributeQuote('\'');
    writer.SetUnixLineSeparator(true);
    writer.SetNewLine(false);
    writer.WriteStartTag("a", false, true, true);
    writer.Attributes().Add("k", "v");
    writer.WriteEmptyTag("b", true, true);
    writer.EndOutput();
    EXPECT_EQ(out.str(), "<a>\r\n\t\t<b k=\"v\"/>\r\n</a>\r\n");
}

TEST(XmlWriter, ApostropheQuoteUnixSeparatorAndNoNewLines)
{
    TXmlWriter writer;
    writer.SetTabLength(1);
    writer.SetAttributeQuote('\'');
    writer.SetUnixLineSeparator(true);
    std::ostringstream unix_out;
    writer.BeginOutput(&unix_out);
    writer.WriteStartTag("a", false, true, true);
    writer.Attributes().Add("k", "it's");
    writer.WriteEmptyTag("b", true, true);
    writer.EndOutput();
    EXPECT_EQ(unix_out.str(), "<a>\n <b k='it&apos;s'/>\n</a>\n");

    writer.SetNewLine(false);
    std::ostringstream flat_out;
    writer.BeginOutput(&flat_out);
    writer.WriteStartTag("a", true, true, true);
    writer.WriteTag("t", "x", true, true, true);
    writer.WriteRaw("r", false, true);
    writer.EndOutput();
    EXPECT_EQ(flat_out.str(), "<a k='it&apos;s'><t k='it&apos;s'>x</t>r</a>");
}

TEST(XmlWriter, IdleWritesUnbalancedEndTagsAndMissingStreamsChangeNothing)
{
    TXmlWriter writer;
    EXPECT_FALSE(writer.BeginOutput(nullptr));
    writer.WriteStartTag("a", true, true, true);
    writer.WriteTag("a", "b", true, true, true);
    writer.WriteRaw("x", false, false);
    writer.EndOutput();

    std::ostringstream out, other;
    ASSERT_TRUE(writer.BeginOutput(&out));
    EXPECT_FALSE(writer.BeginOutput(&other));
    writer.WriteEndTag();
    writer.WriteEmptyTag("e", false, true);
    writer.WriteEndTag();
    writer.EndOutput();
    EXPECT_EQ(out.str(), "<e/>\r\n");
    EXPECT_EQ(other.str(), "");
}

TEST(XmlWriter, ConverterSeesTagsAndTextsButNotUnconvertedRawBytes)
{
    TXmlWriter writer;
    writer.SetTextConverter([](std::string_view utf8) {
        std::string upper(utf8);
        for (char& c : upper)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return upper;
    });
    std::ostringstream out;
    writer.BeginOutput(&out);
    writer.WriteRaw("bom", false, false);
    writer.WriteRaw("raw", true, false);
    writer.WriteTag("t", "text", false, false, true);
    writer.EndOutput();
    EXPECT_EQ(out.str(), "bomRAW<T>TEXT</T>\r\n");
}

TEST(XmlWriter, OutputReachesTheStreamInBufferSizedWrites)
{
    testing::RecordingStream out;
    TXmlWriter writer;
    writer.BeginOutput(&out);
    const std::string text(100, 'x');
    for (int i = 0; i < 200; ++i) writer.WriteTag("t", text, false, false, true);
    EXPECT_TRUE(out.writes().size() >= 4u) << "the buffer is written as it fills";
    writer.EndOutput();

    EXPECT_EQ(out.bytes().size(), 200u * 107u + 2u);
    const auto& writes = out.writes();
    for (std::size_t i = 0; i + 1 < writes.size(); ++i) {
        EXPECT_GE(writes[i], TXmlWriter::kDefaultMaxBufferLength);
        EXPECT_LT(writes[i], TXmlWriter::kDefaultMaxBufferLength + 100);
    }
    EXPECT_LT(writes.size(), 7u);
}

TEST(XmlWriter, AFailingStreamThrowsAndEndsOutput)
{
    testing::RecordingStream out(5000);
    TXmlWriter writer;
    writer.BeginOutput(&out);
    const std::string text(100, 'x');
    EXPECT_THROW(
        {
            for (int i = 0; i < 200; ++i) writer.WriteTag("t", text, false, false, true);
            writer.EndOutput();
        },
        menu::Error);
    EXPECT_FALSE(writer.InProgress());
    writer.WriteTag("t", text, false, false, true);  // ignored, no second failure
    writer.EndOutput();
    EXPECT_EQ(out.bytes().size(), 5000u);
}

}  // namespace
}  // namespace menu::spreadsheet
