#include "page.h"

#include "platform.h"

VideoMemory video_memory;

namespace {

Page page_state;

}  // namespace

Page& the_page() { return page_state; }

void page_reset() {
    for (auto& row : video_memory.cells)
        for (auto& cell : row) cell = 0x0720;
    video_memory.out_of_page = 0;
    page_state.cursor_row = 0;
    page_state.cursor_col = 0;
    page_state.cursor_shape = 0x0206;
}

void video_set_cursor(int row, int col) {
    // The BIOS takes the position as bytes.
    page_state.cursor_row = row & 0xFF;
    page_state.cursor_col = col & 0xFF;
}

void video_get_cursor(int& row, int& col) {
    row = page_state.cursor_row;
    col = page_state.cursor_col;
}

void video_set_cursor_shape(uint16_t shape) { page_state.cursor_shape = shape; }

uint16_t video_get_cursor_shape() { return page_state.cursor_shape; }

void video_scroll(bool up, uint8_t fill_attr, int top, int left, int bottom, int right) {
    if (top < 0) top = 0;
    if (left < 0) left = 0;
    if (bottom > page_rows - 1) bottom = page_rows - 1;
    if (right > page_cols - 1) right = page_cols - 1;
    if (top > bottom || left > right) return;
    const uint16_t blank = static_cast<uint16_t>(fill_attr << 8 | ' ');
    auto& c = video_memory.cells;
    if (up) {
        for (int r = top; r < bottom; ++r)
            for (int col = left; col <= right; ++col) c[r][col] = c[r + 1][col];
        for (int col = left; col <= right; ++col) c[bottom][col] = blank;
    } else {
        for (int r = bottom; r > top; --r)
            for (int col = left; col <= right; ++col) c[r][col] = c[r - 1][col];
        for (int col = left; col <= right; ++col) c[top][col] = blank;
    }
}

void video_write_repeat(uint8_t ch, uint8_t attr, int count) {
    int pos = page_state.cursor_row * page_cols + page_state.cursor_col;
    const uint16_t cell = static_cast<uint16_t>(attr << 8 | ch);
    for (; count > 0 && pos >= 0 && pos < page_rows * page_cols; --count, ++pos)
        video_memory.cells[pos / page_cols][pos % page_cols] = cell;
}
