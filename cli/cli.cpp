#include "cli.h"

#include <string>
#include <vector>

#include "command_line.h"
#include "command_tools.h"
#include "date_text.h"
#include "lunar_table.h"
#include "month_sheet.h"
#include "platform.h"
#include "safe_text.h"

bool is_info_request(const char* arg) { return arg[0] == '-' && arg[1] == 'h'; }

bool is_month_word(const char* arg) {
    int digits = 0;
    while (arg[digits] >= '0' && arg[digits] <= '9') ++digits;
    return (digits == 4 || digits == 5) && arg[digits] == '-';
}

namespace {

// The refusal of a margin above the limit: what the number means, the
// limit, and where a sheet stops fitting one page.
std::string margin_limit_message() {
    return "vemo: the margin is the lines fed before the sheet, at most " + std::to_string(max_top_margin) + "; from " +
           std::to_string(one_page_margin_letter + 1) + " on letter paper and " +
           std::to_string(one_page_margin_a4 + 1) + " on A4 a sheet can run onto a second page\n";
}

// Takes the month the calendar opens at from its word: a whole YYYY-MM of
// the calendar's years, else a one-line refusal and its status (2 for no
// month, 1 for a year outside the calendar).
void take_start_month(const char* word, CommandLine& line) {
    const auto month = read_iso_month(word);
    if (!month || month->month < 1 || month->month > 12) {
        std_write(StdStream::err, "vemo: " + safe_text(word) +
                                      " is not a month; the calendar opens at a month given as YYYY-MM, for "
                                      "example 2027-02\n");
        line.exit_status = 2;
        return;
    }
    if (month->year < first_calendar_year || month->year > last_calendar_year) {
        std_write(StdStream::err, "vemo: " + outside_calendar(month->year, month->month) + "\n");
        line.exit_status = 1;
        return;
    }
    line.start_year = month->year;
    line.start_month = month->month;
}

}  // namespace

CommandLine run_command_line(int argc, char** argv) {
    CommandLine line;
    std::vector<char*> args(argv, argv + argc);
    const LongOptions options = take_long_options(args);
    line.lunar_2100 = options.lunar_2100;
    line.monday = options.monday;
    line.almanac = options.almanac;
    if (options.exit_status >= 0) {
        line.exit_status = options.exit_status;
        return line;
    }
    // What is left is the old command line: a margin or "-h" first, and for
    // the calendar a month to open at, first or after the margin.
    const char* first = args.size() > 1 ? args[1] : nullptr;
    line.info_box = first != nullptr && is_info_request(first);
    const ToolOption* tool = find_tool(options.tool.tool);
    const char* start_month = nullptr;
    if (tool == nullptr && first != nullptr && !line.info_box) {
        if (is_month_word(first))
            start_month = first;
        else if (args.size() > 2 && is_month_word(args[2]))
            start_month = args[2];
    }
    const char* margin = first != nullptr && first != start_month && !line.info_box ? first : nullptr;
    // A margin beyond one page is refused before the terminal is touched or
    // a sheet is written, so that the message is seen.
    const bool takes_margin = tool == nullptr || tool->takes_margin;
    if (takes_margin && margin != nullptr && parse_margin(margin) > max_top_margin) {
        std_write(StdStream::err, margin_limit_message());
        line.exit_status = 2;
        return line;
    }
    // A tool answers on the standard output; the calendar is not opened.
    if (tool != nullptr) {
        ToolRequest request = options.tool;
        request.monday = options.monday;
        request.almanac = options.almanac;
        line.exit_status =
            run_tool(request, args, options.lunar_2100 ? lunar_extended_last_year : lunar_default_last_year);
        return line;
    }
    if (start_month != nullptr) {
        take_start_month(start_month, line);
        if (line.exit_status >= 0) return line;
    }
    if (margin != nullptr) line.top_margin = parse_margin(margin);
    return line;
}
