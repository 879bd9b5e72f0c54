// The clock and today's date while the calendar waits: the day follows the
// system's date however the clock gets there, the clock keeps time under
// help and the boxes, and the key after a new day acts on that day.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "screen_fixture.h"

namespace {

// The clock's time as a page shows it, or "" when none is there.
std::string clock_text(const std::string& page) {
    const std::string line = page_line(page, 1);
    const std::string frame = "│ ";
    const std::size_t at = line.rfind(frame);
    if (at == std::string::npos || line.size() - at < frame.size() + 8) return "";
    return line.substr(at + frame.size(), 8);
}

bool shows(const std::string& page, const std::string& text) { return page.find(text) != std::string::npos; }

// Whether the solar month window stands at column 25, row 6.
bool month_at_25_6(const std::string& page) { return page_line(page, 6).find("║  Su  Mo") == 24; }

// A directory with a help file whose "lists   " topic has the given body
// lines, each `width` characters wide; the program is placed beside it.
class HelpBeside {
public:
    HelpBeside(int lines, int width) {
        std::string templ = ::testing::TempDir() + "vemo_clock_XXXXXX";
        dir_ = mkdtemp(templ.data()) ? templ : "";
        std::ofstream f(dir_ + "/vemo.hlp", std::ios::binary);
        f << "<lists   \n";
        for (int i = 0; i < lines; ++i) f << std::string(static_cast<std::size_t>(width), 'k') << "\n";
        f << "<end>\n";
    }
    ~HelpBeside() {
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }
    std::string program() const { return dir_ + "/vemo"; }

private:
    std::string dir_;
};

// Starts the machine on 31 December 1990 at 23:59:58.00.
void just_before_midnight() {
    mem::set_date(1990, 12, 31);
    mem::set_time(23, 59, 58);
}

}  // namespace

// However the clock reaches the new day, the month window opens at (25, 6)
// on it, and the next key (Up) acts on that day.
TEST_F(CalendarScreen, NewDayIsShownAndTheNextKeyActsOnIt) {
    struct Case {
        const char* name;
        void (*queue)();  // from the start up to the look
        const char* new_day;
        const char* after_up;
    };
    const Case cases[] = {
        {"midnight seen in second 0",
         [] {
             just_before_midnight();
             mem::queue_pause(2500);
         },
         "January 1, 1991", "February 1, 1991"},
        {"midnight seen only at 00:00:03",
         [] {
             just_before_midnight();
             mem::queue_pause(1500);
             mem::queue_clock(1991, 1, 1, 0, 0, 3, 20);  // a busy or suspended machine
             mem::queue_pause(300);
         },
         "January 1, 1991", "February 1, 1991"},
        {"a day that begins at 01:00:00",
         [] {
             mem::set_date(2018, 11, 3);
             mem::set_time(23, 59, 58);
             mem::queue_pause(1500);
             mem::queue_clock(2018, 11, 4, 1, 0, 0);  // summer time begins at midnight
             mem::queue_pause(300);
         },
         "November 4, 2018", "December 4, 2018"},
        {"midnight with November in the corner",
         [] {
             just_before_midnight();
             mem::queue_keys({key_home, key_down});
             mem::queue_pause(2500);
         },
         "January 1, 1991", "February 1, 1991"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_machine();
        c.queue();
        mem::queue_look();
        mem::queue_keys({key_up});
        EXPECT_EQ(run(), 0);
        ASSERT_EQ(mem::looks().size(), 1u);
        const std::string& seen = mem::looks()[0];
        EXPECT_TRUE(shows(seen, c.new_day)) << seen;
        EXPECT_TRUE(month_at_25_6(seen)) << seen;
        EXPECT_TRUE(shows(mem::dry_page_text(), c.after_up)) << mem::dry_page_text();
    }
}

// Midnight while help or the Attention box is open: the clock ticks beside
// it, what lies under it stays, and the new day comes once it has closed,
// whether the calendar then waits or a key is already there.
TEST_F(CalendarScreen, MidnightWhileABoxIsOpen) {
    HelpBeside help(1, 10);
    struct Case {
        const char* name;
        int year, month, day;  // the day that ends, at 23:59:58
        std::vector<int> open_keys;
        int close_key;
        const char* title;      // of what is open
        const char* day_under;  // the date line under it, or nullptr
        const char* new_day;
        const char* after_up;
    };
    const Case cases[] = {
        {"help", 1990, 12, 31, {key_f1}, key_f1, " HELP ", "December 31, 1990", "January 1, 1991", "February 1, 1991"},
        // Up from December 2000 in the lunar form brings up the box; the month window is closed under it.
        {"the Attention box",
         2000,
         12,
         31,
         {'L', key_up},
         'x',
         " Attention ",
         nullptr,
         "January 1, 2001",
         "February 1, 2001"},
    };
    for (const Case& c : cases) {
        for (bool key_waiting : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (key_waiting ? ", Up already waiting" : ", waits after it closes"));
            fresh_machine();
            mem::set_program_path(help.program());
            mem::set_date(c.year, c.month, c.day);
            mem::set_time(23, 59, 58);
            mem::queue_keys(c.open_keys);
            mem::queue_pause(3200);
            mem::queue_look();  // open, after midnight
            mem::queue_keys({c.close_key});
            if (!key_waiting) {
                mem::queue_pause(100);
                mem::queue_look();  // closed
            }
            mem::queue_keys({key_up});
            EXPECT_EQ(run(), 0);
            ASSERT_EQ(mem::looks().size(), key_waiting ? 1u : 2u);
            const std::string& open = mem::looks()[0];
            EXPECT_TRUE(shows(open, c.title)) << open;
            EXPECT_EQ(clock_text(open), "00:00:01") << open;
            if (c.day_under != nullptr) {
                EXPECT_TRUE(shows(open, c.day_under)) << open;
            }
            if (!key_waiting) {
                const std::string& closed = mem::looks()[1];
                EXPECT_FALSE(shows(closed, c.title)) << closed;
                EXPECT_TRUE(shows(closed, c.new_day)) << closed;
                EXPECT_TRUE(month_at_25_6(closed)) << closed;
            }
            EXPECT_TRUE(shows(mem::dry_page_text(), c.after_up)) << mem::dry_page_text();
        }
    }
}

// The clock while help is open and right after it closes: it ticks beside
// a small help window; a help window over it is never written into, and
// once that closes the clock shows the current second at once.
TEST_F(CalendarScreen, ClockUnderAndAfterHelp) {
    struct Case {
        const char* name;
        int lines, width;  // of the help topic
        bool covers;
    };
    const Case cases[] = {{"help beside the clock", 1, 10, false}, {"help over the clock", 20, 76, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_machine();
        HelpBeside help(c.lines, c.width);
        mem::set_program_path(help.program());
        mem::queue_pause(200);  // 12:34:56 shown
        mem::queue_keys({key_f1});
        mem::queue_pause(3000);
        mem::queue_look();  // 12:34:59.2, help open
        mem::queue_keys({key_f1});
        mem::queue_pause(10);
        mem::queue_look();  // 12:34:59.21, help closed
        mem::queue_pause(2000);
        EXPECT_EQ(run(), 0);
        ASSERT_EQ(mem::looks().size(), 2u);
        const std::string& open = mem::looks()[0];
        EXPECT_TRUE(shows(open, " HELP ")) << open;
        if (c.covers) {
            EXPECT_FALSE(shows(open, "12:34:")) << open;
            EXPECT_EQ(page_line(open, 1), "║" + std::string(78, ' ') + "║") << open;  // help's own row
        } else {
            EXPECT_EQ(clock_text(open), "12:34:59") << open;
        }
        EXPECT_EQ(clock_text(mem::looks()[1]), "12:34:59") << mem::looks()[1];
        EXPECT_EQ(clock_text(mem::dry_page_text()), "12:35:01");
    }
}

// A clock set back an hour (a time sync) shows the new time at once, with
// the same second, and goes on ticking from there.
TEST_F(CalendarScreen, ClockSetBackAnHour) {
    mem::queue_pause(1200);  // 12:34:56, 12:34:57
    mem::queue_look();
    mem::queue_clock(1990, 11, 15, 11, 34, 57, 30);
    mem::queue_pause(100);
    mem::queue_look();
    mem::queue_pause(3000);
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(mem::looks().size(), 2u);
    EXPECT_EQ(clock_text(mem::looks()[0]), "12:34:57");
    EXPECT_EQ(clock_text(mem::looks()[1]), "11:34:57");
    EXPECT_EQ(clock_text(mem::dry_page_text()), "11:35:00");
    EXPECT_TRUE(shows(mem::dry_page_text(), "November 15, 1990"));  // the same day: no new month
}

// The printer-not-ready box waits for a key, and the clock ticks beside it.
TEST_F(CalendarScreen, ClockTicksWhileThePrinterBoxWaits) {
    mem::set_printer_status(0x08);  // I/O error: the box stays until Q
    mem::queue_pause(200);          // 12:34:56
    mem::queue_keys({key_alt_p});
    mem::queue_pause(2000);
    mem::queue_look();
    mem::queue_keys({'q'});
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(mem::looks().size(), 1u);
    EXPECT_TRUE(shows(mem::looks()[0], "Printer(LP1) not ready!")) << mem::looks()[0];
    EXPECT_EQ(clock_text(mem::looks()[0]), "12:34:58") << mem::looks()[0];
    EXPECT_TRUE(mem::printer_output().empty());
}
