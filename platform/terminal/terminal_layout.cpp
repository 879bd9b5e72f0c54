// The page on terminals of every size.
#include "terminal_layout.h"

#include <cstdio>

bool frame_only_row(const uint16_t (&row)[page_cols]) {
    for (uint16_t cell : row) {
        const uint8_t ch = cell & 0xFF;
        // B3h-DAh are code page 437's line and corner characters; 00h, 20h
        // and FFh show as blanks.
        const bool frame = ch >= 0xB3 && ch <= 0xDA;
        const bool blank = ch == 0x00 || ch == 0x20 || ch == 0xFF;
        if (!frame && !blank) return false;
    }
    return true;
}

CursesSize curses_size(int lines, int cols) {
    const auto cut = [](int n, int most) { return n < 1 ? 1 : n > most ? most : n; };
    return {cut(lines, max_lines), cut(cols, max_cols)};
}

PageLayout page_layout(const uint16_t (&cells)[page_rows][page_cols], int lines, int cols) {
    if (cols < page_cols || lines < page_rows - 1) return {false, 0, 0, -1};
    if (cols > max_cols || lines > max_lines) return {false, 0, 0, -1};
    const int left = (cols - page_cols) / 2;
    if (lines >= page_rows) return {true, (lines - page_rows) / 2, left, -1};
    // One row short: the bottom row is usually the status line's lower
    // edge, the top row the clock's upper edge.
    if (frame_only_row(cells[page_rows - 1])) return {true, 0, left, page_rows - 1};
    if (frame_only_row(cells[0])) return {true, 0, left, 0};
    return {false, 0, 0, -1};
}

int layout_row(const PageLayout& layout, int row) {
    if (row == layout.skipped) return -1;
    const int shift = layout.skipped >= 0 && row > layout.skipped ? 1 : 0;
    return layout.top + row - shift;
}

std::string size_notice(int lines, int cols) {
    char text[96];
    if (cols > max_cols || lines > max_lines) {
        std::snprintf(text, sizeof text, "Need at most %dx%d, have %dx%d. Press q or Esc to quit.", max_cols, max_lines,
                      cols, lines);
        return text;
    }
    // A terminal of 80 × 24 or more gets the notice only when both edge
    // rows hold text: then the whole page is needed.
    const bool full_page = cols >= page_cols && lines >= page_rows - 1;
    std::snprintf(text, sizeof text, "Need %dx%d, have %dx%d. Press q or Esc to quit.", page_cols,
                  full_page ? page_rows : page_rows - 1, cols, lines);
    return text;
}
