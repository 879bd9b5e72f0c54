#include "cli.h"

#include <string>
#include <vector>

#include "command_line.h"
#include "command_tools.h"
#include "lunar_table.h"
#include "month_sheet.h"
#include "platform.h"

bool is_info_request(const char* arg) { return arg[0] == '-' && arg[1] == 'h'; }

CommandLine run_command_line(int argc, char** argv) {
    CommandLine line;
    std::vector<char*> args(argv, argv + argc);
    const LongOptions options = take_long_options(args);
    line.lunar_2100 = options.lunar_2100;
    line.monday = options.monday;
    if (options.exit_status >= 0) {
        line.exit_status = options.exit_status;
        return line;
    }
    // What is left is the old command line: a margin or "-h" first.
    const char* first = args.size() > 1 ? args[1] : nullptr;
    line.info_box = first != nullptr && is_info_request(first);
    // A margin beyond one page is refused before the terminal is touched or
    // a sheet is written, so that the message is seen.
    const ToolOption* tool = find_tool(options.tool.tool);
    const bool takes_margin = tool == nullptr || tool->takes_margin;
    if (takes_margin && first != nullptr && !line.info_box && parse_margin(first) > max_top_margin) {
        std_write(StdStream::err,
                  "vemo: the margin can be at most " + std::to_string(max_top_margin) + " lines (one page)\n");
        line.exit_status = 2;
        return line;
    }
    // A tool answers on the standard output; the calendar is not opened.
    if (tool != nullptr) {
        ToolRequest request = options.tool;
        request.monday = options.monday;
        line.exit_status =
            run_tool(request, args, options.lunar_2100 ? lunar_extended_last_year : lunar_default_last_year);
        return line;
    }
    if (first != nullptr && !line.info_box) line.top_margin = parse_margin(first);
    return line;
}
