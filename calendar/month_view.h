// The month view: one solar month drawn into a framed window, in the narrow
// solar form or the wide lunar form, with the selected day starred in the
// marked month and a reverse-video date line.
#pragma once

#include <cstdint>

#include "lunar_calendar.h"
#include "print_month.h"  // lunar_mode
#include "window.h"

// The month of the first drawing of the run, where the selected day is starred.
extern int16_t marked_set;
extern int16_t marked_year;
extern int16_t marked_month;  // 0..11

// Opens a month window at column x, row y in the current form and draws the
// month; returns the window in use.
Window* open_month(int x, int y, int month, int year, int day, LunarCalendar& calendar);

// Draws month (1..12) of year into window; returns the window that holds
// the drawing: the same one, or a new solar one when the lunar form had to
// be dropped for a year beyond the lunar table.
Window* draw_month(Window* window, int month, int year, int day, LunarCalendar& calendar);

int draw_month_header(Window* window, int blanks);
void draw_lunar_cell(Window* window, int year, int month_index, int d, int marked_year, int marked_month, int day,
                     LunarCalendar& calendar);
void draw_solar_cell(Window* window, int year, int month_index, int d, int marked_year, int marked_month, int day,
                     LunarCalendar& calendar);
void draw_month_footer(Window* window, int year, int month_index, int day, LunarCalendar& calendar);
