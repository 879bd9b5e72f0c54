// The month's texts in each of its forms, from the engine core alone: the
// weekday heading, the blank cells before the 1st, the cells of the days on
// the screen (and the command line's listing) and on the printed sheet, and
// the caption. The month view, the --month listing and the sheet all write
// these; what a cell says is decided here once, in day_cell.
#pragma once

#include <cstdint>
#include <string>

#include "lunar_convert.h"

// The forms a month is shown in: the narrow solar form and the wide form with
// the lunar day beside every solar day.
enum class MonthForm : uint8_t { solar, lunar };

// The day the weeks begin with: Sunday, as they always have, or Monday.
enum class WeekStart : uint8_t { sunday, monday };

// The column (0-6) of a weekday (0 Sunday to 6 Saturday) in weeks that begin on start.
constexpr int week_column(int weekday, WeekStart start) {
    return start == WeekStart::monday ? (weekday + 6) % 7 : weekday;
}

// The weekday (0 Sunday to 6 Saturday) in a column (0-6) of weeks that begin on start.
constexpr int column_weekday(int column, WeekStart start) {
    return start == WeekStart::monday ? (column + 1) % 7 : column;
}

// What one day's cell tells.
struct DayCell {
    int day;        // of the solar month
    int lunar_day;  // the lunar form: its lunar day (1: a lunar month begins); the solar form: 0
    bool starred;   // the selected day of the marked month, shown as a star
};

// The cell of day d of month (1-12) of year in form; the lunar years run from
// 1900 through last_year, which holds the month whenever form is lunar.
DayCell day_cell(MonthForm form, int year, int month, int d, int16_t last_year, bool starred = false);

// The lunar months a solar month spans, from its 1st to its real last day (a
// lunar month that begins on 29 February belongs in it), and the zodiac
// animal of the lunar year at its end.
struct LunarSpan {
    LunarDate from, to;
    const char* zodiac;
};
LunarSpan lunar_span_of(int year, int month, int16_t last_year);

// The weekday heading: "    Sun     Mon ..." (lunar) or "  Su  Mo ..." (solar);
// from Monday to Sunday when the weeks begin on Monday.
const char* month_heading(MonthForm form, WeekStart start = WeekStart::sunday);

// The cell of a day before the 1st: 8 blanks (lunar) or 4 (solar).
const char* blank_cell(MonthForm form);

// A cell on the screen: in the lunar form 8 columns, "   *    " starred,
// "  %2d[>1]" when a lunar month begins on the day, else "  %2d[%2d]" with the
// lunar day; in the solar form 4 columns, "   *" starred, else "  %2d".
std::string screen_cell(MonthForm form, const DayCell& cell);

// A cell on the printed sheet, with its printer codes: the day double-struck,
// on a lunar sheet followed by " [>1]", " (%2d)" or "  (%d)". The 29th of a
// leap February (leap_day) is written apart after the 28th: on a lunar sheet
// " %2d [>1]" or " %2d [%2d]", not double-struck. No star on paper.
std::string sheet_cell(MonthForm form, const DayCell& cell, bool leap_day);

// The date line's text: "%s %d, %d" with the month's name, the day and the
// year, in the lunar form followed by "      [Lunar] y1.m1 - y2.m2 ZODIAC".
std::string month_caption(MonthForm form, int year, int month, int day, int16_t last_year);

// The column where the caption stands, centred on the date line as the window has always done it.
int caption_column(const std::string& caption, MonthForm form);
