// The month view: heading, day cells and footer of one solar month, in the
// narrow solar form or the wide lunar form.
#include "month_view.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "input.h"
#include "month_text.h"
#include "platform.h"

int16_t marked_set = 0;
int16_t marked_year = 0;
int16_t marked_month = 0;

namespace {

// Interior widths of the two forms; the lunar form is 28 columns wider.
constexpr int solar_width = 31;
constexpr int lunar_width = 59;
constexpr int month_height = 10;

// A rule of n single horizontal lines (C4h in code page 437).
std::string rule(int n) { return std::string(static_cast<std::size_t>(n), '\xC4'); }

// Writes the cell of day d in whichever form is on: starred when it is the
// selected day of the marked month.
void draw_cell(Window* window, int year, int month_index, int d, int day) {
    const bool starred = year == marked_year && month_index == marked_month && d == day;
    const MonthForm form = shown_form();
    wn_puts(window, screen_cell(form, day_cell(form, year, month_index + 1, d, lunar_last_year, starred)).c_str());
}

int form_width(MonthForm form) { return form == MonthForm::lunar ? lunar_width : solar_width; }

}  // namespace

// Opens a month window in the current form at column x, row y and draws the month into it.
Window* open_month(int x, int y, int month, int year, int day, LunarCalendar& calendar) {
    Window* window = wn_open(x, y, form_width(shown_form()), month_height, "", 2);
    return draw_month(window, month, year, day, calendar);
}

// Draws one month into the month window; hands back the window that now holds it.
Window* draw_month(Window* window, int month, int year, int day, LunarCalendar& calendar) {
    if (marked_set == 0) {
        marked_year = static_cast<int16_t>(year);
        marked_month = static_cast<int16_t>(month - 1);
        marked_set = 1;
    }

    // The engine takes 16-bit numbers: a year past them (a clock set to
    // 70474) would wrap into the calendar (to 4938) instead of leaving it.
    const bool fits = month >= INT16_MIN && month <= INT16_MAX && year >= INT16_MIN && year <= INT16_MAX;
    const int16_t w = fits ? calendar.weekday_of_first(static_cast<int16_t>(month), static_cast<int16_t>(year)) : 7;
    if (w > 6) {
        char detail[80];
        std::snprintf(detail, sizeof detail, "\n\t mo = %d year = %d :: \nday = %d", month, year, w);
        fatal_exit(StdStream::out, std::string("\n\tError in date\n") + detail, 1);
    }

    // The 1st's column, which is also the number of blank cells before it.
    const int first = week_column(w, week_start);
    int count = draw_month_header(window, first);
    int rows = 0;

    // The lunar table ends with lunar_last_year: past it the wide window gives way to a solar one.
    if (shown_form() == MonthForm::lunar && year > lunar_last_year) {
        lunar_mode = 0;
        wn_close(window);
        // Past 2000 the option that reaches further is named; past 2100 nothing would help.
        calendar.range_error(lunar_last_year < lunar_extended_last_year ? "Run vemo --lunar-2100 for 2001 - 2100."
                                                                        : "");
        window = wn_open(solar_centre.x, solar_centre.y, form_width(MonthForm::solar), month_height, "", 2);
        count = draw_month_header(window, first);
        rows = 0;
    }

    const int month_index = month - 1;
    for (int d = 1; d <= month_days[month_index]; ++d) {
        draw_cell(window, year, month_index, d, day);
        if (++count > 6) {
            // The sixth row is the last one; no line feed after it.
            if (++rows < 6) wn_puts(window, "\n");
            count = 0;
        }
    }
    if (month == 2 && is_leap_year(year)) draw_cell(window, year, month_index, 29, day);

    draw_month_footer(window, year, month_index, day);
    return window;
}

// Clears the window, writes the weekday heading and its rule, and the blank cells before day 1.
int draw_month_header(Window* window, int blanks) {
    wn_clear(window);
    cursor_hide();
    const MonthForm form = shown_form();
    if (form == MonthForm::lunar)
        help_context("Lunar   ", 2, 5);
    else
        help_context("lists   ", 12, 5);
    wn_puts(window, month_heading(form, week_start));
    wn_puts(window, ("\n  " + rule(form == MonthForm::lunar ? 54 : 27) + "\n").c_str());
    // A 1st in the last two columns needs all six rows, so only then is the spacer row skipped.
    if (blanks < 5) wn_puts(window, "\n");
    for (int i = 0; i < blanks; ++i) wn_puts(window, blank_cell(form));
    return blanks > 0 ? blanks : 0;
}

// Writes the lower rule (lunar form) and the reverse-video date line with the date centred on it.
void draw_month_footer(Window* window, int year, int month_index, int day) {
    const MonthForm form = shown_form();
    const bool lunar = form == MonthForm::lunar;
    wn_gotoxy(window, 8, 0);
    if (lunar) wn_puts(window, ("  " + rule(54)).c_str());
    wn_reverse(window);
    wn_gotoxy(window, 9, 1);
    if (lunar)
        wn_printf(window, " %s ", rule(54).c_str());
    else
        wn_printf(window, "%29s", "");
    const std::string text = month_caption(form, year, month_index + 1, day, lunar_last_year);
    wn_gotoxy(window, 9, caption_column(text, form));
    wn_puts(window, text.c_str());
    wn_normal(window);
}
