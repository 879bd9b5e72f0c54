// The month view: heading, day cells and footer of one solar month, in the
// narrow solar form, the wide lunar form or the almanac.
#include "month_view.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "almanac_text.h"
#include "holiday_marks.h"
#include "input.h"
#include "month_text.h"
#include "platform.h"
#include "status_line.h"
#include "view_state.h"
#include "week_numbers.h"

int16_t marked_set = 0;
int16_t marked_year = 0;
int16_t marked_month = 0;

namespace {

// Interior widths of the forms; the lunar form and the almanac are 28 columns wider.
constexpr int solar_width = 31;
constexpr int lunar_width = 59;
constexpr int month_height = 10;
// The almanac's rows of the selected day below the date line. With them its
// window is 16 rows high, frame included: at every place and fitted to the
// page it stays off row 24 and keeps the frame there (80 x 24 leaves it out).
constexpr int selected_rows = 4;
constexpr int almanac_height = month_height + selected_rows;

// Colours of the almanac's marked days on the window's blue, and on a
// monochrome display the bright attribute; the marks' characters tell the
// same without colour.
constexpr int term_colour = 0x1E;      // yellow
constexpr int festival_colour = 0x1C;  // bright red
constexpr int day_off_colour = 0x1F;   // bright white
constexpr int workday_colour = 0x1D;   // bright magenta
constexpr int mono_mark = 0x0F;

bool mono_display() { return (equipment_word() & 0x30) == 0x30; }

// The attribute of an almanac cell: the window's reverse video for the
// selected day, a colour for a term or a festival, else the window's own.
int almanac_attr(const Window* window, const DayCell& cell) {
    if (cell.selected) return window->reverse_attr;
    switch (day_kind(cell)) {
        case DayKind::festival:
            return mono_display() ? mono_mark : festival_colour;
        case DayKind::term:
            return mono_display() ? mono_mark : term_colour;
        case DayKind::ordinary:
            break;
    }
    return window->text_attr;
}

// The attribute of a day off's or a workday's mark: its own colour, the
// cell's reverse video when selected.
int holiday_attr(const Window* window, const DayCell& cell) {
    if (cell.selected) return window->reverse_attr;
    if (mono_display()) return mono_mark;
    return cell.holiday == HolidayMark::day_off ? day_off_colour : workday_colour;
}

// Writes a text of the view: code page 437 bytes in English, UTF-8 with
// wide characters in Chinese.
void put_text(Window* window, const ViewSettings& view, const char* text) {
    if (view.script == Script::english)
        wn_puts(window, text);
    else
        wn_puts_utf8(window, text);
}
void put_text(Window* window, const ViewSettings& view, const std::string& text) {
    put_text(window, view, text.c_str());
}

// A rule of n single horizontal lines (C4h in code page 437).
std::string rule(int n) { return std::string(static_cast<std::size_t>(n), '\xC4'); }

// Writes a day's cell in the form that is on; in the almanac the marked
// days and the selected one in their attributes.
void draw_cell(Window* window, const ViewSettings& view, const DayCell& cell) {
    if (view.form != MonthForm::almanac) {
        put_text(window, view, screen_cell(view, cell));
        return;
    }
    const int16_t normal = window->text_attr;
    const std::string text = screen_cell(view, cell);
    // A day off or a workday: its mark in its colour, and so the whole cell
    // unless a term's or a festival's colour holds the rest.
    std::size_t rest = 0;
    if (cell.holiday != HolidayMark::none) {
        const int attr = holiday_attr(window, cell);
        const std::string_view mark = holiday_mark_text(cell.holiday, view.script);
        rest = day_kind(cell) == DayKind::ordinary ? text.size() : text.find(mark) + mark.size();
        window->text_attr = static_cast<int16_t>(attr);
        put_text(window, view, text.substr(0, rest));
    }
    window->text_attr = static_cast<int16_t>(almanac_attr(window, cell));
    if (rest < text.size()) put_text(window, view, text.substr(rest));
    window->text_attr = normal;
}

// With --weeks the almanac's window is three columns wider, for the week numbers before its rows.
constexpr int week_margin = 3;

bool has_week_margin(const ViewSettings& view) { return view.weeks && view.form == MonthForm::almanac; }

int form_width(MonthForm form) {
    const int width = has_lunar_days(form) ? lunar_width : solar_width;
    return form == MonthForm::almanac && shown_view().weeks ? width + week_margin : width;
}

// Moves the window's interior by columns to the right (or back), so that the
// month is drawn beside the week numbers as it is drawn without them.
void shift_interior(Window* window, int columns) {
    window->x = static_cast<int16_t>(window->x + columns);
    window->width = static_cast<int16_t>(window->width - columns);
}

// The week numbers in the margin before each row of days, blanks beside the
// other rows; first is the column of the 1st, first_row the row it is in.
void draw_week_numbers(Window* window, const ViewSettings& view, int year, int month, int first, int first_row) {
    const int length = days_in_month(year, month);
    for (int row = 0; row < almanac_height; ++row) {
        // The first day of the month in this row, if the row holds one.
        const int d = (row - first_row) * 7 - first + 1;
        char text[8] = "   ";
        if (row >= first_row && d <= length) {
            const SolarDate date{static_cast<int16_t>(year), static_cast<int16_t>(month),
                                 static_cast<int16_t>(d < 1 ? 1 : d)};
            std::snprintf(text, sizeof text, "%2d ",
                          week_number(date, view.week_start == WeekStart::monday).week % 100);
        }
        for (int c = 0; c < week_margin; ++c) wn_cell_put(window, row, c, text[c], window->text_attr);
    }
}
int form_height(MonthForm form) { return form == MonthForm::almanac ? almanac_height : month_height; }

// The almanac's rows below the date line: the selected day in full.
void draw_selected_day(Window* window, const ViewSettings& view, const MonthCells& cells, int year, int month,
                       int day) {
    const auto rows = selected_day_rows(view, cells, year, month, day, holiday_row_text(year, month, day, view.script));
    for (int i = 0; i < selected_rows; ++i) {
        wn_gotoxy(window, month_height + i, 2);
        put_text(window, view, rows[static_cast<std::size_t>(i)]);
    }
}

}  // namespace

// Opens a month window in the current form at column x, row y and draws the month into it.
Window* open_month(int x, int y, int month, int year, int day, LunarCalendar& calendar) {
    const MonthForm form = shown_view().form;
    Window* window = wn_open(x, y, form_width(form), form_height(form), "", 2);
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
    const int first = week_column(w, shown_view().week_start);
    // The week numbers' margin, in the almanac of the lunar table's years (past them the solar form comes).
    const bool week_margin_shown = has_week_margin(shown_view()) && year <= shown_view().last_lunar_year;
    if (week_margin_shown) shift_interior(window, week_margin);
    int count = draw_month_header(window, first);
    int rows = 0;

    // The view's lunar range ends with its last lunar year: past it the wide
    // window gives way to a solar one.
    const int16_t last_lunar_year = shown_view().last_lunar_year;
    if (lunar_mode() == 1 && year > last_lunar_year) {
        set_lunar_mode(0);
        wn_close(window);
        // Past 2000 the option that reaches further is named; past 2100 nothing would help.
        calendar.range_error(last_lunar_year < lunar_extended_last_year ? "Run vemo --lunar-2100 for 2001 - 2100."
                                                                        : "");
        window = wn_open(solar_centre.x, solar_centre.y, form_width(MonthForm::solar), month_height, "", 2);
        count = draw_month_header(window, first);
        rows = 0;
    }

    const int month_index = month - 1;
    const ViewSettings& view = shown_view();
    const MonthForm form = view.form;
    // The star shows the selected day in the marked month only; the almanac
    // highlights it in every month.
    const bool marked = year == marked_year && month_index == marked_month;
    MonthCells cells = month_cells(view, year, month, form == MonthForm::almanac || marked ? day : 0);
    // The official days off in the almanac only; the described forms stay as they are.
    if (form == MonthForm::almanac) {
        const HolidayMarking marking = mark_holidays(cells, year, month);
        if (marking.notice) status_notice(*marking.notice);
        // Help on the marks where they are: a topic of its own, so that the almanac's stays as it was.
        if (marking.scheduled) help_context("Holidays", 2, 3);
    }
    for (int d = 1; d <= month_days[month_index]; ++d) {
        draw_cell(window, view, cells.cells[d]);
        if (++count > 6) {
            // The sixth row is the last one; no line feed after it.
            if (++rows < 6) wn_puts(window, "\n");
            count = 0;
        }
    }
    if (month == 2 && is_leap_year(year)) draw_cell(window, view, cells.cells[29]);

    draw_month_footer(window, year, month_index, day);
    if (form == MonthForm::almanac) draw_selected_day(window, view, cells, year, month, day);
    if (week_margin_shown) {
        shift_interior(window, -week_margin);
        // The spacer row stands under the rule unless the 1st is in one of the last two columns.
        draw_week_numbers(window, view, year, month, first, first < 5 ? 3 : 2);
    }
    return window;
}

// Clears the window, writes the weekday heading and its rule, and the blank cells before day 1.
int draw_month_header(Window* window, int blanks) {
    wn_clear(window);
    cursor_hide();
    const ViewSettings& view = shown_view();
    const MonthForm form = view.form;
    if (form == MonthForm::almanac)
        help_context("Almanac ", 2, 3);  // its topic is the tallest
    else if (form == MonthForm::lunar)
        help_context("Lunar   ", 2, 5);
    else
        help_context("lists   ", 12, 5);
    put_text(window, view, month_heading(view));
    wn_puts(window, ("\n  " + rule(has_lunar_days(form) ? 54 : 27) + "\n").c_str());
    // A 1st in the last two columns needs all six rows, so only then is the spacer row skipped.
    if (blanks < 5) wn_puts(window, "\n");
    for (int i = 0; i < blanks; ++i) wn_puts(window, blank_cell(view));
    return blanks > 0 ? blanks : 0;
}

// Writes the lower rule (lunar form and almanac) and the reverse-video date
// line with the date centred on it.
void draw_month_footer(Window* window, int year, int month_index, int day) {
    const ViewSettings& view = shown_view();
    const bool lunar = has_lunar_days(view.form);
    wn_gotoxy(window, 8, 0);
    if (lunar) wn_puts(window, ("  " + rule(54)).c_str());
    wn_reverse(window);
    wn_gotoxy(window, 9, 1);
    if (lunar)
        wn_printf(window, " %s ", rule(54).c_str());
    else
        wn_printf(window, "%29s", "");
    const std::string text = month_caption(view, year, month_index + 1, day);
    wn_gotoxy(window, 9, caption_column(text, view));
    put_text(window, view, text);
    wn_normal(window);
}
