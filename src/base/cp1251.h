// The code page of the base texts and the documents. Inside the program every text is UTF-8;
// conversion happens only where a file is written or read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace menu::base {

// Every character that Windows-1251 lacks becomes one "?", and so does every byte that is not
// part of a well-formed UTF-8 sequence (overlong forms, surrogates and code points past U+10FFFF
// included), so the result never holds more bytes than the input.
std::string utf8_to_cp1251(std::string_view utf8);
// The same; `first_unstorable` gets the offset where the first "?" of a character or byte that
// the code page lacks came from, npos when there was none.
std::string utf8_to_cp1251(std::string_view utf8, std::size_t& first_unstorable);

// The first character of `utf8` that Windows-1251 lacks (½, ₽, an emoji, the Tatar ә), as its
// own UTF-8 text; a byte that is no part of well-formed UTF-8 counts as one. Empty when the
// whole text can be stored.
std::string first_unstorable_character(std::string_view utf8);

// A character for a message: «ә» (U+04D9); a stray byte as «\xFF».
std::string character_for_message(std::string_view character);

// Why `text`, typed into the field the window calls `field`, cannot go into the base: it names
// the field and the first character the code page lacks, and says to replace it. Empty when the
// text can be stored. The base would otherwise keep a "?" in its place without a word.
std::string unstorable_text_refusal(std::string_view field, std::string_view text);

// Total: every byte has a character. Byte 0x98, left undefined by the code page, reads as the
// control character U+0098, as Windows itself reads it; utf8_to_cp1251 writes it back as 0x98,
// so any file makes the round trip unchanged.
std::string cp1251_to_utf8(std::string_view cp1251);
// The same, appended to `utf8`.
void append_cp1251_as_utf8(std::string& utf8, std::string_view cp1251);

// A text file of the data folder as the program reads it, edited by hand in any editor: UTF-8
// without the byte-order mark some editors put first; a file that is no UTF-8 is taken as
// Windows-1251, as Windows editors save it.
std::string text_file_as_utf8(std::string_view bytes);

}  // namespace menu::base
