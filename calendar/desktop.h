// Start-up and shutdown: the full-screen window that keeps the user's page,
// the help file (beside the program, else in share/vemo),
// the clock check, the status line and the "-h" information box.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "window.h"

// Blank lines above the printed sheet's title; set from the command line.
extern int16_t printer_top_margin;

class Desktop {
public:
    explicit Desktop(const char* help_name);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // 1 to go on with the calendar, 0 when the information box ("-h") was asked for and shown.
    int16_t start(bool info_box);

    Window* screen;
    std::string program_dir;
    const char* help_name;
    std::string help_path;
};

// The directory part of a program path: everything before its last '/'.
// The help file is looked for there, joined with a '/'.
std::string exe_directory(const std::string& path);

// Where the help file is: the first of program_dir/name and
// program_dir/../share/vemo/name for which exists says yes, or "" for none.
std::string help_lookup(const std::string& program_dir, const std::string& name,
                        const std::function<bool(const std::string&)>& exists);

// 1 when today's year lies in min_year..max_year, -1 otherwise.
int16_t check_clock(int min_year, int max_year);

// The message of a failed clock check.
extern const char* const clock_message;

// The status line at the bottom of the page, open and filled.
Window* open_status_line();

// The "-h" screen; returns after a key.
void show_info_box();

// Puts the calendar screen's globals (margin, marked month, the clock and the loop's date) back to
// their values at start, for tests and fuzzers that run vemo_main again.
void calendar_reset();
