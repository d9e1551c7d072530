// UTF-8, the one encoding of every text inside the program: reading its characters, writing them,
// and counting what a person sees (characters, not bytes: a Cyrillic letter takes two).
//
// Texts from outside (a base, a reply of the server, a name typed in) may hold bytes that are no
// well-formed UTF-8. Each reader of such a text has always treated them in a way of its own, and
// files depend on it, so the way is named where the text is read (Utf8Reading).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace menu {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

enum class Utf8Reading
{
    // As Unicode advises: a broken sequence is as long as its longest start that could still
    // have been well-formed (at least one byte) and reads as one U+FFFD. The XLSX writer's way.
    unicode,
    // Well-formed as Unicode defines it, but every byte of a broken sequence is broken on its own
    // and reads as U+FFFD: the code page and the wire format put one "?" for each stray byte.
    each_byte,
    // Only the shape counts: a lead byte followed by as many continuation bytes as it announces
    // (overlong forms and surrogates pass); a byte that starts no such sequence is one character
    // of its own value, as Latin-1. The order of product names has always been made so.
    lenient,
};

// One character of a UTF-8 text.
struct Utf8Sequence
{
    char32_t code;       // the character, or what the reading makes of a broken sequence
    std::size_t length;  // in bytes, at least 1
    bool broken;
};

// The character starting at `at`, which must be inside the text.
constexpr Utf8Sequence utf8_sequence_at(std::string_view text, std::size_t at,
                                        Utf8Reading reading = Utf8Reading::unicode)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1, false};
    const auto broken = [&](std::size_t longest_start) -> Utf8Sequence {
        switch (reading) {
            case Utf8Reading::unicode:
                return {kReplacementCharacter, longest_start, true};
            case Utf8Reading::each_byte:
                return {kReplacementCharacter, 1, true};
            case Utf8Reading::lenient:
                break;
        }
        return {lead, 1, true};
    };
    std::size_t length = 0;
    char32_t code = 0;
    // The range of the second byte; the lead bytes at the edges narrow it, so that no overlong
    // form, no surrogate and nothing past U+10FFFF is well-formed.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return broken(1);
    }
    if (reading == Utf8Reading::lenient) {
        low = 0x80;
        high = 0xBF;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (at + k >= text.size()) return broken(k);
        const unsigned char next = byte(k);
        if (next < low || next > high) return broken(k);
        low = 0x80;
        high = 0xBF;
        code = (code << 6) | (next & 0x3Fu);
    }
    return {code, length, false};
}

// Every character of the text, as the reading has it.
std::u32string decode_utf8(std::string_view text, Utf8Reading reading = Utf8Reading::unicode);

// The UTF-8 bytes of one character; a surrogate or a code past U+10FFFF, which have none, is
// written as U+FFFD.
struct Utf8Bytes
{
    std::array<char, 4> bytes{};
    std::uint8_t size = 0;

    constexpr std::string_view view() const { return {bytes.data(), size}; }
};

constexpr Utf8Bytes utf8_bytes(char32_t c)
{
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacementCharacter;
    Utf8Bytes out;
    const auto put = [&](unsigned value) { out.bytes[out.size++] = static_cast<char>(value); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
    return out;
}

inline void append_utf8(char32_t c, std::string& out)
{
    out.append(utf8_bytes(c).view());
}

std::string encode_utf8(std::u32string_view text);

// The characters of a UTF-8 text: every byte that does not continue a character begins one.
inline std::size_t utf8_characters(std::string_view utf8)
{
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

// The first `bytes` bytes of a UTF-8 text or fewer, never splitting a character.
inline std::string_view utf8_prefix(std::string_view text, std::size_t bytes)
{
    if (text.size() <= bytes) return text;
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
    return text.substr(0, bytes);
}

// A text typed or pasted by a person as a message quotes it: on one line (every line break and
// control character a blank), and at most `letters` characters of its beginning, «…» after a
// cut, so a page of pasted text never makes a message the size of the page.
std::string message_quote(std::string_view text, std::size_t letters = 60);

}  // namespace menu
