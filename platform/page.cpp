#include "page.h"

#include "platform.h"

namespace {

Page page_state;

bool on_page(int row, int col) { return row >= 0 && row < page_rows && col >= 0 && col < page_cols; }

}  // namespace

Page& the_page() { return page_state; }

void page_reset() {
    for (auto& row : page_state.cells)
        for (auto& cell : row) cell = 0x0720;
    page_state.cursor_row = 0;
    page_state.cursor_col = 0;
    page_state.cursor_shape = 0x0206;
    page_state.out_of_page = 0;
}

uint16_t screen_peek(int row, int col) {
    if (!on_page(row, col)) {
        ++page_state.out_of_page;
        return 0;
    }
    return page_state.cells[row][col];
}

void screen_poke(int row, int col, uint16_t cell) {
    if (!on_page(row, col)) {
        ++page_state.out_of_page;
        return;
    }
    page_state.cells[row][col] = cell;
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
    auto& c = page_state.cells;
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
        page_state.cells[pos / page_cols][pos % page_cols] = cell;
}
