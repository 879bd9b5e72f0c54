#include "year_view.h"

#include "calendar_state.h"
#include "holiday_marks.h"
#include "input.h"
#include "month_view.h"
#include "platform.h"
#include "print_month.h"
#include "solar_days.h"
#include "view_state.h"
#include "window.h"
#include "year_text.h"

namespace {

constexpr int first_year = 1901;
constexpr int last_year = 30000;
constexpr KeyCode key_enter = 13;
constexpr KeyCode key_esc = 27;

// The colours of the page on the month window's blue, and what a
// monochrome display shows instead; the marks' characters tell the same.
int style_attr(const Window* window, YearStyle style, bool mono) {
    switch (style) {
        case YearStyle::plain:
            break;
        case YearStyle::name:
            return mono ? 0x07 : 0x1F;  // white
        case YearStyle::selected_name:
        case YearStyle::today:
            return window->reverse_attr;
        case YearStyle::lunar_month:
            return mono ? 0x0F : 0x1B;  // bright cyan
        case YearStyle::term:
            return mono ? 0x0F : 0x1E;  // yellow, as in the almanac
        case YearStyle::festival:
            return mono ? 0x0F : 0x1C;  // bright red, as in the almanac
        case YearStyle::day_off:
            return mono ? 0x0F : 0x1F;  // bright white, as in the almanac
        case YearStyle::workday:
            return mono ? 0x0F : 0x1D;  // bright magenta, as in the almanac
    }
    return window->text_attr;
}

void draw_year(Window* window, int year, int selected_month) {
    int today_year = 0, today_month = 0, today_day = 0;
    dos_get_date(today_year, today_month, today_day);
    const SolarDate today{static_cast<int16_t>(today_year), static_cast<int16_t>(today_month),
                          static_cast<int16_t>(today_day)};
    // The days off and workdays where a schedule file is there (a bad one's notice waits for the month view).
    const auto marks = [](MonthCells& cells, int y, int m) { mark_holidays(cells, y, m); };
    const YearPage page = year_page(year, shown_view(), selected_month, today, marks);
    const bool mono = (equipment_word() & 0x30) == 0x30;
    cursor_hide();
    for (int r = 0; r < year_page_rows && r < window->height; ++r)
        for (int c = 0; c < year_page_cols && c < window->width; ++c) {
            const auto row = static_cast<std::size_t>(r), col = static_cast<std::size_t>(c);
            wn_cell_put(window, r, c, static_cast<unsigned char>(page.text[row][col]),
                        style_attr(window, page.style[row][col], mono));
        }
    // The names in Chinese over their blanks.
    const int16_t normal = window->text_attr;
    for (const YearWideText& wide : page.wide) {
        if (wide.row >= window->height) continue;
        wn_gotoxy(window, wide.row, wide.col);
        window->text_attr = static_cast<int16_t>(style_attr(window, wide.style, mono));
        wn_puts_utf8(window, wide.text);
        window->text_attr = normal;
    }
}

// The month after or before the selected one, into the next or the last year, within the calendar's years.
void step_month(int& year, int& month, int step) {
    month += step;
    if (month > 12) {
        month = 1;
        ++year;
    }
    if (month < 1) {
        month = 12;
        --year;
    }
    if (year > last_year) {
        year = last_year;
        month = 12;
    }
    if (year < first_year) {
        year = first_year;
        month = 1;
    }
}

}  // namespace

void run_year_view(ShownMonth& shown) {
    int year = shown.year, month = shown.month;
    // The whole page, without a frame: its last row stays blank, so that a
    // terminal of 24 rows leaves it out. The clock beneath waits, covered.
    Window* window = wn_open(0, 0, year_page_cols, year_page_rows, "", 0);
    for (;;) {
        help_context("Year    ", 9, 2);
        draw_year(window, year, month);
        // Not the loop's key wait: a new day must not redraw the month beneath this window.
        const KeyCode key = get_key();
        if (key == key_left && year > first_year) --year;
        if (key == key_right && year < last_year) ++year;
        if (key == key_up) step_month(year, month, 1);
        if (key == key_down) step_month(year, month, -1);
        if (key == key_alt_p) print_month(printer_top_margin, month, year, shown_view());
        if (key == 'Y' || key == 'y' || key == key_esc || key == key_enter) {
            wn_close(window);
            if (key == key_enter) {
                shown.year = year;
                shown.month = month;
                const int length = days_in_month(year, month);
                if (shown.day > length) shown.day = length;
            }
            shown.window = draw_month(shown.window, shown.month, shown.year, shown.day, *shown.calendar);
            return;
        }
    }
}
