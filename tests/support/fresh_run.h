// Runs the whole program on the in-memory machine from a fresh state; shared
// by the screen tests and the key-stream fuzzer.
#pragma once

#include <string>
#include <vector>

#include "calendar/desktop.h"
#include "calendar/month_view.h"
#include "calendar/navigation.h"
#include "input/input.h"
#include "platform/memory.h"
#include "window/window.h"

// Puts every program-wide value back to its value at start.
inline void fresh_machine() {
    mem::reset();
    mem::set_program_path("/nonexistent/bin/vemo");  // no help file unless a test puts one
    lunar_mode = 0;
    marked_set = marked_year = marked_month = 0;
    last_second = 0;
    clock_window = nullptr;
    printer_top_margin = 6;
    hot_key = 0;
    hot_key_handler = nullptr;
    hot_key_busy = 0;
    help_topic_count = 0;
    help_current = 0;
    help_loaded_path.clear();
    year_tables_built = 0;
    saved_attr = 7;
    clear_attr = 7;
    screen_segment_chosen = 0;
}

// Runs vemo with the given arguments; returns its status.
inline int run_vemo(std::vector<std::string> args = {}) {
    args.insert(args.begin(), "vemo");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return vemo_main(static_cast<int>(args.size()), argv.data());
}
