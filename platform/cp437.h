// Code page 437, the character set of the page, as Unicode: the one table
// that both the terminal and the test dumps use.
#pragma once

#include <cstdint>
#include <string>

// The Unicode code point that shows byte b. 00h and FFh show as blanks and
// 01h-1Fh, 7Fh as their graphic glyphs, so no byte is ever a control.
char32_t cp437_to_unicode(uint8_t b);

// Appends the UTF-8 form of a code point to out.
void append_utf8(std::string& out, char32_t cp);
