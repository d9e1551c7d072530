/*
 * Turns whole UTF-8 texts into characters and back, and shortens texts for messages, stepping by
 * the sequence length, which is at least 1, so every loop ends.
 */
#include "common/utf8.h"

namespace menu {

std::u32string decode_utf8(std::string_view text, Utf8Reading reading)
{
    std::u32string characters;
    // Enough for any text, as each character takes at least one byte.
    characters.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const Utf8Sequence sequence = utf8_sequence_at(text, at, reading);
        characters.push_back(sequence.code);
        at += sequence.length;
    }
    return characters;
}

std::string encode_utf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text) append_utf8(c, out);
    return out;
}

std::string message_quote(std::string_view text, std::size_t letters)
{
    std::string line;
    std::size_t shown = 0;
    for (std::size_t at = 0; at < text.size() && shown <= letters;) {
        const Utf8Sequence sequence = utf8_sequence_at(text, at, Utf8Reading::lenient);
        // Reached only when a further character exists, so a text of exactly `letters` characters
        // gets no «…».
        if (shown == letters) return line + "…";
        if (sequence.code == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
            ++at;  // one blank for CR LF
        // The blank counts as one shown character like any other.
        if (sequence.code < 0x20 || sequence.code == 0x7F)
            line += ' ';
        else
            line.append(text.substr(at, sequence.length));
        at += sequence.length;
        ++shown;
    }
    return line;
}

}  // namespace menu
