#include "tool_options.h"

#include <cstring>

namespace {

// A word that can be an option's value: a date or a month never begins
// with '-'; "-" alone names the standard input.
bool is_value(const char* arg) { return arg != nullptr && (arg[0] != '-' || std::strcmp(arg, "-") == 0); }

}  // namespace

const ToolOption* find_tool(Tool tool) {
    for (const ToolOption& t : tool_options)
        if (t.tool == tool) return &t;
    return nullptr;
}

bool is_tool_option(const char* arg) {
    for (const ToolOption& t : tool_options)
        if (std::strcmp(arg, t.name) == 0) return true;
    for (const ToolFlag& f : tool_flags)
        if (std::strcmp(arg, f.name) == 0) return true;
    return false;
}

std::string take_tool_option(const std::vector<char*>& args, std::size_t& i, ToolRequest& request) {
    const char* arg = args[i];
    for (const ToolFlag& f : tool_flags) {
        if (std::strcmp(arg, f.name) != 0) continue;
        request.*f.field = true;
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
        } else if (t.value_needed != nullptr) {
            return t.value_needed;
        }
        return "";
    }
    return "";
}

std::string check_tool_request(const ToolRequest& request) {
    for (const ToolFlag& f : tool_flags)
        if (request.*f.field && (f.tools & tool_bit(request.tool)) == 0) return f.without_tool;
    return "";
}
