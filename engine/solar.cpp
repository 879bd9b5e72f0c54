// Gregorian arithmetic of the engine object: the core's day counts and
// weekdays, with the range box for a year before 1201.
#include "lunar_calendar.h"

// Counts the days from 1 January 1201 (day 0) to a date; a year before 1201
// shows the box, and the count goes on by the same formula.
int32_t LunarCalendar::day_number(int16_t year, int16_t month, int16_t day) {
    if (static_cast<int16_t>(year - 1201) < 0) range_error("Solar Date out of range.");
    return ::day_number(year, month, day);
}

// Counts the days from 31 January 1900, the first day of lunar year 1900.
int32_t LunarCalendar::days_from_lunar_epoch(int16_t year, int16_t month, int16_t day) {
    return day_number(year, month, day) - day_number(1900, 1, 31);
}

// Gives the weekday (0 Sunday .. 6 Saturday) of the first of a month, or 7
// for a month or year the solar calendar does not hold; month comes first.
int16_t LunarCalendar::weekday_of_first(int16_t month, int16_t year) { return ::weekday_of_first(month, year); }
