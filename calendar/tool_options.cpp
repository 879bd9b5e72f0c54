#include "tool_options.h"

#include <cstring>

namespace {

struct ToolOption {
    const char* name;
    Tool tool;
};

const ToolOption tool_options[] = {
    {"--date", Tool::date},
    {"--from-lunar", Tool::from_lunar},
    {"--month", Tool::month},
    {"--sheet", Tool::sheet},
};

// A word that can be an option's value: a date or a month never begins with '-'.
bool is_value(const char* arg) { return arg != nullptr && arg[0] != '-'; }

}  // namespace

bool is_tool_option(const char* arg) {
    for (const ToolOption& t : tool_options)
        if (std::strcmp(arg, t.name) == 0) return true;
    return std::strcmp(arg, "--json") == 0 || std::strcmp(arg, "--leap") == 0;
}

std::string take_tool_option(const std::vector<char*>& args, std::size_t& i, ToolRequest& request) {
    const char* arg = args[i];
    if (std::strcmp(arg, "--json") == 0) {
        request.json = true;
        return "";
    }
    if (std::strcmp(arg, "--leap") == 0) {
        request.leap = true;
        return "";
    }
    for (const ToolOption& t : tool_options) {
        if (std::strcmp(arg, t.name) != 0) continue;
        if (request.tool != Tool::none) return std::string(request.option) + " and " + t.name + " go one at a time";
        request.tool = t.tool;
        request.option = t.name;
        const char* next = i + 1 < args.size() ? args[i + 1] : nullptr;
        if (is_value(next)) {
            request.value = next;
            ++i;
        } else if (t.tool == Tool::from_lunar) {
            return "--from-lunar takes a lunar date as YYYY-MM-DD, for example 2027-08-15";
        }
        return "";
    }
    return "";
}

std::string check_tool_request(const ToolRequest& request) {
    if (request.json && request.tool != Tool::date && request.tool != Tool::from_lunar)
        return "--json goes with --date or --from-lunar";
    if (request.leap && request.tool != Tool::from_lunar) return "--leap goes with --from-lunar";
    return "";
}
