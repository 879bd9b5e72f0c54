#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/desktop.h"
#include "screen_fixture.h"
#include "tests/golden.h"

namespace {

// The clock window's interior as the page showed it when the keys ran out.
std::string clock_shown() {
    std::string line = page_line(mem::dry_page_text(), 1);
    return line.substr(line.size() - std::string("│           │").size());
}

struct ScreenCase {
    const char* golden;  // fixture name without extension
    std::vector<int> keys;
    bool mono;
};

}  // namespace

// Whole pages after a few keys, text and attributes, on 15 November 1990
// at 12:34:56 with the clock ticking once.
TEST_F(CalendarScreen, GoldenPages) {
    const ScreenCase cases[] = {
        {"first_colour", {}, false},
        {"first_mono", {}, true},
        {"lunar", {'L'}, false},
        {"solar_home", {key_home}, false},
        {"solar_end", {key_end}, false},
        {"solar_pgup", {key_pgup}, false},
        {"solar_pgdn", {key_pgdn}, false},
        {"lunar_home", {'L', key_home}, false},
        {"lunar_end", {'L', key_end}, false},
        {"lunar_pgup", {'L', key_pgup}, false},
        {"lunar_pgdn", {'L', key_pgdn}, false},
        {"lunar_today", {'L', key_up, key_up, key_left, '5'}, false},
        {"solar_centred", {key_home, key_down, 'h'}, false},
    };
    for (const auto& c : cases) {
        fresh_machine();
        if (c.mono) mem::set_equipment(0x30);
        mem::queue_pause(200);  // one tick of the clock before the keys
        mem::queue_keys(c.keys);
        ASSERT_EQ(run(), 0) << c.golden;
        expect_golden(std::string("calendar/") + c.golden + ".txt", mem::dry_page_text());
        expect_golden(std::string("calendar/") + c.golden + ".attr", mem::dry_page_attrs());
    }
}

// Weeks from Monday on the whole page, in both forms (15 November 1990 is a Thursday).
TEST_F(CalendarScreen, WeeksFromMondayPages) {
    const ScreenCase cases[] = {
        {"monday_solar", {}, false},
        {"monday_lunar", {'L'}, false},
    };
    for (const auto& c : cases) {
        fresh_machine();
        mem::queue_pause(200);
        mem::queue_keys(c.keys);
        ASSERT_EQ(run({"--monday"}), 0) << c.golden;
        expect_golden(std::string("calendar/") + c.golden + ".txt", mem::dry_page_text());
    }
}

// The almanac on the whole page, from 15 November 1990 at 12:34:56: a term
// that is a festival, leap months, both kinds of New Year's Eve, every
// window position in colour and monochrome, the selected day moved across a
// festival, weeks from Monday.
TEST_F(CalendarScreen, AlmanacPages) {
    const std::vector<std::string> almanac = {"--almanac"}, to_2100 = {"--lunar-2100", "--almanac"};
    auto repeat = [](int key, int n) { return std::vector<int>(static_cast<std::size_t>(n), key); };
    auto then = [](std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<GoldenPage> cases = {
        {"almanac", almanac, {}, false, true},
        {"almanac_mono", almanac, {}, true, true},
        {"almanac_1990_12", almanac, {key_up}, false, true},              // Winter Solstice on the 22nd
        {"almanac_1990_06", almanac, repeat(key_down, 5), false, false},  // leap month 5 from the 23rd
        {"almanac_2020_06", to_2100, then(repeat(key_right, 30), repeat(key_down, 5)), false, false},  // leap 4
        {"almanac_1990_01", almanac, repeat(key_down, 10), false, false},  // New Year's Eve on the 30th
        {"almanac_1989_02", almanac, then({key_left}, repeat(key_down, 9)), false, false},  // ... on the 29th
        {"almanac_centred", almanac, {key_home, 'H'}, false, true},
        {"almanac_home", almanac, {key_home}, false, true},
        {"almanac_end", almanac, {key_end}, false, true},
        {"almanac_pgup", almanac, {key_pgup}, false, true},
        {"almanac_pgdn", almanac, {key_pgdn}, false, true},
        {"almanac_pgdn_mono", almanac, {key_pgdn}, true, true},
        // Mid-Autumn on 3 October: 4 onto the festival, then 6 past it.
        {"almanac_festival_selected", almanac, then({key_down}, repeat('4', 12)), false, true},
        {"almanac_past_festival", almanac, then(then({key_down}, repeat('4', 12)), {'6'}), false, true},
        {"almanac_monday", {"--almanac", "--monday"}, {}, false, false},
        {"almanac_solar", almanac, {'L'}, false, false},  // L: the solar form
        {"almanac_again", almanac, {'L', 'L'}, false, false},
    };
    // Never on the page's last row, so that 80 x 24 can leave it out.
    expect_golden_pages(cases, frames_or_blank);
}

// The almanac in Chinese: December 2026, its Winter Solstice on the 22nd;
// the keys act as in the English almanac; L brings the solar form with its
// heading and date line in Chinese; the traditional script; colours and the
// monochrome marks as in English.
TEST_F(CalendarScreen, ChinesePages) {
    const std::vector<std::string> simplified = {"--chinese"};  // the whole lunar table, as the almanac reads it
    const std::vector<GoldenPage> cases = {
        {"chinese", simplified, {}, false, true},
        {"chinese_solstice", simplified, {'6', '6'}, false, true},  // 冬至, its panel
        {"chinese_mono", simplified, {'6', '6'}, true, true},
        {"chinese_next_month", simplified, {key_up, '4'}, false, false},  // 腊八, 小年 in January 2027
        {"chinese_down_pgdn", simplified, {key_down, key_down, key_pgdn}, false, false},
        {"chinese_solar", simplified, {'L'}, false, false},
        {"chinese_again_home", simplified, {'L', 'L', key_home}, false, false},
        {"chinese_traditional", {"--lunar-2100", "--traditional", "--monday"}, {}, false, false},
    };
    expect_golden_pages(cases, frames_or_blank, 2026, 12, 20);
}

// Help over the Chinese almanac is the English topic, and when it closes the
// hanzi under it are back.
TEST_F(CalendarScreen, ChineseUnderHelp) {
    mem::set_program_path(std::string(VEMO_FIXTURES) + "/../../input/vemo");
    mem::set_date(2026, 12, 20);
    mem::queue_pause(200);
    mem::queue_look();
    mem::queue_keys({key_f1});
    mem::queue_look();
    mem::queue_keys({key_f1});
    mem::queue_look();
    ASSERT_EQ(run({"--chinese"}), 0);
    ASSERT_EQ(mem::looks().size(), 3u);
    EXPECT_NE(mem::looks()[1].find("The almanac"), std::string::npos) << mem::looks()[1];
    EXPECT_EQ(mem::looks()[2], mem::looks()[0]);
}

// Without a UTF-8 locale the calendar in Chinese is refused before anything
// opens: one line that names UTF-8, status 3, the page untouched.
TEST_F(CalendarScreen, ChineseNeedsUtf8) {
    const std::string page = mem::page_text();
    mem::set_utf8_locale(false);
    for (const char* script : {"--chinese", "--traditional"}) {
        fresh_machine();
        mem::set_utf8_locale(false);
        EXPECT_EQ(run({"--almanac", script}), 3) << script;
        EXPECT_EQ(mem::stderr_text(), chinese_needs_utf8);
        EXPECT_NE(mem::stderr_text().find("UTF-8"), std::string::npos);
        EXPECT_EQ(mem::stdout_text(), "");
        EXPECT_EQ(mem::page_text(), page);
    }
    // The English calendar and the tools in Chinese do not need it.
    fresh_machine();
    mem::set_utf8_locale(false);
    EXPECT_EQ(run({"--almanac"}), 0);
    fresh_machine();
    mem::set_utf8_locale(false);
    EXPECT_EQ(run({"--lunar-2100", "--month", "2026-12", "--chinese"}), 0);
    EXPECT_NE(mem::stdout_text().find("+*22冬至"), std::string::npos) << mem::stdout_text();
}

// The almanac reads the whole lunar table, to 3000, without --lunar-2100:
// 2001 and 2300 are shown as any year; past the table's end it gives way as
// the lunar form does, with the Attention box, then the month in the solar form.
TEST_F(CalendarScreen, AlmanacPastTheTable) {
    mem::queue_pause(200);
    mem::queue_keys(std::vector<int>(11, key_right));
    mem::queue_look();  // November 2001
    mem::queue_keys(std::vector<int>(299, key_right));
    mem::queue_look();  // November 2300, computed
    mem::queue_keys(std::vector<int>(701, key_right));
    mem::queue_look();  // the box over the wide window's place
    mem::queue_keys({'x'});
    ASSERT_EQ(run({"--almanac"}), 0);
    ASSERT_EQ(mem::looks().size(), 3u);
    EXPECT_NE(mem::looks()[0].find("November 15, 2001"), std::string::npos) << mem::looks()[0];
    EXPECT_EQ(mem::looks()[0].find("Attention"), std::string::npos) << mem::looks()[0];
    EXPECT_NE(mem::looks()[1].find("November 15, 2300"), std::string::npos) << mem::looks()[1];
    EXPECT_EQ(mem::looks()[1].find("Attention"), std::string::npos) << mem::looks()[1];
    expect_golden("calendar/almanac_3001_box.txt", mem::looks()[2]);
    expect_golden("calendar/almanac_3001.txt", mem::dry_page_text());
    EXPECT_EQ(lunar_mode(), 0);
}

// The lunar form without --lunar-2100 still ends in 2000: at November 2001 it
// gives way with the box that names --lunar-2100, then the solar month.
TEST_F(CalendarScreen, LunarFormPast2000) {
    mem::queue_pause(200);
    mem::queue_keys({'L'});
    mem::queue_keys(std::vector<int>(11, key_right));
    mem::queue_look();  // the box over the wide window's place
    mem::queue_keys({'x'});
    ASSERT_EQ(run({}), 0);
    ASSERT_EQ(mem::looks().size(), 1u);
    expect_golden("calendar/almanac_2001_box.txt", mem::looks()[0]);
    expect_golden("calendar/almanac_2001.txt", mem::dry_page_text());
    EXPECT_EQ(lunar_mode(), 0);
}

// Midnight in the almanac: the new day's month comes in the almanac, its
// window where the new day always opens (column 25, here against the right
// edge), with the new day's rows; the next key acts on it.
TEST_F(CalendarScreen, AlmanacAtMidnight) {
    mem::set_date(1990, 12, 31);
    mem::set_time(23, 59, 58);
    mem::queue_pause(2500);
    mem::queue_look();
    mem::queue_keys({key_up});
    ASSERT_EQ(run({"--almanac"}), 0);
    ASSERT_EQ(mem::looks().size(), 1u);
    const std::string& seen = mem::looks()[0];
    EXPECT_NE(seen.find("January 1, 1991      [Lunar] 1990.11 - 1990.12 HORSE"), std::string::npos) << seen;
    EXPECT_NE(seen.find("Lunar 1990 11-16"), std::string::npos) << seen;
    EXPECT_EQ(page_line(seen, 5).find("\u2554"), 19u) << seen;  // the frame's corner, column 19, row 5
    EXPECT_NE(mem::dry_page_text().find("February 1, 1991"), std::string::npos);
    EXPECT_NE(mem::dry_page_text().find("Lunar 1990 12-17"), std::string::npos) << mem::dry_page_text();
}

// F1 over the almanac shows its own topic from the help file that ships.
TEST_F(CalendarScreen, AlmanacHelp) {
    mem::set_program_path(std::string(VEMO_FIXTURES) + "/../../input/vemo");
    mem::queue_pause(200);
    mem::queue_keys({key_f1});
    mem::queue_look();
    mem::queue_keys({key_f1});
    ASSERT_EQ(run({"--almanac"}), 0);
    ASSERT_EQ(mem::looks().size(), 1u);
    expect_golden("calendar/almanac_help.txt", mem::looks()[0]);
    EXPECT_NE(mem::looks()[0].find("The almanac"), std::string::npos);
    expect_golden("calendar/almanac.txt", mem::dry_page_text());  // closed, the page as it was
}

TEST_F(CalendarScreen, InformationBox) {
    for (const char* arg : {"-h", "-help", "-hx"}) {
        fresh_machine();
        mem::queue_keys({key_f1});  // no help is loaded here: F1 closes the box like any key
        mem::set_end_key(-1);
        EXPECT_EQ(run({arg, "7"}), 0) << arg;
        EXPECT_EQ(printer_top_margin, 6) << arg;
        EXPECT_EQ(help_loaded_path, "") << arg;
        EXPECT_EQ(mem::pending_input(), 0u);
    }
    fresh_machine();
    run({"-h"});
    expect_golden("calendar/info_box.txt", mem::dry_page_text());
    expect_golden("calendar/info_box.attr", mem::dry_page_attrs());
}

TEST_F(CalendarScreen, ClockFirstTickAndSecondZero) {
    mem::set_time(12, 34, 56);
    mem::queue_pause(200);
    run();
    EXPECT_EQ(clock_shown(), "│ 12:34:56  │");

    // Started during second 0 of a minute: empty until second 1.
    fresh_machine();
    mem::set_time(8, 15, 0, 50);
    mem::queue_pause(300);
    mem::queue_keys({key_up});
    mem::queue_pause(100);
    run();
    EXPECT_EQ(clock_shown(), "│           │");
    fresh_machine();
    mem::set_time(8, 15, 0, 50);
    mem::queue_pause(700);
    run();
    EXPECT_EQ(clock_shown(), "│ 08:15:01  │");
}

TEST_F(CalendarScreen, ClockTicksOncePerSecond) {
    mem::set_time(23, 0, 0, 99);
    mem::queue_pause(5000);
    run();
    EXPECT_EQ(clock_shown(), "│ 23:00:05  │");
}

// At midnight the month of the new day opens at (25, 6) and becomes the
// loop's date, so the next key acts on the new day.
TEST_F(CalendarScreen, MidnightRedrawsTodayAndTheLoopFollows) {
    mem::set_date(1990, 12, 31);
    mem::set_time(23, 59, 58, 0);
    mem::queue_keys({key_home, key_down});  // November 1990, in the corner
    mem::queue_pause(2500);                 // past midnight
    run();
    const std::string page = mem::dry_page_text();
    EXPECT_NE(page.find("January 1, 1991"), std::string::npos) << page;
    EXPECT_EQ(page_line(page, 6).find("║  Su  Mo"), 24u) << page;  // the heading of a window at (25, 6)
    fresh_machine();
    mem::set_date(1990, 12, 31);
    mem::set_time(23, 59, 58, 0);
    mem::queue_keys({key_home, key_down});
    mem::queue_pause(2500);
    mem::queue_keys({key_up});  // from January 1, 1991, not from November 30, 1990
    run();
    EXPECT_NE(mem::dry_page_text().find("February 1, 1991"), std::string::npos);
}

// PgUp puts the month over the clock: the clock stops drawing until the
// month moves away, and never writes into the month's heading.
TEST_F(CalendarScreen, ClockStaysOutOfAMonthOverIt) {
    mem::queue_pause(200);
    mem::queue_keys({key_pgup});
    mem::queue_pause(3000);
    run();
    std::string covered = mem::dry_page_text();
    EXPECT_EQ(covered.find("12:34:5"), std::string::npos) << covered;
    EXPECT_NE(covered.find("  Su  Mo  Tu  We  Th  Fr  Sa"), std::string::npos) << covered;

    fresh_machine();
    mem::queue_pause(200);
    mem::queue_keys({key_pgup});
    mem::queue_pause(3000);
    mem::queue_keys({key_home});
    mem::queue_pause(1000);
    run();
    EXPECT_EQ(clock_shown(), "│ 12:35:00  │");
}

// While a slow print command runs, the clock goes on above its box; the
// turn to a new day comes once the print's boxes are gone.
TEST_F(CalendarScreen, ClockGoesOnDuringASlowPrint) {
    std::string at_done_box;
    mem::set_printer_send({PrinterSend::done, "", ""}, 3000);
    mem::queue_pause(200);
    mem::queue_keys({key_alt_p});
    mem::queue_pause(5000);
    mem::set_key_read_hook([&at_done_box] {
        // The first key read after Alt-P is the closing box's.
        if (at_done_box.empty() && mem::page_text().find("Finish printing.") != std::string::npos)
            at_done_box = page_line(mem::page_text(), 1);
    });
    mem::queue_keys({'x'});
    run();
    EXPECT_NE(at_done_box.find("│ 12:34:59  │"), std::string::npos) << at_done_box;

    fresh_machine();
    mem::set_date(1990, 12, 31);
    mem::set_time(23, 59, 58, 0);
    mem::set_printer_send({PrinterSend::done, "", ""}, 3000);
    mem::queue_keys({key_home, key_alt_p});  // the month in the corner, printed past midnight
    mem::queue_pause(5000);
    mem::queue_keys({'x'});
    mem::queue_pause(100);  // the calendar waits again
    run();
    const std::string page = mem::dry_page_text();
    EXPECT_NE(page.find("January 1, 1991"), std::string::npos) << page;
    EXPECT_EQ(page_line(page, 6).find("║  Su  Mo"), 24u) << page;  // the heading of a window at (25, 6)
}

TEST_F(CalendarScreen, ClockCheckEndsWithStatus1) {
    struct Case {
        int year;
        int status;
    } cases[] = {{1983, 1}, {2996, 1}, {1984, 0}, {2995, 0}};
    for (auto c : cases) {
        if (c.status == 0) {
            fresh_machine();
            mem::set_date(c.year, 6, 1);
            EXPECT_EQ(run(), 0) << c.year;
            continue;
        }
        EXPECT_EXIT(
            {
                fresh_machine();
                mem::set_date(c.year, 6, 1);
                run();
            },
            ::testing::ExitedWithCode(1), "\n\a Check your computer clock ! \n")
            << c.year;
    }
}

TEST_F(CalendarScreen, MarginArgument) {
    struct Case {
        std::vector<std::string> args;
        int16_t margin;
    } cases[] = {
        {{}, 6}, {{"0"}, 0}, {{"-3"}, -3}, {{"abc"}, 0}, {{"-H"}, 0}, {{"12", "ignored"}, 12},
    };
    for (auto& c : cases) {
        fresh_machine();
        EXPECT_EQ(run(c.args), 0);
        EXPECT_EQ(printer_top_margin, c.margin);
    }
}

TEST(ExeDirectory, CutsAtTheLastSlash) {
    struct Case {
        const char* path;
        const char* dir;
    } cases[] = {
        {"/usr/local/bin/vemo", "/usr/local/bin"},
        {"/opt/v/vemo", "/opt/v"},
        {"vemo", "vemo"},
        {"/vemo", ""},
        {"a/b/", "a/b"},
        {"/opt/c:d/x.y/vemo", "/opt/c:d/x.y"},  // ':' is no separator here
    };
    for (auto c : cases) EXPECT_EQ(exe_directory(c.path), c.dir) << c.path;
    std::string deep(4000, 'd');
    EXPECT_EQ(exe_directory("/" + deep + "/vemo"), "/" + deep);
}

TEST_F(CalendarScreen, HelpFileIsLookedForBesideTheProgram) {
    mem::set_program_path("/opt/some where/bin/vemo");
    run();
    EXPECT_EQ(help_loaded_path, "/opt/some where/bin/vemo.hlp");
}

TEST(HelpLookup, BesideTheProgramThenShareVemoThenNone) {
    const std::string beside = "/opt/v/bin/vemo.hlp", shared = "/opt/v/bin/../share/vemo/vemo.hlp";
    struct Case {
        std::set<std::string> present;
        std::string found;
    } cases[] = {
        {{beside, shared}, beside},
        {{beside}, beside},
        {{shared}, shared},
        {{}, ""},
        {{"/opt/v/share/vemo.hlp", "/opt/v/vemo.hlp", "/usr/share/vemo/vemo.hlp"}, ""},  // nowhere else
    };
    for (auto& c : cases) {
        auto exists = [&](const std::string& path) { return c.present.count(path) > 0; };
        EXPECT_EQ(help_lookup("/opt/v/bin", "vemo.hlp", exists), c.found);
    }
    // A program in the root directory.
    EXPECT_EQ(help_lookup("", "vemo.hlp", [](const std::string& p) { return p == "/../share/vemo/vemo.hlp"; }),
              "/../share/vemo/vemo.hlp");
}

// An installed help file on the real file system; a directory of the
// file's name beside the program is no help file.
TEST_F(CalendarScreen, HelpFileIsFoundInShareVemo) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(::testing::TempDir()) / ("vemo_prefix_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    fs::create_directories(root / "share/vemo");
    std::ofstream(root / "share/vemo/vemo.hlp") << "<lists   \nInstalled help.\n<end>\n";
    const std::string bin = (root / "bin").string();
    struct Case {
        const char* beside;
        std::string loaded;
        int16_t topics;
    } cases[] = {
        {nullptr, bin + "/../share/vemo/vemo.hlp", 1},
        {"dir", bin + "/../share/vemo/vemo.hlp", 1},
        {"<lists   \n<Lunar   \n<end>\n", bin + "/vemo.hlp", 2},
    };
    for (auto& c : cases) {
        fresh_machine();
        fs::remove_all(root / "bin/vemo.hlp");
        if (c.beside && std::string_view(c.beside) == "dir") {
            fs::create_directory(root / "bin/vemo.hlp");
        } else if (c.beside) {
            std::ofstream(root / "bin/vemo.hlp") << c.beside;
        }
        mem::set_program_path(bin + "/vemo");
        run();
        EXPECT_EQ(help_loaded_path, c.loaded);
        EXPECT_EQ(help_topic_count, c.topics) << c.loaded;
    }
    fs::remove_all(root);
}

TEST_F(CalendarScreen, AltPPrintsTheShownMonth) {
    mem::queue_keys({key_up, key_alt_p, 'x'});  // 'x' closes the printer's closing box
    run({"0"});
    const std::string& sheet = mem::printer_output();
    EXPECT_NE(sheet.find("DECEMBER, 1990"), std::string::npos);
    EXPECT_EQ(sheet.substr(0, 3), "\x1bG\n");  // margin 0: the title's own line feed only
    EXPECT_EQ(sheet.back(), '\f');
    EXPECT_EQ(help_current, help_topic_count);  // "lists   " again; no help file here
}
