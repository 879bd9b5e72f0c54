// The ESC/P reading: where every character lands, which modes it carries,
// how form feeds and stray bytes split or end the sheets, and that nothing
// off the paper is kept whatever the input.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "sheet/escp_parse.h"

using namespace std::string_literals;

namespace {

// Each sheet as "[...]": runs of the top characters as "row.column@x" with
// B (double-strike) and C (condensed) flags and the text in quotes; a
// character struck beneath another as "row.column@x_'c'".
struct Dump : SheetSink {
    std::ostringstream out;
    std::string sheet;  // the runs of the sheet under way
    bool first = true;

    void line(uint64_t row, const SheetLine& l) override {
        int next_x = -1, next_column = -1;
        uint8_t style = 0;
        std::string under;
        std::vector<uint16_t> used = l.used;
        std::sort(used.begin(), used.end());
        for (const int x : used) {
            const SheetCell& c = l.cells[static_cast<size_t>(x)];
            const SheetGlyph top = c.glyph[c.count - 1];
            if (x != next_x || c.column != next_column || top.style != style) {
                if (next_x >= 0) sheet += "'";
                if (!sheet.empty()) sheet += " ";
                sheet += std::to_string(row) + "." + std::to_string(c.column) + "@" + std::to_string(x) +
                         (top.style & glyph_bold ? "B" : "") + (top.style & glyph_condensed ? "C" : "") + "'";
            }
            sheet += static_cast<char>(top.byte);
            if (c.count == 2) {
                std::ostringstream note;
                note << " " << row << "." << c.column << "@" << x << "_'" << static_cast<char>(c.glyph[0].byte) << "'";
                under += note.str();
            }
            style = top.style;
            next_x = x + (style & glyph_condensed ? condensed_units : pica_units);
            next_column = c.column + 1;
        }
        if (next_x >= 0) sheet += "'";
        sheet += under;
    }
    void sheet_end() override {
        out << (first ? "" : " ") << "[" << sheet << "]";
        sheet.clear();
        first = false;
    }
};

std::string dump(const std::string& bytes, Paper paper = Paper::a4) {
    Dump d;
    SheetReader reader(paper);
    sheet_read(reader, bytes, d);
    sheet_finish(reader, d);
    EXPECT_TRUE(d.sheet.empty()) << "lines of a sheet that never ended";
    return d.out.str();
}

struct ParseCase {
    const char* what;
    std::string bytes;
    std::string expected;
};

const ParseCase parse_cases[] = {
    {"plain text", "ab\f", "[0.0@0'ab']"},
    {"nothing at all", "", ""},
    {"a form feed alone is a blank sheet", "\f", "[]"},
    {"two form feeds, two sheets", "\f\f", "[] []"},
    {"tab from the line start", "\tX\f", "[0.8@136'X']"},
    {"tab within the first stop", "ab\tX\f", "[0.0@0'ab' 0.8@136'X']"},
    {"tab on a stop goes to the next", "12345678\tX\f", "[0.0@0'12345678' 0.16@272'X']"},
    {"blanks before a tab leave nothing and do not move it", "  \t|\f", "[0.8@136'|']"},
    {"double-strike", "\x1bGab\x1bHc\f", "[0.0@0B'ab' 0.2@34'c']"},
    {"double-strike twice is one run", "\x1bGa\x1bGb\f", "[0.0@0B'ab']"},
    {"condensed is 10 units a character",
     "\x0f"
     "abc\x12"
     "d\f",
     "[0.0@0C'abc' 0.3@30'd']"},
    {"tab after condensed goes by the paper",
     "\x0f"
     "abcdefghij\t\x12X\f",
     "[0.0@0C'abcdefghij' 0.16@136'X']"},
    {"line feed returns the carriage", "ab\ncd\f", "[0.0@0'ab' 1.0@0'cd']"},
    {"carriage return: the last character on top, the first beneath", "abc\rX\f", "[0.0@0'Xbc' 0.0@0_'a']"},
    {"the same character struck again is one", "a\ra\ra\f", "[0.0@0'a']"},
    {"a third character takes the top place", "a\r_\rb\f", "[0.0@0'b' 0.0@0_'a']"},
    {"one struck again comes to the top", "a\r_\ra\f", "[0.0@0'a' 0.0@0_'_']"},
    {"blank lines only count", "\n\n\nA\f", "[3.0@0'A']"},
    {"other ESC sequences skip one byte",
     "a\x1b@b\x1b"
     "4c\x1bx1d\f",
     "[0.0@0'abc1d']"},
    {"ESC as the last byte", "a\x1b", "[0.0@0'a']"},
    {"ESC before a form feed takes it as its parameter", "a\x1b\fb\f", "[0.0@0'ab']"},
    {"control codes are dropped", "a\x07\x08\x0e\x14\x7f\x01z\f", "[0.0@0'az']"},
    {"code page 437 bytes print", "\xc9\xcd\xbb\f", "[0.0@0'\xc9\xcd\xbb']"},
    {"modes carry over a form feed",
     "\x1bG\x0f"
     "a\fb\f",
     "[0.0@0BC'a'] [0.0@0BC'b']"},
    {"text after the last form feed is a sheet", "a\fb", "[0.0@0'a'] [0.0@0'b']"},
    {"blanks and codes after it are not", "a\f \t\r\n\x1bG\x0f\x12\x1bH\xff\x00"s, "[0.0@0'a']"},
    {"no form feed at all", "\n  x", "[1.2@34'x']"},
    // The right edge of A4 lies 1363 units from the left margin.
    {"81 pica characters fit, the rest falls off", std::string(100, 'x') + "\f",
     std::string("[0.0@0'") + std::string(81, 'x') + "']"},
    {"137 condensed characters fit", std::string("\x0f") + std::string(200, 'y') + "\f",
     std::string("[0.0@0C'") + std::string(137, 'y') + "']"},
    {"a carriage return comes back from past the edge", std::string(90, ' ') + "z\rA\f", "[0.0@0'A']"},
    {"the tenth tab stop is the last on the paper", std::string(10, '\t') + "x\f", "[0.80@1360'x']"},
    {"tabs past it go nowhere", std::string(1000, '\t') + "x\f", "[]"},
};

TEST(ParseSheets, Table) {
    for (const ParseCase& c : parse_cases) EXPECT_EQ(dump(c.bytes), c.expected) << c.what;
}

TEST(ParseSheets, LetterPaperIsWider) {
    EXPECT_EQ(paper_width_units(Paper::a4), 1363);
    EXPECT_EQ(paper_width_units(Paper::letter), 1402);
    EXPECT_EQ(dump(std::string(100, 'x') + "\f", Paper::letter), std::string("[0.0@0'") + std::string(83, 'x') + "']");
}

// Checks every kept cell: on the paper, at most two characters with ink
// and no control byte, and a column that stays in step with the position.
struct Checker : SheetSink {
    int width;
    uint64_t lines = 0, sheets = 0;
    explicit Checker(int w) : width(w) {}
    void line(uint64_t, const SheetLine& l) override {
        ++lines;
        ASSERT_FALSE(l.empty());
        ASSERT_EQ(l.cells.size(), static_cast<size_t>(width));
        std::vector<bool> listed(l.cells.size());
        for (const uint16_t x : l.used) {
            ASSERT_LT(x, width);
            ASSERT_FALSE(listed[x]) << "position " << x << " listed twice";
            listed[x] = true;
        }
        for (int x = 0; x < width; ++x) {
            const SheetCell& c = l.cells[static_cast<size_t>(x)];
            ASSERT_EQ(c.count > 0, listed[static_cast<size_t>(x)]) << "position " << x;
            ASSERT_LE(c.count, 2);
            if (c.count > 0) {
                EXPECT_LE(x, c.column * pica_units);
            }
            for (int i = 0; i < c.count; ++i) {
                EXPECT_TRUE(shows_ink(c.glyph[i].byte)) << "blank kept";
                EXPECT_TRUE(c.glyph[i].byte >= 32 && c.glyph[i].byte != 127) << "control byte " << int(c.glyph[i].byte);
            }
        }
    }
    void sheet_end() override { ++sheets; }
};

// Every byte value, in every mode, one after another: nothing is lost track
// of, and the positions stay in step with the columns.
TEST(ParseSheets, EveryByteValue) {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    bytes += bytes;
    Checker check(paper_width_units(Paper::a4));
    SheetReader reader(Paper::a4);
    sheet_read(reader, bytes, check);
    sheet_finish(reader, check);
    EXPECT_GT(check.lines, 0u);
    EXPECT_GT(check.sheets, 0u);
}

// The input may come in pieces of any size, an ESC and its code split
// between two: the reading is the same as of the whole.
TEST(ParseSheets, PiecesReadAsTheWhole) {
    std::mt19937 random(1990);
    const char alphabet[] = "\x1b\x1bGHab \t\r\n\f\x0f\x12\xcd";
    for (int round = 0; round < 50; ++round) {
        std::string bytes(2000, '\0');
        for (char& c : bytes) c = alphabet[random() % (sizeof alphabet - 1)];
        Dump whole, pieces;
        Checker check(paper_width_units(Paper::a4));
        SheetReader a(Paper::a4), b(Paper::a4), c(Paper::a4);
        sheet_read(a, bytes, whole);
        sheet_finish(a, whole);
        for (std::size_t i = 0; i < bytes.size();) {
            const std::size_t n = std::min<std::size_t>(random() % 7, bytes.size() - i);
            sheet_read(b, std::string_view(bytes).substr(i, n), pieces);
            sheet_read(c, std::string_view(bytes).substr(i, n), check);
            i += n;
        }
        sheet_finish(b, pieces);
        sheet_finish(c, check);
        ASSERT_EQ(pieces.out.str(), whole.out.str()) << "round " << round;
    }
}

// A line struck over and over, a million times, still holds one cell per
// position: the reading's memory does not grow with the input.
TEST(ParseSheets, OverstrikeStaysBounded) {
    std::string bytes;
    for (int i = 0; i < 1000; ++i)
        bytes +=
            "\x1bGab\x1bH\tc\x0f"
            "d\x12\r_\r";
    Checker check(paper_width_units(Paper::a4));
    SheetReader reader(Paper::a4);
    const std::size_t capacity = reader.line.cells.capacity();
    for (int i = 0; i < 1000; ++i) sheet_read(reader, bytes, check);
    EXPECT_EQ(reader.line.cells.capacity(), capacity);
    EXPECT_EQ(reader.x, 0);
    sheet_finish(reader, check);
    EXPECT_EQ(check.lines, 1u);
}

}  // namespace
