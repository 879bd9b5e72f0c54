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

// Maps one key as the reader found it: with function_key, code is the curses
// key code of a decoded sequence (a KEY_* value or one of the codes below);
// without, a character assembled from the locale's bytes. KEY_RESIZE gives no byte.
DosKey dos_key(bool function_key, uint32_t code);

// The curses code given to Alt-P's sequences: far above the codes ncurses
// hands out for a terminal's own extended keys.
constexpr int key_alt_p = 0x7000;

// The curses codes given to keypad keys that stand for a character (in
// application keypad mode the keypad's 4 sends ESC O t): key_keypad plus
// that character.
constexpr int key_keypad = 0x7100;

// Where a key sequence is taken: in every locale, or only where one byte is
// one character (in UTF-8 Alt-P's eight-bit form comes as the character ð).
enum class SeqLocale { any, eight_bit };

// A byte sequence and the curses key it stands for.
struct KeySequence {
    const char* bytes;
    int code;
    SeqLocale where;
};

// Every form in which today's terminals send the keys the calendar uses,
// whatever their terminfo entries say: cursor keys in both modes, the
// Home/End variants, PgUp/PgDn, the keypad centre, the keypad's 4, 6 and +
// in application mode, F1 and Alt-P.
extern const KeySequence key_sequences[];
extern const int key_sequence_count;

// A character of the locale being put together from single bytes.
struct CharAssembly {
    char bytes[16];
    int count = 0;
};

// Adds one input byte; stores the characters it completes in out (at most
// 16) and returns how many. A byte that cannot begin or continue a
// character is dropped alone, so the bytes after it still count.
int assemble_byte(CharAssembly& pending, uint8_t byte, wchar_t* out);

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
