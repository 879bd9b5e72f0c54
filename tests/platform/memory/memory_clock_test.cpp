// The in-memory clock's dates: the same as std::chrono's wherever that
// reaches, and on past the 16-bit year, where the program must be tried too.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/memory/memory.h"
#include "platform/platform.h"

namespace {

TEST(MemoryClock, DatesAgreeWithChrono) {
    using namespace std::chrono;
    for (int year : {-32767, -1, 0, 1, 1600, 1900, 1970, 1999, 2000, 2100, 30000, 32767}) {
        for (unsigned month = 1; month <= 12; ++month) {
            const unsigned last = static_cast<unsigned>(
                year_month_day_last{std::chrono::year{year}, month_day_last{std::chrono::month{month}}}.day());
            for (unsigned day : {1u, 15u, last}) {
                mem::set_date(year, static_cast<int>(month), static_cast<int>(day));
                int y = 0, m = 0, d = 0;
                dos_get_date(y, m, d);
                ASSERT_EQ(y, year);
                ASSERT_EQ(m, static_cast<int>(month));
                ASSERT_EQ(d, static_cast<int>(day));
            }
        }
    }
}

// Past 32767 the years go on, and a day after the last of a year is the
// first of the next.
TEST(MemoryClock, YearsPastTheSixteenBits) {
    for (int year : {32768, 65535, 65536, 70474, 99999, 1000000}) {
        mem::reset();
        mem::set_date(year, 12, 31);
        mem::set_time(23, 59, 59);
        mem::advance_ms(1000);
        int y = 0, m = 0, d = 0;
        dos_get_date(y, m, d);
        EXPECT_EQ(y, year + 1);
        EXPECT_EQ(m, 1);
        EXPECT_EQ(d, 1);
        mem::set_date(year, 2, 29);  // a leap day where there is one
        dos_get_date(y, m, d);
        const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
        EXPECT_EQ(m, leap ? 2 : 3) << year;
        EXPECT_EQ(d, leap ? 29 : 1) << year;
    }
}

}  // namespace
