// Where the 80 × 25 page goes on a terminal of a given size: centred in a
// larger one, less one frame-only row in one of 24 rows, or not at all (a
// notice instead, also on a terminal too large to hold). Pure, so that
// tests can try every size on any page.
#pragma once

#include <cstdint>
#include <string>

#include "platform.h"

// The largest terminal the page is shown on. Curses keeps three copies of
// the screen at some 28 bytes a cell, so this holds its memory near 45 MB;
// past 32767 it cannot count at all.
constexpr int max_lines = 500;
constexpr int max_cols = 1000;

// The size curses is given for a terminal of rows × cols: the terminal's
// own, cut to the largest above and to at least one row and column.
struct CursesSize {
    int rows, cols;
};
CursesSize curses_size(int rows, int cols);

struct PageLayout {
    bool fits;      // false: show size_notice instead of the page
    int top, left;  // terminal row and column of the first shown page row, column 0
    int skipped;    // the page row left out (24 or 0), or -1 for none
};

// True when a page row holds only frame lines, corners and blanks, so that
// leaving it out cuts no text.
bool frame_only_row(const uint16_t (&row)[page_cols]);

// How the page is shown on a terminal of rows × cols.
PageLayout page_layout(const uint16_t (&cells)[page_rows][page_cols], int rows, int cols);

// The terminal row that shows page row row under layout, or -1 when the row
// is left out.
int layout_row(const PageLayout& layout, int row);

// What a terminal too small for the page shows: the size needed, the size
// there is, and how to leave.
std::string size_notice(int rows, int cols);
