#include "navigation.h"

#include "desktop.h"
#include "month_view.h"
#include "platform.h"
#include "print_month.h"

Window* clock_window = nullptr;
int16_t last_second = 0;

const KeyCode command_keys[20] = {
    key_f1,   key_up,     key_down, key_left, key_right, '+', key_pgup, key_pgdn, key_centre, '5',
    key_home, key_end,    '4',      '6',      'L',       'l', 'H',      'h',      key_alt_p,  0,
};

namespace {

constexpr int first_year = 1901;
constexpr int last_year = 30000;

int month_length(int month) { return month_days[month - 1]; }

// Closes the month window and opens it again at (x, y) in the current form.
void reopen(Window*& window, int x, int y, int month, int year, int day, LunarCalendar& calendar) {
    wn_close(window);
    window = open_month(x, y, month, year, day, calendar);
}

// Whether two windows' frames share a cell.
bool frames_overlap(const Window* a, const Window* b) {
    return a->x - 1 <= b->x + b->width && b->x - 1 <= a->x + a->width && a->y - 1 <= b->y + b->height &&
           b->y - 1 <= a->y + a->height;
}

// Carries out one command key.
void act(KeyCode key, Window*& window, int& month, int& year, int& day, LunarCalendar& calendar) {
    switch (key) {
        case key_up:
            if (++month > 12) {
                month = 1;
                ++year;
            }
            if (day > month_length(month)) day = month_length(month);
            if (year > last_year) year = last_year;
            break;
        case key_down:
            if (--month < 1) {
                month = 12;
                --year;
            }
            if (day > month_length(month)) day = month_length(month);
            if (year < first_year) year = first_year;
            break;
        case key_left:
            if (--year < first_year) year = first_year;
            break;
        case key_right:
            if (++year > last_year) year = last_year;
            break;
        case '4':
            if (--day <= 0) day = 1;
            break;
        case '6':
            if (++day > month_length(month)) day = month_length(month);
            break;
        case '+':
        case '5':
        case key_centre:
            wn_close(window);
            read_today(year, month, day);
            window = open_month(lunar_mode == 1 ? 10 : 25, 6, month, year, day, calendar);
            return;
        case 'H':
        case 'h':
            reopen(window, lunar_mode == 1 ? 11 : 25, 6, month, year, day, calendar);
            return;
        case 'L':
        case 'l':
            lunar_mode ^= 1;
            reopen(window, lunar_mode == 1 ? 11 : 25, 6, month, year, day, calendar);
            return;
        case key_home:
            reopen(window, 0, 0, month, year, day, calendar);
            return;
        case key_end:
            reopen(window, 0, 21, month, year, day, calendar);
            return;
        case key_pgup:
            reopen(window, 60, 0, month, year, day, calendar);
            return;
        case key_pgdn:
            reopen(window, 61, 20, month, year, day, calendar);
            return;
        case key_alt_p:
            print_month(printer_top_margin, month, year, calendar);
            help_context("lists   ", 12, 5);
            return;
        default:  // F1 reaches here only when no help is installed: nothing to do
            return;
    }
    window = draw_month(window, month, year, day, calendar);
}

}  // namespace

KeyCode run_calendar(int x, int y, LunarCalendar& calendar) {
    clock_window = wn_open(80, 0, 11, 1, "", 1);
    int year = 0, month = 0, day = 0;
    read_today(year, month, day);
    Window* window = open_month(x, y, month, year, day, calendar);
    KeyCode key = navigate(window, month, year, day, calendar);
    cursor_show();
    wn_close(window);
    wn_close(clock_window);
    clock_window = nullptr;
    return key;
}

void read_today(int& year, int& month, int& day) { dos_get_date(year, month, day); }

KeyCode navigate(Window*& window, int& month, int& year, int& day, LunarCalendar& calendar) {
    KeyCode key = wait_key(window, calendar);
    while (is_command_key(key)) {
        help_context("lists   ", 12, 5);
        act(key, window, month, year, day, calendar);
        key = wait_key(window, calendar);
    }
    return key;
}

int16_t is_command_key(KeyCode key) {
    for (const KeyCode* k = command_keys; *k; ++k)
        if (*k == key) return 1;
    return 0;
}

KeyCode wait_key(Window*& window, LunarCalendar& calendar) {
    // No busy wait: between ticks sleep until a key comes or the next second
    // begins (a few milliseconds late, so the tick sees the new second).
    while (!dos_key_waiting()) {
        clock_tick(window, calendar);
        int hour = 0, minute = 0, second = 0, hundredths = 0;
        dos_get_time(hour, minute, second, hundredths);
        dos_wait_key((100 - hundredths) * 10 + 5);
    }
    return get_key();
}

void clock_tick(Window*& window, LunarCalendar& calendar) {
    int hour = 0, minute = 0, second = 0, hundredths = 0;
    dos_get_time(hour, minute, second, hundredths);
    if (second == last_second) return;
    // A month window moved over the clock would get the time written into
    // its heading; the clock waits until it moves away.
    if (!frames_overlap(window, clock_window)) {
        wn_gotoxy(clock_window, 0, 1);
        wn_printf(clock_window, "%02d:%02d:%02d", hour, minute, second);
    }
    last_second = static_cast<int16_t>(second);
    if (hour == 0 && minute == 0 && second == 0) {
        wn_close(window);
        int y = 0, m = 0, d = 0;
        read_today(y, m, d);
        window = open_month(25, 6, m, y, d, calendar);
    }
}
