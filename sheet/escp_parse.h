// ESC/P sheets as a dot-matrix printer lays them out: the bytes of one or
// more sheets in, pages of positioned runs of text out. Pure: no I/O, no
// drawing, so both writers and the tests share one reading of the bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Horizontal positions are in 1/170 inch, so that both pitches are whole
// numbers: a pica character (10 per inch) is 17 units, a condensed one
// (17 per inch) is 10 units.
inline constexpr int pica_units = 17;
inline constexpr int condensed_units = 10;
// The printer's default tab stops: every 8 pica columns (0.8 inch).
inline constexpr int tab_units = 8 * pica_units;
inline constexpr int tab_columns = 8;

// Characters printed with one pitch and one weight, left to right, without
// a tab, carriage return or line feed between them.
struct SheetRun {
    int row = 0;             // line on the page, 0 = the first line
    int column = 0;          // character count from the line start, tabs to every 8th
    int x = 0;               // exact position from the left margin, in 1/170 inch
    std::string text;        // code page 437 bytes, control codes removed
    bool bold = false;       // double-strike (ESC G ... ESC H)
    bool condensed = false;  // condensed print (SI ... DC2)
};

// One sheet: everything up to a form feed.
struct SheetPage {
    std::vector<SheetRun> runs;
    int lines = 0;  // line feeds on the page (the last row reached)
};

// Reads the bytes of a whole print job. Each form feed ends a page; bytes
// after the last form feed make a last page only when they print something
// other than blanks. Unknown control codes are dropped, and an ESC other
// than ESC G / ESC H is skipped together with the byte after it. Double-strike
// and condensed print carry over a form feed, as on the printer.
std::vector<SheetPage> parse_sheets(std::string_view bytes);

// True when the run prints something that is not a blank.
bool run_shows_ink(const SheetRun& run);
