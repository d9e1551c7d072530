// The code page of the base texts and the documents. Inside the program every text is UTF-8;
// conversion happens only where a file is written or read.
#pragma once

#include <string>
#include <string_view>

namespace menu::base {

// Every character that Windows-1251 lacks becomes one "?", and so does every byte that is not
// part of a well-formed UTF-8 sequence (overlong forms, surrogates and code points past U+10FFFF
// included), so the result never holds more bytes than the input.
std::string utf8_to_cp1251(std::string_view utf8);

// Total: every byte has a character. Byte 0x98, left undefined by the code page, reads as the
// control character U+0098, as Windows itself reads it; utf8_to_cp1251 writes it back as 0x98,
// so any file makes the round trip unchanged.
std::string cp1251_to_utf8(std::string_view cp1251);
// The same, appended to `utf8`.
void append_cp1251_as_utf8(std::string& utf8, std::string_view cp1251);

}  // namespace menu::base
