// The whole program on the in-memory machine, fresh for every test, and the
// pages its keys leave held to their golden files.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/golden.h"
#include "tests/support/fresh_run.h"

class CalendarScreen : public ::testing::Test {
protected:
    void SetUp() override { fresh_machine(); }
    static int run(std::vector<std::string> args = {}) { return run_vemo(std::move(args)); }
};

// Row `row` of a page text.
inline std::string page_line(const std::string& page, int row) {
    std::size_t start = 0;
    for (int r = 0; r < row; ++r) start = page.find('\n', start) + 1;
    return page.substr(start, page.find('\n', start) - start);
}

// A page as the keys leave it, held by calendar/<golden>.txt, and by .attr too with attributes.
struct GoldenPage {
    const char* golden;
    std::vector<std::string> args;
    std::vector<int> keys;
    bool mono = false, attributes = false;
};

// What the page's last row may hold, so that 80 x 24 can leave it out: a
// window's lower frame and the status line's, or nothing at all.
inline constexpr const char* frames_or_blank = " \u2500\u2502\u2514\u2518\u255a\u255d\u2550";
inline constexpr const char* blank_only = " ";

// Runs each page on a fresh machine (on the date given, else the machine's
// own), one tick of the clock before its keys, and holds it to its golden
// files; its last row holds nothing but last_row's characters.
inline void expect_golden_pages(const std::vector<GoldenPage>& pages, const char* last_row, int year = 0, int month = 0,
                                int day = 0) {
    for (const GoldenPage& p : pages) {
        fresh_machine();
        if (year != 0) mem::set_date(year, month, day);
        if (p.mono) mem::set_equipment(0x30);
        mem::queue_pause(200);
        mem::queue_keys(p.keys);
        ASSERT_EQ(run_vemo(p.args), 0) << p.golden;
        expect_golden(std::string("calendar/") + p.golden + ".txt", mem::dry_page_text());
        if (p.attributes) expect_golden(std::string("calendar/") + p.golden + ".attr", mem::dry_page_attrs());
        const std::string last = page_line(mem::dry_page_text(), 24);
        if (last_row == blank_only)
            EXPECT_EQ(last, std::string(80, ' ')) << p.golden;
        else
            EXPECT_EQ(last.find_first_not_of(last_row), std::string::npos) << p.golden << ": " << last;
    }
}
