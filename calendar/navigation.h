// The calendar screen's control: the clock, today's month, and the loop that
// waits for keys while the clock ticks and carries out each command key.
#pragma once

#include <cstdint>

#include "input.h"
#include "lunar_calendar.h"
#include "window.h"

extern Window* clock_window;
extern int16_t last_second;
KeyCode run_calendar(int x, int y, LunarCalendar& calendar);
void read_today(int& year, int& month, int& day);
KeyCode navigate(Window*& window, int& month, int& year, int& day, LunarCalendar& calendar);
int16_t is_command_key(KeyCode key);
// Waits for a key while the clock keeps the time and the date; window,
// month, year and day become today's when the date moves on.
KeyCode wait_key(Window*& window, int& month, int& year, int& day, LunarCalendar& calendar);
// Shows the time when it changed and the clock is in view; when the loop
// itself waits and the date has moved on, opens today's month at (25, 6)
// and makes it the loop's date.
void clock_tick(Window*& window, int& month, int& year, int& day, LunarCalendar& calendar);
