// Shared set-up for the engine tests: a fresh in-memory machine and a
// calendar whose year tables are built.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lunar_calendar.h"
#include "platform/memory/memory.h"

class Engine : public ::testing::Test {
protected:
    void SetUp() override {
        mem::reset();
        lunar_last_year = 2000;
        int16_t y, m, d;
        cal.solar_to_lunar(1990, 1, 1, y, m, d);
    }

    // One interior row of the " Attention " box as it stood while it waited
    // for its key with the queue dry (rows 20-23, between the frame's sides).
    static std::string box_line(int row) {
        const std::string text = mem::dry_page_text();
        std::size_t start = 0;
        for (int r = 0; r < 20 + row; ++r) start = text.find('\n', start) + 1;
        const std::string line = text.substr(start, text.find('\n', start) - start);
        const std::string side = "\u2502";  // │
        const std::size_t left = line.find(side);
        const std::size_t right = line.find(side, left + side.size());
        if (left == std::string::npos || right == std::string::npos) return "<no box on row " + line + ">";
        return line.substr(left + side.size(), right - left - side.size());
    }
    static std::string box_first_line() { return box_line(0); }
    // The first interior row without its trailing blanks.
    static std::string box_message() {
        std::string s = box_first_line();
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }

    // Gives the day after a Gregorian date.
    static void next_day(int16_t& year, int16_t& month, int16_t& day) {
        const bool leap_year = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        const int length = month == 2 ? 28 + leap_year : month_days[month - 1];
        if (++day > length) {
            day = 1;
            if (++month > 12) month = 1, ++year;
        }
    }

    // The solar day after the walk, and the lunar date of the walk's last day.
    struct WalkEnd {
        std::vector<int16_t> solar_after, last_lunar;
    };

    // Walks `days` days from 31 January 1900: lunar days rise by one or start
    // a month after 29 or 30 days, and the way back gives the same day count.
    WalkEnd walk_every_table_day(int32_t days) {
        int16_t year = 1900, month = 1, day = 31;
        int16_t prev_year = 0, prev_month = 0, prev_day = 0, prev_leap = 0;
        for (int32_t offset = 0; offset < days; ++offset, next_day(year, month, day)) {
            EXPECT_EQ(cal.days_from_lunar_epoch(year, month, day), offset);
            int16_t ly, lm, ld;
            cal.solar_to_lunar(year, month, day, ly, lm, ld);
            int16_t yi, mi, di, leap = 0;
            cal.days_to_lunar(offset, yi, mi, di, leap);
            const bool same = ly == yi + 1900 && lm == mi + 1 && ld == di + 1;
            bool follows = true;
            if (offset > 0 && ld == 1) {
                // A new month: the next number, the leap month of the same number, or a new year.
                const bool next = ly == prev_year && lm == prev_month + 1 && leap == 0;
                const bool leap_month = ly == prev_year && lm == prev_month && leap == 1 && prev_leap == 0;
                const bool new_year = ly == prev_year + 1 && lm == 1 && prev_month == 12;
                follows = (prev_day == 29 || prev_day == 30) && (next || leap_month || new_year);
            } else if (offset > 0) {
                follows = ld == prev_day + 1 && lm == prev_month && leap == prev_leap;
            }
            const bool back = cal.lunar_to_days(ly, lm, ld, leap) == offset + 1;
            if (!same || !follows || !back) {
                ADD_FAILURE() << year << "-" << month << "-" << day << ": lunar " << ly << "-" << lm << "-" << ld
                              << (same ? "" : ", differs from the offset's walk")
                              << (follows ? "" : ", does not follow the day before")
                              << (back ? "" : ", the way back gives another count");
                break;
            }
            prev_year = ly, prev_month = lm, prev_day = ld, prev_leap = leap;
        }
        return {{year, month, day}, {prev_year, prev_month, prev_day}};
    }

    LunarCalendar cal;
};
