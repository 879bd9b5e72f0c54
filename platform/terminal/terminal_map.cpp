// Key, colour and glyph translations of the terminal backend.
#include "terminal_map.h"

#include <curses.h>

#include <cstring>
#include <cwchar>
#include <string_view>

#include "cp437.h"

namespace {

constexpr DosKey none{0, {0, 0}};
constexpr DosKey byte(uint8_t b) { return DosKey{1, {b, 0}}; }
constexpr DosKey extended(uint8_t scan) { return DosKey{2, {0, scan}}; }

struct KeyRow {
    int curses;
    uint8_t scan;
};

// Curses key codes with the scan codes the PC keyboard gave for them.
constexpr KeyRow extended_keys[] = {
    {KEY_F(1), 0x3B}, {KEY_F(2), 0x3C}, {KEY_F(3), 0x3D}, {KEY_F(4), 0x3E},  {KEY_F(5), 0x3F},  {KEY_F(6), 0x40},
    {KEY_F(7), 0x41}, {KEY_F(8), 0x42}, {KEY_F(9), 0x43}, {KEY_F(10), 0x44}, {KEY_F(11), 0x85}, {KEY_F(12), 0x86},
    {KEY_UP, 0x48},   {KEY_DOWN, 0x50}, {KEY_LEFT, 0x4B}, {KEY_RIGHT, 0x4D}, {KEY_PPAGE, 0x49}, {KEY_NPAGE, 0x51},
    {KEY_HOME, 0x47}, {KEY_END, 0x4F},  {KEY_B2, 0x4C},   {KEY_BEG, 0x4C},   {KEY_IC, 0x52},    {KEY_DC, 0x53},
    {KEY_BTAB, 0x0F}, {KEY_A1, 0x47},   {KEY_A3, 0x49},   {KEY_C1, 0x4F},    {KEY_C3, 0x51},
};

// The CP437 byte of a character above 7Fh, or 0 when the code page has none.
uint8_t cp437_byte(uint32_t ch) {
    // Only 80h-FEh: FFh shows as a blank, not a key.
    for (int b = 0x80; b < 0xFF; ++b)
        if (cp437_to_unicode(static_cast<uint8_t>(b)) == ch) return static_cast<uint8_t>(b);
    return 0;
}

// CGA colour index to curses colour (brown is yellow).
constexpr short cga_colour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                 COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

}  // namespace

DosKey dos_key(bool function_key, uint32_t code) {
    if (function_key) {
        switch (code) {
            case KEY_RESIZE:
                return none;
            case KEY_ENTER:
                return byte(13);
            case KEY_BACKSPACE:
                return byte(8);
            case key_alt_p:
                return extended(0x19);
        }
        if (code > key_keypad && code < key_keypad + 0x80) return byte(static_cast<uint8_t>(code - key_keypad));
        for (const KeyRow& row : extended_keys)
            if (static_cast<uint32_t>(row.curses) == code) return extended(row.scan);
        return extended(unmapped_scan);
    }
    if (code == 0xF0 || code == 0xD0) return extended(0x19);  // xterm's Alt-p / Alt-P (eight-bit meta)
    if (code == 0x7F) return byte(8);                         // what the Backspace key sends
    if (code == 0) return extended(0x03);                     // Ctrl-@: a lone 0 would swallow the next key
    if (code < 0x80) return byte(static_cast<uint8_t>(code));
    if (code == 0xA0) return byte(0xFF);  // the page shows FFh blank, so the table has no entry for it
    if (uint8_t b = cp437_byte(code)) return byte(b);
    return extended(unmapped_scan);
}

const KeySequence key_sequences[] = {
    // Cursor keys: normal mode, then application mode (after smkx).
    {"\033[A", KEY_UP, SeqLocale::any},
    {"\033[B", KEY_DOWN, SeqLocale::any},
    {"\033[C", KEY_RIGHT, SeqLocale::any},
    {"\033[D", KEY_LEFT, SeqLocale::any},
    {"\033OA", KEY_UP, SeqLocale::any},
    {"\033OB", KEY_DOWN, SeqLocale::any},
    {"\033OC", KEY_RIGHT, SeqLocale::any},
    {"\033OD", KEY_LEFT, SeqLocale::any},
    // Home and End: xterm's two modes, then the vt220 and rxvt forms.
    {"\033[H", KEY_HOME, SeqLocale::any},
    {"\033[F", KEY_END, SeqLocale::any},
    {"\033OH", KEY_HOME, SeqLocale::any},
    {"\033OF", KEY_END, SeqLocale::any},
    {"\033[1~", KEY_HOME, SeqLocale::any},
    {"\033[4~", KEY_END, SeqLocale::any},
    {"\033[7~", KEY_HOME, SeqLocale::any},
    {"\033[8~", KEY_END, SeqLocale::any},
    {"\033[5~", KEY_PPAGE, SeqLocale::any},
    {"\033[6~", KEY_NPAGE, SeqLocale::any},
    // The keypad centre: xterm, the Linux console, and tmux's keypad mode.
    {"\033[E", KEY_B2, SeqLocale::any},
    {"\033OE", KEY_B2, SeqLocale::any},
    {"\033[G", KEY_B2, SeqLocale::any},
    {"\033Ou", KEY_B2, SeqLocale::any},
    // The keypad's 4, 6 and + in application keypad mode (xterm, tmux,
    // rxvt, VTE), with NumLock on or off: the keys they are labelled with.
    {"\033Ot", key_keypad + '4', SeqLocale::any},
    {"\033Ov", key_keypad + '6', SeqLocale::any},
    {"\033Ok", key_keypad + '+', SeqLocale::any},
    // F1: xterm and VTE, rxvt and vt220, the Linux console.
    {"\033OP", KEY_F(1), SeqLocale::any},
    {"\033[11~", KEY_F(1), SeqLocale::any},
    {"\033[[A", KEY_F(1), SeqLocale::any},
    // Alt-P: with an ESC prefix, or as the eight-bit byte of a meta key.
    {"\033p", key_alt_p, SeqLocale::any},
    {"\033P", key_alt_p, SeqLocale::any},
    {"\360", key_alt_p, SeqLocale::eight_bit},
    {"\320", key_alt_p, SeqLocale::eight_bit},
};
const int key_sequence_count = static_cast<int>(sizeof key_sequences / sizeof key_sequences[0]);

int assemble_byte(CharAssembly& pending, uint8_t byte, wchar_t* out) {
    if (pending.count == static_cast<int>(sizeof pending.bytes)) {
        // Longer than any character: the first byte cannot be one.
        std::memmove(pending.bytes, pending.bytes + 1, sizeof pending.bytes - 1);
        --pending.count;
    }
    pending.bytes[pending.count++] = static_cast<char>(byte);
    int made = 0;
    while (pending.count > 0) {
        std::mbstate_t state{};
        wchar_t wc = 0;
        std::size_t n = std::mbrtowc(&wc, pending.bytes, static_cast<std::size_t>(pending.count), &state);
        if (n == static_cast<std::size_t>(-2)) break;  // the character goes on in the next byte
        if (n == static_cast<std::size_t>(-1)) {
            n = 1;  // not valid here: drop this byte alone
        } else {
            if (n == 0) n = 1;  // the NUL character
            out[made++] = wc;
        }
        std::memmove(pending.bytes, pending.bytes + n, static_cast<std::size_t>(pending.count) - n);
        pending.count -= static_cast<int>(n);
    }
    return made;
}

CellStyle cell_style(uint8_t attr, ColourMode mode) {
    const int fg = attr & 0x0F, bg = attr >> 4;
    if (mode == ColourMode::mono) {
        // Light background reads as reverse video, the intensity bit as bold.
        unsigned long a = A_NORMAL;
        if (bg & 0x07) a |= A_REVERSE;
        if (fg & 0x08) a |= A_BOLD;
        return {0, a};
    }
    if (mode == ColourMode::colours16) return {static_cast<short>(bg * 16 + (fg ^ 7)), A_NORMAL};
    // Eight colours: intensity as bold, the bright background bit is lost.
    return {static_cast<short>((bg & 7) * 8 + ((fg & 7) ^ 7)), (fg & 8) ? A_BOLD : A_NORMAL};
}

void pair_colours(short pair, ColourMode mode, short& fg, short& bg) {
    const int n = mode == ColourMode::colours16 ? 16 : 8;
    const int f = (pair % n) ^ 7, b = pair / n;
    fg = static_cast<short>(cga_colour[f & 7] + (f & 8));
    bg = static_cast<short>(cga_colour[b & 7] + (b & 8));
}

int pair_count(ColourMode mode) {
    switch (mode) {
        case ColourMode::colours16:
            return 256;
        case ColourMode::colours8:
            return 64;
        default:
            return 0;
    }
}

char acs_letter(char32_t cp) {
    // Line drawing by its arms (double lines become single), then the other
    // forms the alternate character set has.
    struct Row {
        char letter;
        std::u32string_view glyphs;
    };
    static constexpr Row rows[] = {
        {'q', U"─═"},   {'x', U"│║"},     {'l', U"┌╔╓╒"}, {'k', U"┐╗╖╕"}, {'m', U"└╚╙╘"},
        {'j', U"┘╝╜╛"}, {'t', U"├╠╟╞"},   {'u', U"┤╣╢╡"}, {'w', U"┬╦╥╤"}, {'v', U"┴╩╨╧"},
        {'n', U"┼╬╫╪"}, {'0', U"█▄▌▐▀■"}, {'a', U"░▒▓"},  {'-', U"↑▲"},   {'.', U"↓▼"},
        {'+', U"→►"},   {',', U"←◄"},     {'`', U"♦"},    {'~', U"•∙·"},  {'f', U"°"},
        {'g', U"±"},    {'z', U"≥"},      {'y', U"≤"},    {'{', U"π"},    {'}', U"£"},
    };
    for (const Row& row : rows)
        if (row.glyphs.find(cp) != std::u32string_view::npos) return row.letter;
    return 0;
}

char ascii_stand_in(char32_t cp) {
    if (cp >= 0x20 && cp < 0x7F) return static_cast<char>(cp);
    if (cp == 0x00A0) return ' ';
    return '?';
}
