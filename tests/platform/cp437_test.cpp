#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/cp437.h"

// Every byte shows as one printable glyph; none reaches the terminal as a control.
TEST(Cp437, NoByteIsAControlCharacter) {
    for (int b = 0; b < 256; ++b) {
        char32_t cp = cp437_to_unicode(static_cast<uint8_t>(b));
        EXPECT_GE(cp, 0x20u) << "byte " << b;
        EXPECT_FALSE(cp >= 0x7F && cp < 0xA0) << "byte " << b;
    }
}

TEST(Cp437, KnownGlyphs) {
    struct Case {
        uint8_t byte;
        char32_t cp;
    } cases[] = {
        {0x00, U' '}, {0x01, U'☺'}, {0x07, U'•'}, {0x0A, U'◙'}, {0x0D, U'♪'}, {0x18, U'↑'}, {0x19, U'↓'},
        {0x1A, U'→'}, {0x1B, U'←'}, {0x1F, U'▼'}, {0x41, U'A'}, {0x7E, U'~'}, {0x7F, U'⌂'}, {0x80, U'Ç'},
        {0xB3, U'│'}, {0xBA, U'║'}, {0xC4, U'─'}, {0xC9, U'╔'}, {0xCD, U'═'}, {0xDA, U'┌'}, {0xDB, U'█'},
        {0xE1, U'ß'}, {0xE6, U'µ'}, {0xF9, U'∙'}, {0xFA, U'·'}, {0xFE, U'■'}, {0xFF, U' '},
    };
    for (auto c : cases) EXPECT_EQ(cp437_to_unicode(c.byte), c.cp) << "byte " << int(c.byte);
}

// No two bytes share a glyph, apart from the two blanks.
TEST(Cp437, GlyphsAreDistinct) {
    for (int a = 1; a < 255; ++a)
        for (int b = a + 1; b < 255; ++b) EXPECT_NE(cp437_to_unicode(a), cp437_to_unicode(b)) << a << " " << b;
}

TEST(Cp437, Utf8Encoding) {
    std::string s;
    append_utf8(s, U'A');
    append_utf8(s, U'ß');
    append_utf8(s, U'═');
    append_utf8(s, U'\U0001F600');
    EXPECT_EQ(s, "A\xC3\x9F\xE2\x95\x90\xF0\x9F\x98\x80");
}

// All 256 bytes against a table written from an independent source.
TEST(Cp437, EveryByteMatchesTheFixture) {
    std::string shown;
    for (int b = 0; b < 256; ++b) {
        append_utf8(shown, cp437_to_unicode(static_cast<uint8_t>(b)));
        if (b % 16 == 15) shown += '\n';
    }
    std::ifstream in(std::string(VEMO_FIXTURES) + "/platform/cp437.txt", std::ios::binary);
    std::ostringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(shown, expected.str());
}

// Back from Unicode: every printable byte of the page is found again; the
// control range's glyphs, characters the page lacks and controls are not.
TEST(Cp437, PrintableCharactersComeBackToTheirBytes) {
    for (int b = 0x20; b < 0xFF; ++b) {
        if (b == 0x7F) continue;
        SCOPED_TRACE(b);
        EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(static_cast<uint8_t>(b))), b);
    }
    for (char32_t cp : {U'☺', U'♪', U'Ж', U'€', U'–', U'\x1b', U'\x7f', U'\0', U'\U0001F600'}) {
        SCOPED_TRACE(static_cast<uint32_t>(cp));
        EXPECT_EQ(unicode_to_cp437(cp), 0);
    }
}
