// The Unix options of the command line (those beginning with "--"): taken
// out before the old rules for the margin and "-h" read what is left.
#pragma once

#include <vector>

#include "tool_options.h"

struct LongOptions {
    bool lunar_2100 = false;
    bool monday = false;   // weeks from Monday
    bool almanac = false;  // the almanac in place of the lunar form
    ToolRequest tool;      // a tool asked for instead of the calendar
    int exit_status = -1;  // >= 0: the options answered, end with this status
};

// Takes the "--" options out of args (args[0], the program, stays; "--"
// ends the options) and answers --help and --version on the standard output.
LongOptions take_long_options(std::vector<char*>& args);
