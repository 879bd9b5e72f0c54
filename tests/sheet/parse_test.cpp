// The ESC/P reading: where every run lands, which modes it carries, and how
// form feeds and stray bytes split or end the pages.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "sheet/escp_parse.h"

using namespace std::string_literals;

namespace {

// One line per page: "row.column@x" with B (double-strike) and C (condensed)
// flags, then the run's text in quotes.
std::string dump(const std::vector<SheetPage>& pages) {
    std::ostringstream out;
    for (size_t p = 0; p < pages.size(); ++p) {
        if (p > 0) out << " | ";
        out << "[" << pages[p].lines << "]";
        for (const SheetRun& r : pages[p].runs)
            out << " " << r.row << "." << r.column << "@" << r.x << (r.bold ? "B" : "") << (r.condensed ? "C" : "")
                << "'" << r.text << "'";
    }
    return out.str();
}

struct ParseCase {
    const char* what;
    std::string bytes;
    const char* expected;
};

const ParseCase parse_cases[] = {
    {"plain text", "ab\f", "[0] 0.0@0'ab'"},
    {"nothing at all", "", ""},
    {"a form feed alone is a blank sheet", "\f", "[0]"},
    {"two form feeds, two sheets", "\f\f", "[0] | [0]"},
    {"tab from the line start", "\tX\f", "[0] 0.8@136'X'"},
    {"tab within the first stop", "ab\tX\f", "[0] 0.0@0'ab' 0.8@136'X'"},
    {"tab on a stop goes to the next", "12345678\tX\f", "[0] 0.0@0'12345678' 0.16@272'X'"},
    {"blanks before a tab do not move it", "  \t|\f", "[0] 0.0@0'  ' 0.8@136'|'"},
    {"double-strike", "\x1bGab\x1bHc\f", "[0] 0.0@0B'ab' 0.2@34'c'"},
    {"double-strike twice is one run", "\x1bGa\x1bGb\f", "[0] 0.0@0B'ab'"},
    {"condensed is 10 units a character",
     "\x0f"
     "abc\x12"
     "d\f",
     "[0] 0.0@0C'abc' 0.3@30'd'"},
    {"tab after condensed goes by the paper",
     "\x0f"
     "abcdefghij\t\x12X\f",
     "[0] 0.0@0C'abcdefghij' 0.16@136'X'"},
    {"line feed returns the carriage", "ab\ncd\f", "[1] 0.0@0'ab' 1.0@0'cd'"},
    {"carriage return", "abc\rX\f", "[0] 0.0@0'abc' 0.0@0'X'"},
    {"blank lines only count", "\n\n\nA\f", "[3] 3.0@0'A'"},
    {"other ESC sequences skip one byte",
     "a\x1b@b\x1b"
     "4c\x1bx1d\f",
     "[0] 0.0@0'abc1d'"},
    {"ESC as the last byte", "a\x1b", "[0] 0.0@0'a'"},
    {"control codes are dropped", "a\x07\x08\x0e\x14\x7f\x01z\f", "[0] 0.0@0'az'"},
    {"code page 437 bytes print", "\xc9\xcd\xbb\f", "[0] 0.0@0'\xc9\xcd\xbb'"},
    {"modes carry over a form feed",
     "\x1bG\x0f"
     "a\fb\f",
     "[0] 0.0@0BC'a' | [0] 0.0@0BC'b'"},
    {"text after the last form feed is a sheet", "a\fb", "[0] 0.0@0'a' | [0] 0.0@0'b'"},
    {"blanks and codes after it are not", "a\f \t\r\n\x1bG\x0f\x12\x1bH\xff\x00"s, "[0] 0.0@0'a'"},
    {"no form feed at all", "\n  x", "[1] 1.0@0'  x'"},
};

TEST(ParseSheets, Table) {
    for (const ParseCase& c : parse_cases) EXPECT_EQ(dump(parse_sheets(c.bytes)), c.expected) << c.what;
}

// Every byte value, in every mode, one after another: nothing is lost track
// of, and the positions stay in step with the columns.
TEST(ParseSheets, EveryByteValue) {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    bytes += bytes;
    const std::vector<SheetPage> pages = parse_sheets(bytes);
    ASSERT_FALSE(pages.empty());
    for (const SheetPage& page : pages)
        for (const SheetRun& r : page.runs) {
            EXPECT_GE(r.row, 0);
            EXPECT_LE(r.x, r.column * pica_units);
            EXPECT_GE(r.x, r.column * condensed_units);
            for (char ch : r.text) {
                const auto u = static_cast<unsigned char>(ch);
                EXPECT_TRUE(u >= 32 && u != 127) << "control byte " << int(u) << " kept";
            }
        }
}

}  // namespace
