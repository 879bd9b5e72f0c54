// Shared set-up for the engine tests: a fresh in-memory machine and a
// calendar whose year tables are built.
#pragma once

#include <gtest/gtest.h>

#include "engine/lunar_calendar.h"
#include "platform/memory.h"

class Engine : public ::testing::Test {
protected:
    void SetUp() override {
        mem::reset();
        year_tables_built = 0;
        lunar_last_year = 2000;
        int16_t y, m, d;
        cal.solar_to_lunar(1990, 1, 1, y, m, d);
    }

    // One interior row of the " Attention " box as it stood while it waited
    // for its key with the queue dry (rows 20-23, between the frame's sides).
    static std::string box_line(int row) {
        const std::string text = mem::dry_page_text();
        std::size_t start = 0;
        for (int r = 0; r < 20 + row; ++r) start = text.find('\n', start) + 1;
        const std::string line = text.substr(start, text.find('\n', start) - start);
        const std::string side = "\u2502";  // │
        const std::size_t left = line.find(side);
        const std::size_t right = line.find(side, left + side.size());
        if (left == std::string::npos || right == std::string::npos) return "<no box on row " + line + ">";
        return line.substr(left + side.size(), right - left - side.size());
    }
    static std::string box_first_line() { return box_line(0); }
    // The first interior row without its trailing blanks.
    static std::string box_message() {
        std::string s = box_first_line();
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }

    LunarCalendar cal;
};
