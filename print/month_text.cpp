#include "month_text.h"

#include <cstdio>

#include "solar_days.h"

const char* month_heading(bool lunar) {
    return lunar ? "    Sun     Mon     Tue     Wen     Thr     Fri     Sat" : "  Su  Mo  Tu  We  Th  Fr  Sa";
}

const char* blank_cell(bool lunar) { return lunar ? "        " : "    "; }

namespace {

// Writes n as "%2d" does at text, for 0..99, and gives the end of what it wrote.
char* two_columns(char* text, int n) {
    text[0] = n < 10 ? ' ' : static_cast<char>('0' + n / 10);
    text[1] = static_cast<char>('0' + n % 10);
    return text + 2;
}

bool two_digits(int n) { return n >= 0 && n <= 99; }

}  // namespace

// Formatted by hand: the calendar writes 31 of these for every lunar month it
// draws, and snprintf took a fifth of that work.
std::string lunar_cell(int d, int lunar_day, bool starred) {
    if (starred) return "   *    ";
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

std::string solar_cell(int d, bool starred) {
    if (starred) return "   *";
    if (!two_digits(d)) {
        char text[16];
        std::snprintf(text, sizeof text, "  %2d", d);
        return text;
    }
    char text[4] = {' ', ' '};
    return std::string(text, two_columns(text + 2, d));
}

std::string lunar_caption(int month_index, int day, int year, int y1, int m1, int y2, int m2, const char* zodiac) {
    char text[100];
    std::snprintf(text, sizeof text, "%s %d, %d      [Lunar] %d.%d - %d.%d %s", month_names[month_index], day, year, y1,
                  m1, y2, m2, zodiac);
    return text;
}

std::string solar_caption(int month_index, int day, int year) {
    char text[100];
    std::snprintf(text, sizeof text, "%s %d, %d", month_names[month_index], day, year);
    return text;
}

int caption_column(const std::string& caption, bool lunar) {
    return ((lunar ? 58 : 30) - static_cast<int>(caption.size())) / 2;
}
