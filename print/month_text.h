// The month's texts in each of its forms, from the engine core alone: the
// weekday heading, the blank cells before the 1st, the cells of the days on
// the screen (and the command line's listing) and on the printed sheet, and
// the caption. The month view, the --month listing and the sheet all write
// these; what a cell says is decided here once, in day_cell.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "lunar_convert.h"
#include "view_settings.h"

// A day of the official schedule of days off, as the calendar reads it and
// hands it to the almanac's cell as a plain value: a day off or a weekend day
// worked in place of one.
enum class HolidayMark : uint8_t { none, day_off, workday };

// The almanac's character for it on the code page's screen: 'o' a day off,
// 'w' a make-up workday.
constexpr char holiday_mark_char(HolidayMark mark) {
    return mark == HolidayMark::day_off ? 'o' : mark == HolidayMark::workday ? 'w' : ' ';
}

// The mark in a script, for a screen that shows the names in Chinese: 休 and
// 班 there (UTF-8, each two cells wide), "o" and "w" in English.
constexpr std::string_view holiday_mark_text(HolidayMark mark, Script script) {
    if (mark == HolidayMark::none) return "";
    if (script == Script::english) return mark == HolidayMark::day_off ? "o" : "w";
    return mark == HolidayMark::day_off ? "休" : "班";
}

// Appends n (0 or more) as "%d" writes it; by hand, for the almanac's redraws.
void put_number(std::string& out, int n);

// What one day's cell tells.
struct DayCell {
    int day;        // of the solar month
    int lunar_day;  // the lunar and almanac forms: its lunar day (1: a lunar month begins); the solar form: 0
    bool starred;   // the selected day of the marked month, shown as a star (never in the almanac)
    // The almanac only:
    bool selected = false;                    // the selected day, shown with its numbers
    bool leap_month = false;                  // its lunar month is a leap month
    int lunar_month = 0;                      // the number (1-12) of its lunar month
    int term = -1;                            // the SolarTerm (almanac.h) that begins on it, or -1
    uint16_t festivals = 0;                   // the bits of its FestivalSet (almanac.h): the festivals that fall on it
    HolidayMark holiday = HolidayMark::none;  // set by the calendar from the schedule, never by day_cell
};

// The cell of day d of month (1-12) of year in the view's form; the view's
// lunar years hold the month whenever the form has lunar days.
// shown_selected: the cell shows the selected day, by a star in the solar and
// the lunar forms, highlighted with its numbers in the almanac.
DayCell day_cell(const ViewSettings& view, int year, int month, int d, bool shown_selected = false);

// The cells of a whole month, day 1 to its real length (the 29th of a leap
// February included), each as day_cell gives it; selected_day is the day
// shown as selected (0: none). In the almanac found in one pass, the lunar
// days counted on and the terms looked up once, for the screen's redraws.
struct MonthCells {
    std::array<DayCell, 32> cells;  // index: the day
    int length;
};
MonthCells month_cells(const ViewSettings& view, int year, int month, int selected_day);

// How an almanac cell stands out: a festival before a term, as its colour tells.
enum class DayKind : uint8_t { ordinary, term, festival };
DayKind day_kind(const DayCell& cell);

// The lunar months a solar month spans, from its 1st to its real last day (a
// lunar month that begins on 29 February belongs in it), and the zodiac
// animal of the lunar year at its end.
struct LunarSpan {
    LunarDate from, to;
    const char* zodiac;
};
LunarSpan lunar_span_of(int year, int month, int16_t last_year);

// The weekday heading: "    Sun     Mon ..." (lunar) or "  Su  Mo ..." (solar);
// from Monday to Sunday when the view's weeks begin on Monday. In Chinese
// (UTF-8, as every text of a Chinese view) 日 一 二 ... over the cells.
const char* month_heading(const ViewSettings& view);

// The cell of a day before the 1st: 8 blanks (lunar) or 4 (solar).
const char* blank_cell(const ViewSettings& view);

// A cell on the screen: in the lunar form 8 columns, "   *    " starred,
// "  %2d[>1]" when a lunar month begins on the day, else "  %2d[%2d]" with the
// lunar day; in the solar form 4 columns, "   *" starred, else "  %2d". In
// the almanac as in the lunar form, with "[L1]" where a leap month begins,
// braces in place of the brackets on the selected day, and right before the
// day's digits "+" for a solar term and "*" for a festival (" +14[23]",
// "  *5[ 1]", "+*22[14]" for both), and before them "o" for a day off or "w"
// for a make-up workday (" o15[28]", "o*17[>1]", "o+*5[18]"). Where a
// two-digit day would need three marks, the term's "+" gives way. In Chinese
// the forms with lunar days name the day in two characters after its digits
// ("+*22冬至"), with no star or braces.
std::string screen_cell(const ViewSettings& view, const DayCell& cell);

// A cell on the printed sheet, with its printer codes: the day double-struck,
// on a lunar sheet followed by " [>1]", " (%2d)" or "  (%d)". The 29th of a
// leap February (leap_day) is written apart after the 28th: on a lunar sheet
// " %2d [>1]" or " %2d [%2d]", not double-struck. No star on paper. The
// almanac's sheet is the lunar one, with [L1] where a leap month begins.
std::string sheet_cell(const ViewSettings& view, const DayCell& cell, bool leap_day);

// The date line's text: "%s %d, %d" with the month's name, the day and the
// year, in the lunar form followed by "      [Lunar] y1.m1 - y2.m2 ZODIAC";
// in the almanac a leap month reads "y.leap m", and the gap before "[Lunar]"
// narrows where the text would pass the 56 columns of the date line. In
// Chinese "2026年12月20日 星期日" and the lunar months, stem-branch and zodiac.
std::string month_caption(const ViewSettings& view, int year, int month, int day);

// The column where the caption stands, centred on the date line as the
// window has always done it; a wide character counts two columns.
int caption_column(const std::string& caption, const ViewSettings& view);
