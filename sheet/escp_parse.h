// ESC/P sheets as a dot-matrix printer lays them out. The bytes come in
// pieces of any size; each line goes to a writer as soon as the head leaves
// it, so that a reading holds one line whatever the input. Pure: no I/O, no
// drawing, so both writers and the tests share one reading of the bytes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "paper.h"

// How a character is struck.
inline constexpr uint8_t glyph_bold = 1;       // double-strike (ESC G ... ESC H)
inline constexpr uint8_t glyph_condensed = 2;  // condensed print (SI ... DC2)

// One character with ink: its code page 437 byte and how it was struck.
struct SheetGlyph {
    uint8_t byte = 0;
    uint8_t style = 0;  // glyph_bold | glyph_condensed
};

// What the paper holds at one position of a line. Striking a place again
// keeps the first character beneath the last (an underline over text still
// shows both), so a line struck over and over stays the same size.
struct SheetCell {
    uint8_t count = 0;    // characters held, 0 to 2; the last is on top
    uint16_t column = 0;  // character count from the line start, tabs to every 8th
    SheetGlyph glyph[2];
};

// One line of a sheet: a cell for every position unit across the paper.
// Blanks leave no ink and are not kept; a blank never wipes out ink.
struct SheetLine {
    std::vector<SheetCell> cells;
    std::vector<uint16_t> used;  // the positions with ink, in the order first struck

    bool empty() const { return used.empty(); }
};

// Where the lines, sheets and the end of the input go.
class SheetSink {
public:
    virtual ~SheetSink() = default;
    // A line with ink; row counts the line feeds from the top of its sheet.
    virtual void line(uint64_t row, const SheetLine& line) = 0;
    // A sheet ended: by a form feed, or by the end of an input whose last
    // bytes printed something.
    virtual void sheet_end() = 0;
};

// The reading state: where the print head is, which modes are on, and the
// line under the head. Double-strike and condensed print carry over a form
// feed, as on the printer.
struct SheetReader {
    explicit SheetReader(Paper paper);

    int width_units;      // positions at or past this are off the paper
    uint64_t row = 0;     // line feeds since the top of the sheet
    int column = 0;       // at most a few hundred: it moves only while x is on the paper
    int x = 0;            // in position units, at most one tab stop past width_units
    uint8_t style = 0;    // glyph_bold | glyph_condensed
    bool escape = false;  // an ESC came last: the next byte is its code
    bool sheet_has_ink = false;
    SheetLine line;
};

// Reads the next piece of a print job. Each form feed ends a sheet; an ESC
// other than ESC G / ESC H is skipped together with the byte after it (also
// when the pieces split them); other control codes are dropped; every
// other byte prints as its code page 437 character, or falls off the paper.
void sheet_read(SheetReader& reader, std::string_view bytes, SheetSink& sink);

// Ends the input: bytes after the last form feed make a last sheet only
// when they printed something other than blanks.
void sheet_finish(SheetReader& reader, SheetSink& sink);

// Whether the byte leaves ink on the paper (not a blank).
bool shows_ink(uint8_t byte);
