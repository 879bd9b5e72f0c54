// Solar to lunar conversion: the year tables, unpacking one year's months,
// walking a day offset into lunar year, month and day, and the sexagenary
// values of the date.
//
// Dates outside the table are answered with the nearest day it holds: a date
// after its last day (23 January 2001; 28 January 2101 once switched to 2100)
// shows the "Date ouf of range." box and then gives that last day (lunar
// 2000, 12, 29, "DRAGON"; lunar 2100, 12, 29, "MONKEY"); a date before
// 31 January 1900 gives that first day (lunar 1900, 1, 1, "MOUSE") without a
// box. The sexagenary values then describe that same day.
#include "lunar_calendar.h"

int16_t year_tables_built = 0;

namespace {

// Gives the size (29 or 30) of a month from its size bit in a table word.
int16_t month_size(uint32_t word, int bit) { return lunar_month_sizes[(word >> bit) & 1]; }

}  // namespace

// Fills the day and month counts of every lunar year from the table.
void LunarCalendar::build_year_tables() {
    for (int i = 0; i < lunar_year_count(); ++i) {
        const uint32_t w = lunar_year_info[i];
        const bool has_leap = (w & 0xF) != 0;
        int16_t days = has_leap ? month_size(w, 16) : 0;
        for (int bit = 4; bit <= 15; ++bit) days = static_cast<int16_t>(days + month_size(w, bit));
        days_in_year[i] = days;
        months_in_year[i] = has_leap ? 13 : 12;
    }
}

// Unpacks one lunar year's months, in calendar order with the leap month
// after its namesake, into month_length and leap_month.
void LunarCalendar::load_lunar_year(int16_t year_index) {
    const uint32_t w = lunar_year_info[year_index];
    const int16_t leap = static_cast<int16_t>(w & 0xF);
    leap_month = leap;
    month_length[12] = 0;
    if (leap != 0) month_length[leap] = month_size(w, 16);
    for (int m = 0; m < 12; ++m) {
        // Regular months after the leap month stand one entry later.
        const int entry = (leap != 0 && m >= leap) ? m + 1 : m;
        month_length[entry] = month_size(w, 15 - m);
    }
}

// Walks a day offset from 31 January 1900 into year, month and day indices
// (the month as its number - 1), setting leap to 1 in a leap month.
void LunarCalendar::days_to_lunar(int32_t offset, int16_t& year_index, int16_t& month_index, int16_t& day_index,
                                  int16_t& leap) {
    const int16_t years = lunar_year_count();
    int32_t d = offset;
    int16_t i = 0;
    if (d < 0) {
        // Before the table: its first day, with no message.
        d = 0;
    } else {
        while (i < years && d > 0) d -= days_in_year[i++];
        // An offset ending exactly on a year's end is day 0 of the next year.
        if (d < 0) d += days_in_year[--i];
        if (i == years) {
            range_error("Date ouf of range.");
            // Past the table: its last day.
            i = static_cast<int16_t>(years - 1);
            d = days_in_year[i] - 1;
        }
    }
    year_index = i;
    load_lunar_year(i);

    int16_t j = 0;
    while (j < 13 && d > 0) d -= month_length[j++];
    if (d < 0) d += month_length[--j];
    if (leap_month > 0) {
        leap = j == leap_month ? 1 : 0;
        // The leap month takes the number of the month before it.
        if (j >= leap_month) --j;
    }
    month_index = j;
    day_index = static_cast<int16_t>(d);
}

// Sets the stems (1-10) and branches (1-12) of the year, month, day and hour.
void LunarCalendar::compute_sexagenary(int16_t year_index, int16_t month_index, int32_t offset, int16_t hour) {
    const int y = year_index % 60;
    year_stem = static_cast<int16_t>((y + 6) % 10 + 1);
    year_branch = static_cast<int16_t>(y % 12 + 1);
    const int m = (12 * year_index + month_index) % 60;
    month_stem = static_cast<int16_t>((m + 4) % 10 + 1);
    month_branch = static_cast<int16_t>((m + 2) % 12 + 1);
    const int32_t d = offset % 60;
    day_stem = static_cast<int16_t>(d % 10 + 1);
    day_branch = static_cast<int16_t>((d + 4) % 12 + 1);
    hour_branch = static_cast<int16_t>(((hour + 1) / 2) % 12 + 1);
    hour_stem = static_cast<int16_t>(((day_stem - 1) * 12 % 10 + hour_branch - 1) % 10 + 1);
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
