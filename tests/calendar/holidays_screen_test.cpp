// The official days off and workdays in the almanac, with a schedule of the
// test's own: their marks and colours, the selected day's row, a bad file's
// notice, and the forms of the described program left as they are.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "screen_fixture.h"
#include "tests/golden.h"

namespace fs = std::filesystem;

namespace {

// A data folder of the test's own as XDG_DATA_HOME, with the 2026 fixture
// unless a test writes its own files.
class HolidayScreen : public CalendarScreen {
protected:
    void SetUp() override {
        CalendarScreen::SetUp();
        data = fs::temp_directory_path() / ("vemo-holiday-screen-" + std::to_string(getpid()));
        fs::remove_all(data);
        fs::create_directories(data / "vemo/holidays");
        fs::copy_file(VEMO_HOLIDAY_FIXTURES "/2026.json", file(2026));
        setenv("XDG_DATA_HOME", data.c_str(), 1);
    }
    void TearDown() override {
        setenv("XDG_DATA_HOME", (data / "none").c_str(), 1);
        fs::remove_all(data);
    }
    std::string file(int year) const { return (data / "vemo/holidays" / (std::to_string(year) + ".json")).string(); }
    void put(int year, const std::string& text) const { std::ofstream(file(year)) << text; }

    fs::path data;
};

std::vector<int> repeat(int key, int n) { return std::vector<int>(static_cast<std::size_t>(n), key); }

}  // namespace

// February 2026: nine days off from the 15th, workdays on the 14th and the
// 28th; 6 onto the workday, the first day off and the Spring Festival. The
// Chinese screen marks them by 休 and 班 before the digits, in the same
// colours, and the selected day's row says 班 春节 / 休 春节.
TEST_F(HolidayScreen, AlmanacMarksTheDaysAndTheSelectedDayTellsIt) {
    struct Screen {
        const char* option;
        std::string workday_row, day_off_row;
        std::string golden;
    };
    const std::string blank(31, ' ');
    const Screen screens[] = {
        {"--almanac", "\u2551  w Workday: Spring Festival" + blank + "\u2551",
         "\u2551  o Day off: Spring Festival" + blank + "\u2551", "calendar/almanac_holidays"},
        {"--chinese", "\u2551  班 春节 ", "\u2551  休 春节 ", "calendar/chinese_holidays"},
    };
    for (const Screen& screen : screens)
        for (const bool mono : {false, true}) {
            fresh_machine();
            if (mono) mem::set_equipment(0x30);
            mem::queue_pause(200);
            mem::queue_keys(repeat('6', 13));
            mem::queue_look();
            mem::queue_keys({'6'});
            mem::queue_look();
            mem::queue_keys({'6', '6'});
            ASSERT_EQ(run({screen.option, "2026-02"}), 0);
            ASSERT_EQ(mem::looks().size(), 2u);
            EXPECT_EQ(page_line(mem::looks()[0], 17).find(screen.workday_row), 10u) << screen.option;
            EXPECT_EQ(page_line(mem::looks()[1], 17).find(screen.day_off_row), 10u) << screen.option;
            const std::string name = screen.golden + (mono ? "_mono" : "");
            if (!mono) expect_golden(name + ".txt", mem::dry_page_text());
            expect_golden(name + ".attr", mem::dry_page_attrs());
            EXPECT_EQ(mem::stderr_text(), "");
        }
}

// The solar and the lunar forms are the described program's: a schedule
// changes no cell of theirs.
TEST_F(HolidayScreen, TheOtherFormsStayAsTheyAre) {
    const auto pages = [&](std::vector<std::string> args, std::vector<int> keys) {
        fresh_machine();
        mem::queue_pause(200);
        mem::queue_keys(keys);
        EXPECT_EQ(run(args), 0);
        return mem::dry_page_text() + mem::dry_page_attrs();
    };
    const std::vector<int> keys = {'L', '6', '6', key_right};
    const std::string with = pages({"2026-02"}, keys), almanac_solar = pages({"--almanac", "2026-02"}, {'L'});
    fs::remove(file(2026));
    EXPECT_EQ(pages({"2026-02"}, keys), with);
    EXPECT_EQ(pages({"--almanac", "2026-02"}, {'L'}), almanac_solar);
}

// A bad file: the almanac opens, its days unmarked, with a notice in the
// status line until the next key, and the file named on the standard error
// once the calendar has closed. Each year's file is read when a month of it
// is first shown.
TEST_F(HolidayScreen, ABadFileGivesANoticeAndNoDayOfIt) {
    put(2027,
        "{\"year\": 2027, \"days\": [\n  {\"name\": \"春节\", \"date\": \"2027-02-06\", \"isOffDay\": true},\n]}\n");
    mem::queue_pause(200);
    mem::queue_look();  // 2026: sound
    mem::queue_keys({key_right});
    mem::queue_look();  // 2027: the notice
    mem::queue_keys({'6'});
    mem::queue_look();  // the next key: the legend again
    mem::queue_keys({key_left, key_right});
    ASSERT_EQ(run({"--almanac", "2026-02"}), 0);
    ASSERT_EQ(mem::looks().size(), 3u);
    const auto status = [](const std::string& page) { return page_line(page, 23); };
    EXPECT_NE(status(mem::looks()[0]).find("F1-Help"), std::string::npos);
    EXPECT_NE(mem::looks()[0].find(" o15[28]"), std::string::npos);
    expect_golden("calendar/almanac_holidays_bad.txt", mem::looks()[1]);
    EXPECT_NE(mem::looks()[1].find("  *6[>1]"), std::string::npos);  // its one day off, unmarked
    EXPECT_NE(status(mem::looks()[2]).find("F1-Help"), std::string::npos);
    // Back in 2027 after 2026: the file is not read again, nor named again.
    EXPECT_NE(status(mem::dry_page_text()).find("F1-Help"), std::string::npos);
    EXPECT_EQ(mem::stderr_text(), "vemo: " + file(2027) + ": not JSON (line 3, column 1)\n");
}

// F1 over a month whose year has a schedule shows the topic with the marks;
// in a year without one, the almanac's own.
TEST_F(HolidayScreen, HelpGivesTheMarksWhereTheyAreShown) {
    mem::set_program_path(std::string(VEMO_FIXTURES) + "/../../input/vemo");
    mem::queue_pause(200);
    mem::queue_keys({key_f1});
    mem::queue_look();
    mem::queue_keys({key_f1, key_left, key_f1});
    mem::queue_look();
    mem::queue_keys({key_f1});
    ASSERT_EQ(run({"--almanac", "2026-02"}), 0);
    ASSERT_EQ(mem::looks().size(), 2u);
    expect_golden("calendar/almanac_holidays_help.txt", mem::looks()[0]);
    EXPECT_NE(mem::looks()[0].find("o15[28] a day off               w14[27] a make-up workday"), std::string::npos);
    EXPECT_NE(mem::looks()[1].find("The almanac    "), std::string::npos) << mem::looks()[1];
    EXPECT_EQ(mem::looks()[1].find("a day off"), std::string::npos);
}

// 2019's first days off begin in December 2018, in 2019.json: December shows
// them, and the selected day's row names them. In December 2026 the next
// year's file is bad: its notice, as in any month of its own.
TEST_F(HolidayScreen, DecemberShowsTheNextYearsFirstDaysOff) {
    fs::copy_file(VEMO_HOLIDAY_FIXTURES "/2019.json", file(2019));
    mem::queue_pause(200);
    mem::queue_look();
    mem::queue_keys(repeat('6', 29));
    mem::queue_look();
    ASSERT_EQ(run({"--almanac", "2018-12"}), 0);
    ASSERT_EQ(mem::looks().size(), 2u);
    const std::string& month = mem::looks()[0];
    EXPECT_NE(month.find(" w29["), std::string::npos) << month;
    EXPECT_NE(month.find(" o30["), std::string::npos) << month;
    EXPECT_NE(month.find(" o31["), std::string::npos) << month;
    EXPECT_EQ(month.find(" o28["), std::string::npos) << month;
    EXPECT_NE(page_line(month, 23).find("F1-Help"), std::string::npos);
    EXPECT_NE(mem::looks()[1].find("o Day off: New Year's Day"), std::string::npos) << mem::looks()[1];
    EXPECT_EQ(mem::stderr_text(), "");

    put(2027, "{\"year\": 2027, \"days\": [\n");
    fresh_machine();
    mem::queue_pause(200);
    mem::queue_look();
    ASSERT_EQ(run({"--almanac", "2026-12"}), 0);
    ASSERT_EQ(mem::looks().size(), 1u);
    EXPECT_NE(page_line(mem::looks()[0], 23).find("2027.json: not JSON (line 2, column 1); its days off are not shown"),
              std::string::npos)
        << mem::looks()[0];
    EXPECT_EQ(mem::stderr_text(), "vemo: " + file(2027) + ": not JSON (line 2, column 1)\n");
}

// The year view with a schedule: February 2026's days off (o) and workdays
// (w) in their colours among the other marks; a year without a file as ever.
TEST_F(HolidayScreen, YearViewMarksTheDays) {
    for (const bool mono : {false, true}) {
        fresh_machine();
        if (mono) mem::set_equipment(0x30);
        mem::set_date(2026, 2, 1);
        mem::queue_pause(200);
        mem::queue_keys({'Y'});
        ASSERT_EQ(run({"--almanac"}), 0);
        expect_golden(mono ? "calendar/year_2026_holidays_mono.attr" : "calendar/year_2026_holidays.attr",
                      mem::dry_page_attrs());
        if (!mono) expect_golden("calendar/year_2026_holidays.txt", mem::dry_page_text());
    }
    const std::string page = mem::dry_page_text();
    EXPECT_NE(page.find("w14"), std::string::npos) << page;
    EXPECT_NE(page.find("o18"), std::string::npos) << page;
    EXPECT_NE(page.find("w28"), std::string::npos) << page;
    fresh_machine();
    mem::set_date(2026, 2, 1);
    mem::queue_pause(200);
    mem::queue_keys({'Y', key_right});
    ASSERT_EQ(run({"--almanac"}), 0);
    EXPECT_EQ(mem::dry_page_text().find(" w"), std::string::npos);
    EXPECT_EQ(mem::dry_page_text().find(" o"), std::string::npos);
}
