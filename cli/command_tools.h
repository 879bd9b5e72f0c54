// The command line's tools: today's or a given day's lunar date, the day of
// a lunar date, a month as text and the printed sheet's bytes, all on the
// standard output and none of them opening the calendar or the terminal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "date_text.h"
#include "tool_options.h"

// The years the month listing, the sheet and the calendar's first month
// keep to, as the calendar's navigation does.
constexpr int first_calendar_year = 1901;
constexpr int last_calendar_year = 30000;

// "YYYY-MM is not in the calendar, which shows the years 1901 to 30000",
// for a month of a year outside them.
std::string outside_calendar(int year, int month);

// Answers a request. rest holds the arguments the options left (rest[0] is
// the program; --sheet reads its margin from rest[1]); today is the local
// date as the clock gives it, any year (a clock past the 16-bit year is out of
// range, not wrapped); the lunar years run from 1900 through last_year.
// now is the time in seconds since 1970 UTC, for the stamps of --ics.
ToolAnswer answer_tool(const ToolRequest& request, const std::vector<char*>& rest, DateFields today, int16_t last_year,
                       int64_t now = 0);

// Answers a request for today's date and the lunar years 1900 through
// last_year, writes the answer on the standard streams, and returns the status.
int run_tool(const ToolRequest& request, const std::vector<char*>& rest, int16_t last_year);
