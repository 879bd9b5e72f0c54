// The year view over the almanac (Y): its page in colour and monochrome,
// with weeks, past the lunar table and with its help; its keys; Y outside
// the almanac ends the calendar as every key outside the table does; and
// the almanac's week numbers (--weeks).
#include <string>
#include <vector>

#include "calendar/command_keys.h"
#include "screen_fixture.h"
#include "tests/golden.h"

namespace {

constexpr int key_enter = 13;
constexpr int key_esc = 27;

std::vector<int> repeat(int key, int n) { return std::vector<int>(static_cast<std::size_t>(n), key); }

std::vector<int> then(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// The year page as the keys leave it, on 15 November 1990: today and the
// selected month in reverse video, the marks in their colours; the page's
// last row blank, so that 80 x 24 leaves it out.
TEST_F(CalendarScreen, YearPages) {
    const std::vector<std::string> almanac = {"--almanac"};
    const std::vector<GoldenPage> cases = {
        {"year_1990", almanac, {'Y'}, false, true},
        {"year_1990_mono", almanac, {'y'}, true, true},
        // Up twice from November: January 1991 selected, the next year's page.
        {"year_1991_01", almanac, {'Y', key_up, key_up}, false, true},
        {"year_1989_10", almanac, {'Y', key_down, key_left}, false, false},
        {"year_weeks_monday", {"--almanac", "--monday", "--weeks"}, {'Y'}, false, false},
        {"year_weeks_sunday", {"--almanac", "--weeks"}, {'Y'}, false, false},
        // 2027 with its lunar months; 3001, past the term table, its lunar table ending in February.
        {"year_2027", {"--almanac", "2027-01"}, {'Y'}, false, true},
        {"year_3001", almanac, then({'Y'}, repeat(key_right, 1011)), false, false},
        // In Chinese: 2027年, the weekdays and the names, 一月 第53-4周 clear of the year.
        {"year_chinese", {"--chinese", "2026-02"}, {'Y'}, false, true},
        {"year_chinese_weeks", {"--traditional", "--monday", "--weeks", "2027-01"}, {'Y'}, false, false},
    };
    expect_golden_pages(cases, blank_only);
}

// Y or Esc goes back to the almanac as it was; Enter opens the selected
// month with the day held inside it; the year keeps to 1901-30000.
TEST_F(CalendarScreen, YearKeys) {
    mem::queue_pause(200);
    ASSERT_EQ(run({"--almanac"}), 0);
    const std::string almanac = mem::dry_page_text();
    for (int back : {int{'Y'}, int{'y'}, key_esc}) {
        fresh_machine();
        mem::queue_pause(200);
        mem::queue_keys({'Y', key_left, key_up, 'q', back});
        ASSERT_EQ(run({"--almanac"}), 0);
        EXPECT_EQ(mem::dry_page_text(), almanac) << back;
    }
    struct Case {
        std::vector<int> keys;
        const char* caption;
    };
    const Case cases[] = {
        {{'Y', key_up, key_up, key_right, key_enter}, "January 15, 1992"},
        {{'Y', key_down, key_enter}, "October 15, 1990"},
        // From 31 January the day is held within February, as the month keys hold it.
        {then(repeat('6', 16), {'Y', key_up, key_up, key_up, key_enter}), "February 28, 1991"},
        {then({'Y'}, then(repeat(key_left, 100), then(repeat(key_down, 12), {key_enter}))), "January 15, 1901"},
    };
    for (const Case& c : cases) {
        fresh_machine();
        mem::queue_pause(200);
        mem::queue_keys(c.keys);
        ASSERT_EQ(run({"--almanac"}), 0);
        EXPECT_NE(mem::dry_page_text().find(c.caption), std::string::npos) << c.caption << "\n" << mem::dry_page_text();
        EXPECT_NE(mem::dry_page_text().find("Next solar term"), std::string::npos) << c.caption;
    }
}

// Alt-P in the year view prints the selected month, the sheet the almanac
// prints for that month; the year view stays.
TEST_F(CalendarScreen, YearPrintsTheSelectedMonth) {
    mem::queue_pause(200);
    mem::queue_keys({key_down, key_alt_p, 'x'});
    ASSERT_EQ(run({"--almanac"}), 0);
    const std::string october = mem::printer_output();
    ASSERT_FALSE(october.empty());

    fresh_machine();
    mem::queue_pause(200);
    mem::queue_keys({'Y', key_down, key_alt_p, 'x'});
    ASSERT_EQ(run({"--almanac"}), 0);
    EXPECT_TRUE(mem::printer_output() == october);
    EXPECT_NE(page_line(mem::dry_page_text(), 0).find("January"), std::string::npos);
}

// Outside the almanac Y is no command key: it ends the calendar there, as
// the described program does with any key outside its table.
TEST_F(CalendarScreen, YearOnlyInTheAlmanac) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, std::vector<std::string>{"--almanac"}}) {
        for (int key : {int{'Y'}, int{'y'}}) {
            fresh_machine();
            mem::queue_pause(200);
            // In the almanac, L first: the solar form; without --almanac, L: the lunar form.
            mem::queue_keys({'L', key});
            mem::set_end_key(-1);
            ASSERT_EQ(run(args), 0);
            EXPECT_EQ(mem::pending_input(), 0u);
        }
    }
    EXPECT_EQ(is_command_key('Y'), 0);
}

// F1 in the year view shows its own topic over the page, and closes back to it.
TEST_F(CalendarScreen, YearHelp) {
    mem::set_program_path(std::string(VEMO_FIXTURES) + "/../../input/vemo");
    mem::queue_pause(200);
    mem::queue_keys({'Y', key_f1});
    mem::queue_look();
    mem::queue_keys({key_f1});
    ASSERT_EQ(run({"--almanac"}), 0);
    ASSERT_EQ(mem::looks().size(), 1u);
    expect_golden("calendar/year_help.txt", mem::looks()[0]);
    EXPECT_NE(mem::looks()[0].find("The year at a glance"), std::string::npos);
    expect_golden("calendar/year_1990.txt", mem::dry_page_text());
}

// The almanac with --weeks: three columns wider, each row of days after
// its week's number, in every place the window goes; from Monday ISO weeks.
TEST_F(CalendarScreen, AlmanacWeeks) {
    expect_golden_pages(
        {
            {"almanac_weeks", {"--almanac", "--weeks"}, {}},
            {"almanac_weeks_monday_2027", {"--lunar-2100", "--almanac", "--monday", "--weeks", "2027-01"}, {}},
            {"almanac_weeks_pgdn", {"--almanac", "--weeks"}, {key_pgdn}},
            {"almanac_weeks_1990_09", {"--almanac", "--weeks"}, {key_down, key_down}},  // a 1st on a Saturday
        },
        frames_or_blank);
    // The solar form (L) has no week numbers, and the almanac again has them.
    fresh_machine();
    mem::queue_pause(200);
    mem::queue_keys({'L'});
    ASSERT_EQ(run({"--almanac", "--weeks"}), 0);
    expect_golden("calendar/almanac_solar.txt", mem::dry_page_text());
}
