#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"

namespace {

// The engine switched to the lunar table through 2100; every test puts the
// default span back so the other engine tests see it untouched.
class Lunar2100 : public Engine {
protected:
    void SetUp() override {
        Engine::SetUp();  // converts once with the default span; the tables hold all 201 years
        lunar_table_to_2100();
    }
    void TearDown() override { engine_reset(); }

    // The leap flag of a date, as the walk of its day offset sees it.
    int16_t leap_of(int16_t year, int16_t month, int16_t day) {
        int16_t yi, mi, di, leap = 0;
        cal.days_to_lunar(cal.days_from_lunar_epoch(year, month, day), yi, mi, di, leap);
        return leap;
    }

    std::vector<int16_t> sexagenary() const {
        return {cal.year_stem, cal.year_branch, cal.month_stem, cal.month_branch,
                cal.day_stem,  cal.day_branch,  cal.hour_stem,  cal.hour_branch};
    }
};

struct DateCase {
    int16_t year, month, day;
    int16_t lunar_year, lunar_month, lunar_day, leap;
};

}  // namespace

// The year tables hold all 201 years from the first conversion on, so the
// switch reaches an object that converted before it without a rebuild.
TEST_F(Lunar2100, SwitchSetsTheSpanForObjectsBuiltBefore) {
    EXPECT_EQ(lunar_last_year, 2100);
    EXPECT_EQ(cal.year_tables_built, 1);
    EXPECT_EQ(lunar_year_count(), 201);
    mem::queue_keys({'x'});
    int16_t y, m, d;
    cal.solar_to_lunar(2050, 6, 1, y, m, d);
    EXPECT_EQ(y, 2050);
    EXPECT_EQ(mem::pending_input(), 1u) << "no box for a year the span holds";
}

// Lunar new years with the year's stem and branch: the first five are the
// published dates; 2057 and 2100 follow from the table's year lengths.
TEST_F(Lunar2100, NewYears) {
    struct NewYear {
        int16_t year, month, day;
        const char* zodiac;
        int16_t stem, branch;
    };
    const NewYear cases[] = {
        {2001, 1, 24, "SNAKE", 8, 6}, {2022, 2, 1, "TIGER", 9, 3},  {2023, 1, 22, "RABBIT", 10, 4},
        {2025, 1, 29, "SNAKE", 2, 6}, {2026, 2, 17, "HORSE", 3, 7}, {2057, 2, 4, "OX", 4, 2},
        {2100, 2, 9, "MONKEY", 7, 9},
    };
    for (const NewYear& c : cases) {
        int16_t y, m, d;
        const char* zodiac = cal.solar_to_lunar(c.year, c.month, c.day, y, m, d);
        EXPECT_EQ((std::vector<int16_t>{y, m, d}), (std::vector<int16_t>{c.year, 1, 1})) << c.year;
        EXPECT_STREQ(zodiac, c.zodiac) << c.year;
        EXPECT_EQ(cal.year_stem, c.stem) << c.year;
        EXPECT_EQ(cal.year_branch, c.branch) << c.year;
        // The day before ends the twelfth month of the year before.
        int16_t py = c.year, pm = c.month, pd = static_cast<int16_t>(c.day - 1);
        if (pd == 0) pm = 1, pd = 31;  // every case lies in January or February
        cal.solar_to_lunar(py, pm, pd, y, m, d);
        EXPECT_EQ(y, c.year - 1) << c.year;
        EXPECT_EQ(m, 12) << c.year;
        EXPECT_TRUE(d == 29 || d == 30) << c.year << ": " << d;
        EXPECT_EQ(cal.lunar_to_days(c.year, 1, 1, 0), cal.days_from_lunar_epoch(c.year, c.month, c.day) + 1) << c.year;
    }
    EXPECT_EQ(mem::pending_input(), 0u);
}

// The leap months (their first days and the days around them) and the
// ninth month of 2057, which begins on 28 September.
TEST_F(Lunar2100, LeapMonthsAndTheNinthMonthOf2057) {
    const DateCase cases[] = {
        {2001, 5, 22, 2001, 4, 30, 0},   {2001, 5, 23, 2001, 4, 1, 1},   {2001, 6, 21, 2001, 5, 1, 0},
        {2023, 3, 21, 2023, 2, 30, 0},   {2023, 3, 22, 2023, 2, 1, 1},   {2023, 4, 20, 2023, 3, 1, 0},
        {2025, 7, 24, 2025, 6, 30, 0},   {2025, 7, 25, 2025, 6, 1, 1},   {2025, 8, 23, 2025, 7, 1, 0},
        {2033, 12, 21, 2033, 11, 30, 0}, {2033, 12, 22, 2033, 11, 1, 1}, {2034, 1, 20, 2033, 12, 1, 0},
        {2057, 9, 27, 2057, 8, 29, 0},   {2057, 9, 28, 2057, 9, 1, 0},   {2057, 10, 28, 2057, 10, 1, 0},
    };
    for (const DateCase& c : cases) {
        int16_t y, m, d;
        cal.solar_to_lunar(c.year, c.month, c.day, y, m, d);
        const int16_t leap = leap_of(c.year, c.month, c.day);
        EXPECT_EQ((std::vector<int16_t>{y, m, d, leap}),
                  (std::vector<int16_t>{c.lunar_year, c.lunar_month, c.lunar_day, c.leap}))
            << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(cal.lunar_to_days(c.lunar_year, c.lunar_month, c.lunar_day, c.leap),
                  cal.days_from_lunar_epoch(c.year, c.month, c.day) + 1)
            << c.year << "-" << c.month << "-" << c.day;
    }
    // The leap months as the table words hold them.
    const int16_t leaps[][2] = {{2001, 4}, {2023, 2}, {2025, 6}, {2033, 11}, {2057, 0}, {2100, 0}};
    for (const auto& l : leaps) {
        cal.load_lunar_year(static_cast<int16_t>(l[0] - lunar_first_year));
        EXPECT_EQ(cal.leap_month, l[1]) << l[0];
    }
    EXPECT_EQ(mem::pending_input(), 0u);
}

// Where the table ends in each span: its last day converts quietly, the day
// after shows the box naming that span and gives the last day again, with
// the last day's sexagenary values; the way back stops at the last day too.
TEST_F(Lunar2100, TableEndInBothSpans) {
    struct End {
        int16_t last_year;
        int16_t solar_year, solar_month, solar_day;  // the table's last day
        const char* zodiac;
        int32_t last_count;
        const char* span_line;
    };
    const End ends[] = {
        {2000, 2001, 1, 23, "DRAGON", 36883, "  Lunar calendar is valid from 1901 - 2000."},
        {2100, 2101, 1, 28, "MONKEY", 73412, "  Lunar calendar is valid from 1901 - 2100."},
    };
    for (const End& e : ends) {
        lunar_last_year = e.last_year;
        mem::reset();
        mem::queue_keys({'x'});
        int16_t y, m, d;
        EXPECT_STREQ(cal.solar_to_lunar(e.solar_year, e.solar_month, e.solar_day, y, m, d), e.zodiac);
        EXPECT_EQ((std::vector<int16_t>{y, m, d}), (std::vector<int16_t>{e.last_year, 12, 29})) << e.last_year;
        EXPECT_EQ(mem::pending_input(), 1u) << e.last_year << ": no box on the last day";
        EXPECT_EQ(cal.days_from_lunar_epoch(e.solar_year, e.solar_month, e.solar_day) + 1, e.last_count);
        const std::vector<int16_t> last_values = sexagenary();

        int16_t ny = e.solar_year, nm = e.solar_month, nd = e.solar_day;
        next_day(ny, nm, nd);
        const int16_t after[][3] = {{ny, nm, nd}, {2150, 6, 15}, {32000, 12, 31}};
        for (const auto& date : after) {
            mem::reset();  // the queue is dry: the box gets Esc
            EXPECT_STREQ(cal.solar_to_lunar(date[0], date[1], date[2], y, m, d), e.zodiac);
            EXPECT_EQ((std::vector<int16_t>{y, m, d}), (std::vector<int16_t>{e.last_year, 12, 29}))
                << e.last_year << " after " << date[0] << "-" << date[1] << "-" << date[2];
            EXPECT_EQ(sexagenary(), last_values) << e.last_year << " after " << date[0];
            EXPECT_EQ(box_message(), "  Date ouf of range.") << e.last_year << " after " << date[0];
            EXPECT_EQ(box_line(1).substr(0, 44), std::string(e.span_line) + " ") << e.last_year;
            EXPECT_EQ(mem::out_of_page_accesses(), 0);
        }

        mem::reset();
        mem::queue_keys({'x'});
        int16_t yi, mi, di, leap = 0;
        cal.days_to_lunar(1000000, yi, mi, di, leap);
        EXPECT_EQ((std::vector<int16_t>{yi, mi, di}),
                  (std::vector<int16_t>{static_cast<int16_t>(e.last_year - 1900), 11, 28}));
        mem::reset();
        mem::queue_keys({'x'});
        EXPECT_EQ(cal.lunar_to_days(e.last_year, 12, 29, 0), e.last_count) << e.last_year;
        EXPECT_EQ(cal.lunar_to_days(static_cast<int16_t>(e.last_year + 1), 1, 1, 0), e.last_count) << e.last_year;
        EXPECT_EQ(cal.lunar_to_days(32767, 12, 30, 1), e.last_count) << e.last_year;
        EXPECT_EQ(cal.lunar_to_days(1899, 1, 1, 0), 1) << e.last_year;
        EXPECT_EQ(mem::pending_input(), 1u) << e.last_year << ": the way back shows no box";
    }
    // Back to the default span, the lunar year 2001 is outside the table again.
    EXPECT_EQ(lunar_year_count(), 201);
    engine_reset();
    EXPECT_EQ(cal.lunar_to_days(2050, 1, 1, 0), 36883);
}

// All 201 years: lengths of 12 or 13 months in range, words that fit the
// packing, and a total that ends the table on 28 January 2101.
TEST_F(Lunar2100, WholeTableProperties) {
    int16_t y, m, d;
    cal.solar_to_lunar(2000, 1, 1, y, m, d);
    ASSERT_EQ(lunar_year_count(), 201);
    int32_t total = 0;
    for (int i = 0; i < lunar_year_count(); ++i) {
        const int16_t days = cal.days_in_year[i];
        const uint32_t w = lunar_year_info[i];
        if (cal.months_in_year[i] == 12)
            EXPECT_TRUE(days >= 353 && days <= 355 && (w & 0xF) == 0) << 1900 + i << ": " << days;
        else
            EXPECT_TRUE(cal.months_in_year[i] == 13 && days >= 383 && days <= 385 && (w & 0xF) != 0)
                << 1900 + i << ": " << days;
        EXPECT_EQ(w >> 17, 0u) << 1900 + i;
        EXPECT_LE(w & 0xF, 12u) << 1900 + i;
        // A size bit for a leap month only where there is one.
        if ((w & 0xF) == 0) {
            EXPECT_EQ(w & 0x10000, 0u) << 1900 + i;
        }
        total += days;
    }
    EXPECT_EQ(total, cal.days_from_lunar_epoch(2101, 1, 28) + 1);
    EXPECT_EQ(total, 73412);
}

// Every day from 31 January 1900 to 28 January 2101: lunar days rise by one
// or start a month after 29 or 30 days, and the way back gives the count.
TEST_F(Lunar2100, EveryDayOfTheTableRoundTrips) {
    const WalkEnd end = walk_every_table_day(73412);
    EXPECT_EQ(end.solar_after, (std::vector<int16_t>{2101, 1, 29}));
    EXPECT_EQ(end.last_lunar, (std::vector<int16_t>{2100, 12, 29}));
    EXPECT_EQ(mem::pending_input(), 0u);
    EXPECT_EQ(mem::stdout_text(), "");
}

// The solar-term months keep their 1900-2000 table whatever the lunar span:
// every day from 1901 to 2110 gets the same term month in both spans.
TEST_F(Lunar2100, SolarTermsDoNotFollowTheLunarSpan) {
    struct Term {
        int16_t year, month, r;
    };
    std::vector<Term> with_2100, with_2000;
    auto sweep = [this](std::vector<Term>& out) {
        for (int16_t year = 1901, month = 1, day = 1; year <= 2110; next_day(year, month, day)) {
            int16_t ty, tm;
            const int16_t r = cal.solar_term_month(year, month, day, ty, tm);
            out.push_back({ty, tm, r});
        }
    };
    sweep(with_2100);
    engine_reset();
    sweep(with_2000);
    ASSERT_EQ(with_2100.size(), with_2000.size());
    for (std::size_t i = 0; i < with_2000.size(); ++i) {
        ASSERT_EQ((std::vector<int16_t>{with_2100[i].year, with_2100[i].month, with_2100[i].r}),
                  (std::vector<int16_t>{with_2000[i].year, with_2000[i].month, with_2000[i].r}))
            << "day " << i << " after 1 January 1901";
    }
    EXPECT_EQ(cal.term_day(200, 0), cal.term_day(100, 0)) << "past the term table the last term year stands in";
    EXPECT_EQ(mem::pending_input(), 0u);
}
