// Opening and closing windows: fitting to the page, saving and restoring
// the cells beneath, frame and title.
#include <cstdlib>
#include <cstring>

#include "platform.h"
#include "window.h"

// Rows are chosen by style, which is border - 1, and columns by the enum below; the two orders
// must change together. Border 2 gives row 1, the double line.
const uint16_t border_styles[5][6] = {
    {0xDA, 0xBF, 0xD9, 0xC0, 0xB3, 0xC4},  // ┌┐┘└│─
    {0xC9, 0xBB, 0xBC, 0xC8, 0xBA, 0xCD},  // ╔╗╝╚║═
    {0xD6, 0xB7, 0xBD, 0xD3, 0xBA, 0xC4},  // ╓╖╜╙║─
    {0xD5, 0xB8, 0xBE, 0xD4, 0xB3, 0xCD},  // ╒╕╛╘│═
    {0xC2, 0xC2, 0xD9, 0xC0, 0xB3, 0xC4},  // ┬┬┘└│─ (a tee in both top corners)
};

uint16_t screen_segment = 0;
// Once set, later openings leave screen_segment alone even if the equipment word changes;
// window_reset clears it.
int16_t screen_segment_chosen = 0;

// A replacement must return memory that std::free accepts, since wn_close releases it that way.
void* (*wn_calloc)(std::size_t, std::size_t) = std::calloc;

// Resets globals only; windows still open keep their memory and their saved cells.
void window_reset() {
    screen_segment = 0;
    screen_segment_chosen = 0;
    clear_attr = 0x07;
    saved_attr = 0x07;
    wn_calloc = std::calloc;
}

namespace {

enum { top_left, top_right, bottom_right, bottom_left, vertical, horizontal };

// Both bits must be set: 0x30 is monochrome, 0x20 is not.
bool is_mono() { return (equipment_word() & 0x30) == 0x30; }

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

[[noreturn]] void out_of_memory() { fatal_exit(StdStream::err, "\n Memoery is not enough! @wn_open()", 2); }

// Never returns null: a failed allocation ends the program, so wn_open uses the results unchecked.
void* must_alloc(std::size_t count, std::size_t size) {
    void* p = wn_calloc(count, size);
    if (!p) out_of_memory();
    return p;
}

// Fits the requested rectangle to the page: height, width, then x, then y.
void wn_clamp(Window* w, int x, int y, int width, int height, bool framed) {
    // A frame needs one cell on every side, so the interior is at most 78 by 23 and starts at 1 or
    // later. Size is settled first because the position limits use it: x 70 with width 20 becomes
    // 59, which puts the right border at 79, the last column.
    if (framed) {
        w->height = static_cast<int16_t>(clamp(height, 0, 23));
        w->width = static_cast<int16_t>(clamp(width, 0, 78));
        w->x = static_cast<int16_t>(x < 1 ? 1 : x < 79 - w->width ? x : 79 - w->width);
        w->y = static_cast<int16_t>(y < 1 ? 1 : y < 24 - w->height ? y : 24 - w->height);
    } else {
        // Without a frame the interior may fill the page; 80 by 25 always lands at 0, 0. Negative
        // sizes become 0, which keeps the allocation counts in wn_open positive.
        w->height = static_cast<int16_t>(clamp(height, 0, 25));
        w->width = static_cast<int16_t>(clamp(width, 0, 80));
        w->x = static_cast<int16_t>(x < 0 ? 0 : x < 80 - w->width ? x : 80 - w->width);
        w->y = static_cast<int16_t>(y < 0 ? 0 : y < 25 - w->height ? y : 25 - w->height);
    }
}

// The saved ring of a frameless window at the page edge lies partly off the
// page; those cells are neither read nor written.
bool on_page(const Window* w, int row, int col) {
    int r = w->y + row, c = w->x + col;
    return r >= 0 && r < page_rows && c >= 0 && c < page_cols;
}

// Covers the interior and the ring around it, with indices shifted by one: saved[0][0] is the cell
// at row -1, column -1. It has to run before anything of the window is drawn.
void wn_save(Window* w) {
    for (int r = -1; r <= w->height; ++r)
        for (int c = -1; c <= w->width; ++c)
            if (on_page(w, r, c)) w->saved[r + 1][c + 1] = wn_cell_get(w, r, c);
}

// Writes whole cell words back, so characters and attributes both return.
void wn_restore(Window* w) {
    for (int r = -1; r <= w->height; ++r)
        for (int c = -1; c <= w->width; ++c)
            if (on_page(w, r, c)) screen_poke(w->y + r, w->x + c, w->saved[r + 1][c + 1]);
}

// The top edge, with the title centred over width - 1 columns.
void wn_title(Window* w) {
    // Needs a style of 0 or more; wn_open draws no frame for a negative one.
    const uint16_t* b = border_styles[w->style];
    int n = 0;
    if (w->title) {
        int len = static_cast<int>(std::strlen(w->title));
        // Width 10 and a 4-letter title give (9 - 4) / 2 = 2: line in columns 0 and 1, title in 2
        // to 5, line again from 6. A title longer than width - 1 starts at column 0 and is cut at
        // the width.
        int before = len <= w->width - 1 ? (w->width - 1 - len) / 2 : 0;
        for (; n < before; ++n) wn_cell_put(w, -1, n, b[horizontal], w->frame_attr);
        for (const char* t = w->title; *t && n < w->width; ++t, ++n)
            wn_cell_put(w, -1, n, static_cast<unsigned char>(*t), w->title_attr);
    }
    for (; n < w->width; ++n) wn_cell_put(w, -1, n, b[horizontal], w->frame_attr);
}

// Draws just outside the interior, at row or column -1 and at height or width, so text output and
// wn_clear leave it alone.
void wn_frame(Window* w) {
    const uint16_t* b = border_styles[w->style];
    wn_title(w);
    wn_cell_put(w, -1, -1, b[top_left], w->frame_attr);
    wn_cell_put(w, -1, w->width, b[top_right], w->frame_attr);
    for (int r = 0; r < w->height; ++r) {
        wn_cell_put(w, r, -1, b[vertical], w->frame_attr);
        wn_cell_put(w, r, w->width, b[vertical], w->frame_attr);
    }
    wn_cell_put(w, w->height, -1, b[bottom_left], w->frame_attr);
    for (int c = 0; c < w->width; ++c) wn_cell_put(w, w->height, c, b[horizontal], w->frame_attr);
    wn_cell_put(w, w->height, w->width, b[bottom_right], w->frame_attr);
}

}  // namespace

Window* wn_open(int x, int y, int width, int height, const char* title, int border) {
    if (!screen_segment_chosen) {
        screen_segment = is_mono() ? 0xB000 : 0xB800;
        screen_segment_chosen = 1;
    }
    // Styles above 5 have no row in the table; they are taken as the last.
    if (border > 5) border = 5;
    auto* w = static_cast<Window*>(must_alloc(1, sizeof(Window)));
    // Must precede the allocations below, which are sized by the fitted height and width, not the
    // requested ones.
    wn_clamp(w, x, y, width, height, border >= 1);
    w->saved = static_cast<uint16_t**>(must_alloc(w->height + 2, sizeof(uint16_t*)));
    for (int r = 0; r < w->height + 2; ++r)
        w->saved[r] = static_cast<uint16_t*>(must_alloc(w->width + 2, sizeof(uint16_t)));
    wn_save(w);
    w->title = title;
    // Border 0 or less gives a negative style, hence no frame; 1 to 5 give table rows 0 to 4.
    w->style = static_cast<int16_t>(border - 1);
    w->wrap = 1;
    w->cur_row = w->cur_col = 0;
    const bool mono = is_mono();
    // Set before the frame and the clearing, which both draw with these attributes.
    w->frame_attr = w->title_attr = w->text_attr = mono ? 0x07 : 0x1A;
    w->reverse_attr = mono ? 0x70 : 0x6F;
    if (w->style >= 0) wn_frame(w);
    int row = 0, col = 0;
    // Read before wn_clear, which moves the page cursor; wn_close puts it back here.
    cursor_get(&row, &col);
    w->saved_row = static_cast<int16_t>(row);
    w->saved_col = static_cast<int16_t>(col);
    wn_clear(w);
    return w;
}

// Restores the page while the saved rows still exist, then frees them, their table and the window;
// win is invalid afterwards.
void wn_close(Window* win) {
    wn_restore(win);
    cursor_set(win->saved_row, win->saved_col);
    for (int r = 0; r < win->height + 2; ++r) std::free(win->saved[r]);
    std::free(win->saved);
    std::free(win);
}

void wn_clear(Window* win) {
    // wn_cell_put changes no field of the window: its size and attribute stay in locals.
    const int height = win->height, width = win->width, attr = win->text_attr;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) wn_cell_put(win, r, c, ' ', attr);
    // Homes both the window's cursor and the page cursor.
    wn_gotoxy(win, 0, 0);
}

// The page cursor moves in any case, but the window's own cursor only if the place lies below
// width and height. Output relies on this: after a wrap at width 5 it passes column 5, which
// leaves the wrapped cursor as it is.
void wn_gotoxy(Window* win, int row, int col) {
    if (col < win->width && row < win->height) {
        win->cur_row = static_cast<int16_t>(row);
        win->cur_col = static_cast<int16_t>(col);
    }
    cursor_set(win->y + row, win->x + col);
}

// Takes interior coordinates without limiting them, so -1 or the width reaches the frame; wn_save
// uses this for the ring.
uint16_t wn_cell_get(Window* win, int row, int col) { return screen_peek(win->y + row, win->x + col); }
