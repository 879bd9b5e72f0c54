// The printed month sheet as bytes: ESC/P control codes and code page 437
// text, built from a month and a margin by the engine core alone, and the
// margin as the command line gives it.
#pragma once

#include <cstdint>
#include <string>

#include "month_text.h"

// The sheet's bytes, exactly as they go to the printer; the lunar form is
// asked for only for the years the caller's lunar table holds.
// The weeks begin on start (Sunday unless asked).
std::string month_sheet(int top_margin, int month, int year, MonthForm form, WeekStart start = WeekStart::sunday);

// Blank lines above the sheet's title when the command line names none.
constexpr int16_t default_top_margin = 6;

// The largest margin: one page of 66 lines at six lines to the inch. A
// larger one would push the sheet onto a second page, or thousands of them.
constexpr int16_t max_top_margin = 66;

// The margin argument: an optional sign and digits, read up to the first
// other character; anything else gives 0. Saturates at the 16-bit limits.
int16_t parse_margin(const char* text);
