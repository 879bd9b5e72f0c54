// The calendar engine: Gregorian day counts and weekdays, the packed table of
// the Chinese lunar years 1900-2100, conversion of a solar date to its lunar
// date with the sexagenary values and the zodiac animal, the way back, and
// the solar-term months. Its only screen output is the " Attention " box.
#pragma once

#include <cstdint>

// Days of each month in a common year (February 28), January first.
extern const int16_t month_days[12];
// Days of a common year before the first of each month.
extern const int16_t days_before_month[12];
// Month names as shown on screen and paper ("Septemer" kept as it always was).
extern const char* const month_names[12];
// Zodiac animals in branch order, "MOUSE" first.
extern const char* const zodiac_names[12];

// The span of the lunar table: words exist for lunar_first_year onwards,
// lunar_max_years of them (through 2100); the engine converts through
// lunar_last_year (2000 unless switched to 2100), which also names the end
// of the span in the " Attention " box.
constexpr int16_t lunar_first_year = 1900;
constexpr int lunar_max_years = 201;
constexpr int16_t lunar_default_last_year = 2000;
constexpr int16_t lunar_extended_last_year = 2100;
extern int16_t lunar_last_year;
// Converts through lunar 2100 (the table then ends on 28 January 2101). Call
// it before the first conversion: it sets lunar_last_year to 2100 and clears
// year_tables_built so the next conversion rebuilds the year tables for the
// longer span. To go back, set lunar_last_year to 2000 and clear
// year_tables_built again. The solar-term months stay 1900-2000 either way.
void lunar_table_to_2100();
// Number of lunar years converted: lunar_last_year - 1899, within the table.
int16_t lunar_year_count();

// One packed word per lunar year, 1900 first.
extern const uint32_t lunar_year_info[lunar_max_years];
// Days of a short and a long lunar month, indexed by the size bit.
extern const int16_t lunar_month_sizes[2];
// Term days: base day per sectional term, and packed offsets per term year 1900-2000.
constexpr int solar_term_years = 101;
extern const int16_t solar_term_base_days[12];
extern const uint32_t solar_term_offsets[solar_term_years];

// Set once the first conversion has built the year tables.
extern int16_t year_tables_built;

class LunarCalendar {
public:
    // Solar arithmetic
    int32_t day_number(int16_t year, int16_t month, int16_t day);
    int32_t days_from_lunar_epoch(int16_t year, int16_t month, int16_t day);
    int16_t weekday_of_first(int16_t month, int16_t year);

    // Lunar conversion; returns the zodiac name of the lunar year.
    const char* solar_to_lunar(int16_t year, int16_t month, int16_t day, int16_t& lunar_year, int16_t& lunar_month,
                               int16_t& lunar_day);
    void range_error(const char* message);
    void build_year_tables();
    void load_lunar_year(int16_t year_index);
    void days_to_lunar(int32_t offset, int16_t& year_index, int16_t& month_index, int16_t& day_index, int16_t& leap);
    void compute_sexagenary(int16_t year_index, int16_t month_index, int32_t offset, int16_t hour);

    // Further lunar operations
    int32_t lunar_to_days(int16_t year, int16_t month, int16_t day, int16_t leap);
    int16_t solar_term_month(int16_t year, int16_t month, int16_t day, int16_t& term_year, int16_t& term_month);
    int16_t term_day(int16_t year_index, int16_t term);
    int16_t compare_month_day(int16_t month1, int16_t day1, int16_t month2, int16_t day2);

    int16_t months_in_year[lunar_max_years];
    int16_t days_in_year[lunar_max_years];
    int16_t month_length[13];
    int16_t leap_month;
    int16_t year_stem, year_branch;
    int16_t month_stem, month_branch;
    int16_t day_stem, day_branch;
    int16_t hour_stem, hour_branch;
};
