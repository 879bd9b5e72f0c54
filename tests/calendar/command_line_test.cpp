#include <string>
#include <vector>

#include "engine/lunar_calendar.h"
#include "screen_fixture.h"

namespace {

class CommandLine : public CalendarScreen {
protected:
    void TearDown() override {
        lunar_last_year = 2000;  // back to the described table for the other tests
    }
};

}  // namespace

TEST_F(CommandLine, HelpAndVersionAnswerWithoutThePage) {
    struct Case {
        std::vector<std::string> args;
        const char* starts;
    } cases[] = {
        {{"--help"}, "Usage: vemo"},
        {{"--version"}, "vemo V2.04\n"},
        {{"12", "--version"}, "vemo V2.04\n"},
        {{"--lunar-2100", "--help"}, "Usage: vemo"},
    };
    for (auto& c : cases) {
        fresh_machine();
        const auto before = mem::page_cells();
        EXPECT_EQ(run(c.args), 0) << c.args[0];
        EXPECT_EQ(mem::stdout_text().rfind(c.starts, 0), 0u) << mem::stdout_text();
        EXPECT_EQ(mem::page_cells(), before);
        EXPECT_EQ(mem::pending_input(), 0u);
        EXPECT_FALSE(screen_segment_chosen) << "a window was opened for " << c.args[0];
    }
    fresh_machine();
    run({"--help"});
    for (const char* needle :
         {"--lunar-2100", "VEMO_PRINTER", "NO_COLOR", "Alt-P", "-h ", "vemo --lunar-2100 --date ",
          "--from-lunar 2027-08-15", "--leap", "--json", "--month 2027-02", "--sheet 1995-08 |", "vemo -- -3"})
        EXPECT_NE(mem::stdout_text().find(needle), std::string::npos) << needle;
}

TEST_F(CommandLine, UnknownOptionIsAUsageError) {
    EXPECT_EQ(run({"--lunar-2000"}), 2);
    EXPECT_EQ(mem::stderr_text(), "vemo: unknown option --lunar-2000; vemo --help lists the options\n");
    EXPECT_EQ(mem::stdout_text(), "");
    EXPECT_FALSE(screen_segment_chosen);
}

// An option that carries escape sequences (a window title, here) is
// repeated with its control bytes shown, never sent to the terminal.
TEST_F(CommandLine, UnknownOptionIsShownSafely) {
    EXPECT_EQ(run({"--\x1b]0;PWNED\x07"}), 2);
    EXPECT_EQ(mem::stderr_text().rfind("vemo: unknown option --\\e]0;PWNED\\a; ", 0), 0u) << mem::stderr_text();
    EXPECT_EQ(mem::stderr_text().find('\x1b'), std::string::npos);
}

// "--" options are taken out first, so the old rules read what is left.
TEST_F(CommandLine, LongOptionsStandAnywhere) {
    struct Case {
        std::vector<std::string> args;
        int16_t margin;
        int16_t last_year;
    } cases[] = {
        {{"--lunar-2100"}, 6, 2100},
        {{"--lunar-2100", "3"}, 3, 2100},
        {{"3", "--lunar-2100"}, 3, 2100},
        {{"-H", "--lunar-2100"}, 0, 2100},
        {{"7"}, 7, 2000},
    };
    for (auto& c : cases) {
        fresh_machine();
        lunar_last_year = 2000;
        EXPECT_EQ(run(c.args), 0);
        EXPECT_EQ(printer_top_margin, c.margin) << c.args[0];
        EXPECT_EQ(lunar_last_year, c.last_year) << c.args[0];
    }
    fresh_machine();
    mem::queue_keys({'x'});
    EXPECT_EQ(run({"--lunar-2100", "-h"}), 0);  // the information box, as before
    EXPECT_EQ(help_loaded_path, "");
}

// Started today with --lunar-2100, L shows this month in the lunar form.
TEST_F(CommandLine, Lunar2100ShowsCurrentMonths) {
    mem::set_date(2026, 12, 20);
    mem::queue_keys({'L'});
    run({"--lunar-2100"});
    const std::string page = mem::dry_page_text();
    EXPECT_EQ(page.find("Attention"), std::string::npos) << page;
    EXPECT_NE(page.find("December 20, 2026      [Lunar] 2026.10 - 2026.11 HORSE"), std::string::npos) << page;
    fresh_machine();
    lunar_last_year = 2000;
    mem::set_date(2026, 12, 20);
    mem::queue_keys({'L'});
    mem::set_end_key(-1);
    mem::queue_keys({'x', 27});  // the Attention box, then the end
    run();
    EXPECT_EQ(lunar_mode, 0);
}

// One page of 66 lines is the limit; beyond it the program ends before any
// window opens, with one line on the standard error.
TEST_F(CommandLine, MarginAboveOnePageIsRefused) {
    const std::vector<std::string> refused[] = {
        {"67"},
        {"+67"},
        {"67abc"},
        {"32768"},
        {"99999999999999"},
        {"--lunar-2100", "100"},
        {"100", "--lunar-2100"},
        {"100", "--sheet", "1990-11"},
    };
    for (const auto& args : refused) {
        fresh_machine();
        EXPECT_EQ(run(args), 2) << args[0];
        EXPECT_EQ(mem::stderr_text(), "vemo: the margin can be at most 66 lines (one page)\n") << args[0];
        EXPECT_FALSE(screen_segment_chosen) << "a window was opened for " << args[0];
        EXPECT_EQ(printer_top_margin, 6);
        EXPECT_EQ(mem::stdout_text(), "") << "a sheet was written for " << args[0];
    }
    const std::vector<std::string> taken[] = {
        {"66"}, {"-99999"}, {"6", "1000"}, {"-h1000"}, {"66", "--sheet", "1990-11"}};
    for (const auto& args : taken) {
        fresh_machine();
        EXPECT_EQ(run(args), 0) << args[0];
        EXPECT_EQ(mem::stderr_text(), "") << args[0];
    }
}
