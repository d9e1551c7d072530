/*
 * Checks the conversion between Windows-1251 and UTF-8 against the system's iconv, byte by byte
 * and character by character, and then with fixed examples. Iconv wraps the reference converter
 * and utf8_of supplies its UTF-8 input. Byte 0x98 is the one deliberate difference: iconv refuses
 * it, while the code under test pairs it with U+0098, so that any bytes survive a round trip. The
 * last tests cover what cannot be stored: each such character or broken byte becomes "?", and the
 * first one can be found and named in a refusal.
 */
#include "base/cp1251.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>
#include <vector>

namespace menu::base {
namespace {

// The system's converter, as the reference for our own table.
class Iconv
{
  public:
    // The target encoding comes first, as in iconv_open, which reports an unknown encoding by
    // returning -1 cast to iconv_t.
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from))
    {
        EXPECT_NE(cd_, reinterpret_cast<iconv_t>(-1));
    }
    ~Iconv() { iconv_close(cd_); }
    // A copy would hold the same descriptor and close it a second time.
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // nullopt when the converter refuses the input.
    std::optional<std::string> operator()(std::string in)
    {
        // A call with null buffers puts the descriptor back into its initial state, so a refused
        // input does not affect the next one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        // Four output bytes per input byte are more than either direction needs, so a result of -1
        // below means refused input and not a full buffer.
        std::string out(in.size() * 4 + 4, '\0');
        char* src = in.data();
        std::size_t src_left = in.size();
        char* dst = out.data();
        std::size_t dst_left = out.size();
        if (iconv(cd_, &src, &src_left, &dst, &dst_left) == static_cast<std::size_t>(-1)) return std::nullopt;
        out.resize(out.size() - dst_left);
        return out;
    }

  private:
    iconv_t cd_;
};

// Encodes one code point by hand, so the test input does not depend on the code under test.
// U+04D9, for example, gives 0xC0 | 0x13 = 0xD3 and 0x80 | 0x19 = 0x99. Surrogates are not
// filtered here; the caller has to skip them.
std::string utf8_of(char32_t c)
{
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

TEST(Cp1251, EveryByteReadsAsTheSystemConverterReadsIt)
{
    Iconv reference("UTF-8", "CP1251");
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const auto expected = reference(byte);
        if (b == 0x98) {
            // Undefined in the code page; the system converter refuses it, we keep it as U+0098.
            EXPECT_FALSE(expected.has_value());
            EXPECT_EQ(cp1251_to_utf8(byte), "\xC2\x98");
            continue;
        }
        ASSERT_TRUE(expected.has_value()) << b;
        EXPECT_EQ(cp1251_to_utf8(byte), *expected) << "byte " << b;
    }
}

// Every character of the Basic Multilingual Plane is written as the system converter writes it,
// and as "?" where the converter has no byte for it.
TEST(Cp1251, EveryCharacterIsWrittenAsTheSystemConverterWritesIt)
{
    Iconv reference("CP1251", "UTF-8");
    for (char32_t c = 0; c < 0x10000; ++c) {
        // Surrogates have no valid UTF-8 form and would test broken input instead of characters.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::string text = utf8_of(c);
        // Iconv has no byte for U+0098, so the general comparison would expect "?" here.
        if (c == 0x98) {
            EXPECT_EQ(utf8_to_cp1251(text), "\x98");
            continue;
        }
        EXPECT_EQ(utf8_to_cp1251(text), reference(text).value_or("?")) << "U+" << std::hex << int(c);
    }
}

TEST(Cp1251, AnyFileMakesTheRoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    // This holds only because all 256 bytes, 0x98 included, map to different characters.
    EXPECT_EQ(utf8_to_cp1251(cp1251_to_utf8(all)), all);
}

TEST(Cp1251, BaseTextsConvert)
{
    // The literal is split before the 5, because a hex escape takes every hex digit that follows
    // it and "\xB95" would be a single escape.
    EXPECT_EQ(cp1251_to_utf8("0,2=\xCA\xE0\xF8\xE0 \xEF\xF8\xB8\xED\xED\xE0\xFF \xB9"
                             "5"),
              "0,2=Каша пшённая №5");
    EXPECT_EQ(utf8_to_cp1251("Ёлка «ёж» — 3,5 €"), "\xA8\xEB\xEA\xE0 \xAB\xB8\xE6\xBB \x97 3,5 \x88");
    EXPECT_EQ(utf8_to_cp1251(""), "");
    // The length is given explicitly, since a zero byte would otherwise end the string; the
    // converters must carry it through.
    EXPECT_EQ(cp1251_to_utf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Cp1251, MissingCharactersAndBrokenBytesBecomeOneQuestionMarkEach)
{
    struct Case
    {
        const char* what;
        std::string in;
        std::string out;
    };
    const std::vector<Case> cases{
        {"character outside the code page", "a\u00E9b", "a?b"},
        {"character beyond the plane", "x\U0001F600y", "x?y"},
        {"stray continuation byte", "a\x80z", "a?z"},
        {"byte never used in UTF-8", "\xFF\xFE", "??"},
        {"sequence cut at the end", "\xD0", "?"},
        {"sequence cut by ASCII",
         "\xD0"
         "a\xE2\x84z",
         "?a??z"},
        {"overlong slash", "\xC0\xAF", "??"},
        {"overlong three-byte", "\xE0\x80\xAF", "???"},
        {"surrogate", "\xED\xA0\x80", "???"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "????"},
        {"valid after broken", "\xD0\xD0\x90", "?\xC0"},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8_to_cp1251(c.in), c.out) << c.what;
}

TEST(Cp1251, TheFirstCharacterTheCodePageLacksIsFoundAndNamed)
{
    struct Case
    {
        std::string text;
        std::string character;  // empty: storable
        std::string named;
    };
    // Only the first missing character is reported, so "ү җ ң һ" names "ү". A real "?" in the text
    // is storable and must not be taken for a replacement. A broken byte is shown as an escape,
    // because putting it into the message as it is would break the message's own UTF-8.
    const std::vector<Case> cases{
        {"Каша «Геркулес» — 3,5 € №5 ?", "", ""},
        {std::string("\xC2\x98", 2), "", ""},  // U+0098 is byte 0x98
        {"Чак-чак Чәкчәк", "ә", "«ә» (U+04D9)"},
        {"Ө", "Ө", "«Ө» (U+04E8)"},
        {"ү җ ң һ", "ү", "«ү» (U+04AF)"},
        {"½ л", "½", "«½» (U+00BD)"},
        {"₽", "₽", "«₽» (U+20BD)"},
        {"Торт 🎂", "🎂", "«🎂» (U+1F382)"},
        {"x\xFFy", "\xFF", "«\\xFF»"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(first_unstorable_character(c.text), c.character) << c.text;
        // It starts at 0, so a conversion without losses has to set it to npos itself.
        std::size_t at = 0;
        utf8_to_cp1251(c.text, at);
        EXPECT_EQ(at == std::string::npos, c.character.empty()) << c.text;
        if (c.character.empty()) {
            EXPECT_EQ(unstorable_text_refusal("Наименование", c.text), "");
            continue;
        }
        EXPECT_EQ(character_for_message(c.character), c.named);
        const std::string refusal = unstorable_text_refusal("Наименование", c.text);
        EXPECT_NE(refusal.find("«Наименование»"), std::string::npos) << refusal;
        EXPECT_NE(refusal.find(c.named), std::string::npos) << refusal;
    }
}

}  // namespace
}  // namespace menu::base
