// Gregorian arithmetic: day counts from 1 January 1201, the offset from the
// first day of lunar year 1900, and the weekday on which a month begins.
#include "lunar_calendar.h"

const int16_t month_days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

const int16_t days_before_month[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// "Septemer" is spelt as the program has always shown it, on purpose.
const char* const month_names[12] = {"January", "February", "March",    "April",   "May",      "June",
                                     "July",    "August",   "Septemer", "October", "November", "December"};

namespace {

// Tells whether a year of the Gregorian calendar has a 29 February.
bool is_leap_year(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Counts the Gregorian leap years from year 1 through n (truncating division).
int32_t leap_years_through(int32_t n) { return n / 4 - n / 100 + n / 400; }

}  // namespace

// Counts the days from 1 January 1201 (day 0) to a date; day 0 of a month
// gives the last day of the month before.
int32_t LunarCalendar::day_number(int16_t year, int16_t month, int16_t day) {
    // The difference is taken in 16 bits, as the old program did, then widened.
    const int32_t y = static_cast<int16_t>(year - 1201);
    if (y < 0) range_error("Solar Date out of range.");
    // 1200 is a multiple of 400, so these quotients count the leap years 1201 .. year - 1.
    int32_t n = 365 * y + y / 4 - y / 100 + y / 400;
    // A month past December must not read past the table.
    for (int m = 0; m < month - 1 && m < 12; ++m) n += month_days[m];
    if (month > 2 && is_leap_year(year)) n += 1;
    return n + day - 1;
}

// Counts the days from 31 January 1900, the first day of lunar year 1900.
int32_t LunarCalendar::days_from_lunar_epoch(int16_t year, int16_t month, int16_t day) {
    return day_number(year, month, day) - day_number(1900, 1, 31);
}

// Gives the weekday (0 Sunday .. 6 Saturday) of the first of a month, or 7
// for a month or year the solar calendar does not hold; month comes first.
int16_t LunarCalendar::weekday_of_first(int16_t month, int16_t year) {
    if (year < 1901 || month < 1 || month > 12 || year > 32000) return 7;
    const int32_t b = year - 1901;                                                  // 0 .. 30099
    int32_t d = 365 * b + leap_years_through(year - 1) - leap_years_through(1900);  // < 11 million
    d += days_before_month[month - 1];
    if (month > 2 && is_leap_year(year)) d += 1;
    // 1 January 1901 was a Tuesday.
    return static_cast<int16_t>((d + 2) % 7);
}
