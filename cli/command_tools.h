// The command line's tools: today's or a given day's lunar date, the day of
// a lunar date, a month as text and the printed sheet's bytes, all on the
// standard output and none of them opening the calendar or the terminal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "date_text.h"
#include "tool_options.h"

// Answers a request. rest holds the arguments the options left (rest[0] is
// the program; --sheet reads its margin from rest[1]); today is the local
// date as the clock gives it, any year (a clock past the 16-bit year is out of
// range, not wrapped); the lunar years run from 1900 through last_year.
ToolAnswer answer_tool(const ToolRequest& request, const std::vector<char*>& rest, DateFields today, int16_t last_year);

// Answers a request for today's date and the lunar years 1900 through
// last_year, writes the answer on the standard streams, and returns the status.
int run_tool(const ToolRequest& request, const std::vector<char*>& rest, int16_t last_year);
