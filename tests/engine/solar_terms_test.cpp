/*
 * Checks how a solar date is placed in a term month, which starts on a term day rather than on the
 * first of a calendar month. A term year runs from February to the next January, so dates in
 * January, and those in February before the term day, belong to the year before. The tests compare
 * solar_term_month with known dates, with the decoded term days and over a daily walk, then look
 * at dates outside the table.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine_fixture.h"

namespace {

// The result is the day minus the term day of the same calendar month. 31 December 2000 gives 31 -
// 7 = 24 in term month 11; 1 April gives 1 - 4 = -3 and still belongs to term month 2.
struct TermCase {
    int16_t year, month, day;
    int16_t term_year, term_month, result;
};

// The twelve term days of a term year, February to the next January.
std::vector<int16_t> term_days(LunarCalendar& cal, int16_t year) {
    std::vector<int16_t> days;
    // k = 0 is February and k = 11 is January of the following calendar year, so January 2001 is
    // read from the row of 2000.
    for (int16_t k = 0; k < 12; ++k) days.push_back(cal.term_day(static_cast<int16_t>(year - 1900), k));
    return days;
}

}  // namespace

TEST_F(Engine, SolarTermMonthCases) {
    const TermCase cases[] = {
        {2000, 2, 3, 1999, 12, -1},   {2000, 2, 4, 2000, 1, 0},    {2000, 3, 4, 2000, 1, -1},
        {2000, 3, 5, 2000, 2, 0},     {2000, 12, 6, 2000, 10, -1}, {2000, 12, 7, 2000, 11, 0},
        {2000, 12, 31, 2000, 11, 24}, {2001, 1, 4, 2000, 11, -1},  {2001, 1, 5, 2000, 12, 0},
        {2001, 1, 6, 2000, 12, 1},    {2000, 1, 31, 1999, 12, 25}, {1900, 2, 4, 1900, 1, 0},
        {1900, 2, 3, 1899, 12, -1},   {2000, 4, 1, 2000, 2, -3},   {1921, 11, 7, 1921, 9, -1},
        {1921, 11, 8, 1921, 10, 0},  // the corrected November term of 1921
    };
    for (const TermCase& c : cases) {
        int16_t ty = 0, tm = 0;
        const int16_t r = cal.solar_term_month(c.year, c.month, c.day, ty, tm);
        EXPECT_EQ((std::vector<int16_t>{ty, tm, r}), (std::vector<int16_t>{c.term_year, c.term_month, c.result}))
            << c.year << "-" << c.month << "-" << c.day;
    }
    EXPECT_EQ(mem::pending_input(), 0u);
}

TEST_F(Engine, TermDaysDecoded) {
    EXPECT_EQ(term_days(cal, 1900), (std::vector<int16_t>{4, 6, 5, 6, 6, 7, 8, 8, 9, 8, 7, 6}));
    EXPECT_EQ(term_days(cal, 1944), (std::vector<int16_t>{5, 6, 5, 5, 6, 7, 8, 8, 8, 7, 7, 6}));
    EXPECT_EQ(term_days(cal, 2000), (std::vector<int16_t>{4, 5, 4, 5, 5, 7, 7, 7, 8, 7, 7, 5}));
    EXPECT_EQ(term_days(cal, 1921), (std::vector<int16_t>{4, 6, 5, 6, 6, 8, 8, 8, 9, 8, 7, 6}));
    EXPECT_EQ(cal.compare_month_day(3, 1, 2, 28), 1);
    // Within one month the result is the difference of the days, 3 - 28 = -25.
    EXPECT_EQ(cal.compare_month_day(2, 3, 2, 28), -25);
    EXPECT_EQ(cal.compare_month_day(5, 5, 5, 5), 0);
}

// Every day from 1 February 1900 to 31 January 2001: the term month moves
// on by one exactly on the term days, and only there is the result 0.
TEST_F(Engine, TermMonthChangesExactlyOnTermDays) {
    int16_t year = 1900, month = 2, day = 1;
    int16_t prev_year = 0, prev_month = 0;
    int changes = 0;
    while (year < 2001 || month == 1) {
        int16_t ty, tm;
        const int16_t r = cal.solar_term_month(year, month, day, ty, tm);
        // The first day has nothing to compare with. No change is lost, since 1 February 1900 lies
        // before the term day on the 4th.
        if (prev_month != 0) {
            if (r == 0) {
                ++changes;
                const bool next =
                    (ty == prev_year && tm == prev_month + 1) || (ty == prev_year + 1 && tm == 1 && prev_month == 12);
                ASSERT_TRUE(next) << year << "-" << month << "-" << day;
                // The term day is the day the table gives for this term month.
                ASSERT_EQ(day, cal.term_day(static_cast<int16_t>(ty - 1900), static_cast<int16_t>(tm - 1)));
            } else {
                ASSERT_EQ((std::vector<int16_t>{ty, tm}), (std::vector<int16_t>{prev_year, prev_month}))
                    << year << "-" << month << "-" << day;
            }
        }
        prev_year = ty, prev_month = tm;
        // 1900 is not a leap year but 2000 is; a wrong February would put the walk on dates that
        // do not exist or skip one.
        const bool leap_year = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        const int length = month == 2 ? 28 + leap_year : month_days[month - 1];
        if (++day > length) {
            day = 1;
            if (++month > 12) month = 1, ++year;
        }
    }
    // One change is due in each calendar month walked, February 1900 to January 2001.
    EXPECT_EQ(changes, 101 * 12);
    EXPECT_EQ(mem::pending_input(), 0u);
}

// January of 1900 or earlier: the box, then the January term of 1901 stands in.
TEST_F(Engine, TermMonthOutsideTheTable) {
    int16_t ty, tm;
    // January 1901 has its term on the 6th, so the 10th gives 4, while the term year stays 1899.
    EXPECT_EQ(cal.solar_term_month(1900, 1, 10, ty, tm), 4);
    EXPECT_EQ((std::vector<int16_t>{ty, tm}), (std::vector<int16_t>{1899, 12}));
    EXPECT_EQ(box_message(), "  Date out of range.");

    // Later dates use the term days of 2000, without a box.
    mem::reset();
    mem::queue_keys({'x'});
    EXPECT_EQ(cal.solar_term_month(2001, 2, 4, ty, tm), 0);
    EXPECT_EQ((std::vector<int16_t>{ty, tm}), (std::vector<int16_t>{2001, 1}));
    EXPECT_EQ(cal.solar_term_month(2500, 1, 5, ty, tm), 0);
    EXPECT_EQ((std::vector<int16_t>{ty, tm}), (std::vector<int16_t>{2499, 12}));
    // Only a January asks for the row before 1900; June 1800 quietly uses the June term of 1900,
    // the 6th.
    EXPECT_EQ(cal.solar_term_month(1800, 6, 6, ty, tm), 0);
    // Both indexes are clamped: (-1, -1) reads February 1900 and (500, 40) reads January 2001.
    EXPECT_EQ(cal.term_day(-1, -1), 4);
    EXPECT_EQ(cal.term_day(500, 40), 5);
    EXPECT_EQ(mem::pending_input(), 1u);
}
