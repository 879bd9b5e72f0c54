/*
 * Checks the conversion from solar to lunar dates, with parts of the way back, against known dates
 * and over the whole table in its default span, lunar 1900 to 2000. The tests share the fixture's
 * cal, whose year tables are already built by an earlier conversion; tests about building them
 * make their own object. A conversion leaves its sexagenary values in cal, so they are read before
 * the next call overwrites them. The out-of-range box takes a simulated key, so the count of
 * pending keys tells whether one opened.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace {

// There is no leap flag here: the regular and the leap eighth month of 1995 both expect month 8.
struct LunarCase {
    int16_t year, month, day;
    int16_t lunar_year, lunar_month, lunar_day;
    const char* zodiac;
};

// The known conversions, the leap months and the corrected months.
const LunarCase lunar_cases[] = {
    {1900, 1, 31, 1900, 1, 1, "MOUSE"},
    {1901, 1, 1, 1900, 11, 11, "MOUSE"},
    {1901, 2, 18, 1900, 12, 30, "MOUSE"},
    {1901, 2, 19, 1901, 1, 1, "OX"},
    {1911, 1, 29, 1910, 12, 29, "DOG"},
    {1911, 1, 30, 1911, 1, 1, "PIG"},
    {1985, 2, 20, 1985, 1, 1, "OX"},
    {1996, 2, 19, 1996, 1, 1, "MOUSE"},
    {2000, 2, 4, 1999, 12, 29, "RABBIT"},
    {2000, 2, 5, 2000, 1, 1, "DRAGON"},
    {1995, 8, 26, 1995, 8, 1, "PIG"},  // the regular eighth month
    {1995, 9, 25, 1995, 8, 1, "PIG"},  // the leap eighth month
    {1995, 10, 23, 1995, 8, 29, "PIG"},
    {1995, 10, 24, 1995, 9, 1, "PIG"},
    {1900, 8, 25, 1900, 8, 1, "MOUSE"},
    {1900, 9, 24, 1900, 8, 1, "MOUSE"},  // leap
    {2000, 12, 31, 2000, 12, 6, "DRAGON"},
    {2001, 1, 23, 2000, 12, 29, "DRAGON"},
    // Corrected table words: the months around each correction.
    {1933, 7, 22, 1933, 5, 30, "ROOSTER"},  // last day of the 30-day leap fifth month
    {1933, 7, 23, 1933, 6, 1, "ROOSTER"},
    {1933, 8, 20, 1933, 6, 29, "ROOSTER"},
    {1933, 8, 21, 1933, 7, 1, "ROOSTER"},
    {1954, 11, 24, 1954, 10, 29, "HORSE"},
    {1954, 11, 25, 1954, 11, 1, "HORSE"},
    {1954, 12, 25, 1954, 12, 1, "HORSE"},
    {1956, 12, 1, 1956, 10, 29, "MONKEY"},
    {1956, 12, 2, 1956, 11, 1, "MONKEY"},
    {1956, 12, 31, 1956, 11, 30, "MONKEY"},
    {1978, 9, 2, 1978, 7, 30, "HORSE"},
    {1978, 9, 3, 1978, 8, 1, "HORSE"},
    {1978, 10, 2, 1978, 9, 1, "HORSE"},
    {1996, 7, 15, 1996, 5, 30, "MOUSE"},
    {1996, 7, 16, 1996, 6, 1, "MOUSE"},
    {1996, 8, 14, 1996, 7, 1, "MOUSE"},
    {1996, 9, 12, 1996, 7, 30, "MOUSE"},
    {1996, 9, 13, 1996, 8, 1, "MOUSE"},
    {1996, 10, 12, 1996, 9, 1, "MOUSE"},
};

// Copies all 13 slots, because a leap month takes the slot right after the month it repeats and
// moves the later ones up by one. In a year of 12 months the last slot reads 0.
std::vector<int16_t> loaded_months(const LunarCalendar& cal) {
    return std::vector<int16_t>(cal.month_length, cal.month_length + 13);
}

}  // namespace

TEST_F(Engine, SolarToLunarCases) {
    for (const LunarCase& c : lunar_cases) {
        int16_t y = 0, m = 0, d = 0;
        const char* zodiac = cal.solar_to_lunar(c.year, c.month, c.day, y, m, d);
        EXPECT_EQ(y, c.lunar_year) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(m, c.lunar_month) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(d, c.lunar_day) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_STREQ(zodiac, c.zodiac) << c.year << "-" << c.month << "-" << c.day;
    }
    EXPECT_EQ(mem::pending_input(), 0u);
}

TEST_F(Engine, SexagenaryValues) {
    int16_t y, m, d;
    cal.solar_to_lunar(1900, 1, 31, y, m, d);
    EXPECT_EQ((std::vector<int16_t>{cal.year_stem, cal.year_branch, cal.month_stem, cal.month_branch, cal.day_stem,
                                    cal.day_branch, cal.hour_stem, cal.hour_branch}),
              (std::vector<int16_t>{7, 1, 5, 3, 1, 5, 1, 1}));
    cal.solar_to_lunar(1911, 1, 30, y, m, d);
    // Eleven years after 1900 the stem has wrapped, (7 - 1 + 11) mod 10 + 1 = 8, while the branch
    // has just reached its top, 1 + 11 = 12.
    EXPECT_EQ(cal.year_stem, 8);
    EXPECT_EQ(cal.year_branch, 12);

    struct HourCase {
        int16_t hour, branch, stem;
    };
    // Day offset 0 has day stem 1; day offset 3 has day stem 4.
    const HourCase day0[] = {{0, 1, 1}, {1, 2, 2}, {2, 2, 2}, {3, 3, 3}, {21, 12, 2}, {22, 12, 2}, {23, 1, 1}};
    // Double hours start on the odd hour, so 1 and 2 share branch 2. Hour 23 goes back to branch 1
    // and stem 1 of the same day offset. Stems have only ten values, so branch 12 on day 0 gives
    // (12 - 1) mod 10 + 1 = 2.
    for (const HourCase& h : day0) {
        cal.compute_sexagenary(0, 0, 0, h.hour);
        EXPECT_EQ(cal.hour_branch, h.branch) << "hour " << h.hour;
        EXPECT_EQ(cal.hour_stem, h.stem) << "hour " << h.hour;
    }
    cal.compute_sexagenary(0, 0, 3, 0);
    EXPECT_EQ(cal.day_stem, 4);
    EXPECT_EQ(cal.hour_stem, 7);  // (3 * 12) mod 10 + 1
    // A leap month takes the values of the month it follows.
    cal.solar_to_lunar(1995, 9, 25, y, m, d);
    const int16_t leap_stem = cal.month_stem, leap_branch = cal.month_branch;
    cal.solar_to_lunar(1995, 8, 26, y, m, d);
    EXPECT_EQ(cal.month_stem, leap_stem);
    EXPECT_EQ(cal.month_branch, leap_branch);
}

TEST_F(Engine, LoadLunarYearDecodesRows) {
    // Index 0 is lunar 1900. Its leap month is 8, so the ninth slot, 29, is the leap eighth month.
    cal.load_lunar_year(0);
    EXPECT_EQ(loaded_months(cal), (std::vector<int16_t>{29, 30, 29, 29, 30, 29, 30, 30, 29, 30, 30, 29, 30}));
    EXPECT_EQ(cal.leap_month, 8);
    cal.load_lunar_year(6);
    EXPECT_EQ(loaded_months(cal), (std::vector<int16_t>{29, 30, 30, 29, 30, 29, 30, 29, 30, 29, 30, 29, 30}));
    EXPECT_EQ(cal.leap_month, 4);
    cal.load_lunar_year(100);
    EXPECT_EQ(loaded_months(cal), (std::vector<int16_t>{30, 30, 29, 29, 30, 29, 29, 30, 29, 30, 30, 29, 0}));
    EXPECT_EQ(cal.leap_month, 0);
    cal.load_lunar_year(33);  // 1933 corrected: leap fifth month 30 days, sixth 29
    EXPECT_EQ(loaded_months(cal), (std::vector<int16_t>{29, 30, 30, 29, 30, 30, 29, 30, 29, 30, 29, 29, 30}));
    EXPECT_EQ(cal.leap_month, 5);
    // The per-year totals must agree with the rows decoded above: lunar 2000 has six months of 30
    // days and six of 29, which makes 354.
    EXPECT_EQ(cal.days_in_year[0], 384);
    EXPECT_EQ(cal.days_in_year[6], 384);
    EXPECT_EQ(cal.days_in_year[100], 354);
    EXPECT_EQ(cal.months_in_year[0], 13);
    EXPECT_EQ(cal.months_in_year[100], 12);
}

TEST_F(Engine, DaysToLunarAtYearBoundaries) {
    struct OffsetCase {
        int32_t offset;
        int16_t year, month, day, leap;
    };
    // Offsets start at 0 on 31 January 1900, and the year, month and day that come back are
    // zero-based too: offset 383 gives month 11, day 29, the 30th of the twelfth month.
    // lunar_to_days counts from 1, hence the minus 1: the leap eighth month starts on day 237,
    // which is offset 236.
    const OffsetCase cases[] = {
        {0, 0, 0, 0, 0},        {383, 0, 11, 29, 0},     {384, 1, 0, 0, 0},  // exactly the length of lunar 1900
        {237 - 1, 0, 7, 0, 1},  // first day of the leap eighth month of 1900
        {237 - 2, 0, 7, 29, 0}, {36882, 100, 11, 28, 0},
    };
    for (const OffsetCase& c : cases) {
        // Index 0 is a valid answer, so the outputs start at -1. leap is cleared in each round so
        // that a 1 cannot be left over from the case before.
        int16_t y = -1, m = -1, d = -1, leap = 0;
        cal.days_to_lunar(c.offset, y, m, d, leap);
        EXPECT_EQ((std::vector<int16_t>{y, m, d, leap}), (std::vector<int16_t>{c.year, c.month, c.day, c.leap}))
            << "offset " << c.offset;
    }
}

// The year tables are built by the first conversion only.
TEST_F(Engine, YearTablesBuiltOnce) {
    LunarCalendar fresh;
    EXPECT_EQ(fresh.year_tables_built, 0);
    int16_t y, m, d;
    fresh.solar_to_lunar(1950, 6, 1, y, m, d);
    EXPECT_EQ(fresh.year_tables_built, 1);
    int16_t y2, m2, d2;
    fresh.solar_to_lunar(1950, 6, 1, y2, m2, d2);
    EXPECT_EQ((std::vector<int16_t>{y, m, d}), (std::vector<int16_t>{y2, m2, d2}));
    // A changed table stays changed: nothing rebuilds it.
    fresh.days_in_year[0] = 1;
    // With the first year cut to one day, 1 February 1900, offset 1, falls into 1901. A rebuild
    // would bring back the 384 days and give 1900.
    fresh.solar_to_lunar(1900, 2, 1, y, m, d);
    EXPECT_EQ(y, 1901);
}

TEST_F(Engine, WholeTableProperties) {
    int32_t total = 0;
    for (int i = 0; i < lunar_year_count(); ++i) {
        // The limits are tighter than the month lengths alone would set, 348 to 360 for twelve
        // months, so a word with too many months of one length fails.
        const int16_t days = cal.days_in_year[i];
        if (cal.months_in_year[i] == 12)
            EXPECT_TRUE(days >= 353 && days <= 355) << 1900 + i << ": " << days;
        else
            EXPECT_TRUE(cal.months_in_year[i] == 13 && days >= 383 && days <= 385) << 1900 + i << ": " << days;
        // Bit 16 is the highest a table word may use; the low four bits hold the leap month, 0 for
        // none.
        EXPECT_EQ(lunar_year_info[i] >> 17, 0u) << 1900 + i;
        EXPECT_LE(lunar_year_info[i] & 0xF, 12u) << 1900 + i;
        total += days;
    }
    // The total depends on this count: with the span to 2100 still switched on, the loop would add
    // up 73412 days instead of 36883.
    EXPECT_EQ(lunar_year_count(), 101);
    // The table ends on 23 January 2001.
    EXPECT_EQ(total, cal.days_from_lunar_epoch(2001, 1, 23) + 1);
}

// Every day the table holds: lunar days rise by one or go back to 1 after a
// month of 29 or 30 days, and the way back gives the same day count.
TEST_F(Engine, EveryDayOfTheTable) {
    // 36883 is the one-based count of the last day, so the walk ends with the solar date one day
    // past the table and the lunar date still on its last day.
    const WalkEnd end = walk_every_table_day(36883);
    EXPECT_EQ(end.solar_after, (std::vector<int16_t>{2001, 1, 24}));
    EXPECT_EQ(end.last_lunar, (std::vector<int16_t>{2000, 12, 29}));
    EXPECT_EQ(mem::pending_input(), 0u);
    EXPECT_EQ(mem::stdout_text(), "");
}

// After the table: the box, then the last day the table holds.
TEST_F(Engine, AfterTheTableShowsTheBoxAndGivesTheLastDay) {
    const int16_t after[][3] = {{2001, 1, 24}, {2001, 2, 1}, {2100, 6, 15}, {32000, 12, 31}};
    int16_t y, m, d;
    // The last day inside the table sets the values that the dates after it must repeat.
    cal.solar_to_lunar(2001, 1, 23, y, m, d);
    const std::vector<int16_t> last_values{cal.year_stem, cal.year_branch, cal.month_stem, cal.month_branch,
                                           cal.day_stem,  cal.day_branch,  cal.hour_stem,  cal.hour_branch};
    for (const auto& date : after) {
        mem::reset();  // the queue is dry: the box gets Esc
        const char* zodiac = cal.solar_to_lunar(date[0], date[1], date[2], y, m, d);
        EXPECT_EQ((std::vector<int16_t>{y, m, d}), (std::vector<int16_t>{2000, 12, 29})) << date[0] << "-" << date[1];
        EXPECT_STREQ(zodiac, "DRAGON");
        EXPECT_EQ((std::vector<int16_t>{cal.year_stem, cal.year_branch, cal.month_stem, cal.month_branch, cal.day_stem,
                                        cal.day_branch, cal.hour_stem, cal.hour_branch}),
                  last_values);
        EXPECT_EQ(box_message(), "  Date ouf of range.");
        EXPECT_EQ(mem::out_of_page_accesses(), 0);
    }
    int16_t yi, mi, di, leap = 0;
    mem::reset();
    // A raw offset is held to the table as well: it stops at 36882, which is year index 100, month
    // 11, day 28 counted from zero.
    cal.days_to_lunar(1000000, yi, mi, di, leap);
    EXPECT_EQ((std::vector<int16_t>{yi, mi, di}), (std::vector<int16_t>{100, 11, 28}));
}

// Before the table: its first day, with no box.
TEST_F(Engine, BeforeTheTableGivesTheFirstDayQuietly) {
    const int16_t before[][3] = {{1900, 1, 30}, {1900, 1, 1}, {1850, 7, 4}, {1201, 1, 1}};
    int16_t y, m, d;
    for (const auto& date : before) {
        mem::reset();
        // A box would take this key, so a count still at 1 proves that none opened. An empty queue
        // could not show it, since a box would then get Esc.
        mem::queue_keys({'x'});
        const char* zodiac = cal.solar_to_lunar(date[0], date[1], date[2], y, m, d);
        EXPECT_EQ((std::vector<int16_t>{y, m, d}), (std::vector<int16_t>{1900, 1, 1})) << date[0] << "-" << date[1];
        EXPECT_STREQ(zodiac, "MOUSE");
        EXPECT_EQ(cal.day_stem, 1);
        EXPECT_EQ(cal.day_branch, 5);
        EXPECT_EQ(mem::pending_input(), 1u) << "no box waits for a key";
    }
    int16_t yi, mi, di, leap = 0;
    cal.days_to_lunar(-100000, yi, mi, di, leap);
    EXPECT_EQ((std::vector<int16_t>{yi, mi, di, leap}), (std::vector<int16_t>{0, 0, 0, 0}));
}

// Each object builds its own year tables: a second object, made over memory
// full of stale bytes after the first has converted, converts alike both ways.
TEST_F(Engine, TwoObjectsConvertAlike) {
    alignas(LunarCalendar) unsigned char storage[sizeof(LunarCalendar)];
    // The filler is nonzero so that a missing initialiser shows: a stale year_tables_built would
    // read as already built.
    std::memset(storage, 0x5A, sizeof storage);
    auto* second = new (storage) LunarCalendar;
    int16_t y1, m1, d1, y2, m2, d2;
    const char* z1 = cal.solar_to_lunar(1990, 11, 15, y1, m1, d1);
    const char* z2 = second->solar_to_lunar(1990, 11, 15, y2, m2, d2);
    EXPECT_EQ((std::vector<int16_t>{y2, m2, d2}), (std::vector<int16_t>{1990, 9, 29}));
    EXPECT_EQ((std::vector<int16_t>{y1, m1, d1}), (std::vector<int16_t>{y2, m2, d2}));
    EXPECT_STREQ(z2, z1);
    // The leap flag picks the second eighth month of 1995, 30 days after the regular one at 34906.
    EXPECT_EQ(second->lunar_to_days(1995, 8, 1, 1), 34936);
    // No conversion has run on this object, so lunar_to_days has to build the year tables itself.
    LunarCalendar third;
    EXPECT_EQ(third.lunar_to_days(1995, 8, 1, 1), 34936);
    EXPECT_EQ(mem::pending_input(), 0u);
    // An object made by placement new is not destroyed on its own; its storage goes with the stack
    // frame.
    second->~LunarCalendar();
}
