#include "lunar_report.h"

#include <cstdio>

namespace {

// The weekdays in English, Sunday first.
const char* const weekday_names[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The report of a day inside the lunar table.
LunarReport report_of_place(SolarDate date, const LunarPlace& place) {
    const LunarDate lunar = place.date();
    const int32_t n = day_number(date.year, date.month, date.day);
    return {date, weekday_of_day_number(n), lunar, zodiac_of(lunar.year)};
}

}  // namespace

ReportResult report_of_solar(SolarDate date, int16_t last_year) {
    const LunarPlace place = lunar_place_of(date, last_year);
    if (place.range != LunarRange::inside) return {ReportStatus::outside_table, {}};
    return {ReportStatus::ok, report_of_place(date, place)};
}

ReportResult report_of_lunar(LunarDate date, int16_t last_year) {
    if (date.year < lunar_first_year || date.year > last_year) return {ReportStatus::outside_table, {}};
    const auto length = lunar_month_length(date.year, date.month, date.leap, last_year);
    if (!length) return {date.leap ? ReportStatus::not_leap_month : ReportStatus::outside_table, {}};
    if (date.day > *length) return {ReportStatus::too_short, {}};
    const LunarCount count = lunar_day_count(date.year, date.month, date.day, date.leap, lunar_year_days(last_year));
    // The count starts with 1 on the table's first day, 31 January 1900.
    const SolarDate solar = date_of_day_number(count.days - 1 + lunar_epoch_day_number);
    return report_of_solar(solar, last_year);
}

std::string report_line(const LunarReport& r) {
    char text[128];
    std::snprintf(text, sizeof text, "%s %s  lunar %d %s%d-%d  %s\n",
                  iso_date(r.solar.year, r.solar.month, r.solar.day).c_str(), weekday_names[r.weekday], r.lunar.year,
                  r.lunar.leap ? "leap " : "", r.lunar.month, r.lunar.day, r.zodiac);
    return text;
}

std::string report_json(const LunarReport& r) {
    char text[192];
    std::snprintf(text, sizeof text,
                  "{\"date\":\"%s\",\"weekday\":\"%s\",\"lunar\":{\"year\":%d,\"month\":%d,\"day\":%d,\"leap\":%s},"
                  "\"zodiac\":\"%s\"}\n",
                  iso_date(r.solar.year, r.solar.month, r.solar.day).c_str(), weekday_names[r.weekday], r.lunar.year,
                  r.lunar.month, r.lunar.day, r.lunar.leap ? "true" : "false", r.zodiac);
    return text;
}

SolarDate first_table_day() { return date_of_day_number(lunar_epoch_day_number); }

SolarDate last_table_day(int16_t last_year) {
    int32_t days = 0;
    for (int16_t length : lunar_year_days(last_year)) days += length;
    return date_of_day_number(lunar_epoch_day_number + days - 1);
}

std::string iso_date(int year, int month, int day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}
