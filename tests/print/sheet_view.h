// Helpers for looking at printed sheets: golden byte files with a readable
// diff, and the sheet's lines as the printer lays them out.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/lunar_calendar.h"

namespace sheet {

// The program has one LunarCalendar, and the year tables are built only by
// the first conversion; every test shares this one.
inline LunarCalendar& the_calendar() {
    static LunarCalendar calendar;
    return calendar;
}

// Bytes as `cat -v` shows them: ^X for control codes, M- for high bytes.
inline std::string visible(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c >= 0x80) {
            out += "M-";
            c &= 0x7F;
        }
        if (c == '\n') {
            out += "$\n";
        } else if (c < 32 || c == 127) {
            out += '^';
            out += static_cast<char>(c == 127 ? '?' : c + 64);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

inline std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Where two byte strings part, with some context of each, readable.
inline std::string where_they_differ(const std::string& expected, const std::string& actual) {
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    const std::size_t from = at > 60 ? at - 60 : 0;
    std::ostringstream s;
    s << "first difference at byte " << at << " (expected " << expected.size() << " bytes, got " << actual.size()
      << ")\n--- expected from byte " << from << ":\n"
      << visible(expected.substr(from, 120)) << "\n--- actual from byte " << from << ":\n"
      << visible(actual.substr(from, 120)) << "\n";
    return s.str();
}

// Compares bytes with tests/golden/print/<name>; VEMO_UPDATE_GOLDEN=1 writes it.
inline void expect_golden(const std::string& name, const std::string& actual) {
    const std::string path = std::string(VEMO_FIXTURES) + "/print/" + name;
    if (const char* u = std::getenv("VEMO_UPDATE_GOLDEN"); u && *u == '1') {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    const std::string expected = read_bytes(path);
    ASSERT_FALSE(expected.empty()) << "missing fixture " << path;
    EXPECT_TRUE(expected == actual) << name << ": " << where_they_differ(expected, actual);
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
