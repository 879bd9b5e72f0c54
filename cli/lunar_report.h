// One day told both ways, for the command line's --date and --from-lunar:
// the solar date, its weekday, the lunar date and the zodiac animal, taken
// from the engine core alone, and written as one line or one JSON object.
#pragma once

#include <cstdint>
#include <string>

#include "lunar_convert.h"
#include "solar_days.h"

struct LunarReport {
    SolarDate solar;
    int16_t weekday;  // 0 Sunday .. 6 Saturday
    LunarDate lunar;
    const char* zodiac;
};

// What a conversion found.
enum class ReportStatus {
    ok,
    outside_table,   // the lunar years 1900 through the last year do not hold the date
    too_short,       // the lunar month has fewer days than asked for
    not_leap_month,  // a leap month asked for that the year does not have
};

struct ReportResult {
    ReportStatus status;
    LunarReport report;  // meaningful when status is ok
};

// The report of a solar date; the lunar years run from 1900 through last_year.
ReportResult report_of_solar(SolarDate date, int16_t last_year);

// The report of a lunar date (month 1-12, day 1-30; leap: the leap month of that number).
ReportResult report_of_lunar(LunarDate date, int16_t last_year);

// "2020-06-14 Sunday  lunar 2020 leap 4-23  MOUSE" and a line end.
std::string report_line(const LunarReport& report);

// {"date":"2020-06-14","weekday":"Sunday","lunar":{"year":2020,"month":4,"day":23,"leap":true},"zodiac":"MOUSE"}
// and a line end.
std::string report_json(const LunarReport& report);

// The first and the last solar day of the lunar years 1900 through last_year.
SolarDate first_table_day();
SolarDate last_table_day(int16_t last_year);

// A date as "YYYY-MM-DD".
std::string iso_date(int year, int month, int day);
