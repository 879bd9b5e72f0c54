// The printed month sheet as bytes: ESC/P control codes and code page 437
// text, built from a month, a margin and the engine alone.
#pragma once

#include <string>

#include "lunar_calendar.h"

// The sheet's bytes, exactly as they go to the printer (lunar: the lunar
// form, asked for only where the lunar table reaches).
std::string month_sheet(int top_margin, int month, int year, bool lunar, LunarCalendar& calendar);
