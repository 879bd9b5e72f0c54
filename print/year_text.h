// The year at a glance on one 80 × 25 page: the twelve solar months in
// three rows of four, each month with its weekdays down the side and its
// weeks across, as ncal lays them out, so that every day has a column for
// its mark right before its digits: the first day of a lunar month, a
// solar term, a festival. From
// the engine core alone; the year view in calendar/ draws it in colour.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "month_text.h"
#include "solar_days.h"

// What a cell of the page shows, for its colour; the marks' characters say the same without colour.
enum class YearStyle : uint8_t {
    plain,
    name,           // a month's name
    selected_name,  // the selected month's name
    lunar_month,    // '>' a lunar month begins ('L' a leap month), with its day
    term,           // '+' a solar term begins, with its day
    festival,       // '*' a festival, with its day
    day_off,        // 'o' an official day off, with its day
    workday,        // 'w' a make-up workday, with its day
    today,          // today's day
};

inline constexpr int year_page_rows = 25;
inline constexpr int year_page_cols = 80;

// A text of the page in Chinese (UTF-8, wide characters among ASCII) at
// (row, col): the page's cells under it hold blanks in its style.
struct YearWideText {
    int row, col;
    std::string text;
    YearStyle style;
};

struct YearPage {
    std::array<std::array<char, year_page_cols>, year_page_rows> text;
    std::array<std::array<YearStyle, year_page_cols>, year_page_rows> style;
    std::vector<YearWideText> wide;  // a Chinese view's year, weekdays and month names
};

// The page of a year (1901-30000) with the view's week start and lunar
// years; with its weeks each month's name carries the numbers of its first
// and last week. The selected month's name (1-12) and today, when it lies
// in the year, stand apart. The lunar months' first days are marked where
// the lunar years hold the month, the terms where the term table does
// (1900-3000); mark_holidays, when given, sets the days off and workdays
// among a month's cells (the calendar's schedules). A day with more than one
// mark shows the first of: a lunar month begins, a festival, a workday, a day
// off, a term. The last row stays blank, so that a terminal of 24 rows leaves it out.
// In a Chinese script the year (2026年), the weekdays (日 一 ...) and the
// months' names (一月, with the weeks 一月 第1-5周) are wide texts.
using HolidayMarker = void (*)(MonthCells& cells, int year, int month);
YearPage year_page(int year, const ViewSettings& view, int selected_month, SolarDate today = {0, 0, 0},
                   HolidayMarker mark_holidays = nullptr);

// The page column where month (1-12) has its name, and the row, so that the view can find it.
struct YearPlace {
    int row, col;
};
YearPlace year_month_place(int month);
