#include "month_text.h"

#include <cstdio>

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

// The printer's double strike around text.
std::string double_struck(const char* text) { return std::string("\x1BG") + text + "\x1BH"; }

}  // namespace

DayCell day_cell(MonthForm form, int year, int month, int d, int16_t last_year, bool starred) {
    DayCell cell{d, 0, starred};
    if (form == MonthForm::lunar) {
        // Converted for the starred cell too, so that every cell costs the same.
        const SolarDate date{static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(d)};
        cell.lunar_day = lunar_place_of(date, last_year).day_index + 1;
    }
    return cell;
}

LunarSpan lunar_span_of(int year, int month, int16_t last_year) {
    const auto y = static_cast<int16_t>(year);
    const auto m = static_cast<int16_t>(month);
    const LunarDate from = lunar_place_of({y, m, 1}, last_year).date();
    const LunarDate to = lunar_place_of({y, m, days_in_month(year, month)}, last_year).date();
    return {from, to, zodiac_of(to.year)};
}

const char* month_heading(MonthForm form, WeekStart start) {
    if (start == WeekStart::monday)
        return form == MonthForm::lunar ? "    Mon     Tue     Wen     Thr     Fri     Sat     Sun"
                                        : "  Mo  Tu  We  Th  Fr  Sa  Su";
    return form == MonthForm::lunar ? "    Sun     Mon     Tue     Wen     Thr     Fri     Sat"
                                    : "  Su  Mo  Tu  We  Th  Fr  Sa";
}

const char* blank_cell(MonthForm form) { return form == MonthForm::lunar ? "        " : "    "; }

std::string screen_cell(MonthForm form, const DayCell& cell) {
    if (form == MonthForm::lunar) return cell.starred ? "   *    " : lunar_screen_cell(cell.day, cell.lunar_day);
    return cell.starred ? "   *" : solar_screen_cell(cell.day);
}

std::string sheet_cell(MonthForm form, const DayCell& cell, bool leap_day) {
    char text[48];
    if (form == MonthForm::solar) {
        std::snprintf(text, sizeof text, "  %2d   ", cell.day);
        return double_struck(text);
    }
    if (leap_day) {
        if (cell.lunar_day == 1)
            std::snprintf(text, sizeof text, " %2d [>1]", cell.day);
        else
            std::snprintf(text, sizeof text, " %2d [%2d]", cell.day, cell.lunar_day);
        return text;
    }
    std::snprintf(text, sizeof text, "%2d", cell.day);
    std::string out = double_struck(text);
    if (cell.lunar_day == 1)
        out += " [>1]";
    else if (cell.lunar_day > 9)
        std::snprintf(text, sizeof text, " (%2d)", cell.lunar_day), out += text;
    else
        std::snprintf(text, sizeof text, "  (%d)", cell.lunar_day), out += text;
    return out;
}

std::string month_caption(MonthForm form, int year, int month, int day, int16_t last_year) {
    char text[100];
    if (form == MonthForm::lunar) {
        const LunarSpan span = lunar_span_of(year, month, last_year);
        std::snprintf(text, sizeof text, "%s %d, %d      [Lunar] %d.%d - %d.%d %s", month_names[month - 1], day, year,
                      span.from.year, span.from.month, span.to.year, span.to.month, span.zodiac);
    } else {
        std::snprintf(text, sizeof text, "%s %d, %d", month_names[month - 1], day, year);
    }
    return text;
}

int caption_column(const std::string& caption, MonthForm form) {
    return ((form == MonthForm::lunar ? 58 : 30) - static_cast<int>(caption.size())) / 2;
}
