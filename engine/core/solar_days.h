// Gregorian arithmetic on 32-bit day counts: leap years, the count of days
// from 1 January 1201, the offset from the first day of lunar year 1900, the
// weekday of a date, and the way back from a count to a date. Divisions
// truncate toward zero, as they always have in this program.
#pragma once

#include <cstdint>

// Days of each month in a common year (February 28), January first.
inline constexpr int16_t month_days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Days of a common year before the first of each month.
inline constexpr int16_t days_before_month[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// Month names as shown on screen and paper ("Septemer" is kept on purpose: HACKING.md lists the kept spellings).
inline constexpr const char* month_names[12] = {"January", "February", "March",    "April",   "May",      "June",
                                                "July",    "August",   "Septemer", "October", "November", "December"};

// A Gregorian date; month 1-12.
struct SolarDate {
    int16_t year, month, day;
    constexpr bool operator==(const SolarDate&) const = default;
};

// Tells whether a year of the Gregorian calendar has a 29 February.
constexpr bool is_leap_year(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days of a month (1-12) in a given year, the leap day included.
constexpr int16_t days_in_month(int32_t year, int month) {
    return static_cast<int16_t>(month_days[month - 1] + (month == 2 && is_leap_year(year) ? 1 : 0));
}

// Counts the Gregorian leap years from year 1 through n (n >= 0).
constexpr int32_t leap_years_through(int32_t n) { return n / 4 - n / 100 + n / 400; }

// Counts the days from 1 January 1201 (day 0) to a date; day 0 of a month
// gives the last day of the month before. Meant for years from 1201 on; an
// earlier year still gets the same formula.
constexpr int32_t day_number(int16_t year, int16_t month, int16_t day) {
    // The difference is taken in 16 bits, as the old program did, then widened.
    const int32_t y = static_cast<int16_t>(year - 1201);  // -32768 .. 32767
    // 1200 is a multiple of 400, so these quotients count the leap years 1201 .. year - 1.
    int32_t n = 365 * y + y / 4 - y / 100 + y / 400;  // |n| < 12 million
    // A month past December must not read past the table.
    for (int m = 0; m < month - 1 && m < 12; ++m) n += month_days[m];
    if (month > 2 && is_leap_year(year)) n += 1;
    return n + day - 1;
}

// The day number of 31 January 1900, the first day of lunar year 1900.
inline constexpr int32_t lunar_epoch_day_number = 255334;

// Counts the days from 31 January 1900 (day 0) to a date.
constexpr int32_t days_from_lunar_epoch(int16_t year, int16_t month, int16_t day) {
    return day_number(year, month, day) - lunar_epoch_day_number;
}

// Gives the weekday (0 Sunday .. 6 Saturday) of the first of a month, or 7
// for a month or year the solar calendar does not hold; month comes first.
constexpr int16_t weekday_of_first(int16_t month, int16_t year) {
    if (year < 1901 || month < 1 || month > 12 || year > 32000) return 7;
    const int32_t b = year - 1901;                                                  // 0 .. 30099
    int32_t d = 365 * b + leap_years_through(year - 1) - leap_years_through(1900);  // < 11 million
    d += days_before_month[month - 1];
    if (month > 2 && is_leap_year(year)) d += 1;
    // 1 January 1901 was a Tuesday.
    return static_cast<int16_t>((d + 2) % 7);
}

// Gives the weekday (0 Sunday .. 6 Saturday) of a day number (>= 0).
constexpr int16_t weekday_of_day_number(int32_t n) {
    // Day 0, 1 January 1201, was a Monday.
    return static_cast<int16_t>((n + 1) % 7);
}

// The date of a day number, the inverse of day_number for the days of the
// years 1201-32766 (n from 0 to 11,529,243).
constexpr SolarDate date_of_day_number(int32_t n) {
    // 146097 days in 400 years: the estimate is at most one year off.
    int32_t year = 1201 + static_cast<int32_t>(static_cast<int64_t>(n) * 400 / 146097);  // 1201 .. 32767
    while (year > 1201 && day_number(static_cast<int16_t>(year), 1, 1) > n) --year;
    while (year < 32766 && day_number(static_cast<int16_t>(year + 1), 1, 1) <= n) ++year;
    int32_t rest = n - day_number(static_cast<int16_t>(year), 1, 1);  // 0 .. 365
    int16_t month = 1;
    while (month < 12 && rest >= days_in_month(year, month)) rest -= days_in_month(year, month++);
    return {static_cast<int16_t>(year), month, static_cast<int16_t>(rest + 1)};
}
