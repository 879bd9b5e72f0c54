#include "command_tools.h"

#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "almanac_lists.h"
#include "bulk_dates.h"
#include "cli.h"
#include "date_text.h"
#include "ics_tool.h"
#include "lunar_report.h"
#include "month_listing.h"
#include "month_sheet.h"
#include "platform.h"

namespace {

ToolAnswer done(std::string out) { return {0, std::move(out), ""}; }

WeekStart week_start_of(const ToolRequest& request) { return request.monday ? WeekStart::monday : WeekStart::sunday; }

// "the lunar table, which holds ..." for a message, naming the option that reaches further.
std::string lunar_table_span(int16_t last_year) {
    const SolarDate first = first_table_day(), last = last_table_day(last_year);
    std::string text = "the lunar table, which holds " + iso_date(first.year, first.month, first.day) + " to " +
                       iso_date(last.year, last.month, last.day);
    if (last_year < lunar_extended_last_year) {
        const SolarDate further = last_table_day(lunar_extended_last_year);
        text += " (to " + iso_date(further.year, further.month, further.day) + " with --lunar-2100)";
    }
    return text;
}

std::string outside_table(int16_t last_year) { return "is outside " + lunar_table_span(last_year); }

// The line or the JSON object of a report.
std::string written(const LunarReport& report, const ToolRequest& request) {
    return request.json ? report_json(report, script_of(request)) : report_line(report, script_of(request));
}

ToolAnswer date_tool(const ToolRequest& request, const ToolInput& input) {
    const int16_t last_year = input.last_year;
    DateFields date = input.today;
    if (request.value) {
        const auto read = read_iso_date(request.value);
        if (!read || read->month < 1 || read->month > 12 || read->day < 1 ||
            read->day > days_in_month(read->year, read->month))
            return usage_error("--date takes a day as YYYY-MM-DD, for example 2020-06-14");
        date = *read;
    }
    // Years beyond the table are answered before they could overflow the engine's 16 bits.
    const bool near_table = date.year >= lunar_first_year && date.year <= lunar_extended_last_year + 1;
    const ReportResult result =
        near_table ? report_of_solar({static_cast<int16_t>(date.year), static_cast<int16_t>(date.month),
                                      static_cast<int16_t>(date.day)},
                                     last_year)
                   : ReportResult{ReportStatus::outside_table, {}};
    if (result.status != ReportStatus::ok)
        return range_error_answer(iso_date(date.year, date.month, date.day) + " " + outside_table(last_year));
    return done(written(result.report, request));
}

// What --from-lunar takes, for its messages.
const char* const from_lunar_form =
    "--from-lunar takes a lunar date as YYYY-MM-DD (YYYY-LMM-DD for a leap month), for example 2027-08-15";

ToolAnswer from_lunar_tool(const ToolRequest& request, const ToolInput& input) {
    const int16_t last_year = input.last_year;
    const auto lunar_read = read_lunar_date(request.value ? request.value : "");
    const auto read = lunar_read ? std::optional(lunar_read->date) : std::nullopt;
    if (!read || read->month < 1 || read->month > 12 || read->day < 1 || read->day > 30)
        return usage_error(from_lunar_form);
    const bool leap = request.leap || lunar_read->leap;
    const std::string month_text = std::to_string(read->month);
    const std::string asked = "lunar " + iso_date(read->year, read->month, read->day) + (leap ? " leap" : "");
    if (read->year < lunar_first_year || read->year > last_year) {
        std::string span =
            " is outside the lunar table, which holds the lunar years 1900 to " + std::to_string(last_year);
        if (last_year < lunar_extended_last_year) span += " (to 2100 with --lunar-2100)";
        return range_error_answer(asked + span);
    }
    const LunarDate lunar{static_cast<int16_t>(read->year), static_cast<int16_t>(read->month),
                          static_cast<int16_t>(read->day), leap};
    const ReportResult result = report_of_lunar(lunar, last_year);
    switch (result.status) {
        case ReportStatus::ok:
            return done(written(result.report, request));
        case ReportStatus::not_leap_month:
            return range_error_answer(month_text + " is not a leap month in year " + std::to_string(read->year));
        case ReportStatus::too_short: {
            const auto length = lunar_month_length(lunar.year, lunar.month, lunar.leap, last_year);
            return range_error_answer(std::string(leap ? "leap month " : "lunar month ") + month_text + " of " +
                                      std::to_string(read->year) + " has " + std::to_string(length.value_or(0)) +
                                      " days");
        }
        case ReportStatus::outside_table:
            break;
    }
    return range_error_answer(asked + " " + outside_table(last_year));
}

// The month a --month or --sheet asks for: its value, or today's month.
// Sets answer and gives false when the month cannot be shown.
bool month_asked(const ToolRequest& request, DateFields today, DateFields& month, ToolAnswer& answer) {
    month = {today.year, today.month, 0};
    if (request.value) {
        const auto read = read_iso_month(request.value);
        if (!read || read->month < 1 || read->month > 12) {
            answer = usage_error(std::string(request.option) + " takes a month as YYYY-MM, for example 2027-02");
            return false;
        }
        month = *read;
    }
    if (month.year < first_calendar_year || month.year > last_calendar_year) {
        answer = range_error_answer(outside_calendar(month.year, month.month));
        return false;
    }
    return true;
}

ToolAnswer month_tool(const ToolRequest& request, const ToolInput& input) {
    const DateFields today = input.today;
    DateFields month{};
    ToolAnswer answer{};
    if (!month_asked(request, today, month, answer)) return answer;
    // The caption names today in today's month, else the 1st.
    const int day = month.year == today.year && month.month == today.month ? today.day : 1;
    return done(month_listing(month.year, month.month, day, input.last_year, week_start_of(request), request.almanac));
}

ToolAnswer sheet_tool(const ToolRequest& request, const ToolInput& input) {
    // The one tool that takes a word of the old command line: its margin.
    const std::vector<char*>& rest = input.rest;
    if (rest.size() > 2) return usage_error("--sheet takes one margin and one month (YYYY-MM) after it");
    if (rest.size() == 2 && is_info_request(rest[1])) return usage_error("-h and --sheet go one at a time");
    DateFields month{};
    ToolAnswer answer{};
    if (!month_asked(request, input.today, month, answer)) return answer;
    const int margin = rest.size() >= 2 ? parse_margin(rest[1]) : default_top_margin;
    // The sheet Alt-P prints in the lunar form or the almanac, which the years of the lunar table have.
    const MonthForm wide = request.almanac ? MonthForm::almanac : MonthForm::lunar;
    const MonthForm form = month.year <= input.last_year ? wide : MonthForm::solar;
    return done(month_sheet(margin, month.month, month.year, form, week_start_of(request)));
}

// The year a --terms or --festivals asks for: its value, or today's year.
// Sets answer and gives false when the value is not a year.
bool year_asked(const ToolRequest& request, DateFields today, int& year, ToolAnswer& answer) {
    year = today.year;
    if (!request.value) return true;
    const auto read = read_iso_year(request.value);
    if (!read) {
        answer = usage_error(std::string(request.option) + " takes a year as YYYY, for example 2026");
        return false;
    }
    year = *read;
    return true;
}

// The moments need no lunar table: only the term table's years.
ToolAnswer terms_tool(const ToolRequest& request, const ToolInput& input) {
    int year = 0;
    ToolAnswer answer{};
    if (!year_asked(request, input.today, year, answer)) return answer;
    const auto terms = year >= solar_term_first_year && year <= solar_term_last_year
                           ? terms_of_year(static_cast<int16_t>(year))
                           : std::nullopt;
    if (!terms)
        return range_error_answer(std::to_string(year) + " is outside the term table, which holds the years " +
                                  std::to_string(solar_term_first_year) + " to " +
                                  std::to_string(solar_term_last_year));
    return done(terms_text(*terms, script_of(request), request.json));
}

// The festivals of a year need every day of it in the lunar table.
ToolAnswer festivals_tool(const ToolRequest& request, const ToolInput& input) {
    int year = 0;
    ToolAnswer answer{};
    if (!year_asked(request, input.today, year, answer)) return answer;
    const bool near_table = year >= lunar_first_year && year <= lunar_extended_last_year + 1;
    const YearFestivals festivals =
        near_table ? festivals_of_year(static_cast<int16_t>(year), input.last_year) : YearFestivals{};
    if (!festivals.complete) {
        const SolarDate first = first_table_day(), last = last_table_day(input.last_year);
        const bool some_inside = year >= first.year && year <= last.year;
        return range_error_answer(std::to_string(year) + (some_inside ? " is not all inside " : " is outside ") +
                                  lunar_table_span(input.last_year));
    }
    return done(festivals_text(festivals, script_of(request), request.json));
}

// The tools and their flags. A new tool is a row here with its answer above;
// its test, its line in the usage text (command_line.cpp), vemo(1) and the
// README follow (HACKING.md lists them).
const ToolOption tool_table[] = {
    {"--date", Tool::date, "date", nullptr, false, date_tool},
    {"--from-lunar", Tool::from_lunar, "date", from_lunar_form, false, from_lunar_tool},
    {"--month", Tool::month, "month", nullptr, false, month_tool},
    {"--sheet", Tool::sheet, "month", nullptr, true, sheet_tool},
    {"--terms", Tool::terms, "year", nullptr, false, terms_tool},
    {"--festivals", Tool::festivals, "year", nullptr, false, festivals_tool},
    {"--ics", Tool::ics, nullptr, nullptr, false, ics_tool},
};

// The tools that write days with their names.
constexpr unsigned almanac_tools =
    tool_bit(Tool::date) | tool_bit(Tool::from_lunar) | tool_bit(Tool::terms) | tool_bit(Tool::festivals);

const ToolFlag flag_table[] = {
    {"--json", &ToolRequest::json, almanac_tools, "--json goes with --date, --from-lunar, --terms or --festivals"},
    {"--leap", &ToolRequest::leap, tool_bit(Tool::from_lunar), "--leap goes with --from-lunar"},
    {"--chinese", &ToolRequest::chinese, almanac_tools | tool_bit(Tool::ics),
     "--chinese goes with --date, --from-lunar, --terms, --festivals or --ics"},
    {"--traditional", &ToolRequest::traditional, almanac_tools | tool_bit(Tool::ics),
     "--traditional goes with --date, --from-lunar, --terms, --festivals or --ics"},
    {"--festivals", &ToolRequest::festivals, tool_bit(Tool::ics), "--festivals goes with --ics"},
    {"--terms", &ToolRequest::terms, tool_bit(Tool::ics), "--terms goes with --ics"},
};

const ToolSetting setting_table[] = {
    {"--years", &ToolRequest::years, tool_bit(Tool::ics), "--years goes with --ics",
     "--years takes two years as YYYY..YYYY, for example 2027..2036"},
    {"--anniversaries", &ToolRequest::anniversaries, tool_bit(Tool::ics), "--anniversaries goes with --ics",
     "--anniversaries takes a file, or - for the standard input"},
};

}  // namespace

const std::span<const ToolOption> tool_options = tool_table;
const std::span<const ToolFlag> tool_flags = flag_table;
const std::span<const ToolSetting> tool_settings = setting_table;

std::string outside_calendar(int year, int month) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d", year, month);
    return std::string(text) + " is not in the calendar, which shows the years " + std::to_string(first_calendar_year) +
           " to " + std::to_string(last_calendar_year);
}

ToolAnswer answer_tool(const ToolRequest& request, const std::vector<char*>& rest, DateFields today, int16_t last_year,
                       int64_t now) {
    const ToolOption* tool = find_tool(request.tool);
    if (tool == nullptr) return usage_error("no tool asked for");
    // A tool takes its value right after its option, and no word of the old
    // command line unless it reads the margin.
    if (!tool->takes_margin && rest.size() > 1)
        return usage_error(std::string(request.option) +
                           (tool->value_kind ? std::string(" takes one ") + tool->value_kind + ", right after it"
                                             : std::string(" takes no value, only its options")));
    return tool->answer(request, {rest, today, last_year, now});
}

int run_tool(const ToolRequest& request, const std::vector<char*>& rest, int16_t last_year) {
    int year = 0, month = 0, day = 0;
    dos_get_date(year, month, day);
    const DateFields today{year, month, day};
    // Printer bytes on a terminal would move its cursor and change its
    // modes; like gzip, ask for a redirection instead.
    if (request.tool == Tool::sheet && std_is_terminal(StdStream::out)) {
        std_write(StdStream::err,
                  "vemo: --sheet writes printer bytes; send them to a file or a pipe, such as | vemo-sheet --text\n");
        return 2;
    }
    // Dates from the standard input are answered as they come, not all at the end.
    if (is_bulk_request(request)) {
        if (rest.size() > 1) {
            std_write(StdStream::err, "vemo: " + std::string(request.option) + " - takes no further word\n");
            return 2;
        }
        return run_bulk(request, find_tool(request.tool)->answer, {rest, today, last_year, system_seconds()});
    }
    const ToolAnswer answer = answer_tool(request, rest, today, last_year, system_seconds());
    if (!answer.err.empty()) std_write(StdStream::err, answer.err);
    if (answer.status == 0 && !std_write(StdStream::out, answer.out)) {
        std_write(StdStream::err, "vemo: the standard output could not be written\n");
        return 1;
    }
    return answer.status;
}
