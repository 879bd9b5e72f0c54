#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "input/input.h"
#include "platform/platform.h"
#include "window/window.h"

namespace {

// What a hot-key handler saw of the page while the box waited.
std::string seen_box;
std::string seen_topic;

void look_at_box() { seen_box = mem::region_text(19, 14, 6, 52); }

// Pads a text to the box's 50 interior columns.
std::string row(const std::string& text) { return "\u2502" + text + std::string(50 - text.size(), ' ') + "\u2502\n"; }

// Puts a recognisable pattern on the page so a restore can be checked.
void fill_pattern() {
    for (int r = 0; r < page_rows; ++r)
        for (int c = 0; c < page_cols; ++c)
            screen_poke(r, c, static_cast<uint16_t>(((r * 3 + c) & 0x7F) << 8 | ('A' + (r + c) % 26)));
}

class Box : public Engine {
protected:
    void SetUp() override {
        Engine::SetUp();
        saved_attr = 7;
        hot_key = 0;
        hot_key_handler = nullptr;
        hot_key_busy = 0;
        help_topic_count = 0;
        help_loaded_path.clear();
    }
    void TearDown() override {
        hot_key = 0;
        hot_key_handler = nullptr;
        help_context("", 0, 0);
    }
};

}  // namespace

// The four lines fill the box; it waits for one key and gives the page back.
TEST_F(Box, ShowsTheMessageWaitsAndRestores) {
    fill_pattern();
    cursor_set(7, 9);
    const std::vector<uint16_t> before = mem::page_cells();
    hot_key = 'z';
    hot_key_handler = look_at_box;
    mem::queue_keys({'z', 'q', 'r'});
    cal.range_error("Date ouf of range.");
    EXPECT_EQ(
        seen_box.substr(seen_box.find('\n') + 1),
        row("  Date ouf of range.") + row("  Lunar calendar is valid from 1901 - 2000.") +
            row("  Solar calendar is valid from 1901 - 32000.") + row("  Press any  key to continue ...") + "\u2514" +
            [] {
                std::string s;
                for (int i = 0; i < 50; ++i) s += "\u2500";
                return s;
            }() +
            "\u2518\n");
    EXPECT_NE(seen_box.substr(0, seen_box.find('\n')).find(" Attention "), std::string::npos) << seen_box;
    EXPECT_EQ(mem::pending_input(), 1u) << "one key ends the wait";
    EXPECT_EQ(mem::page_cells(), before);
    EXPECT_EQ(mem::cursor_row(), 7);
    EXPECT_EQ(mem::cursor_col(), 9);
    EXPECT_EQ(help_x, 2);
    EXPECT_EQ(help_y, 5);
    EXPECT_EQ(mem::out_of_page_accesses(), 0);
}

// An empty message leaves a first line of two blanks; a message with its
// own line feed stays on the first line; Esc ends the wait like any key.
TEST_F(Box, MessageForms) {
    struct Case {
        const char* message;
        const char* first_line;
    };
    const Case cases[] = {
        {"", ""},
        {"Date out of range.\n", "  Date out of range."},
        {"7 is not a leap month in year 1995.\n", "  7 is not a leap month in year 1995."},
    };
    for (const Case& c : cases) {
        mem::reset();
        cal.range_error(c.message);  // the queue is dry: Esc arrives
        EXPECT_EQ(box_message(), c.first_line) << c.message;
        EXPECT_EQ(box_line(1).substr(0, 43), "  Lunar calendar is valid from 1901 - 2000.") << c.message;
        EXPECT_EQ(box_line(3).substr(0, 32), "  Press any  key to continue ...") << c.message;
    }
}

// The box's second line follows the table's last year.
TEST_F(Box, SpanLineFollowsTheLastYear) {
    lunar_last_year = 1950;
    cal.range_error("x");
    EXPECT_EQ(box_line(1).substr(0, 43), "  Lunar calendar is valid from 1901 - 1950.");
    lunar_last_year = 2000;
}

class BoxHelp : public Box {
protected:
    void SetUp() override {
        Box::SetUp();
        dir = std::filesystem::temp_directory_path() / ("vemo_engine_help_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        path = (dir / "vemo.hlp").string();
        std::ofstream(path) << "<lists   \nThe month.\n<Luerror \nOnly 1901 - 2000 are tabulated.\n<end>\n";
        help_load(path);
    }
    void TearDown() override {
        if (help_file) std::fclose(help_file);
        help_file = nullptr;
        help_topic_count = 0;
        help_loaded_path.clear();
        std::filesystem::remove_all(dir);
        Box::TearDown();
    }
    std::filesystem::path dir;
    std::string path;
};

// F1 inside the box shows the "Luerror " topic; the box stays open and then
// waits for its own key.
TEST_F(BoxHelp, F1ShowsTheLuerrorTopic) {
    fill_pattern();
    const std::vector<uint16_t> before = mem::page_cells();
    mem::queue_keys({key_f1, 'a', key_f1, 'x', 'y'});
    cal.range_error("Date ouf of range.");
    EXPECT_EQ(mem::bell_count(), 1) << "the help window rang at the key that was not F1";
    EXPECT_EQ(mem::pending_input(), 1u) << "the box ended on the key after the help";
    EXPECT_EQ(mem::page_cells(), before);
}

// The help window stands over the box, with the topic's text.
TEST_F(BoxHelp, HelpWindowOverTheBox) {
    // Let Esc (what the dry queue hands out) close the help window as F1 would.
    hot_key_handler = [] {
        hot_key = 27;
        help_show();
        hot_key = key_f1;
    };
    mem::queue_keys({key_f1});
    cal.range_error("Date ouf of range.");
    const std::string page = mem::dry_page_text();
    EXPECT_NE(page.find("Only 1901 - 2000 are tabulated."), std::string::npos) << page;
    EXPECT_EQ(page.find("The month."), std::string::npos) << page;
    EXPECT_NE(page.find("Attention"), std::string::npos) << page;
}
