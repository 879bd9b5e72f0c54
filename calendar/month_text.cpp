/*
 * Builds the heading, day cells and captions of a month as plain strings, in a narrow solar or a
 * wide lunar form, with cells of fixed width so that a row of them stays under the weekday names.
 */
#include "month_text.h"

#include <cstdio>

#include "lunar_calendar.h"

const char* month_heading(bool lunar) {
    return lunar ? "    Sun     Mon     Tue     Wen     Thr     Fri     Sat" : "  Su  Mo  Tu  We  Th  Fr  Sa";
}

const char* blank_cell(bool lunar) { return lunar ? "        " : "    "; }

// The star wins over both numbers. Each branch fills 8 characters, as the blank cell does: day 5
// on lunar day 1 gives "   5[>1]".
std::string lunar_cell(int d, int lunar_day, bool starred) {
    char text[32];
    if (starred)
        std::snprintf(text, sizeof text, "   *    ");
    else if (lunar_day == 1)
        std::snprintf(text, sizeof text, "  %2d[>1]", d);
    else
        std::snprintf(text, sizeof text, "  %2d[%2d]", d, lunar_day);
    return text;
}

std::string solar_cell(int d, bool starred) {
    char text[16];
    if (starred)
        std::snprintf(text, sizeof text, "   *");
    else
        std::snprintf(text, sizeof text, "  %2d", d);
    return text;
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

// A 17-character solar caption starts at (30 - 17) / 2 = 6, a lunar one at 20.
int caption_column(const std::string& caption, bool lunar) {
    return ((lunar ? 58 : 30) - static_cast<int>(caption.size())) / 2;
}
