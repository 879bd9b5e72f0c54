// Gregorian arithmetic and the solar terms of the engine core alone, against
// std::chrono where it has the answer.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "solar_days.h"
#include "solar_terms.h"

namespace {

using namespace std::chrono;

}  // namespace

// Every day of 1201-32766: the count rises by one, the way back gives the
// date, and the weekday and leap years are chrono's.
TEST(CoreSolar, EveryDayAgainstChrono) {
    const sys_days base = sys_days{year{1201} / January / 1};
    int32_t n = 0;
    for (int y = 1201; y <= 32766; ++y) {
        ASSERT_EQ(is_leap_year(y), year{y}.is_leap()) << y;
        for (int m = 1; m <= 12; ++m) {
            const auto ym = year{y} / month{static_cast<unsigned>(m)};
            ASSERT_EQ(days_in_month(y, m), static_cast<int>(unsigned((ym / last).day()))) << y << "-" << m;
            ASSERT_EQ((sys_days{ym / 1} - base).count(), n) << y << "-" << m;
            const auto y16 = static_cast<int16_t>(y), m16 = static_cast<int16_t>(m);
            for (int16_t d = 1; d <= days_in_month(y, m); ++d, ++n) {
                ASSERT_EQ(day_number(y16, m16, d), n);
                ASSERT_EQ(date_of_day_number(n), (SolarDate{y16, m16, d})) << n;
            }
            ASSERT_EQ(weekday_of_day_number(n - 1), weekday{sys_days{ym / last}}.c_encoding()) << y << "-" << m;
        }
    }
}

// The term months, and a January of 1900 or earlier told as outside the term table.
TEST(CoreSolar, SolarTermMonths) {
    struct Case {
        int16_t year, month, day;
        int16_t term_year, term_month, compared;
        bool inside;
    } cases[] = {
        {2000, 2, 3, 1999, 12, -1, true},  {2000, 2, 4, 2000, 1, 0, true},    {2000, 12, 31, 2000, 11, 24, true},
        {2001, 1, 5, 2000, 12, 0, true},   {1900, 2, 3, 1899, 12, -1, true},  {1901, 1, 6, 1900, 12, 0, true},
        {1900, 1, 10, 1899, 12, 4, false}, {1850, 1, 1, 1849, 11, -5, false},
    };
    for (const Case& c : cases) {
        const TermPlace p = solar_term_month(c.year, c.month, c.day);
        EXPECT_EQ((std::vector<int>{p.term_year, p.term_month, p.compared, p.inside}),
                  (std::vector<int>{c.term_year, c.term_month, c.compared, c.inside}))
            << c.year << "-" << c.month << "-" << c.day;
    }
}
