// --holidays: a year's official days off and make-up workdays, from its
// schedule file, or those of the years of --years.
#include <string>

#include "cli.h"
#include "holiday_lists.h"
#include "safe_text.h"
#include "tools.h"

// The years of --years in one list: each year's file must be there and sound.
ToolAnswer holidays_tool(const CommandLine& line, const ToolInput& input) {
    YearSpan years{};
    ToolAnswer answer{};
    if (!years_asked(line, input.today, years, answer)) return answer;
    HolidaySchedule all;
    all.year = years.first;
    for (int year = years.first; year <= years.last; ++year) {
        const ScheduleRead& read = schedule_of(input.holidays, year);
        switch (read.state) {
            case ScheduleRead::absent:
                return {1, "", missing_schedule_line(input.holidays.folders, year) + "\n"};
            case ScheduleRead::bad:
                return {2, "", schedule_problem_line(read) + "\n"};
            case ScheduleRead::read:
                break;
        }
        // holiday-cn keeps a file for the coming year before its schedule is
        // out: an empty answer alone would look like a fault of ours.
        if (read.schedule.days.empty())
            answer.err += "vemo: " + safe_text(read.path) +
                          " holds no days yet; holiday-cn adds them once the year's schedule is published\n";
        all.days.insert(all.days.end(), read.schedule.days.begin(), read.schedule.days.end());
    }
    return {0, holidays_text(all, line.script, line.format), answer.err};
}
