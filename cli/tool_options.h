// The command line's tools (--date, --from-lunar, --month, --sheet,
// --terms, --festivals, --ics), their flags (--json, --leap, --chinese,
// --traditional, and --festivals and --terms with --ics) and settings
// (--years, --anniversaries): the tables that say what each option is and
// what answers it, and the taking of them out of the arguments with the
// other "--" options. A new tool is one row of tool_options, a new flag one
// row of tool_flags, a new setting one row of tool_settings (all in
// command_tools.cpp, beside the answers).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "almanac_names.h"
#include "date_text.h"

enum class Tool { none, date, from_lunar, month, sheet, terms, festivals, ics };

struct ToolRequest {
    Tool tool = Tool::none;
    const char* option = "";      // the tool's option as given, for messages
    const char* value = nullptr;  // the date or month after it; none: today
    bool json = false;
    bool leap = false;
    bool monday = false;  // --monday and --almanac, options of the calendar that the month's tools follow
    bool almanac = false;
    bool chinese = false;                 // names in simplified Chinese
    bool traditional = false;             // names in traditional Chinese
    bool festivals = false;               // --ics: the festivals' days
    bool terms = false;                   // --ics: the solar terms' days
    const char* years = nullptr;          // --ics: "YYYY..YYYY"; none: this year and the nine after
    const char* anniversaries = nullptr;  // --ics: the file of anniversaries, "-" the standard input
};

// What a tool has to say: its status (0 done, 1 a date outside the tables,
// 2 a malformed date or argument), the standard output's bytes (empty on an
// error) and one line for the standard error stream.
struct ToolAnswer {
    int status;
    std::string out;
    std::string err;
};

// A refusal: one line on the standard error, with status 2 for a malformed
// argument and 1 for a date outside the tables.
inline ToolAnswer usage_error(const std::string& message) { return {2, "", "vemo: " + message + "\n"}; }
inline ToolAnswer range_error_answer(const std::string& message) { return {1, "", "vemo: " + message + "\n"}; }

// The script the names are asked in: English unless --chinese or --traditional.
inline Script script_of(const ToolRequest& request) {
    return request.traditional ? Script::traditional : request.chinese ? Script::simplified : Script::english;
}

// What a tool is given besides its request: the arguments the options left
// (rest[0] is the program), today's local date as the clock gives it (any
// year), the last lunar year of the table and the time now in seconds since
// 1970 UTC.
struct ToolInput {
    const std::vector<char*>& rest;
    DateFields today;
    int16_t last_year;
    int64_t now;
};

// One tool: its option, the kind of value after it ("date", "month"; nullptr: none), the
// message when a value must follow and none does (nullptr: none means
// today), whether it reads the old command line's margin, and its answer.
struct ToolOption {
    const char* name;
    Tool tool;
    const char* value_kind;
    const char* value_needed;
    bool takes_margin;
    ToolAnswer (*answer)(const ToolRequest& request, const ToolInput& input);
};

// The tools a flag goes with, one bit per Tool.
constexpr unsigned tool_bit(Tool tool) { return 1u << static_cast<unsigned>(tool); }

// One flag of the tools: its option, the field of the request it sets, the
// tools it goes with and the message when it stands without them.
struct ToolFlag {
    const char* name;
    bool ToolRequest::*field;
    unsigned tools;
    const char* without_tool;
};

// One setting of the tools, an option with a value of its own (--years
// 2027..2036): its option, the field of the request it sets, the tools it
// goes with, the message when it stands without them and the message when
// its value is missing.
struct ToolSetting {
    const char* name;
    const char* ToolRequest::*field;
    unsigned tools;
    const char* without_tool;
    const char* value_needed;
};

extern const std::span<const ToolOption> tool_options;
extern const std::span<const ToolFlag> tool_flags;
extern const std::span<const ToolSetting> tool_settings;

// The table's row of a tool, or nullptr for Tool::none.
const ToolOption* find_tool(Tool tool);

// Tells whether arg is a tool's option or one of their flags or settings.
bool is_tool_option(const char* arg);

// Takes the option args[i] into request, with the value that follows it
// (i then moves past the value). Returns a message when the option cannot be
// taken (a second tool, a missing lunar date), else the empty string.
std::string take_tool_option(const std::vector<char*>& args, std::size_t& i, ToolRequest& request);

// The request as a whole once every option is in: a flag without its tool,
// or two scripts at once.
// Returns a message, or the empty string.
std::string check_tool_request(const ToolRequest& request);
