// ISO dates, months and years as the command line's tools take them:
// "YYYY-MM-DD", "YYYY-MM" and "YYYY", read as numbers only; what the numbers
// must be (a real Gregorian day, a lunar month and day) is for the caller to
// decide.
#pragma once

#include <optional>
#include <string_view>
#include <utility>

// A date as written: year, month and day (0 for a month alone).
struct DateFields {
    int year, month, day;
};

// Reads "YYYY-MM-DD": a year of 4 or 5 digits, a month and a day of 2 digits
// each, joined by '-', and nothing else.
std::optional<DateFields> read_iso_date(std::string_view text);

// Reads "YYYY-MM" the same way; the day comes back as 0.
std::optional<DateFields> read_iso_month(std::string_view text);

// A lunar date as written: its numbers, and whether the month is the leap month.
struct LunarFields {
    DateFields date;
    bool leap;
};

// Reads a lunar date, "YYYY-MM-DD", or "YYYY-LMM-DD" for a leap month.
std::optional<LunarFields> read_lunar_date(std::string_view text);

// Reads "YYYY..YYYY", two years of 4 or 5 digits each; the first may not
// come after the second.
std::optional<std::pair<int, int>> read_year_span(std::string_view text);

// Reads "YYYY": a year of 4 or 5 digits and nothing else.
std::optional<int> read_iso_year(std::string_view text);
