// Helpers for looking at printed sheets: the engine the tests share, and
// the sheet's lines as the printer lays them out. Golden sheets are compared
// by tests/golden.h.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lunar_calendar.h"
#include "tests/golden.h"

namespace sheet {

// The program has one LunarCalendar, and the year tables are built only by
// the first conversion; every test shares this one.
inline LunarCalendar& the_calendar() {
    static LunarCalendar calendar;
    return calendar;
}

// The sheet as printed lines: ESC codes dropped, tabs expanded to 8 columns,
// one byte one column.
inline std::vector<std::string> printed_lines(const std::string& bytes) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == 27) {
            ++i;
        } else if (c == '\n') {
            lines.emplace_back();
        } else if (c == '\t') {
            do lines.back() += ' ';
            while (lines.back().size() % 8 != 0);
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

}  // namespace sheet
