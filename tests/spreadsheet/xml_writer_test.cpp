/*
 * Pins down the exact bytes that XmlWriter, XmlAttributes and escape_entities produce. A typical
 * test begins output on a string stream, writes tags, ends output and compares the whole stream
 * with one literal, so a changed line break or blank shows up. Order matters: settings take hold
 * while the writer is idle, text may sit in a buffer until output ends, and the attribute list
 * belongs to the writer and is repeated on each following tag until it is cleared. The last tests
 * swap in a recording stream to watch the sizes of the writes and a failure half way.
 */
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
        writer.set_tab_length(1);
        writer.set_tab_symbol(' ');
    }
    // Ending the output must come before reading the stream: it closes the elements still open,
    // adds the last line break and hands over what is still buffered.
    std::string finish()
    {
        writer.end_output();
        return out.str();
    }
    // Declared before the writer because members are destroyed in reverse order. A writer
    // destroyed in progress still writes its end tags, so the stream has to outlive it.
    std::ostringstream out;
    XmlWriter writer;
};

TEST(XmlWriter, NestsIndentsAndClosesOnOwnLines)
{
    PartWriter p;
    ASSERT_TRUE(p.writer.begin_output(&p.out));
    write_header_common(p.writer, "UTF-8", "");
    p.writer.write_start_tag("a", OnNewLine::yes, OnNewLine::yes, Escape::entities);
    p.writer.write_start_tag("b", OnNewLine::yes, OnNewLine::yes, Escape::entities);
    p.writer.write_tag("c", "x", OnNewLine::yes, OnNewLine::no, Escape::entities);
    p.writer.write_end_tag();
    p.writer.write_end_tag();
    // The declaration ends without a line break; the one before <a> comes from that tag's first
    // OnNewLine::yes. Indentation is the depth times one blank: none for a, one for b, two for c.
    // The second flag of c is no, so its end tag stays beside the text.
    EXPECT_EQ(p.finish(), std::string(kDecl) + "\r\n<a>\r\n <b>\r\n  <c>x</c>\r\n </b>\r\n</a>\r\n");
}

TEST(XmlWriter, TextTagWithCloseOnNewLinePutsTextAndEndTagOnLinesOfTheirOwn)
{
    PartWriter p;
    p.writer.begin_output(&p.out);
    p.writer.write_start_tag("a", OnNewLine::no, OnNewLine::yes, Escape::entities);
    p.writer.write_tag("t", "x", OnNewLine::yes, OnNewLine::yes, Escape::entities);
    // The text line is bare; the end tag is indented like its start tag.
    EXPECT_EQ(p.finish(), "<a>\r\n <t>\r\nx\r\n </t>\r\n</a>\r\n");
}

TEST(XmlWriter, EndOutputClosesEveryOpenElement)
{
    PartWriter p;
    p.writer.begin_output(&p.out);
    p.writer.write_start_tag("a", OnNewLine::no, OnNewLine::yes, Escape::entities);
    p.writer.write_start_tag("b", OnNewLine::yes, OnNewLine::no, Escape::entities);
    // Each open element remembers its own closing flag. Ending the output therefore closes b on
    // the same line, as it was opened with no, and then a on a new line.
    EXPECT_EQ(p.writer.open_elements(), 2);
    EXPECT_EQ(p.finish(), "<a>\r\n <b></b>\r\n</a>\r\n");
    EXPECT_FALSE(p.writer.in_progress());
}

TEST(XmlWriter, DestroyingAWriterInProgressEndsItsOutput)
{
    // Declared outside the block so that it is still there when the writer's destructor writes the
    // end tag.
    std::ostringstream out;
    {
        XmlWriter writer;
        writer.begin_output(&out);
        writer.write_start_tag("a", OnNewLine::no, OnNewLine::yes, Escape::entities);
    }
    EXPECT_EQ(out.str(), "<a>\r\n</a>\r\n");
}

TEST(XmlWriter, EmptyTagsInstructionsAndRawBytes)
{
    PartWriter p;
    p.writer.begin_output(&p.out);
    p.writer.write_start_tag("r", OnNewLine::no, OnNewLine::yes, Escape::entities);
    p.writer.write_empty_tag("e", OnNewLine::yes, Escape::entities);
    // Raw bytes get the line break that was asked for, but neither indentation nor escaping: the
    // line starts in column one and "&" stays as it is. The instruction after it is indented like
    // a tag.
    p.writer.write_raw("raw&", Convert::no, OnNewLine::yes);
    p.writer.write_instruction("pi", OnNewLine::yes, Escape::entities);
    EXPECT_EQ(p.finish(), "<r>\r\n <e/>\r\nraw&\r\n <?pi?>\r\n</r>\r\n");
}

TEST(XmlWriter, AttributesAreRenderedInOrderAndKeptForTheNextTag)
{
    PartWriter p;
    p.writer.begin_output(&p.out);
    XmlAttributes& attributes = p.writer.attributes();
    attributes.add("count", "1");
    attributes.add("empty", "");
    // An entry with an empty name is dropped, while an empty value is kept and written as
    // empty="".
    attributes.add("", "ignored");
    attributes.add("count", "2", true);  // replaced in place, first position kept
    p.writer.write_empty_tag("x", OnNewLine::no, Escape::entities);
    p.writer.write_empty_tag("y", OnNewLine::no, Escape::entities);  // the list was not cleared
    attributes.clear();
    p.writer.write_empty_tag("z", OnNewLine::no, Escape::entities);
    EXPECT_EQ(p.finish(), "<x count=\"2\" empty=\"\"/><y count=\"2\" empty=\"\"/><z/>\r\n");
}

TEST(XmlWriter, AddWithoutTheDuplicateCheckAppendsADuplicate)
{
    XmlAttributes attributes;
    // With false, keeping names unique is up to the caller. Both entries stay in the list, and
    // render puts a blank before each.
    attributes.add("a", "1", false);
    attributes.add("a", "2", false);
    XmlBytes out;
    attributes.render(out, '"', Escape::characters);
    EXPECT_EQ(out.view(), " a=\"1\" a=\"2\"");
}

TEST(XmlWriter, EscapesAttributeValuesAndTextsByteByByte)
{
    struct Case
    {
        std::string_view in, out;
    };
    // Escaping does not recognise entities already in the text: "&amp;" turns into "&amp;amp;", so
    // escaping a string twice changes its meaning. Bytes of Cyrillic letters pass through whole.
    const Case cases[] = {
        {"a\"b&c", "a&quot;b&amp;c"},
        {"&amp;", "&amp;amp;"},
        {"<'>", "&lt;&apos;&gt;"},
        {"Щи & борщ\r\n\x01", "Щи &amp; борщ_x000D_\n_x0001_"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(escape_entities(c.in), c.out) << c.in;

    PartWriter p;
    p.writer.begin_output(&p.out);
    // Added once but expected on both tags, since writing a tag leaves the list alone. The same
    // value is escaped on the first tag and written bare on the second.
    p.writer.attributes().add("v", "\"&");
    p.writer.write_tag("t<", "<&>", OnNewLine::no, OnNewLine::no,
                       Escape::entities);  // names are never escaped
    p.writer.write_tag("u", "<&>", OnNewLine::no, OnNewLine::no,
                       Escape::characters);  // nor anything with Escape::characters
    EXPECT_EQ(p.finish(), "<t< v=\"&quot;&amp;\">&lt;&amp;&gt;</t<><u v=\"\"&\"><&></u>\r\n");
}

// What XML 1.0 cannot carry is written as the format's escape, so one pasted control character
// never breaks the part; everything else keeps its bytes.
TEST(XmlWriter, CharactersXmlCannotCarryAreWrittenAsTheFormatsEscape)
{
    using namespace std::string_literals;
    struct Case
    {
        // Owning strings, so that the row with the zero byte can be built with the s suffix, which
        // takes the length from the literal; building from a plain char pointer would stop at the
        // zero.
        std::string in, out;
    };
    // Some literals are split because a hex escape swallows every hex digit after it: "\xFF"
    // followed directly by "b" would read as one number. In "_x0041_x0042_" the middle "_" both
    // ends one escape and starts the next, so it is escaped too. In the row starting with \x0B,
    // the "_" that ends the new escape was not in the input and so does not make "x0041_" a
    // literal escape.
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
        {"\x0B"
         "x0041_",
         "_x000B_x0041_"},
        // Bytes that are not UTF-8: each longest broken start becomes one U+FFFD.
        {"a\xFF"
         "b",
         "a\uFFFDb"},
        {"\x80\xBF", "\uFFFD\uFFFD"},
        {"\xC0\xAF", "\uFFFD\uFFFD"},                      // overlong
        {"\xE0\x80\xAF", "\uFFFD\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},            // a lone surrogate
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\xF0\x9F\x98", "\uFFFD"},                        // cut short
        {"\xD0\xA9\xD0", "Щ\uFFFD"},
        {"\xE2\x82x", "\uFFFDx"},
    };
    for (const Case& c : cases) EXPECT_EQ(escape_entities(c.in), c.out) << c.in;

    // With Escape::characters only the entities are left out.
    PartWriter p;
    p.writer.begin_output(&p.out);
    p.writer.attributes().add("v", "<\x01\xFF");
    // The two underscores side by side in the expected text are the end of the escape for \x02 and
    // the start of the one for the literal "_".
    p.writer.write_tag("u", "&\x02_x0041_", OnNewLine::no, OnNewLine::no, Escape::characters);
    EXPECT_EQ(p.finish(), "<u v=\"<_x0001_\uFFFD\">&_x0002__x005F_x0041_</u>\r\n");
}

TEST(XmlWriter, HeaderStartsWithBomAndDeclarationAndLeavesNoAttributes)
{
    struct Case
    {
        std::string_view encoding, bom, expected;
    };
    // The encoding is only a label in the declaration and an empty one leaves the attribute out.
    // The mark is written as given, even beside a label that does not match it.
    const Case cases[] = {
        {"UTF-8", "", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r/>\r\n"},
        {"", "", "<?xml version=\"1.0\"?><r/>\r\n"},
        {"windows-1251", "\xEF\xBB\xBF",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1251\"?><r/>\r\n"},
    };
    for (const Case& c : cases) {
        PartWriter p;
        p.writer.begin_output(&p.out);
        write_header_common(p.writer, c.encoding, c.bom);
        // Anything the header left in the list would be repeated on the root tag.
        EXPECT_EQ(p.writer.attributes().count(), 0);
        p.writer.write_empty_tag("r", OnNewLine::no, Escape::entities);
        EXPECT_EQ(p.finish(), c.expected);
    }
}

TEST(XmlWriter, SettingsOutsideTheirRangeOrDuringOutputAreIgnored)
{
    XmlWriter writer;
    writer.set_tab_length(2);
    writer.set_tab_symbol('\t');
    // From here on each value is refused and the last accepted one stays, not the default: length
    // 2 survives 0 and -3, and the tab survives 'x'.
    writer.set_tab_symbol('x');
    writer.set_tab_length(0);
    writer.set_tab_length(-3);
    writer.set_attribute_quote('`');
    writer.set_max_buffer_length(0);
    EXPECT_EQ(writer.tab_length(), 2);
    EXPECT_EQ(writer.tab_symbol(), '\t');
    EXPECT_EQ(writer.attribute_quote(), '"');
    EXPECT_EQ(writer.max_buffer_length(), XmlWriter::kDefaultMaxBufferLength);

    std::ostringstream out;
    writer.begin_output(&out);
    // The writer is now in progress, so these five calls do nothing. The expected text still has
    // two tabs per level, CR LF and double quotes.
    writer.set_tab_length(5);
    writer.set_tab_symbol(' ');
    writer.set_attribute_quote('\'');
    writer.set_unix_line_separator(true);
    writer.set_new_line(false);
    writer.write_start_tag("a", OnNewLine::no, OnNewLine::yes, Escape::entities);
    writer.attributes().add("k", "v");
    writer.write_empty_tag("b", OnNewLine::yes, Escape::entities);
    writer.end_output();
    EXPECT_EQ(out.str(), "<a>\r\n\t\t<b k=\"v\"/>\r\n</a>\r\n");
}

TEST(XmlWriter, ApostropheQuoteUnixSeparatorAndNoNewLines)
{
    XmlWriter writer;
    writer.set_tab_length(1);
    writer.set_attribute_quote('\'');
    writer.set_unix_line_separator(true);
    std::ostringstream unix_out;
    writer.begin_output(&unix_out);
    writer.write_start_tag("a", OnNewLine::no, OnNewLine::yes, Escape::entities);
    writer.attributes().add("k", "it's");
    writer.write_empty_tag("b", OnNewLine::yes, Escape::entities);
    writer.end_output();
    EXPECT_EQ(unix_out.str(), "<a>\n <b k='it&apos;s'/>\n</a>\n");

    // Accepted again because end_output left the writer idle.
    writer.set_new_line(false);
    std::ostringstream flat_out;
    writer.begin_output(&flat_out);
    // The attribute k was added during the previous output and is still in the list, so it appears
    // on both tags here. With new lines off, the yes flags give neither breaks nor indentation,
    // and the final line break goes too.
    writer.write_start_tag("a", OnNewLine::yes, OnNewLine::yes, Escape::entities);
    writer.write_tag("t", "x", OnNewLine::yes, OnNewLine::yes, Escape::entities);
    writer.write_raw("r", Convert::no, OnNewLine::yes);
    writer.end_output();
    EXPECT_EQ(flat_out.str(), "<a k='it&apos;s'><t k='it&apos;s'>x</t>r</a>");
}

TEST(XmlWriter, IdleWritesUnbalancedEndTagsAndMissingStreamsChangeNothing)
{
    XmlWriter writer;
    EXPECT_FALSE(writer.begin_output(nullptr));
    // Without a stream these writes are dropped, not saved up: the output begun later starts with
    // <e/>.
    writer.write_start_tag("a", OnNewLine::yes, OnNewLine::yes, Escape::entities);
    writer.write_tag("a", "b", OnNewLine::yes, OnNewLine::yes, Escape::entities);
    writer.write_raw("x", Convert::no, OnNewLine::no);
    writer.end_output();

    std::ostringstream out, other;
    ASSERT_TRUE(writer.begin_output(&out));
    // A second begin is refused and the first stream stays in use, which is why other ends up
    // empty.
    EXPECT_FALSE(writer.begin_output(&other));
    writer.write_end_tag();
    writer.write_empty_tag("e", OnNewLine::no, Escape::entities);
    writer.write_end_tag();
    writer.end_output();
    EXPECT_EQ(out.str(), "<e/>\r\n");
    EXPECT_EQ(other.str(), "");
}

TEST(XmlWriter, ConverterSeesTagsAndTextsButNotUnconvertedRawBytes)
{
    XmlWriter writer;
    // Upper-casing makes converted bytes visible: tag names and text change, while bytes written
    // with Convert::no keep their lower case.
    writer.set_text_converter([](std::string_view utf8) {
        std::string upper(utf8);
        for (char& c : upper)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return upper;
    });
    std::ostringstream out;
    writer.begin_output(&out);
    writer.write_raw("bom", Convert::no, OnNewLine::no);
    writer.write_raw("raw", Convert::yes, OnNewLine::no);
    writer.write_tag("t", "text", OnNewLine::no, OnNewLine::no, Escape::entities);
    writer.end_output();
    EXPECT_EQ(out.str(), "bomRAW<T>TEXT</T>\r\n");
}

TEST(XmlWriter, OutputReachesTheStreamInBufferSizedWrites)
{
    testing::RecordingStream out;
    XmlWriter writer;
    writer.begin_output(&out);
    const std::string text(100, 'x');
    for (int i = 0; i < 200; ++i) writer.write_tag("t", text, OnNewLine::no, OnNewLine::no, Escape::entities);
    EXPECT_TRUE(out.writes().size() >= 4u) << "the buffer is written as it fills";
    writer.end_output();

    // One element is 3 + 100 + 4 = 107 bytes, and the last 2 are the line break added at the end.
    EXPECT_EQ(out.bytes().size(), 200u * 107u + 2u);
    const auto& writes = out.writes();
    // The last write is left out, as it carries whatever remained and may be short. The others
    // happen once the buffer has reached its limit, so they exceed it by less than the largest
    // piece added, the 100 bytes of text.
    for (std::size_t i = 0; i + 1 < writes.size(); ++i) {
        EXPECT_GE(writes[i], XmlWriter::kDefaultMaxBufferLength);
        EXPECT_LT(writes[i], XmlWriter::kDefaultMaxBufferLength + 100);
    }
    EXPECT_LT(writes.size(), 7u);
}

TEST(XmlWriter, AFailingStreamThrowsAndEndsOutput)
{
    testing::RecordingStream out(5000);
    XmlWriter writer;
    writer.begin_output(&out);
    const std::string text(100, 'x');
    // The stream takes 5000 of the 21400 bytes. The failure may surface in the loop or only when
    // the rest is written, so end_output belongs inside the block as well.
    EXPECT_THROW(
        {
            for (int i = 0; i < 200; ++i)
                writer.write_tag("t", text, OnNewLine::no, OnNewLine::no, Escape::entities);
            writer.end_output();
        },
        menu::Error);
    EXPECT_FALSE(writer.in_progress());
    writer.write_tag("t", text, OnNewLine::no, OnNewLine::no,
                     Escape::entities);  // ignored, no second failure
    writer.end_output();
    EXPECT_EQ(out.bytes().size(), 5000u);
}

}  // namespace
}  // namespace menu::spreadsheet
