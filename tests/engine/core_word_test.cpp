// The unpacking of lunar table words, on made-up words first, then on every
// word of the table. This program links the engine core alone.
#include <gtest/gtest.h>

#include <array>

#include "lunar_table.h"

namespace {

using Months = std::array<int16_t, 13>;

struct WordCase {
    const char* what;
    uint32_t word;
    Months months;
    int16_t leap_month, count, days;
};

}  // namespace

TEST(CoreWord, MadeUpWords) {
    const WordCase cases[] = {
        {"all months short", 0x00000, {29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 0}, 0, 12, 348},
        {"all months long", 0x0FFF0, {30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 0}, 0, 12, 360},
        {"all long with a long leap 6th", 0x1FFF6, {30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30}, 6, 13, 390},
        {"all short with a long leap 1st", 0x10001, {29, 30, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29}, 1, 13, 378},
        {"alternating with a short leap 3rd",
         0x0AAA3,
         {30, 29, 30, 29, 29, 30, 29, 30, 29, 30, 29, 30, 29},
         3,
         13,
         383},
        {"only month 1 long, leap 12th", 0x0800C, {30, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29}, 12, 13, 378},
        {"only month 12 long, long leap 12th",
         0x1001C,
         {29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 30, 30},
         12,
         13,
         379},
        // Without a leap month the leap size bit is not counted.
        {"a stray leap size bit", 0x10000, {29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 0}, 0, 12, 348},
    };
    for (const WordCase& c : cases) {
        const LunarYear year = unpack_lunar_word(c.word);
        EXPECT_EQ(year.month_length, c.months) << c.what;
        EXPECT_EQ(year.leap_month, c.leap_month) << c.what;
        EXPECT_EQ(year.months, c.count) << c.what;
        EXPECT_EQ(year.days, c.days) << c.what;
    }
}

// Every real word: a sound packing, 12 or 13 months of 29 or 30 days, a year
// length in range, and the compile-time year tables and unpacked years
// agreeing with it.
TEST(CoreWord, EveryWordOfTheTable) {
    int32_t total = 0;
    for (int i = 0; i < lunar_max_years; ++i) {
        const uint32_t w = lunar_year_info[i];
        const LunarYear year = unpack_lunar_word(w);
        const int label = lunar_first_year + i;
        EXPECT_EQ(w >> 17, 0u) << label;
        EXPECT_LE(w & 0xF, 12u) << label;
        if ((w & 0xF) == 0) {
            EXPECT_EQ(w & 0x10000, 0u) << label << ": a leap size bit without a leap month";
        }
        int16_t sum = 0;
        for (int e = 0; e < year.months; ++e) {
            const int16_t m = year.month_length[static_cast<std::size_t>(e)];
            EXPECT_TRUE(m == 29 || m == 30) << label << " entry " << e;
            sum = static_cast<int16_t>(sum + m);
        }
        EXPECT_EQ(sum, year.days) << label;
        if (year.months == 12)
            EXPECT_TRUE(year.days >= 353 && year.days <= 355 && year.month_length[12] == 0) << label;
        else
            EXPECT_TRUE(year.months == 13 && year.days >= 383 && year.days <= 385) << label;
        EXPECT_EQ(lunar_year_tables.days_in_year[i], year.days) << label;
        EXPECT_EQ(lunar_year_tables.months_in_year[i], year.months) << label;
        EXPECT_EQ(lunar_years.year[i].month_length, year.month_length) << label;
        EXPECT_EQ(lunar_years.year[i].leap_month, year.leap_month) << label;
        total += year.days;
    }
    // 31 January 1900 to 28 January 2101.
    EXPECT_EQ(total, 73412);
}
