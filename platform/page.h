// The 80 × 25 page of cell words and the cursor: the video memory of the
// old machine. Both backends keep the program's screen here; the terminal
// backend copies it to the terminal when the program waits.
#pragma once

#include <cstdint>

struct Page {
    uint16_t cells[25][80];
    int cursor_row;
    int cursor_col;
    uint16_t cursor_shape;
    long out_of_page;  // accesses that fell outside the page
};

// The one page of the run.
Page& the_page();

// A fresh page: blanks in 07h, cursor at (0, 0), shape 0206h.
void page_reset();
