// The way back: from a lunar date to its day count.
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
    const int n = year - lunar_first_year;
    const int years = lunar_year_count();
    if (n < 0) return 1;
    int32_t s = 0;
    for (int i = 0; i < n && i < years; ++i) s += days_in_year[i];
    if (n >= years) return s;

    load_lunar_year(static_cast<int16_t>(n));
    const int16_t l = leap_month;
    // The leap month stands after its namesake, so a later month (or the
    // leap month itself) has one more month before it.
    int before = (l != 0 && (month > l || (month == l && leap != 0))) ? month : month - 1;
    if (before > 13) before = 13;
    for (int j = 0; j < before; ++j) s += month_length[j];
    if (leap != 0 && month != l) {
        char text[64];
        std::snprintf(text, sizeof text, "%d is not a leap month in year %d.\n", month, year);
        range_error(text);
    }
    return s + day;
}
