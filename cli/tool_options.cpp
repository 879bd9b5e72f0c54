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
    for (const ToolSetting& s : tool_settings)
        if (std::strcmp(arg, s.name) == 0) return true;
    return false;
}

namespace {

const ToolOption* tool_named(const char* name) {
    for (const ToolOption& t : tool_options)
        if (std::strcmp(name, t.name) == 0) return &t;
    return nullptr;
}

const ToolFlag* flag_named(const char* name) {
    for (const ToolFlag& f : tool_flags)
        if (std::strcmp(name, f.name) == 0) return &f;
    return nullptr;
}

}  // namespace

std::string take_tool_option(const std::vector<char*>& args, std::size_t& i, ToolRequest& request) {
    const char* arg = args[i];
    const char* next = i + 1 < args.size() ? args[i + 1] : nullptr;
    const ToolOption* tool = tool_named(arg);
    // A word that names a tool and a flag ("--festivals" alone, or with
    // --ics) is the flag of the tools it goes with, and the tool elsewhere.
    if (const ToolFlag* f = flag_named(arg); f != nullptr && (tool == nullptr || (f->tools & tool_bit(request.tool)))) {
        request.*f->field = true;
        return "";
    }
    for (const ToolSetting& s : tool_settings) {
        if (std::strcmp(arg, s.name) != 0) continue;
        if (request.*s.field != nullptr) return std::string(s.name) + " goes once";
        if (!is_value(next)) return s.value_needed;
        request.*s.field = next;
        ++i;
        return "";
    }
    if (tool == nullptr) return "";
    if (request.tool != Tool::none) {
        // An earlier tool that is a flag of this one, as "--festivals --ics", becomes that flag.
        const ToolFlag* earlier = flag_named(request.option);
        if (earlier == nullptr || request.value != nullptr || (earlier->tools & tool_bit(tool->tool)) == 0)
            return std::string(request.option) + " and " + tool->name + " go one at a time";
        request.*earlier->field = true;
    }
    request.tool = tool->tool;
    request.option = tool->name;
    if (tool->value_kind != nullptr && is_value(next)) {
        request.value = next;
        ++i;
    } else if (tool->value_needed != nullptr) {
        return tool->value_needed;
    }
    return "";
}

std::string check_tool_request(const ToolRequest& request) {
    for (const ToolFlag& f : tool_flags)
        if (request.*f.field && (f.tools & tool_bit(request.tool)) == 0) return f.without_tool;
    for (const ToolSetting& s : tool_settings)
        if (request.*s.field != nullptr && (s.tools & tool_bit(request.tool)) == 0) return s.without_tool;
    // Here, not in a tool's answer, so that the dates of --date - are refused alike.
    if (request.chinese && request.traditional) return "--chinese and --traditional go one at a time";
    return "";
}
