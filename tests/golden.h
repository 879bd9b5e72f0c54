// Golden files: compare a text with a fixture under tests/golden/; with
// VEMO_UPDATE_GOLDEN=1 in the environment the fixture is written instead.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A readable diff: the first differing line of each side, with its number.
inline std::string first_difference(const std::string& expected, const std::string& actual) {
    std::istringstream e(expected), a(actual);
    std::string le, la;
    for (int line = 1;; ++line) {
        bool he = static_cast<bool>(std::getline(e, le)), ha = static_cast<bool>(std::getline(a, la));
        if (!he && !ha) return "no line differs (line ends?)";
        if (!he || !ha || le != la)
            return "line " + std::to_string(line) + "\n  expected: " + (he ? le : "<end>") +
                   "\n  actual:   " + (ha ? la : "<end>");
    }
}

inline void expect_golden(const std::string& name, const std::string& actual) {
    const std::string path = std::string(VEMO_FIXTURES) + "/" + name;
    if (const char* u = std::getenv("VEMO_UPDATE_GOLDEN"); u && *u == '1') {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    const std::string expected = read_file(path);
    ASSERT_FALSE(expected.empty()) << "missing fixture " << path;
    EXPECT_TRUE(expected == actual) << name << ": " << first_difference(expected, actual) << "\n--- actual:\n"
                                    << actual;
}
