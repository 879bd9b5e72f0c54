#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

struct BackCase {
    int16_t year, month, day, leap;
    int32_t days;
};

}  // namespace

TEST_F(Engine, LunarToDaysCases) {
    const BackCase cases[] = {
        {1900, 1, 1, 0, 1},       {1900, 8, 1, 0, 207},   {1900, 8, 1, 1, 237},   {1900, 9, 1, 0, 266},
        {1995, 8, 1, 0, 34906},   {1995, 8, 1, 1, 34936}, {1995, 9, 1, 0, 34965}, {1901, 1, 1, 0, 385},
        {2000, 12, 29, 0, 36883}, {1933, 6, 1, 0, 12227}, {1996, 8, 1, 0, 35290},
    };
    for (const BackCase& c : cases) {
        mem::reset();
        EXPECT_EQ(cal.lunar_to_days(c.year, c.month, c.day, c.leap), c.days)
            << c.year << "-" << c.month << "-" << c.day << " leap " << c.leap;
        EXPECT_EQ(mem::pending_input(), 0u);
    }
    // The loaded year is the one asked for.
    cal.lunar_to_days(1900, 1, 1, 0);
    EXPECT_EQ(cal.leap_month, 8);
    EXPECT_EQ(cal.month_length[8], 29);
}

TEST_F(Engine, LunarToDaysWithAWrongLeapFlagShowsTheBox) {
    EXPECT_EQ(cal.lunar_to_days(1995, 7, 1, 1), 34876);
    EXPECT_EQ(cal.lunar_to_days(1995, 7, 1, 0), 34876);
    EXPECT_EQ(box_message(), "  7 is not a leap month in year 1995.");
    EXPECT_EQ(box_line(1).substr(0, 44), "  Lunar calendar is valid from 1901 - 2000. ");
    // A year without a leap month refuses the flag for any month.
    mem::reset();
    EXPECT_EQ(cal.lunar_to_days(2000, 12, 29, 1), 36883);
    EXPECT_EQ(box_message(), "  12 is not a leap month in year 2000.");
}

// Outside the table: the first or the last day it holds, with no box.
TEST_F(Engine, LunarToDaysOutsideTheTable) {
    mem::queue_keys({'x'});
    const BackCase cases[] = {
        {1899, 1, 1, 0, 1},
        {-32768, 5, 5, 1, 1},
        {2001, 1, 1, 0, 36883},
        {32767, 12, 30, 1, 36883},
    };
    for (const BackCase& c : cases) EXPECT_EQ(cal.lunar_to_days(c.year, c.month, c.day, c.leap), c.days) << c.year;
    // A month beyond the year's count stops at the year's end instead of reading past it.
    EXPECT_EQ(cal.lunar_to_days(2000, 40, 1, 0), 36883 + 1);
    EXPECT_EQ(mem::pending_input(), 1u);
    EXPECT_EQ(mem::out_of_page_accesses(), 0);
}

TEST_F(Engine, LunarToDaysBuildsTheTablesItself) {
    LunarCalendar fresh;
    for (int16_t& d : fresh.days_in_year) d = 0;
    EXPECT_EQ(fresh.lunar_to_days(2000, 12, 29, 0), 36883);
    EXPECT_EQ(fresh.year_tables_built, 1);
}
