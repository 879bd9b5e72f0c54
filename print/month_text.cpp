#include "month_text.h"

#include <cstdio>

#include "almanac.h"
#include "chinese_text.h"
#include "solar_days.h"

namespace {

// Writes n as "%2d" does at text, for 0..99, and gives the end of what it wrote.
char* two_columns(char* text, int n) {
    text[0] = n < 10 ? ' ' : static_cast<char>('0' + n / 10);
    text[1] = static_cast<char>('0' + n % 10);
    return text + 2;
}

bool two_digits(int n) { return n >= 0 && n <= 99; }

// Formatted by hand: the calendar writes 31 of these for every lunar month it
// draws, and snprintf took a fifth of that work.
std::string lunar_screen_cell(int d, int lunar_day) {
    const bool first = lunar_day == 1;
    if (!two_digits(d) || !(first || two_digits(lunar_day))) {
        char text[32];
        if (first)
            std::snprintf(text, sizeof text, "  %2d[>1]", d);
        else
            std::snprintf(text, sizeof text, "  %2d[%2d]", d, lunar_day);
        return text;
    }
    char text[8] = {' ', ' '};
    char* end = two_columns(text + 2, d);
    *end++ = '[';
    if (first) {
        *end++ = '>';
        *end++ = '1';
    } else {
        end = two_columns(end, lunar_day);
    }
    *end++ = ']';
    return std::string(text, end);
}

std::string solar_screen_cell(int d) {
    if (!two_digits(d)) {
        char text[16];
        std::snprintf(text, sizeof text, "  %2d", d);
        return text;
    }
    char text[4] = {' ', ' '};
    return std::string(text, two_columns(text + 2, d));
}

// The almanac's 8-column cell: the marks, the day, the lunar day in brackets
// (braces when selected), "L1" where a leap month begins. By hand, as above.
std::string almanac_screen_cell(const DayCell& cell) {
    if (!two_digits(cell.day) || !two_digits(cell.lunar_day)) {
        char text[32];
        std::snprintf(text, sizeof text, "  %2d[%2d]", cell.day, cell.lunar_day);
        return text;
    }
    // The marks stand right before the day's first digit: "  +7", " +*7",
    // "+*22", and a day off's or a workday's before them: "o+*7", "o*22".
    char text[8] = {' ', ' ', ' ', ' '};
    two_columns(text + 2, cell.day);
    int mark = cell.day < 10 ? 2 : 1;
    const bool holiday = cell.holiday != HolidayMark::none;
    const bool room_for_term = cell.day < 10 || !holiday || cell.festivals == 0;
    if (cell.festivals != 0) text[mark--] = '*';
    if (cell.term >= 0 && room_for_term) text[mark--] = '+';
    if (holiday) text[mark] = holiday_mark_char(cell.holiday);
    text[4] = cell.selected ? '{' : '[';
    if (cell.lunar_day == 1) {
        text[5] = cell.leap_month ? 'L' : '>';
        text[6] = '1';
    } else {
        two_columns(text + 5, cell.lunar_day);
    }
    text[7] = cell.selected ? '}' : ']';
    return std::string(text, 8);
}

// Appends a lunar year and month as the almanac's date line names them: "1990.5", "1990.leap 5".
void put_lunar_month(std::string& out, const LunarDate& date) {
    put_number(out, date.year);
    out += date.leap ? ".leap " : ".";
    put_number(out, date.month);
}

// The printer's double strike around text.
std::string double_struck(const char* text) { return std::string("\x1BG") + text + "\x1BH"; }

}  // namespace

void put_number(std::string& out, int n) {
    char digits[12];
    int count = 0;
    do digits[count++] = static_cast<char>('0' + n % 10);
    while ((n /= 10) > 0);
    while (count > 0) out += digits[--count];
}

DayCell day_cell(const ViewSettings& view, int year, int month, int d, bool shown_selected) {
    const MonthForm form = view.form;
    const int16_t last_year = view.last_lunar_year;
    const bool almanac = form == MonthForm::almanac;
    DayCell cell{d, 0, shown_selected && !almanac};
    if (has_lunar_days(form)) {
        // Converted for the starred cell too, so that every cell costs the same.
        const SolarDate date{static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(d)};
        const LunarPlace place = lunar_place_of(date, last_year);
        cell.lunar_day = place.day_index + 1;
        if (almanac) {
            cell.selected = shown_selected;
            cell.leap_month = place.leap;
            cell.lunar_month = place.month_index + 1;
            if (const auto term = term_on(date)) cell.term = static_cast<int>(*term);
            cell.festivals = festivals_on(date, last_year).bits;
        }
    }
    return cell;
}

MonthCells month_cells(const ViewSettings& view, int year, int month, int selected_day) {
    const int16_t last_year = view.last_lunar_year;
    MonthCells month_cells{};
    const auto y = static_cast<int16_t>(year), m = static_cast<int16_t>(month);
    month_cells.length = days_in_month(y, m);
    const LunarPlace first = lunar_place_of({y, m, 1}, last_year);
    if (view.form != MonthForm::almanac || first.range != LunarRange::inside ||
        lunar_place_of({y, m, static_cast<int16_t>(month_cells.length)}, last_year).range != LunarRange::inside) {
        for (int d = 1; d <= month_cells.length; ++d)
            month_cells.cells[d] = day_cell(view, year, month, d, d == selected_day);
        return month_cells;
    }
    // The lunar date of the 1st, then counted on day by day; a new lunar
    // month is placed afresh. The terms: the first after the day before the
    // 1st, then each next one.
    LunarDate lunar = first.date();
    int16_t lunar_length = lunar_month_length(lunar.year, lunar.month, lunar.leap, last_year).value_or(0);
    auto term = next_term_after(date_of_day_number(day_number(y, m, 1) - 1));
    for (int d = 1; d <= month_cells.length; ++d) {
        const SolarDate date{y, m, static_cast<int16_t>(d)};
        if (lunar.day > lunar_length) {
            lunar = lunar_place_of(date, last_year).date();
            lunar_length = lunar_month_length(lunar.year, lunar.month, lunar.leap, last_year).value_or(0);
        }
        DayCell& cell = month_cells.cells[d];
        cell = DayCell{d, lunar.day, false};
        cell.selected = d == selected_day;
        cell.leap_month = lunar.leap;
        cell.lunar_month = lunar.month;
        if (term && term->date == date) {
            cell.term = static_cast<int>(term->term);
            // The festivals that go by a term (Qingming, the Winter Solstice) come with it.
            cell.festivals = festivals_on(date, last_year).bits;
            term = next_term_after(date);
        } else if (const auto festival = lunar_festival(lunar, lunar_length)) {
            cell.festivals = FestivalSet{0}.with(*festival).bits;
        }
        ++lunar.day;
    }
    return month_cells;
}

DayKind day_kind(const DayCell& cell) {
    return cell.festivals != 0 ? DayKind::festival : cell.term >= 0 ? DayKind::term : DayKind::ordinary;
}

LunarSpan lunar_span_of(int year, int month, int16_t last_year) {
    const auto y = static_cast<int16_t>(year);
    const auto m = static_cast<int16_t>(month);
    const LunarDate from = lunar_place_of({y, m, 1}, last_year).date();
    const LunarDate to = lunar_place_of({y, m, days_in_month(year, month)}, last_year).date();
    return {from, to, zodiac_of(to.year)};
}

const char* month_heading(const ViewSettings& view) {
    const bool lunar = has_lunar_days(view.form);
    if (view.script != Script::english) {
        // The same in both scripts: made once for each width and start.
        static const std::string chinese[2][2] = {
            {chinese_heading({MonthForm::solar, WeekStart::sunday}),
             chinese_heading({MonthForm::solar, WeekStart::monday})},
            {chinese_heading({MonthForm::lunar, WeekStart::sunday}),
             chinese_heading({MonthForm::lunar, WeekStart::monday})},
        };
        return chinese[lunar ? 1 : 0][view.week_start == WeekStart::monday ? 1 : 0].c_str();
    }
    if (view.week_start == WeekStart::monday)
        return lunar ? "    Mon     Tue     Wen     Thr     Fri     Sat     Sun" : "  Mo  Tu  We  Th  Fr  Sa  Su";
    return lunar ? "    Sun     Mon     Tue     Wen     Thr     Fri     Sat" : "  Su  Mo  Tu  We  Th  Fr  Sa";
}

const char* blank_cell(const ViewSettings& view) { return has_lunar_days(view.form) ? "        " : "    "; }

std::string screen_cell(const ViewSettings& view, const DayCell& cell) {
    const MonthForm form = view.form;
    if (view.script != Script::english && has_lunar_days(form)) return chinese_cell(cell, view.script);
    if (form == MonthForm::almanac) return almanac_screen_cell(cell);
    if (form == MonthForm::lunar) return cell.starred ? "   *    " : lunar_screen_cell(cell.day, cell.lunar_day);
    return cell.starred ? "   *" : solar_screen_cell(cell.day);
}

std::string sheet_cell(const ViewSettings& view, const DayCell& cell, bool leap_day) {
    char text[48];
    if (view.form == MonthForm::solar) {
        std::snprintf(text, sizeof text, "  %2d   ", cell.day);
        return double_struck(text);
    }
    if (leap_day) {
        if (cell.lunar_day == 1)
            std::snprintf(text, sizeof text, cell.leap_month ? " %2d [L1]" : " %2d [>1]", cell.day);
        else
            std::snprintf(text, sizeof text, " %2d [%2d]", cell.day, cell.lunar_day);
        return text;
    }
    std::snprintf(text, sizeof text, "%2d", cell.day);
    std::string out = double_struck(text);
    if (cell.lunar_day == 1)
        out += cell.leap_month ? " [L1]" : " [>1]";
    else if (cell.lunar_day > 9)
        std::snprintf(text, sizeof text, " (%2d)", cell.lunar_day), out += text;
    else
        std::snprintf(text, sizeof text, "  (%d)", cell.lunar_day), out += text;
    return out;
}

std::string month_caption(const ViewSettings& view, int year, int month, int day) {
    if (view.script != Script::english) return chinese_caption(view, year, month, day);
    const MonthForm form = view.form;
    const int16_t last_year = view.last_lunar_year;
    char text[100];
    if (form == MonthForm::almanac) {
        const LunarSpan span = lunar_span_of(year, month, last_year);
        std::string date = month_names[month - 1];
        date += ' ';
        put_number(date, day);
        date += ", ";
        put_number(date, year);
        std::string lunar = "[Lunar] ";
        put_lunar_month(lunar, span.from);
        lunar += " - ";
        put_lunar_month(lunar, span.to);
        lunar += ' ';
        lunar += span.zodiac;
        // Six blanks as in the lunar form, fewer where the leap months need the
        // room: the line keeps inside the rule's 54 columns with a rule's
        // dash on each side where it can, never wider than the rule.
        constexpr std::size_t date_line = 52;
        const std::size_t used = date.size() + lunar.size();
        const std::size_t gap = used + 6 <= date_line ? 6 : used + 1 <= date_line ? date_line - used : 1;
        return date + std::string(gap, ' ') + lunar;
    }
    if (form == MonthForm::lunar) {
        const LunarSpan span = lunar_span_of(year, month, last_year);
        std::snprintf(text, sizeof text, "%s %d, %d      [Lunar] %d.%d - %d.%d %s", month_names[month - 1], day, year,
                      span.from.year, span.from.month, span.to.year, span.to.month, span.zodiac);
    } else {
        std::snprintf(text, sizeof text, "%s %d, %d", month_names[month - 1], day, year);
    }
    return text;
}

int caption_column(const std::string& caption, const ViewSettings& view) {
    const int width = view.script == Script::english ? static_cast<int>(caption.size()) : text_width(caption);
    return ((has_lunar_days(view.form) ? 58 : 30) - width) / 2;
}
