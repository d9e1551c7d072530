/*
 * Checks lower-casing of UTF-8 text and of single characters, first on chosen examples and then
 * against a second implementation written here. That one, lower_by_bytes, works on raw bytes
 * without decoding, and random strings of awkward bytes must come out of both the same. Greek is
 * changed only on request, and bytes that form no valid letter pass through untouched.
 */
#include "common/letter_case.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace menu {
namespace {

TEST(LetterCase, CoversLatinAndCyrillicLetters)
{
    EXPECT_EQ(lower_case("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"), "абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
    EXPECT_EQ(lower_case("ЄІЇЎ Ѐ Џ"), "єіїў ѐ џ");
    // The sign × lies among the Latin capitals in Unicode but has no small form, so it must stay.
    EXPECT_EQ(lower_case("Crème BRÛLÉE × 2"), "crème brûlée × 2");
    EXPECT_EQ(lower_case("уже строчные, 123 №"), "уже строчные, 123 №");
}

TEST(LetterCase, GreekOnlyWhenAskedBrokenBytesAsTheyAre)
{
    struct Case
    {
        const char* text;
        Greek greek;
        const char* lower;
    };
    // In the fourth case D0 is followed by an ASCII letter, not a continuation byte: D0 and the
    // stray 80 stay, while A still becomes a.
    const Case cases[] = {
        {"ΑΒΓ ΩΫ", Greek::kept, "ΑΒΓ ΩΫ"},
        {"ΑΒΓ ΩΫ", Greek::lowered, "αβγ ωϋ"},
        {"Щи ΣΟΥΠΑ", Greek::lowered, "щи σουπα"},
        {"\xD0\x41\x80Б", Greek::kept, "\xD0\x61\x80б"},
        {"\xE0\x83\x80", Greek::kept, "\xE0\x83\x80"},  // an overlong À stays as it is
        {"Á\xD0", Greek::kept, "á\xD0"},
    };
    for (const Case& c : cases) EXPECT_EQ(lower_case(c.text, c.greek), c.lower) << c.text;
    EXPECT_EQ(lower_case(U'Ѐ'), U'ѐ');
    EXPECT_EQ(lower_case(U'×'), U'×');
    EXPECT_EQ(lower_case(U'Σ', Greek::lowered), U'σ');
    EXPECT_EQ(lower_case(U'Σ'), U'Σ');
}

// The small letters of names have always been made byte by byte, so: the same bytes for any text,
// broken or not.
std::string lower_by_bytes(std::string lower)
{
    for (std::size_t i = 0; i < lower.size(); ++i) {
        const auto byte = static_cast<unsigned char>(lower[i]);
        if (byte >= 'A' && byte <= 'Z') {
            lower[i] = static_cast<char>(byte + 0x20);
            continue;
        }
        // A last byte has no partner, so it stays as it is; an ASCII capital there was already
        // handled above.
        if (i + 1 >= lower.size()) break;
        const auto next = static_cast<unsigned char>(lower[i + 1]);
        // À to Þ, with 97, the sign ×, left out: É is C3 89 and becomes C3 A9.
        if (byte == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97) {
            lower[i + 1] = static_cast<char>(next + 0x20);
            // Steps over the second byte of the pair; without a match the loop moves one byte
            // only, so in D0 D0 90 the second D0 can still begin a letter.
            ++i;
        } else if (byte == 0xD0 && next >= 0x80 && next <= 0x8F) {
            // The small letters of this range lie under the next lead byte: Ё, D0 81, becomes D1
            // 91.
            lower[i] = static_cast<char>(0xD1);
            lower[i + 1] = static_cast<char>(next + 0x10);
            ++i;
        } else if (byte == 0xD0 && next >= 0x90 && next <= 0x9F) {
            lower[i + 1] = static_cast<char>(next + 0x20);
            ++i;
        } else if (byte == 0xD0 && next >= 0xA0 && next <= 0xAF) {
            // Р, D0 A0, becomes D1 80: the lead byte goes up and the second byte down.
            lower[i] = static_cast<char>(0xD1);
            lower[i + 1] = static_cast<char>(next - 0x20);
            ++i;
        }
    }
    return lower;
}

TEST(LetterCase, GivesTheBytesOfTheByteByByteLowerCaseForAnyText)
{
    // Bytes that lead, continue or break the sequences of these letters, and ASCII capitals.
    const unsigned char pieces[] = {'A',  'z',  ' ',  0x80, 0x8F, 0x90, 0x97, 0x9E, 0x9F, 0xA0, 0xAF,
                                    0xBF, 0xC0, 0xC3, 0xD0, 0xD1, 0xE0, 0xE2, 0xED, 0xF0, 0xF4, 0xFF};
    // A fixed seed gives the same strings on every run, so a failure can be repeated.
    std::mt19937 random(20260901);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 12);
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        for (int k = length(random); k > 0; --k) text.push_back(static_cast<char>(pieces[piece(random)]));
        ASSERT_EQ(lower_case(text), lower_by_bytes(text)) << ::testing::PrintToString(text);
    }
}

}  // namespace
}  // namespace menu
