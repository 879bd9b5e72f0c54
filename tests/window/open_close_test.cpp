/*
 * Opens windows on the in-memory page and reads back the geometry, cells, attributes and cursor
 * they leave there. The tests go through wn_open, write with the wn_ calls, then compare the page
 * through mem or screen_peek before wn_close puts back what lay beneath. Windows stacked on one
 * another are closed in reverse order of opening, because each close brings back the page as its
 * own open found it. The last test replaces the allocator and expects the process to end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/memory/memory.h"
#include "platform/platform.h"
#include "window/window.h"

namespace {

// Tests change both the machine and the window layer's globals, so both are reset before each one.
class Windows : public ::testing::Test {
protected:
    void SetUp() override {
        mem::reset();
        window_reset();
    }
};

// Fills the page with a recognisable pattern so that restores can be checked.
void fill_pattern() {
    // The characters run from '!' to 'z' and are never blank, so a cell left cleared by a window
    // shows up. Row 1, column 0 gets attribute 7 and '!' + 80 = 'q', that is 0x0771.
    for (int r = 0; r < page_rows; ++r)
        for (int c = 0; c < page_cols; ++c)
            screen_poke(r, c, static_cast<uint16_t>(((r * 7 + c) & 0xFF) << 8 | ('!' + (r * 80 + c) % 90)));
}

// The first row is what wn_open is asked for, the second the text area it must give, frame not
// counted.
struct Fit {
    int x, y, w, h, border;
    int fx, fy, fw, fh;
};

}  // namespace

TEST_F(Windows, FittingToThePage) {
    // A frame takes one cell on each side, so framed text starts at 1 or later and must end one
    // cell short of the page edge. The clock asks for column 80 and gets 80 - 1 - 11 = 68; the
    // status line is cut to 78 columns and moves up to row 25 - 1 - 1 = 23. Frameless windows may
    // use all 80 by 25 cells.
    const Fit cases[] = {
        {80, 0, 11, 1, 1, 68, 1, 11, 1},                                         // the clock
        {0, 24, 79, 1, 1, 1, 23, 78, 1},                                         // the status line
        {5, 5, 100, 30, 1, 1, 1, 78, 23},                                        // oversized framed
        {-3, -3, 10, 5, 1, 1, 1, 10, 5},                                         // framed, negative position
        {-3, -3, 10, 5, 0, 0, 0, 10, 5},                                         // frameless, negative position
        {0, 0, 80, 25, -1, 0, 0, 80, 25},                                        // the desktop
        {90, 90, 100, 100, 0, 0, 0, 80, 25}, {10, 10, -5, -5, 1, 10, 10, 0, 0},  // negative sizes become 0
        {0, 0, 31, 10, 2, 1, 1, 31, 10},                                         // month corners, solar
        {60, 0, 31, 10, 2, 48, 1, 31, 10},   {0, 21, 31, 10, 2, 1, 14, 31, 10},
        {61, 20, 31, 10, 2, 48, 14, 31, 10}, {60, 0, 59, 10, 2, 20, 1, 59, 10},  // month corners, lunar
        {61, 20, 59, 10, 2, 20, 14, 59, 10}, {15, 20, 50, 4, 1, 15, 20, 50, 4},  // the Attention box
        {20, 2, 40, 15, 2, 20, 2, 40, 15},                                       // the information box
    };
    for (const Fit& f : cases) {
        Window* w = wn_open(f.x, f.y, f.w, f.h, "", f.border);
        EXPECT_EQ(w->x, f.fx) << f.x << "," << f.y << " " << f.w << "x" << f.h << " border " << f.border;
        EXPECT_EQ(w->y, f.fy) << f.x << "," << f.y << " " << f.w << "x" << f.h << " border " << f.border;
        EXPECT_EQ(w->width, f.fw) << f.x << "," << f.y << " " << f.w << "x" << f.h;
        EXPECT_EQ(w->height, f.fh) << f.x << "," << f.y << " " << f.w << "x" << f.h;
        wn_close(w);
    }
    EXPECT_EQ(mem::out_of_page_accesses(), 0);
}

TEST_F(Windows, ClockFrameLandsInTheTopRightCorner) {
    Window* w = wn_open(80, 0, 11, 1, "", 1);
    EXPECT_EQ(mem::region_text(0, 67, 3, 13), "┌───────────┐\n│           │\n└───────────┘\n");
    EXPECT_EQ(mem::cursor_row(), 1);
    EXPECT_EQ(mem::cursor_col(), 68);
    wn_close(w);
}

TEST_F(Windows, EveryFrameStyle) {
    const char* expected[] = {
        "┌──┐\n│  │\n└──┘\n", "╔══╗\n║  ║\n╚══╝\n", "╓──╖\n║  ║\n╙──╜\n", "╒══╕\n│  │\n╘══╛\n", "┬──┬\n│  │\n└──┘\n",
    };
    for (int b = 1; b <= 5; ++b) {
        Window* w = wn_open(1, 1, 2, 1, nullptr, b);
        EXPECT_EQ(mem::region_text(0, 0, 3, 4), expected[b - 1]) << "border " << b;
        wn_close(w);
    }
    // 0 and -1 give the same frameless window.
    for (int b : {0, -1}) {
        Window* w = wn_open(1, 1, 2, 1, "T", b);
        // The style field holds the border less one: -1 for border 0, -2 for border -1. The title
        // "T" must not appear without a frame to carry it.
        EXPECT_EQ(w->style, b - 1);
        EXPECT_EQ(mem::region_text(0, 0, 3, 4), "    \n    \n    \n");
        wn_close(w);
    }
}

TEST_F(Windows, TitleCentring) {
    struct Case {
        int width;
        const char* title;
        const char* top;
    } cases[] = {
        {12, " Attention ", "┌ Attention ─┐"},  // width - 1 characters: column 0, one rule after
        {11, " Attention ", "┌ Attention ┐"},   // exactly width: fills the edge
        {6, " Attention ", "┌ Atten┐"},         // longer: cut at width
        {6, "", "┌──────┐"},
        {6, nullptr, "┌──────┐"},
        {10, "ab", "┌───ab─────┐"},  // (10 - 1 - 2) / 2 = 3 before
    };
    for (const auto& c : cases) {
        Window* w = wn_open(1, 1, c.width, 1, c.title, 1);
        EXPECT_EQ(mem::region_text(0, 0, 1, c.width + 2), std::string(c.top) + "\n") << c.width;
        wn_close(w);
    }
    // Row -1 is the top frame. The title starts at (50 - 1 - 11) / 2 = 19 with its own blank,
    // which puts the 'A' at 20.
    Window* box = wn_open(15, 20, 50, 4, " Attention ", 1);
    EXPECT_EQ(wn_cell_get(box, -1, 18) & 0xFF, 0xC4);
    EXPECT_EQ(wn_cell_get(box, -1, 19) & 0xFF, ' ');
    EXPECT_EQ(wn_cell_get(box, -1, 20) & 0xFF, 'A');
    wn_close(box);
    // (40 - 1 - 7) / 2 = 16, so the seven letters fill columns 16 to 22 with rule on both sides.
    Window* printer = wn_open(20, 20, 40, 4, "Printer", 1);
    EXPECT_EQ(wn_cell_get(printer, -1, 16) & 0xFF, 'P');
    EXPECT_EQ(wn_cell_get(printer, -1, 15) & 0xFF, 0xC4);
    EXPECT_EQ(wn_cell_get(printer, -1, 23) & 0xFF, 0xC4);
    wn_close(printer);
}

TEST_F(Windows, AttributesFollowTheDisplay) {
    // Bits 4 and 5 of the equipment word give the display: 0x30 is monochrome at segment 0xB000,
    // the other two are colour at 0xB800.
    for (auto [equip, frame, reverse, segment] :
         {std::tuple{0x30, 0x07, 0x70, 0xB000}, {0x20, 0x1A, 0x6F, 0xB800}, {0x10, 0x1A, 0x6F, 0xB800}}) {
        mem::reset();
        mem::set_equipment(static_cast<uint16_t>(equip));
        // SetUp runs once, not per round, so the choice is cleared here for the segment to follow
        // the new equipment word.
        screen_segment_chosen = 0;
        Window* w = wn_open(5, 5, 4, 2, "t", 1);
        EXPECT_EQ(w->frame_attr, frame);
        EXPECT_EQ(w->title_attr, frame);
        EXPECT_EQ(w->text_attr, frame);
        EXPECT_EQ(w->reverse_attr, reverse);
        EXPECT_EQ(screen_segment, segment);
        EXPECT_EQ(screen_peek(4, 4), frame << 8 | 0xDA);
        EXPECT_EQ(screen_peek(5, 5), frame << 8 | ' ');
        wn_close(w);
    }
}

// Open A, then B over A, write into both, close B, close A: the page is
// back byte for byte, attributes and cursor included.
TEST_F(Windows, StackOfWindowsRestoresThePageExactly) {
    fill_pattern();
    cursor_set(7, 9);
    const auto start = mem::page_cells();
    Window* desk = wn_open(0, 0, 80, 25, "", -1);
    Window* a = wn_open(10, 5, 30, 8, "A", 2);
    wn_puts(a, "under");
    const auto with_a = mem::page_cells();
    // Taken before B opens: closing B must return the cursor here, although "more" is written to A
    // in between.
    int ar = 0, ac = 0;
    cursor_get(&ar, &ac);
    Window* b = wn_open(20, 8, 30, 8, "B", 1);
    wn_puts(b, "over");
    wn_puts(a, "more");                           // A is written while B lies over part of it
    Window* edge = wn_open(0, 24, 80, 1, "", 0);  // frameless at the bottom edge
    wn_puts(edge, "edge");
    wn_close(edge);
    wn_close(b);
    int br = 0, bc = 0;
    cursor_get(&br, &bc);
    EXPECT_EQ(br, ar);
    EXPECT_EQ(bc, ac);
    EXPECT_NE(mem::page_cells(), with_a);  // "more" went into A
    wn_close(a);
    wn_close(desk);
    EXPECT_EQ(mem::page_cells(), start);
    EXPECT_EQ(mem::cursor_row(), 7);
    EXPECT_EQ(mem::cursor_col(), 9);
    EXPECT_EQ(mem::out_of_page_accesses(), 0);
}

TEST_F(Windows, DesktopBlanksThePageAndBringsItBack) {
    fill_pattern();
    cursor_set(12, 40);
    const auto start = mem::page_cells();
    Window* desk = wn_open(0, 0, 80, 25, "", -1);
    // 0x1A20 is a blank in the colour display's normal attribute, 0x1A.
    for (uint16_t cell : mem::page_cells()) ASSERT_EQ(cell, 0x1A20);
    EXPECT_EQ(mem::cursor_row(), 0);
    EXPECT_EQ(mem::cursor_col(), 0);
    wn_close(desk);
    EXPECT_EQ(mem::page_cells(), start);
    EXPECT_EQ(mem::cursor_row(), 12);
    EXPECT_EQ(mem::out_of_page_accesses(), 0);
}

TEST_F(Windows, GotoxyPastTheEdgeMovesOnlyThePageCursor) {
    Window* w = wn_open(10, 5, 8, 4, "", 1);
    wn_gotoxy(w, 1, 2);
    // Column 8 is one past the last of 8, so the window keeps its position (1, 2) while the page
    // cursor goes to 5 + 3 = 8, 10 + 8 = 18.
    wn_gotoxy(w, 3, 8);
    EXPECT_EQ(w->cur_row, 1);
    EXPECT_EQ(w->cur_col, 2);
    EXPECT_EQ(mem::cursor_row(), 8);
    EXPECT_EQ(mem::cursor_col(), 18);  // on the right frame edge
    wn_gotoxy(w, 4, 0);
    EXPECT_EQ(w->cur_row, 1);
    EXPECT_EQ(mem::cursor_row(), 9);  // on the bottom edge
    wn_close(w);
}

TEST_F(Windows, ClearUsesTheCurrentAttribute) {
    Window* w = wn_open(10, 5, 8, 2, "", 1);
    wn_puts(w, "abc");
    wn_reverse(w);
    wn_clear(w);
    for (int c = 0; c < 8; ++c) EXPECT_EQ(wn_cell_get(w, 0, c), 0x6F20);
    EXPECT_EQ(w->cur_col, 0);
    wn_normal(w);
    wn_close(w);
}

TEST_F(Windows, ScreenServices) {
    cursor_hide();
    EXPECT_EQ(mem::cursor_shape(), 0x2000);
    cursor_show();
    EXPECT_EQ(mem::cursor_shape(), 0x0206);
    fill_pattern();
    cursor_set(5, 5);
    set_clear_attr(7);
    screen_clear();
    for (uint16_t cell : mem::page_cells()) ASSERT_EQ(cell, 0x0720);
    EXPECT_EQ(mem::cursor_row(), 0);
    EXPECT_EQ(mem::cursor_col(), 0);
    // Row 25 lies just below the page, yet the cursor must read back from there unchanged.
    for (auto [r, c] : {std::pair{0, 0}, {24, 79}, {25, 0}, {13, 41}}) {
        cursor_set(r, c);
        int rr = -1, cc = -1;
        cursor_get(&rr, &cc);
        EXPECT_EQ(rr, r);
        EXPECT_EQ(cc, c);
    }
    mem::set_equipment(0x1234);
    // Only the low byte of the word comes back.
    EXPECT_EQ(equipment_word(), 0x34);
}

namespace {
int allocations_left;
void* failing_calloc(std::size_t n, std::size_t size) {
    // Counts down on every call: starting from 1, the first call succeeds and all later ones
    // return null.
    return allocations_left-- > 0 ? std::calloc(n, size) : nullptr;
}
}  // namespace

TEST(WindowsDeathTest, OutOfMemoryEndsWithStatus2) {
    // The first, second or fourth allocation fails, so running out is tried at different stages of
    // a single wn_open.
    for (int left : {0, 1, 3}) {
        // The statement runs in a child process, so the replaced wn_calloc does not reach the
        // other tests.
        EXPECT_EXIT(
            {
                mem::reset();
                allocations_left = left;
                wn_calloc = failing_calloc;
                wn_open(1, 1, 10, 5, "", 1);
            },
            ::testing::ExitedWithCode(2), "\n Memoery is not enough! @wn_open\\(\\)")
            << left << " allocations succeed";
    }
}
