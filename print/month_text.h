// The month view's texts as plain strings: the weekday heading, the day
// cells and the date line's caption, in either form. The window and the
// command line's month listing both write these.
#pragma once

#include <string>

// The weekday heading: "    Sun     Mon ..." (lunar) or "  Su  Mo ..." (solar).
const char* month_heading(bool lunar);

// The cell of a day before the 1st: 8 blanks (lunar) or 4 (solar).
const char* blank_cell(bool lunar);

// The 8-column lunar cell of day d: "   *    " starred, "  %2d[>1]" when a
// lunar month begins on it, else "  %2d[%2d]" with the lunar day.
std::string lunar_cell(int d, int lunar_day, bool starred);

// The 4-column solar cell of day d: "   *" starred, else "  %2d".
std::string solar_cell(int d, bool starred);

// The date line's text: "%s %d, %d" with the month's name, the day and the
// year, in the lunar form followed by the lunar years and months the month
// spans and the zodiac animal.
std::string lunar_caption(int month_index, int day, int year, int y1, int m1, int y2, int m2, const char* zodiac);
std::string solar_caption(int month_index, int day, int year);

// The column where the caption stands, centred on the date line as the window has always done it.
int caption_column(const std::string& caption, bool lunar);
