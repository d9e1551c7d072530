/*
 * Checks decoding, encoding, counting and cutting of UTF-8 text. The same bytes are decoded in
 * three readings, which agree on well-formed text and part ways on broken sequences. Encoding is
 * tried at the edges of each sequence length, and cutting at limits that fall inside a character.
 */
#include "common/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace menu {
namespace {

constexpr char32_t R = kReplacementCharacter;

// Every reading of the same bytes: well-formed text reads alike; broken sequences as each reader
// has always read them.
TEST(Utf8, EachReadingOfWellFormedAndBrokenTexts)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        std::u32string unicode;
        std::u32string each_byte;
        std::u32string lenient;
    };
    // For E2 82 before x, unicode gives one replacement for the cut sequence, each_byte one for
    // each byte, and lenient the byte values themselves. Lenient also accepts complete three- and
    // four-byte forms that the others refuse: ED A0 80 gives 0xD800, and F4 90 80 80 gives
    // 0x110000.
    const Case cases[] = {
        {"ASCII", "Soup 1", U"Soup 1", U"Soup 1", U"Soup 1"},
        {"Cyrillic", "Щи", U"Щи", U"Щи", U"Щи"},
        {"three bytes", "5 €", U"5 €", U"5 €", U"5 €"},
        {"four bytes", "\xF0\x9F\x98\x80!", U"\U0001F600!", U"\U0001F600!", U"\U0001F600!"},
        {"a stray continuation byte", "a\x80z", {U'a', R, U'z'}, {U'a', R, U'z'}, {U'a', 0x80, U'z'}},
        {"a byte no UTF-8 has", "\xFF", {R}, {R}, {0xFF}},
        {"a three-byte start cut short", "\xE2\x82x", {R, U'x'}, {R, R, U'x'}, {0xE2, 0x82, U'x'}},
        {"a four-byte start at the end", "\xF0\x9F\x98", {R}, {R, R, R}, {0xF0, 0x9F, 0x98}},
        {"a lone lead byte at the end", "Щ\xD0", {U'Щ', R}, {U'Щ', R}, {U'Щ', 0xD0}},
        {"an overlong two-byte form", "\xC0\xAF", {R, R}, {R, R}, {0xC0, 0xAF}},
        {"an overlong three-byte form", "\xE0\x80\xAF", {R, R, R}, {R, R, R}, {0x2F}},
        {"a surrogate", "\xED\xA0\x80", {R, R, R}, {R, R, R}, {0xD800}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}, {R, R, R, R}, {0x110000}},
        {"a lead byte before ASCII", "\xD0\x41", {R, U'A'}, {R, U'A'}, {0xD0, U'A'}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decode_utf8(c.bytes, Utf8Reading::unicode), c.unicode) << c.what;
        EXPECT_EQ(decode_utf8(c.bytes, Utf8Reading::each_byte), c.each_byte) << c.what;
        EXPECT_EQ(decode_utf8(c.bytes, Utf8Reading::lenient), c.lenient) << c.what;
    }
}

TEST(Utf8, ASequenceTellsItsLengthAndWhetherItIsBroken)
{
    const std::string text = "a\xD0\xA9\xE2\x82";
    // Offsets count bytes: a is at 0, Щ takes 1 and 2, and the cut sequence starts at 3.
    const Utf8Sequence letter = utf8_sequence_at(text, 1);
    EXPECT_EQ(letter.code, U'Щ');
    EXPECT_EQ(letter.length, 2u);
    EXPECT_FALSE(letter.broken);
    const Utf8Sequence cut = utf8_sequence_at(text, 3);
    EXPECT_TRUE(cut.broken);
    EXPECT_EQ(cut.length, 2u);
    // Here the length is 1, so a caller moving on by it meets the byte 82 separately.
    EXPECT_EQ(utf8_sequence_at(text, 3, Utf8Reading::each_byte).length, 1u);
}

TEST(Utf8, CharactersAreWrittenAsTheirBytesAndThoseWithoutBytesAsUFFFD)
{
    struct Case
    {
        char32_t character;
        std::string bytes;
    };
    // 0x7F, 0x7FF, 0xFFFF and 0x10FFFF are the last characters of one, two, three and four bytes;
    // surrogates and 0x110000 come out as EF BF BD.
    const Case cases[] = {
        {U'A', "A"},
        {0x7F, "\x7F"},
        {U'Щ', "Щ"},
        {0x7FF, "\xDF\xBF"},
        {U'€', "€"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\xEF\xBF\xBD"},
        {0xDFFF, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        // The text already in the string shows that append_utf8 adds to it and does not replace
        // it.
        std::string out = "<";
        append_utf8(c.character, out);
        EXPECT_EQ(out, "<" + c.bytes) << static_cast<unsigned>(c.character);
        EXPECT_EQ(utf8_bytes(c.character).view(), c.bytes) << static_cast<unsigned>(c.character);
    }
    const std::string text = "Каша «Дружба» 5 € \U0001F600";
    // Only well-formed text comes back the same; broken bytes would return as replacement
    // characters.
    EXPECT_EQ(encode_utf8(decode_utf8(text)), text);
}

TEST(Utf8, CountsAndCutsByCharacters)
{
    EXPECT_EQ(utf8_characters("Щи 5 €"), 6u);
    EXPECT_EQ(utf8_characters(""), 0u);
    struct Case
    {
        const char* text;
        std::size_t bytes;
        const char* prefix;
    };
    // The limit is in bytes but never splits a character: Щи with 3 leaves room for half of и, so
    // only Щ remains, and a limit past the end gives the whole text.
    const Case cases[] = {
        {"abc", 2, "ab"}, {"Щи", 3, "Щ"}, {"Щи", 2, "Щ"}, {"Щи", 1, ""}, {"Щи", 10, "Щи"}, {"€", 2, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8_prefix(c.text, c.bytes), c.prefix) << c.text << " " << c.bytes;
}

}  // namespace
}  // namespace menu
