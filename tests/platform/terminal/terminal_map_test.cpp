/*
 * Checks the translation between a curses terminal and DOS conventions in both directions. Input
 * goes from raw bytes through assemble_byte to characters, and from characters or curses key codes
 * through dos_key to keyboard bytes. Output goes from attribute bytes through cell_style and
 * pair_colours to curses colours, and from CP437 bytes through cp437_to_unicode to line characters
 * or ASCII. No test here starts curses; its header supplies constants to compare against. The
 * process locale is the one piece of state a test changes, and that test puts it back.
 */
#include "platform/terminal/terminal_map.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <set>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace {

// Copies just the first count bytes, so the comparison covers the length too and ignores whatever
// lies past it.
std::vector<int> bytes(DosKey k) { return std::vector<int>(k.bytes, k.bytes + k.count); }

}  // namespace

// An ordinary key gives one byte, an extended key gives 0 and then a scan code, and a resize gives
// nothing at all. Keys with no DOS equivalent still give two bytes, ending in unmapped_scan.
TEST(TerminalKeys, CursesKeysBecomeTheOldKeyboardBytes) {
    struct Row {
        // The flag is needed because the two number spaces overlap: KEY_DOWN is 258, which as a
        // character would be U+0102.
        bool function_key;
        uint32_t code;
        std::vector<int> want;
    } rows[] = {
        {true, KEY_F(1), {0, 0x3B}},
        {true, KEY_UP, {0, 0x48}},
        {true, KEY_DOWN, {0, 0x50}},
        {true, KEY_LEFT, {0, 0x4B}},
        {true, KEY_RIGHT, {0, 0x4D}},
        {true, KEY_PPAGE, {0, 0x49}},
        {true, KEY_NPAGE, {0, 0x51}},
        {true, KEY_HOME, {0, 0x47}},
        {true, KEY_END, {0, 0x4F}},
        {true, KEY_B2, {0, 0x4C}},
        {true, KEY_BEG, {0, 0x4C}},
        {true, KEY_ENTER, {13}},
        {true, KEY_BACKSPACE, {8}},
        {true, KEY_RESIZE, {}},
        {true, key_keypad + '4', {'4'}},
        {true, key_keypad + '+', {'+'}},
        {true, key_keypad, {0, unmapped_scan}},
        {true, KEY_F(2), {0, 0x3C}},
        {true, KEY_DC, {0, 0x53}},
        {true, KEY_MOUSE, {0, unmapped_scan}},
        {true, KEY_SRIGHT, {0, unmapped_scan}},
        {false, '\r', {13}},
        {false, 27, {27}},
        {false, 0x7F, {8}},
        {false, 8, {8}},
        {false, 3, {3}},  // Ctrl-C is a key in raw mode
        {false, 0, {0, 0x03}},
        {false, 'p', {'p'}},
        {false, '5', {'5'}},
        {false, '+', {'+'}},
        {false, 'H', {'H'}},
        {false, 0xF0, {0, 0x19}},             // ð: xterm's eight-bit Alt-p
        {false, 0xD0, {0, 0x19}},             // Ð: Alt-P
        {false, 0xE9, {0x82}},                // é is 82h in code page 437
        {false, 0xDF, {0xE1}},                // ß
        {false, 0x00A0, {0xFF}},              // no-break space
        {false, 0x4E2D, {0, unmapped_scan}},  // 中: no byte for it
        {false, 0x20AC, {0, unmapped_scan}},  // €
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << (r.function_key ? "KEY " : "char ") << r.code);
        EXPECT_EQ(bytes(dos_key(r.function_key, r.code)), r.want);
    }
}

// If unmapped_scan equalled one of these codes, pressing an unsupported key would run that
// command. The list is repeated in the next test, so a new command key belongs in both.
TEST(TerminalKeys, UnmappedKeysAreNoCommandKey) {
    const int commands[] = {0x3B, 0x48, 0x50, 0x4B, 0x4D, 0x49, 0x51, 0x47, 0x4F, 0x4C, 0x19};
    for (int c : commands) EXPECT_NE(unmapped_scan, c);
}

TEST(TerminalKeys, EverySequenceIsACommandKeyAndDefinedOnce) {
    const int commands[] = {0x3B, 0x48, 0x50, 0x4B, 0x4D, 0x49, 0x51, 0x47, 0x4F, 0x4C, 0x19};
    const int command_chars[] = {'4', '6', '+'};
    std::set<std::string> seen;
    for (int i = 0; i < key_sequence_count; ++i) {
        const KeySequence& s = key_sequences[i];
        SCOPED_TRACE(testing::Message() << "sequence " << i);
        // insert reports false in second when the string is already in the set, which catches two
        // entries for one sequence.
        EXPECT_TRUE(seen.insert(s.bytes).second) << "defined twice";
        // Sending the table's code through dos_key tests the two tables together: a sequence whose
        // code dos_key cannot map ends in unmapped_scan and fails below.
        const DosKey k = dos_key(true, static_cast<uint32_t>(s.code));
        if (k.count == 1) {
            EXPECT_NE(std::find(std::begin(command_chars), std::end(command_chars), k.bytes[0]),
                      std::end(command_chars));
            continue;
        }
        ASSERT_EQ(k.count, 2);
        EXPECT_EQ(k.bytes[0], 0);
        // Being mapped is not enough: F2 gives 0x3C and Delete gives 0x53, and neither is in the
        // list, so a sequence for either would fail here.
        EXPECT_NE(std::find(std::begin(commands), std::end(commands), k.bytes[1]), std::end(commands));
    }
}

// Bytes in, characters out, in a UTF-8 locale.
std::u32string assemble(const std::string& in) {
    // Holds an unfinished character from one byte to the next. It is fresh for each call, so a
    // truncated sequence in one row cannot affect the next, and bytes still pending at the end
    // yield nothing.
    CharAssembly pending;
    std::u32string out;
    for (unsigned char b : in) {
        wchar_t chars[sizeof pending.bytes];
        // The count is 0 while a character is incomplete: for C3 A9 the first byte gives nothing
        // and the second gives é.
        int n = assemble_byte(pending, b, chars);
        for (int i = 0; i < n; ++i) out += static_cast<char32_t>(chars[i]);
    }
    return out;
}

TEST(TerminalKeys, InvalidBytesAreDroppedOneByOne) {
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
    struct Row {
        std::string in;
        std::u32string want;
    } rows[] = {
        {"q", U"q"},
        {"\xc3\xa9", U"é"},
        {"\xe4\xb8\xad"
         "5",
         U"中5"},
        {"\xffq", U"q"},
        {"\xc3q", U"q"},                         // a lead byte cut short
        {"\xe4\xb8q", U"q"},                     // two bytes of three
        {"\x80\xbf\xfe\xc3\xa9", U"é"},          // stray continuation bytes, then a character
        {"caf\xe9 cr\xe8me", U"caf crme"},       // Latin-1 text: only the accented letters go
        {std::string(300, '\xe9') + "q", U"q"},  // a pasted run of Latin-1
        {std::string("\0a", 2), std::u32string(U"\0a", 2)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "bytes " << testing::PrintToString(r.in));
        EXPECT_EQ(assemble(r.in), r.want);
    }
    // The locale is process-wide, so later tests would inherit it. The EXPECT checks above do not
    // return early, so this runs even when a row fails.
    std::setlocale(LC_CTYPE, "C");
}

TEST(TerminalColours, SixteenColourPairsAreDistinctAndDefaultIsPairZero) {
    EXPECT_EQ(cell_style(0x07, ColourMode::colours16).pair, 0);
    EXPECT_EQ(cell_style(0x07, ColourMode::colours8).pair, 0);
    for (ColourMode mode : {ColourMode::colours8, ColourMode::colours16}) {
        std::vector<int> seen(pair_count(mode), 0);
        const int n = mode == ColourMode::colours16 ? 256 : 128;  // 8 colours: the blink bit is dropped
        for (int a = 0; a < n; ++a) {
            CellStyle s = cell_style(static_cast<uint8_t>(a), mode);
            // These two must be ASSERTs, because the pair number indexes seen further down.
            ASSERT_GE(s.pair, 0);
            ASSERT_LT(s.pair, pair_count(mode));
            short fg, bg;
            pair_colours(s.pair, mode, fg, bg);
            // Attribute 0x1A has foreground 10 and background 1, which become curses colours 10
            // and 4. With eight colours the foreground loses its bright bit and becomes 2.
            const short want_fg = mode == ColourMode::colours16 ? (a & 0x0F) : (a & 0x07);
            SCOPED_TRACE(testing::Message() << "attribute " << a);
            // The CGA order swaps red and blue against curses' order.
            static const short cga[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
            EXPECT_EQ(fg, cga[want_fg]);
            EXPECT_EQ(bg, cga[mode == ColourMode::colours16 ? a >> 4 : (a >> 4) & 7]);
            ++seen[s.pair];
        }
        // Sixteen colours give each of the 256 attributes its own pair. With eight, 128 attributes
        // share 64 pairs, since 0x02 and 0x0A differ only in brightness, which the pair cannot
        // hold.
        for (int count : seen) EXPECT_EQ(count, mode == ColourMode::colours16 ? 1 : 2);
    }
}

TEST(TerminalColours, KnownAttributes) {
    short fg, bg;
    pair_colours(cell_style(0x1A, ColourMode::colours16).pair, ColourMode::colours16, fg, bg);
    EXPECT_EQ(fg, COLOR_GREEN + 8);
    EXPECT_EQ(bg, COLOR_BLUE);
    pair_colours(cell_style(0x6F, ColourMode::colours16).pair, ColourMode::colours16, fg, bg);
    EXPECT_EQ(fg, COLOR_WHITE + 8);
    EXPECT_EQ(bg, COLOR_YELLOW);  // brown
    // The pair carries plain green here, so the brightness of 0x1A has to survive as A_BOLD.
    CellStyle eight = cell_style(0x1A, ColourMode::colours8);
    pair_colours(eight.pair, ColourMode::colours8, fg, bg);
    EXPECT_EQ(fg, COLOR_GREEN);
    EXPECT_EQ(bg, COLOR_BLUE);
    EXPECT_EQ(eight.attrs, A_BOLD);
}

// Without colour the pair stays 0 and the attributes carry everything: 0x70 swaps to reverse, bit
// 3 adds bold, and 0x78 has both.
TEST(TerminalColours, MonochromeUsesReverseAndBold) {
    struct Row {
        uint8_t attr;
        unsigned long want;
    } rows[] = {{0x07, A_NORMAL}, {0x70, A_REVERSE}, {0x0F, A_BOLD}, {0x78, A_REVERSE | A_BOLD}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "attribute " << int(r.attr));
        CellStyle s = cell_style(r.attr, ColourMode::mono);
        EXPECT_EQ(s.pair, 0);
        EXPECT_EQ(s.attrs, r.want);
    }
}

// The letters are curses' alternate character set codes, which have single lines only, so C4h and
// CDh both become q. A result of 0 means the glyph has no such character, as for A and é.
TEST(TerminalGlyphs, BoxDrawingFallsBackToLineCharacters) {
    struct Row {
        uint8_t byte;
        char acs;
    } rows[] = {{0xC4, 'q'}, {0xCD, 'q'}, {0xB3, 'x'}, {0xBA, 'x'}, {0xC9, 'l'}, {0xDA, 'l'}, {0xBB, 'k'}, {0xC8, 'm'},
                {0xBC, 'j'}, {0xC3, 't'}, {0xB5, 'u'}, {0xD1, 'w'}, {0xCA, 'v'}, {0xCE, 'n'}, {0xDB, '0'}, {0xB1, 'a'},
                {0x18, '-'}, {0x1F, '.'}, {0x10, '+'}, {0x1B, ','}, {0xF8, 'f'}, {0x41, 0},   {0x82, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "byte " << int(r.byte));
        EXPECT_EQ(acs_letter(cp437_to_unicode(r.byte)), r.acs);
    }
    // Every line-drawing byte B3h-DAh has a line character.
    for (int b = 0xB3; b <= 0xDA; ++b) EXPECT_NE(acs_letter(cp437_to_unicode(static_cast<uint8_t>(b))), 0) << b;
}

TEST(TerminalGlyphs, StandInsArePlainAscii) {
    // The counter is an int because a uint8_t would wrap at 255 and never end the loop.
    for (int b = 0; b < 256; ++b) {
        char c = ascii_stand_in(cp437_to_unicode(static_cast<uint8_t>(b)));
        EXPECT_GE(c, 0x20) << b;
        EXPECT_LT(c, 0x7F) << b;
    }
    // The range check alone would pass if every glyph gave the same character; this shows that
    // ASCII stands for itself.
    EXPECT_EQ(ascii_stand_in(U'A'), 'A');
}
