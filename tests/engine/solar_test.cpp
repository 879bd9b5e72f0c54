/*
 * Checks the engine's date arithmetic: its month tables, two day counts with different starting
 * days, and the weekday on which a month begins. Hand-picked cases pin the edges, while long
 * sweeps compare the results with std::chrono. The daily sweep takes its month lengths from the
 * engine's own table, which the first test checks separately.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine_fixture.h"

namespace {

using namespace std::chrono;

struct EpochCase {
    int16_t year, month, day;
    // Days after 1900-01-31, which is day 0; earlier dates are negative.
    int32_t offset;
};

struct WeekdayCase {
    // Counted from Sunday as 0 to Saturday as 6; 7 is the answer for a month outside 1 to 12 or a
    // year outside 1901 to 32000.
    int16_t month, year, weekday;
};

// Days since 1970-01-01, negative before it, so callers subtract a base to compare with another
// epoch.
int32_t chrono_days(int y, unsigned m, unsigned d) {
    return static_cast<int32_t>(sys_days{year{y} / month{m} / day{d}}.time_since_epoch().count());
}

}  // namespace

TEST_F(Engine, ConstantTables) {
    EXPECT_STREQ(month_names[8], "Septemer");
    EXPECT_STREQ(month_names[0], "January");
    EXPECT_STREQ(month_names[11], "December");
    int32_t sum = 0;
    for (int m = 0; m < 12; ++m) {
        // The sum still excludes month m here: March must give 31 + 28 = 59.
        EXPECT_EQ(days_before_month[m], sum) << "month " << m + 1;
        // 2001 is a common year, so February must be 28 in the table.
        EXPECT_EQ(month_days[m], static_cast<int>(unsigned((year{2001} / month(m + 1) / last).day()))) << m + 1;
        sum += month_days[m];
    }
    EXPECT_EQ(sum, 365);
}

TEST_F(Engine, DaysFromLunarEpoch) {
    // 1900 has no 29 February, so 1 March is 1 + 28 = 29 days after 31 January.
    const EpochCase cases[] = {
        {1900, 1, 31, 0},     {1900, 1, 30, -1},    {1901, 1, 1, 335},   {1999, 12, 31, 36493},
        {2000, 1, 1, 36494},  {2000, 2, 29, 36553}, {2000, 3, 1, 36554}, {2000, 12, 31, 36859},
        {2001, 1, 23, 36882}, {1900, 3, 1, 29},     {1900, 2, 0, 0},  // day 0: the last day of the month before
    };
    for (const EpochCase& c : cases)
        EXPECT_EQ(cal.days_from_lunar_epoch(c.year, c.month, c.day), c.offset)
            << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(cal.day_number(1201, 1, 1), 0);
    EXPECT_EQ(cal.day_number(1900, 1, 31), 255334);
}

// Every day from 1201 through 32000 against std::chrono's count.
TEST_F(Engine, DayNumberMatchesChronoEveryDay) {
    const int32_t base = chrono_days(1201, 1, 1);
    int32_t expected = 0;
    for (int y = 1201; y <= 32000; ++y) {
        const bool leap = year{y}.is_leap();
        for (int m = 1; m <= 12; ++m) {
            // The bool adds 0 or 1, giving February 29 days in leap years.
            const int length = m == 2 ? 28 + leap : month_days[m - 1];
            // The count must agree with chrono at each month start and rise by one within the month.
            ASSERT_EQ(chrono_days(y, m, 1) - base, expected) << y << "-" << m;
            // The running count is never reset, so it also carries across month and year ends.
            for (int d = 1; d <= length; ++d, ++expected)
                ASSERT_EQ(cal.day_number(static_cast<int16_t>(y), static_cast<int16_t>(m), static_cast<int16_t>(d)),
                          expected)
                    << y << "-" << m << "-" << d;
        }
    }
    EXPECT_EQ(mem::out_of_page_accesses(), 0);
}

TEST_F(Engine, WeekdayOfFirstCases) {
    // March 2100 tests the century rule: counting 2100 as a leap year would give 2 instead of 1.
    const WeekdayCase cases[] = {
        {1, 1901, 2},   {1, 2000, 6}, {2, 2000, 2},  {3, 2000, 3}, {1, 2001, 1},  {3, 2100, 1},
        {12, 32000, 5}, {1, 1900, 7}, {1, 32001, 7}, {0, 2000, 7}, {13, 2000, 7}, {-1, 2000, 7},
    };
    for (const WeekdayCase& c : cases)
        EXPECT_EQ(cal.weekday_of_first(c.month, c.year), c.weekday) << "month " << c.month << " year " << c.year;
}

TEST_F(Engine, WeekdayOfFirstMatchesChronoEveryMonth) {
    // Starts at 1901 because 1900 is answered with 7.
    for (int y = 1901; y <= 32000; ++y)
        for (unsigned m = 1; m <= 12; ++m)
            ASSERT_EQ(cal.weekday_of_first(static_cast<int16_t>(m), static_cast<int16_t>(y)),
                      static_cast<int16_t>(weekday{sys_days{year{y} / month{m} / 1}}.c_encoding()))
                << y << "-" << m;
}

// A year before 1201 shows the box once, then the count goes on by the same formula.
TEST_F(Engine, DayNumberBefore1201ShowsTheBox) {
    // Truncating division makes 1200 count as a common year here.
    EXPECT_EQ(cal.day_number(1200, 1, 1), -365);
    EXPECT_EQ(box_message(), "  Solar Date out of range.");
}
