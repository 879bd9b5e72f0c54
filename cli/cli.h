// The command line of vemo: the "--" options, --help and --version, the
// tools that answer on the standard output without opening the calendar
// (command_tools.h), and the old rules for the margin and "-h". Nothing
// here opens a window, reads a key or touches the terminal.
#pragma once

#include <cstdint>

#include "month_sheet.h"

struct CommandLine {
    int exit_status = -1;                     // >= 0: the command line was answered (or refused); end with this status
    bool lunar_2100 = false;                  // the lunar table to 2100
    bool monday = false;                      // weeks from Monday to Sunday
    bool almanac = false;                     // open in the almanac, the lunar form with terms and festivals
    bool info_box = false;                    // "-h": the information box instead of the calendar
    int16_t top_margin = default_top_margin;  // blank lines above a printed sheet's title
    int start_year = 0, start_month = 0;      // the month the calendar opens at; 0: today's
};

// Reads the command line and answers what needs no terminal: --help,
// --version, a tool, a malformed option or a margin beyond one page, each on
// the standard streams with its exit status. Otherwise says how the calendar starts.
CommandLine run_command_line(int argc, char** argv);

// Tells whether a word of the old command line is meant as the month the
// calendar opens at: a year of 4 or 5 digits and a '-' ("2027-02"), as no
// margin is written.
bool is_month_word(const char* arg);

// Tells whether a word of the old command line asks for the information
// box: anything beginning with "-h", as it always was ("-help", "-h1000").
bool is_info_request(const char* arg);
