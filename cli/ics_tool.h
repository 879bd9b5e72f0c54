// vemo --ics: the anniversaries, festivals and solar terms of a span of
// Gregorian years as an iCalendar file on the standard output.
#pragma once

#include "tool_options.h"

ToolAnswer ics_tool(const ToolRequest& request, const ToolInput& input);
