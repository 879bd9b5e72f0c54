// The command line's tools (--date, --from-lunar, --month, --sheet) and
// their flags, taken out of the arguments with the other "--" options.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

enum class Tool { none, date, from_lunar, month, sheet };

struct ToolRequest {
    Tool tool = Tool::none;
    const char* option = "";      // the tool's option as given, for messages
    const char* value = nullptr;  // the date or month after it; none: today
    bool json = false;
    bool leap = false;
};

// Tells whether arg is a tool's option or one of their flags.
bool is_tool_option(const char* arg);

// Takes the option args[i] into request, with the value that follows it
// (i then moves past the value). Returns a message when the option cannot be
// taken (a second tool, a missing lunar date), else the empty string.
std::string take_tool_option(const std::vector<char*>& args, std::size_t& i, ToolRequest& request);

// The request as a whole once every option is in: --json or --leap without
// their tool. Returns a message, or the empty string.
std::string check_tool_request(const ToolRequest& request);
