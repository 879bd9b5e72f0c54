// The screen services that lie outside any window: cursor, clearing the
// whole page, display type.
#include "platform.h"
#include "window.h"

uint8_t clear_attr = 0x07;

void cursor_set(int row, int col) { video_set_cursor(row, col); }

void cursor_get(int* row, int* col) {
    int r = 0, c = 0;
    video_get_cursor(r, c);
    *row = r;
    *col = c;
}

void cursor_hide() { video_set_cursor_shape(0x2000); }

void cursor_show() { video_set_cursor_shape(0x0206); }

void set_clear_attr(int attr) { clear_attr = static_cast<uint8_t>(attr); }

void screen_clear() {
    cursor_set(0, 0);
    video_write_repeat(' ', clear_attr, page_rows * page_cols);
}

uint16_t equipment_word() { return bios_equipment() & 0xFF; }
