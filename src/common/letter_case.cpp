/*
 * Lowers UTF-8 text character by character through the single-character overload.
 */
#include "common/letter_case.h"

#include "common/utf8.h"

namespace menu {

std::string lower_case(std::string_view utf8, Greek greek)
{
    std::string lower;
    lower.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const Utf8Sequence sequence = utf8_sequence_at(utf8, at);
        // Broken bytes are copied as they stand; encoding their code would write U+FFFD instead.
        if (sequence.broken)
            lower.append(utf8.substr(at, sequence.length));
        else
            append_utf8(lower_case(sequence.code, greek), lower);
        at += sequence.length;
    }
    return lower;
}

}  // namespace menu
