#include <gtest/gtest.h>

#include "platform/memory/memory.h"
#include "platform/platform.h"

class Page : public ::testing::Test {
protected:
    void SetUp() override { mem::reset(); }
};

TEST_F(Page, OutsideThePageNothingIsTouched) {
    auto before = mem::page_cells();
    for (auto [r, c] : {std::pair{-1, 0}, {25, 0}, {0, -1}, {0, 80}, {100, 100}}) {
        screen_poke(r, c, 0x1F41);
        EXPECT_EQ(screen_peek(r, c), 0);
    }
    EXPECT_EQ(mem::page_cells(), before);
    EXPECT_EQ(mem::out_of_page_accesses(), 10);
}

TEST_F(Page, WriteRepeatRunsRowAfterRowAndKeepsTheCursor) {
    video_set_cursor(0, 78);
    video_write_repeat('x', 0x1A, 4);
    EXPECT_EQ(screen_peek(0, 78), 0x1A78);
    EXPECT_EQ(screen_peek(1, 1), 0x1A78);
    EXPECT_EQ(screen_peek(1, 2), 0x0720);
    EXPECT_EQ(mem::cursor_row(), 0);
    EXPECT_EQ(mem::cursor_col(), 78);
    video_set_cursor(24, 79);
    video_write_repeat('y', 0x07, 2000);  // stops at the page's end
    EXPECT_EQ(mem::out_of_page_accesses(), 0);
}

TEST_F(Page, ScrollBothWays) {
    for (int r = 0; r < 3; ++r) screen_poke(r, 5, static_cast<uint16_t>(0x0700 | ('a' + r)));
    video_scroll(true, 0x1A, 0, 5, 2, 5);
    EXPECT_EQ(mem::region_text(0, 5, 3, 1), "b\nc\n \n");
    EXPECT_EQ(screen_peek(2, 5), 0x1A20);
    video_scroll(false, 0x6F, 0, 5, 2, 5);
    EXPECT_EQ(mem::region_text(0, 5, 3, 1), " \nb\nc\n");
    EXPECT_EQ(screen_peek(0, 5), 0x6F20);
}

TEST_F(Page, ClockRollsOverMidnight) {
    mem::set_date(1999, 12, 31);
    mem::set_time(23, 59, 59, 50);
    mem::advance_ms(600);
    int y, mo, d, h, mi, s, cs;
    dos_get_date(y, mo, d);
    dos_get_time(h, mi, s, cs);
    EXPECT_EQ(y * 10000 + mo * 100 + d, 20000101);
    EXPECT_EQ(h * 10000 + mi * 100 + s, 0);
    EXPECT_EQ(cs, 10);
}

TEST_F(Page, KeysArriveInTheDosForm) {
    mem::queue_keys({328, 'H'});
    EXPECT_EQ(dos_read_key_byte(), 0);
    EXPECT_EQ(dos_read_key_byte(), 0x48);
    EXPECT_EQ(dos_read_key_byte(), 'H');
    EXPECT_EQ(dos_read_key_byte(), 27);  // the end key, once the queue is dry
}

TEST_F(Page, WaitConsumesPausesAndMovesTheClock) {
    mem::queue_pause(2500);
    mem::queue_keys({'x'});
    EXPECT_FALSE(dos_wait_key(1000));
    EXPECT_FALSE(dos_key_waiting());
    EXPECT_FALSE(dos_wait_key(1000));
    EXPECT_TRUE(dos_wait_key(1000));
    int h, mi, s, cs;
    dos_get_time(h, mi, s, cs);
    EXPECT_EQ(s * 100 + cs, 5850);  // 12:34:56.00 + 2.5 s
    EXPECT_EQ(dos_read_key_byte(), 'x');
}
