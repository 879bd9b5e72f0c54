// The solar-term months: the days of the twelve sectional terms of each term
// year 1900-2000, and the term month a Gregorian date falls in.
//
// Outside the term table the nearest year's term days stand in, so nothing is
// read past it: a January of 1900 or earlier is placed against the January
// term of 1901 (6 January) and told as outside; later dates use the term days
// of 2000.
#pragma once

#include <cstdint>

inline constexpr int solar_term_years = 101;

// Earliest day of the month of each term: February .. December, then January.
inline constexpr int16_t solar_term_base_days[12] = {4, 5, 4, 5, 5, 7, 7, 7, 8, 7, 7, 5};

// One word per term year, 1900 first: twelve 2-bit offsets to the base days,
//
//   bit  31 .. 24 | 23 22  | 21 20 | .. | 3 2      | 1 0
//        always 0 | Feb    | Mar   | .. | Dec      | Jan of the next year
//
// so a word written in base 4 reads as the offsets of February to January.
inline constexpr uint32_t solar_term_offsets[solar_term_years] = {
    0x154551, 0x155555, 0x599555, 0x6A9A56, 0x554551,  // 1900-1904
    0x155555, 0x595555, 0x6A9A56, 0x554551, 0x155555,  // 1905-1909
    0x595555, 0x6A9A56, 0x554551, 0x155555, 0x155555,  // 1910-1914
    0x599655, 0x554511, 0x155551, 0x155555, 0x599655,  // 1915-1919
    0x554511, 0x155551, 0x155555, 0x599655, 0x554511,  // 1920-1924; 1921: November term on 8 November (011111111101)
    0x155551, 0x155555, 0x599555, 0x554501, 0x154551,  // 1925-1929
    0x155555, 0x599555, 0x554501, 0x154551, 0x155555,  // 1930-1934
    0x595555, 0x554501, 0x154551, 0x155555, 0x595555,  // 1935-1939
    0x554501, 0x154551, 0x155555, 0x595555, 0x544501,  // 1940-1944
    0x154511, 0x155555, 0x155555, 0x444100, 0x154511,  // 1945-1949
    0x155555, 0x155555, 0x444100, 0x154511, 0x155551,  // 1950-1954
    0x155555, 0x444100, 0x154511, 0x154551, 0x155555,  // 1955-1959
    0x444000, 0x154501, 0x154551, 0x155555, 0x444000,  // 1960-1964
    0x154501, 0x154551, 0x155555, 0x440000, 0x154501,  // 1965-1969
    0x154551, 0x155555, 0x440000, 0x144501, 0x154551,  // 1970-1974
    0x155555, 0x400000, 0x144101, 0x154511, 0x155555,  // 1975-1979
    0x400000, 0x144101, 0x154511, 0x155555, 0x000000,  // 1980-1984
    0x044100, 0x154511, 0x154551, 0x000000, 0x044000,  // 1985-1989
    0x154511, 0x154551, 0x000000, 0x044000, 0x154501,  // 1990-1994
    0x154551, 0x000000, 0x040000, 0x154501, 0x154551,  // 1995-1999
    0x000000,                                          // 2000
};

// Gives the day of the month of term k (0 February .. 11 January) in a term year.
constexpr int16_t term_day(int16_t year_index, int16_t term) {
    const int y = year_index < 0 ? 0 : year_index >= solar_term_years ? solar_term_years - 1 : year_index;
    const int k = term < 0 ? 0 : term > 11 ? 11 : term;
    return static_cast<int16_t>(((solar_term_offsets[y] >> (2 * (11 - k))) & 3) + solar_term_base_days[k]);
}

// Orders two month-and-day pairs: the month difference, or the day difference in the same month.
constexpr int16_t compare_month_day(int16_t month1, int16_t day1, int16_t month2, int16_t day2) {
    return static_cast<int16_t>(month1 != month2 ? month1 - month2 : day1 - day2);
}

// A date placed in the term months.
struct TermPlace {
    int16_t term_year;
    int16_t term_month;  // 1 from the February term .. 12 from the January term
    int16_t compared;    // where the search stopped: 0 exactly on a term day
    bool inside;         // false for a January of 1900 or earlier
};

// Places a date in its term year and term month.
constexpr TermPlace solar_term_month(int16_t year, int16_t month, int16_t day) {
    if (month == 1) {
        // January belongs to the term year before, whose last term it holds.
        const int16_t r = compare_month_day(1, day, 1, term_day(static_cast<int16_t>(year - 1901), 11));
        return {static_cast<int16_t>(year - 1), static_cast<int16_t>(r < 0 ? 11 : 12), r, year > 1900};
    }
    int16_t e = 2;
    int16_t r = 0;
    while (e < 13) {
        r = compare_month_day(month, day, e, term_day(static_cast<int16_t>(year - 1900), static_cast<int16_t>(e - 2)));
        if (r < 0) break;
        ++e;
        if (r == 0) break;
    }
    const int16_t t = static_cast<int16_t>(e - 2);
    // A February date before the February term ends the previous term year.
    if (t == 0) return {static_cast<int16_t>(year - 1), 12, r, true};
    return {year, t, r, true};
}
