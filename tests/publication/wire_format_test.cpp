/*
 * Checks the text exchanged with the publication server in both directions. Outgoing messages are
 * built from fields and compared whole, down to the closing CR LF, while wire_line() is tried
 * alone on characters the code page lacks. Incoming bytes are first sorted into a kind of reply by
 * read_reply(), and shown_text() is checked separately for making such bytes fit to display. The
 * tests share no state, and each goes through its own table or a single call.
 */
#include "publication/wire_format.h"

#include <gtest/gtest.h>

namespace menu::publication {
namespace {

// A message is a five-letter command, "Stol", then the fields with ";" between them and none after
// the last. The command and the first field have no separator: "conec" + "Stol" + "stol5" reads
// "conecStolstol5".
TEST(WireFormat, MessagesAreOneLineOfFieldsEndedByCrLf)
{
    struct Case
    {
        std::string made;
        std::string wire;
    };
    // The page goes last in a publish message, so the first three ";" are enough to find every
    // field, whatever the page contains.
    const Case cases[] = {
        {connect_message("stol5", "s3cret"), "conecStolstol5;s3cret\r\n"},
        // An empty password leaves nothing after the separator.
        {connect_message("stol5", ""), "conecStolstol5;\r\n"},
        {withdraw_message("Школа № 5", 2, "01.09.2026"), "pubdeStolШкола № 5;2;01.09.2026\r\n"},
        {publish_message("Школа", 1, "01.09.2026", "<table><tr><td>Чай</td></tr></table><br><br>"),
         "publlStolШкола;1;01.09.2026;<table><tr><td>Чай</td></tr></table><br><br>\r\n"},
        // A ";" in a dish name stays inside the last field; the fields before it are untouched.
        {publish_message("Школа", 12, "01.09.2026", "<td>Суп;гороховый</td>"),
         "publlStolШкола;12;01.09.2026;<td>Суп;гороховый</td>\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.made, c.wire);
}

TEST(WireFormat, WhatWindows1251LacksBecomesOneQuestionMarkPerCharacter)
{
    struct Case
    {
        std::string text;
        std::string wire;
    };
    // The count goes by character, not by byte: the cake takes four bytes in UTF-8 and still gives
    // one "?". A byte that is not valid UTF-8 also gives one. Expected texts stay in the encoding
    // of the literals, so a character the code page has compares equal to itself.
    const Case cases[] = {
        {"Ёлка ё № € «»", "Ёлка ё № € «»\r\n"},  // all in the code page
        {"Müsli", "M?sli\r\n"},
        {"Ω-3", "?-3\r\n"},
        {"Торт 🎂!", "Торт ?!\r\n"},
        {std::string("bad \xff byte"), "bad ? byte\r\n"},
        {"", "\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(wire_line(c.text), c.wire) << c.text;
}

TEST(WireFormat, ALineBreakInAFieldCannotStartASecondMessage)
{
    // CR and LF each become a space, hence two spaces after "stol" and one between "p" and "w".
    // Were they kept, the rest of the name would arrive as a line of its own beginning with the
    // command "pubde".
    EXPECT_EQ(connect_message("stol\r\npubdeStolX;1;01.09.2026", "p\nw"),
              "conecStolstol  pubdeStolX;1;01.09.2026;p w\r\n");
}

TEST(WireFormat, RepliesAreReadInTheOrderMessageMenuRequestError)
{
    struct Case
    {
        std::string bytes;
        Reply reply;
    };
    // "soobs" and "conec" match as prefixes, in exact case and from the first byte. A message
    // keeps its text without the closing line break, while anything after "conec" is dropped.
    // "soobserror" is a message because the prefix decides before the word "error" is looked for.
    const Case cases[] = {
        {"soobsМеню опубликовано", {ReplyKind::message, "Меню опубликовано"}},
        {"soobs", {ReplyKind::message, ""}},
        {"soobsГотово\r\n", {ReplyKind::message, "Готово"}},
        {"soobsстрока 1\r\nстрока 2", {ReplyKind::message, "строка 1\r\nстрока 2"}},
        {"soobserror", {ReplyKind::message, "error"}},
        {"conec", {ReplyKind::publish, ""}},
        {"conecOK\r\n", {ReplyKind::publish, ""}},
        {"error", {ReplyKind::refused, ""}},
        // Only the exact five letters refuse.
        {"error\r\n", {ReplyKind::ignored, ""}},
        {"errors", {ReplyKind::ignored, ""}},
        {"Error", {ReplyKind::ignored, ""}},
        {"SOOBSx", {ReplyKind::ignored, ""}},
        {"soob", {ReplyKind::ignored, ""}},
        {" soobs", {ReplyKind::ignored, ""}},
        {"", {ReplyKind::ignored, ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(read_reply(c.bytes), c.reply) << c.bytes;
}

TEST(WireFormat, AServersTextIsShownAsValidTextWithoutControlCharacters)
{
    struct Case
    {
        std::string bytes;
        std::string shown;
    };
    const Case cases[] = {
        {"Опубликовано", "Опубликовано"},
        {"\xff\xfe OK", "?? OK"},
        {"\xd0", "?"},                       // a cut sequence
        {"\xc0\xaf", "??"},                  // overlong
        {"\xed\xa0\x80", "???"},             // a surrogate
        {"\x1b[2Jчисто", "?[2Jчисто"},       // a terminal escape
        {"a\tb\r\nc\r\n\r\n", "a\tb\r\nc"},  // line breaks kept inside, dropped at the end
        {"\xc2\x9b", "?"},                   // a C1 control
    };
    for (const auto& c : cases) EXPECT_EQ(shown_text(c.bytes), c.shown) << c.bytes;
}

}  // namespace
}  // namespace menu::publication
