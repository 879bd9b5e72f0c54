// Solar to lunar conversion of the engine object: its year tables, the
// loaded year, the walk of a day offset and the sexagenary values, each the
// core's arithmetic kept in the object's fields.
//
// Dates outside the table are answered with the nearest day it holds: a date
// after its last day (23 January 2001; 28 January 2101 once switched to 2100)
// shows the "Date ouf of range." box and then gives that last day (lunar
// 2000, 12, 29, "DRAGON"; lunar 2100, 12, 29, "MONKEY"); a date before
// 31 January 1900 gives that first day (lunar 1900, 1, 1, "MOUSE") without a
// box. The sexagenary values then describe that same day.
#include <algorithm>

#include "lunar_calendar.h"

// Fills the day and month counts of every lunar year of the table, so that
// either span can be converted without building them again.
void LunarCalendar::build_year_tables() {
    for (int i = 0; i < lunar_max_years; ++i) {
        const LunarYear year = unpack_lunar_word(lunar_year_info[i]);
        days_in_year[i] = year.days;
        months_in_year[i] = year.months;
    }
}

// Unpacks one lunar year's months, in calendar order with the leap month
// after its namesake, into month_length and leap_month.
void LunarCalendar::load_lunar_year(int16_t year_index) {
    const LunarYear& year = lunar_years.year[year_index];
    std::copy(year.month_length.begin(), year.month_length.end(), month_length);
    leap_month = year.leap_month;
}

// Walks a day offset from 31 January 1900 into year, month and day indices
// (the month as its number - 1), setting leap to 1 in a leap month; a year
// without a leap month leaves leap as it was.
void LunarCalendar::days_to_lunar(int32_t offset, int16_t& year_index, int16_t& month_index, int16_t& day_index,
                                  int16_t& leap) {
    const LunarPlace place =
        lunar_place_of_offset(offset, {days_in_year, static_cast<std::size_t>(lunar_year_count())});
    if (place.range == LunarRange::after_table) range_error("Date ouf of range.");
    year_index = place.year_index;
    load_lunar_year(place.year_index);
    if (leap_month > 0) leap = place.leap ? 1 : 0;
    month_index = place.month_index;
    day_index = place.day_index;
}

// Sets the stems (1-10) and branches (1-12) of the year, month, day and hour.
void LunarCalendar::compute_sexagenary(int16_t year_index, int16_t month_index, int32_t offset, int16_t hour) {
    const Sexagenary s = sexagenary_of(year_index, month_index, offset, hour);
    year_stem = s.year_stem, year_branch = s.year_branch;
    month_stem = s.month_stem, month_branch = s.month_branch;
    day_stem = s.day_stem, day_branch = s.day_branch;
    hour_stem = s.hour_stem, hour_branch = s.hour_branch;
}

// Converts a Gregorian date to its lunar year, month number and day, and
// returns the zodiac animal of that lunar year.
const char* LunarCalendar::solar_to_lunar(int16_t year, int16_t month, int16_t day, int16_t& lunar_year,
                                          int16_t& lunar_month, int16_t& lunar_day) {
    if (year_tables_built == 0) {
        build_year_tables();
        year_tables_built = 1;
    }
    int32_t offset = days_from_lunar_epoch(year, month, day);
    int16_t leap = 0;
    int16_t y = 0, m = 0, d = 0;
    days_to_lunar(offset, y, m, d, leap);
    // Outside the table the sexagenary values follow the day delivered.
    if (offset < 0) offset = 0;
    if (y == lunar_year_count() - 1) {
        int32_t last = -1;
        for (int i = 0; i <= y; ++i) last += days_in_year[i];
        if (offset > last) offset = last;
    }
    compute_sexagenary(y, m, offset, 0);
    lunar_year = static_cast<int16_t>(y + lunar_first_year);
    lunar_month = static_cast<int16_t>(m + 1);
    lunar_day = static_cast<int16_t>(d + 1);
    return zodiac_names[(year_branch - 1) % 12];
}
