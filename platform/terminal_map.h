// The terminal backend's pure translations, apart from any terminal I/O so
// that tests can call them: curses keys to the old keyboard's bytes, and
// page attributes and glyphs to what curses draws.
#pragma once

#include <cstdint>

// What one key press gives the program: no byte, one byte, or an
// extended key (0 followed by a scan code).
struct DosKey {
    int count;  // 0, 1 or 2
    uint8_t bytes[2];
};

// The scan code given to keys the old keyboard had no byte for: outside
// every command key, so such a key counts as "any other key".
constexpr uint8_t unmapped_scan = 0xFF;

// Maps one get_wch result: code is a KEY_* value when function_key is true
// (KEY_CODE_YES), else a character. KEY_RESIZE gives no byte.
DosKey dos_key(bool function_key, uint32_t code);

// The key for ESC read together with the character that followed it at
// once: Alt-P for 'p' or 'P'; count 0 when the pair is no Alt key.
DosKey dos_alt_key(uint32_t next);

// How a cell attribute is drawn.
enum class ColourMode { mono, colours8, colours16 };

struct CellStyle {
    short pair;
    unsigned long attrs;  // A_BOLD, A_REVERSE
};

// The colour pair and video attributes that show a PC attribute byte
// (foreground in the low nibble, background in the high).
CellStyle cell_style(uint8_t attr, ColourMode mode);

// The colour pair table behind cell_style: the curses foreground and
// background of pair number pair (0 is the default 07h pair).
void pair_colours(short pair, ColourMode mode, short& fg, short& bg);

// The number of pairs cell_style uses (64 or 256; 0 in monochrome).
int pair_count(ColourMode mode);

// Outside UTF-8: the ACS letter (as in acs_map) that stands for a code
// point, or 0 when there is none.
char acs_letter(char32_t cp);

// Outside UTF-8, when the locale cannot encode a glyph: a plain stand-in.
char ascii_stand_in(char32_t cp);
