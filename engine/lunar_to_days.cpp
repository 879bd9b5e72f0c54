// The way back of the engine object: from a lunar date to its day count,
// with the box for a leap month that the year does not have.
//
// A lunar year outside the table gives, with no message, the count of the
// nearest day the table holds: 1 (31 January 1900) before 1900, and the count
// of the last day after lunar_last_year (23 January 2001, 36883; with the
// table to 2100, 28 January 2101, 73412).
#include <cstdio>

#include "lunar_calendar.h"

// Counts the days from 30 January 1900 to a lunar date (31 January 1900 is 1);
// a non-zero leap asks for the leap month of that number.
int32_t LunarCalendar::lunar_to_days(int16_t year, int16_t month, int16_t day, int16_t leap) {
    if (year_tables_built == 0) {
        build_year_tables();
        year_tables_built = 1;
    }
    const LunarCount count =
        lunar_day_count(year, month, day, leap != 0, {days_in_year, static_cast<std::size_t>(lunar_year_count())});
    if (count.range != LunarRange::inside) return count.days;
    // The loaded year is the one asked for.
    load_lunar_year(static_cast<int16_t>(year - lunar_first_year));
    if (count.leap_refused) {
        char text[64];
        std::snprintf(text, sizeof text, "%d is not a leap month in year %d.\n", month, year);
        range_error(text);
    }
    return count.days;
}
