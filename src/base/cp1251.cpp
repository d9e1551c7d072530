#include "base/cp1251.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "common/utf8.h"

namespace menu::base {

namespace {

// Characters of bytes 0x80–0xBF; bytes 0xC0–0xFF are А–я, U+0410–U+044F, in order.
constexpr std::array<char16_t, 64> upper_half{
    u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021',  // 80
    u'\u20AC', u'\u2030', u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F',  // 88
    u'\u0452', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',  // 90
    u'\u0098', u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C', u'\u045B', u'\u045F',  // 98
    u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7',  // A0
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407',  // A8
    u'\u00B0', u'\u00B1', u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7',  // B0
    u'\u0451', u'\u2116', u'\u0454', u'\u00BB', u'\u0458', u'\u0405', u'\u0455', u'\u0457',  // B8
};

constexpr char32_t first_cyrillic = 0x0410;  // А, byte 0xC0
constexpr char32_t last_cyrillic = 0x044F;   // я, byte 0xFF

constexpr char32_t character_of(std::uint8_t byte)
{
    if (byte < 0x80) return byte;
    if (byte < 0xC0) return upper_half[byte - 0x80u];
    return first_cyrillic + (byte - 0xC0u);
}

// The UTF-8 form of every byte, built once at compile time.
constexpr std::array<Utf8Bytes, 256> utf8_forms = [] {
    std::array<Utf8Bytes, 256> forms{};
    for (int b = 0; b < 256; ++b)
        forms[static_cast<std::size_t>(b)] = utf8_bytes(character_of(static_cast<std::uint8_t>(b)));
    return forms;
}();

char byte_of(char32_t c)
{
    if (c < 0x80) return static_cast<char>(c);
    if (c >= first_cyrillic && c <= last_cyrillic) return static_cast<char>(0xC0 + (c - first_cyrillic));
    for (std::size_t i = 0; i < upper_half.size(); ++i)
        if (upper_half[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

// One "?" for every byte of a broken sequence.
Utf8Sequence sequence_at(std::string_view utf8, std::size_t at)
{
    return utf8_sequence_at(utf8, at, Utf8Reading::each_byte);
}

}  // namespace

std::string utf8_to_cp1251(std::string_view utf8)
{
    std::size_t ignored = 0;
    return utf8_to_cp1251(utf8, ignored);
}

std::string utf8_to_cp1251(std::string_view utf8, std::size_t& first_unstorable)
{
    first_unstorable = std::string_view::npos;
    const auto unstorable = [&](std::size_t at) {
        if (first_unstorable == std::string_view::npos) first_unstorable = at;
    };
    // Never longer than the input: written in place, then cut to size. Documents are tens of
    // megabytes, mostly ASCII.
    std::string out(utf8.size(), '\0');
    std::size_t written = 0;
    std::size_t at = 0;
    while (at < utf8.size()) {
        // A run of ASCII goes over as it is, eight bytes tested at a time.
        std::size_t run = at;
        for (std::uint64_t eight = 0; run + 8 <= utf8.size(); run += 8) {
            std::memcpy(&eight, utf8.data() + run, 8);
            if (eight & 0x8080808080808080u) break;
        }
        while (run < utf8.size() && static_cast<unsigned char>(utf8[run]) < 0x80) ++run;
        std::memcpy(out.data() + written, utf8.data() + at, run - at);
        written += run - at;
        at = run;
        if (at == utf8.size()) break;

        const Utf8Sequence sequence = sequence_at(utf8, at);
        if (sequence.broken) {
            unstorable(at);
            out[written++] = '?';  // one "?" per stray byte
            ++at;
            continue;
        }
        const char byte = byte_of(sequence.code);
        if (byte == '?') unstorable(at);  // a real "?" is ASCII and never comes this way
        out[written++] = byte;
        at += sequence.length;
    }
    out.resize(written);
    return out;
}

std::string first_unstorable_character(std::string_view utf8)
{
    std::size_t at = 0;
    utf8_to_cp1251(utf8, at);
    if (at == std::string_view::npos) return {};
    return std::string(utf8.substr(at, sequence_at(utf8, at).length));
}

std::string character_for_message(std::string_view character)
{
    char code[16];
    // One character of two bytes or more, or else its first byte by number (ASCII too).
    const Utf8Sequence sequence = character.empty() ? Utf8Sequence{} : sequence_at(character, 0);
    if (character.empty() || sequence.broken || sequence.code < 0x80 || sequence.length != character.size()) {
        std::snprintf(code, sizeof code, "\\x%02X",
                      character.empty() ? 0u : static_cast<unsigned char>(character[0]));
        return "«" + std::string(code) + "»";
    }
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(sequence.code));
    return "«" + std::string(character) + "» (" + code + ")";
}

std::string unstorable_text_refusal(std::string_view field, std::string_view text)
{
    const std::string character = first_unstorable_character(text);
    if (character.empty()) return {};
    return "В поле «" + std::string(field) + "» есть знак " + character_for_message(character) +
           ", которого нет в кодировке базы (Windows-1251): база сохранила бы вместо него «?». "
           "Замените этот знак.";
}

void append_cp1251_as_utf8(std::string& utf8, std::string_view cp1251)
{
    // Most texts of a base are figures: plain ASCII, their own UTF-8.
    if (std::all_of(cp1251.begin(), cp1251.end(),
                    [](char ch) { return static_cast<unsigned char>(ch) < 0x80; })) {
        utf8.append(cp1251);
        return;
    }
    for (const char ch : cp1251) {
        utf8.append(utf8_forms[static_cast<unsigned char>(ch)].view());
    }
}

std::string cp1251_to_utf8(std::string_view cp1251)
{
    // Every text gets exactly the room it needs, so a short one stays inside the string and a
    // long one holds no spare bytes.
    std::size_t size = 0;
    for (const char ch : cp1251) size += utf8_forms[static_cast<unsigned char>(ch)].size;
    std::string out;
    out.reserve(size);
    append_cp1251_as_utf8(out, cp1251);
    return out;
}

std::string text_file_as_utf8(std::string_view bytes)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const Utf8Sequence sequence = utf8_sequence_at(bytes, at);
        if (sequence.broken) return cp1251_to_utf8(bytes);
        at += sequence.length;
    }
    return std::string(bytes);
}

}  // namespace menu::base
