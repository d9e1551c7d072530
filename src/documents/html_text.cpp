/*
 * Escapes in a single pass, so a typed "&lt;" becomes "&amp;lt;" and shows as typed. Bytes of
 * multi-byte UTF-8 characters cannot equal the three ASCII marks and pass through.
 */
#include "documents/html_text.h"

namespace menu::documents {

std::string html_text(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

}  // namespace menu::documents
