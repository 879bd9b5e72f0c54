#include "desktop.h"

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "command_line.h"
#include "command_tools.h"
#include "input.h"
#include "lunar_calendar.h"
#include "month_view.h"
#include "navigation.h"
#include "platform.h"

int16_t printer_top_margin = 6;

const char* const clock_message = "\n\a Check your computer clock ! \n";

Desktop::Desktop(const char* name) : screen(nullptr), help_name(name) { screen = wn_open(0, 0, 80, 25, "", -1); }

Desktop::~Desktop() { wn_close(screen); }

int16_t Desktop::start(int argc, char** argv) {
    if (argc > 1 && argv[1][0] == '-' && argv[1][1] == 'h') {
        show_info_box();
        return 0;
    }
    // The binary's real path, so that a start through PATH, a relative
    // path or a symbolic link still finds the help file beside it.
    program_dir = exe_directory(program_path());
    help_path = help_lookup(program_dir, help_name, [](const std::string& path) {
        std::error_code error;
        return std::filesystem::is_regular_file(path, error);
    });
    // With no file anywhere, F1 is still taken and shows nothing.
    if (help_path.empty()) help_path = program_dir + "/" + help_name;
    help_load(help_path);
    return 1;
}

std::string help_lookup(const std::string& program_dir, const std::string& name,
                        const std::function<bool(const std::string&)>& exists) {
    // Beside the program first, so that the build tree and a copied folder
    // keep their own file; then where an install under any prefix puts it.
    for (const std::string& path : {program_dir + "/" + name, program_dir + "/../share/vemo/" + name}) {
        if (exists(path)) return path;
    }
    return std::string();
}

std::string exe_directory(const std::string& path) {
    // A program in the root directory has the empty directory, so that the
    // help path becomes "/vemo.hlp"; a path without any '/' stays whole.
    std::size_t n = path.rfind('/');
    if (n == std::string::npos) return path;
    return path.substr(0, n);
}

int16_t parse_margin(const char* text) {
    const char* p = text;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > 32768) value = 32768;  // saturate, never overflow
    }
    if (negative) value = -value;
    if (value > INT16_MAX) value = INT16_MAX;
    if (value < INT16_MIN) value = INT16_MIN;
    return static_cast<int16_t>(value);
}

int16_t check_clock(int min_year, int max_year) {
    int year = 0, month = 0, day = 0;
    dos_get_date(year, month, day);
    return year < min_year || year > max_year ? -1 : 1;
}

void calendar_reset() {
    printer_top_margin = 6;
    marked_set = marked_year = marked_month = 0;
    clock_window = nullptr;
    last_second = 0;
}

int vemo_main(int argc, char** argv) {
    // The "--" options are answered before the terminal is touched.
    std::vector<char*> args(argv, argv + argc);
    const LongOptions options = take_long_options(args);
    if (options.exit_status >= 0) return options.exit_status;
    if (options.lunar_2100) lunar_table_to_2100();
    // A margin beyond one page is refused before the terminal is touched or
    // a sheet is written, so that the message is seen.
    const bool takes_margin = options.tool.tool == Tool::none || options.tool.tool == Tool::sheet;
    const bool info_box = args.size() > 1 && args[1][0] == '-' && args[1][1] == 'h';
    if (takes_margin && args.size() > 1 && !info_box && parse_margin(args[1]) > max_top_margin) {
        std_write(StdStream::err,
                  "vemo: the margin can be at most " + std::to_string(max_top_margin) + " lines (one page)\n");
        return 2;
    }
    // A tool answers on the standard output; the calendar is not opened.
    if (options.tool.tool != Tool::none) return run_tool(options.tool, args);
    argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    argv = args.data();

    auto* desktop = new Desktop("vemo.hlp");
    Window* status = nullptr;
    if (desktop->start(argc, argv)) {
        if (argc >= 2) printer_top_margin = parse_margin(argv[1]);
        // The message goes out after the terminal is restored, so it is seen.
        if (check_clock(1984, 2995) < 0) fatal_exit(StdStream::err, clock_message, 1);
        status = open_status_line();
        LunarCalendar calendar;
        run_calendar(first_place.x, first_place.y, calendar);
    }
    if (status) wn_close(status);
    delete desktop;
    return 0;
}
