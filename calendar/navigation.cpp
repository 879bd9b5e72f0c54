#include "navigation.h"

#include "command_keys.h"
#include "month_view.h"
#include "platform.h"

Window* clock_window = nullptr;
int16_t last_second = 0;

namespace {

// Whether two windows' frames share a cell.
bool frames_overlap(const Window* a, const Window* b) {
    return a->x - 1 <= b->x + b->width && b->x - 1 <= a->x + a->width && a->y - 1 <= b->y + b->height &&
           b->y - 1 <= a->y + a->height;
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
    while (const CommandKey* command = find_command_key(key)) {
        help_context("lists   ", 12, 5);
        ShownMonth shown{window, month, year, day};
        command->action(shown, calendar);
        window = shown.window;
        month = shown.month;
        year = shown.year;
        day = shown.day;
        key = wait_key(window, calendar);
    }
    return key;
}

int16_t is_command_key(KeyCode key) { return find_command_key(key) != nullptr ? 1 : 0; }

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
        window = open_month(solar_centre.x, solar_centre.y, m, y, d, calendar);  // in either form
    }
}
