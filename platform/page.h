// The cursor of the 80 × 25 page, whose cells are video_memory (platform.h).
// Both backends keep the program's screen here; the terminal backend copies
// it to the terminal when the program waits.
#pragma once

#include <cstdint>

struct Page {
    int cursor_row;
    int cursor_col;
    uint16_t cursor_shape;
};

// The one page of the run.
Page& the_page();

// A fresh page: blanks in 07h, no access outside it yet, cursor at (0, 0),
// shape 0206h.
void page_reset();
