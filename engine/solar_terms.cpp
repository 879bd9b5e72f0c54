// The solar-term months of the engine object: the core's term days, with the
// range box for a January of 1900 or earlier.
#include "lunar_calendar.h"

// Gives the day of the month of term k (0 February .. 11 January) in a term year.
int16_t LunarCalendar::term_day(int16_t year_index, int16_t term) { return ::term_day(year_index, term); }

// Orders two month-and-day pairs: the month difference, or the day difference in the same month.
int16_t LunarCalendar::compare_month_day(int16_t month1, int16_t day1, int16_t month2, int16_t day2) {
    return ::compare_month_day(month1, day1, month2, day2);
}

// Places a date in its term year and term month (1 from the February term,
// 12 from the January term); returns 0 exactly on a term day. A January of
// 1900 or earlier shows the box, then is placed against the January term of 1901.
int16_t LunarCalendar::solar_term_month(int16_t year, int16_t month, int16_t day, int16_t& term_year,
                                        int16_t& term_month) {
    const TermPlace place = ::solar_term_month(year, month, day);
    if (!place.inside) range_error("Date out of range.\n");
    term_year = place.term_year;
    term_month = place.term_month;
    return place.compared;
}
