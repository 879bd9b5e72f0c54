// The official days off and workdays on the command line: the --date and
// --from-lunar lines and objects, --holidays, --ics --holidays, and what a
// missing or bad schedule file gives; a year without a file stays as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/holiday_lists.h"
#include "cli_fixture.h"

namespace fs = std::filesystem;

namespace {

// A data folder of the test's own holding the 2026 fixture, a broken
// 2027.json and the 2019 fixture, whose first days off are in December 2018
// (no 2018.json), as XDG_DATA_HOME; no system folder.
class HolidayTools : public CommandLineTest {
protected:
    void SetUp() override {
        CommandLineTest::SetUp();
        data = fs::temp_directory_path() / ("vemo-holiday-tools-" + std::to_string(getpid()));
        fs::remove_all(data);
        fs::create_directories(data / "vemo/holidays");
        fs::copy_file(VEMO_HOLIDAY_FIXTURES "/2026.json", data / "vemo/holidays/2026.json");
        fs::copy_file(VEMO_HOLIDAY_FIXTURES "/2019.json", data / "vemo/holidays/2019.json");
        std::ofstream(data / "vemo/holidays/2027.json") << "{\"year\": 2027, \"days\": [\n";
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        setenv("XDG_DATA_DIRS", (data / "none").c_str(), 1);
        unsetenv("SOURCE_DATE_EPOCH");
    }
    void TearDown() override {
        // Back to the empty folders every test program runs with.
        setenv("XDG_DATA_HOME", (data / "none").c_str(), 1);
        fs::remove_all(data);
    }
    std::string file(int year) const { return (data / "vemo/holidays" / (std::to_string(year) + ".json")).string(); }

    fs::path data;
};

}  // namespace

TEST_F(HolidayTools, DateLinesEndWithTheDayOffOrWorkday) {
    const std::string bad = "vemo: " + file(2027) + ": not JSON (line 2, column 1)\n";
    expect_cases(
        *this,
        {
            {{"--lunar-2100", "--date", "2026-02-15"},
             0,
             "2026-02-15 Sunday  lunar 2025 12-28  SNAKE  Day off: Spring Festival\n",
             ""},
            {{"--lunar-2100", "--date", "2026-02-14"},
             0,
             "2026-02-14 Saturday  lunar 2025 12-27  SNAKE  Workday: Spring Festival\n",
             ""},
            {{"--lunar-2100", "--date", "2026-02-17"},
             0,
             "2026-02-17 Tuesday  lunar 2026 1-1  HORSE  Spring Festival  Day off: Spring Festival\n",
             ""},
            {{"--lunar-2100", "--date", "2026-02-15", "--chinese"},
             0,
             "2026-02-15 星期日  农历乙巳年腊月廿八  蛇年  休 春节\n",
             ""},
            {{"--lunar-2100", "--from-lunar", "2026-08-18"}, 0, "2026-09-28 Monday  lunar 2026 8-18  HORSE\n", ""},
            {{"--lunar-2100", "--from-lunar", "2026-08-15"},
             0,
             "2026-09-25 Friday  lunar 2026 8-15  HORSE  Mid-Autumn Festival  Day off: Mid-Autumn Festival\n",
             ""},
            // No file for 2025: the line as ever. A bad one: the line as ever, and the file named.
            {{"--lunar-2100", "--date", "2025-10-01"}, 0, "2025-10-01 Wednesday  lunar 2025 8-10  SNAKE\n", ""},
            {{"--lunar-2100", "--date", "2027-03-10"}, 0, "2027-03-10 Wednesday  lunar 2027 2-3  GOAT\n", bad},
            // December 2018 from 2019.json; November asks no file of 2019 and stays as ever.
            {{"--lunar-2100", "--date", "2018-12-29"},
             0,
             "2018-12-29 Saturday  lunar 2018 11-23  DOG  Workday: New Year's Day\n",
             ""},
            {{"--lunar-2100", "--date", "2018-12-30"},
             0,
             "2018-12-30 Sunday  lunar 2018 11-24  DOG  Day off: New Year's Day\n",
             ""},
            {{"--lunar-2100", "--date", "2018-11-30"}, 0, "2018-11-30 Friday  lunar 2018 10-23  DOG\n", ""},
            // A day of December 2026 asks 2027.json too, which is bad.
            {{"--lunar-2100", "--date", "2026-12-31"}, 0, "2026-12-31 Thursday  lunar 2026 11-23  HORSE\n", bad},
            {{"--holidays", "2020-01"}, 2, "", "vemo: --holidays takes a year as YYYY, for example 2026"},
        });
}

TEST_F(HolidayTools, JsonGainsTheHolidayWhereTheYearHasASchedule) {
    const auto json_of = [&](std::vector<std::string> args) {
        EXPECT_EQ(run_fresh(std::move(args)), 0);
        return mem::stdout_text();
    };
    EXPECT_TRUE(json_of({"--lunar-2100", "--date", "2026-02-15", "--json"})
                    .ends_with("\"festivals\":[]},\"holiday\":{\"name\":\"春节\",\"off\":true}}\n"));
    EXPECT_TRUE(json_of({"--lunar-2100", "--date", "2026-02-28", "--json"})
                    .ends_with("},\"holiday\":{\"name\":\"春节\",\"off\":false}}\n"));
    EXPECT_TRUE(json_of({"--lunar-2100", "--date", "2026-03-01", "--json"}).ends_with("[]},\"holiday\":null}\n"));
    EXPECT_TRUE(json_of({"--lunar-2100", "--date", "2027-03-10", "--json"}).ends_with("[]},\"holiday\":null}\n"));
    EXPECT_EQ(mem::stderr_text(), "vemo: " + file(2027) + ": not JSON (line 2, column 1)\n");
    // A year without a file: the object as it always was; its December, which
    // the next year's file covers, has the member.
    EXPECT_TRUE(json_of({"--lunar-2100", "--date", "2025-10-01", "--json"}).ends_with("\"festivals\":[]}}\n"));
    EXPECT_TRUE(json_of({"--lunar-2100", "--date", "2018-11-30", "--json"}).ends_with("\"festivals\":[]}}\n"));
    EXPECT_TRUE(json_of({"--lunar-2100", "--date", "2018-12-28", "--json"}).ends_with("[]},\"holiday\":null}\n"));
    EXPECT_TRUE(json_of({"--lunar-2100", "--date", "2018-12-31", "--json"})
                    .ends_with("},\"holiday\":{\"name\":\"元旦\",\"off\":true}}\n"));
}

TEST_F(HolidayTools, ListsAYearOrSaysWhichFileToPutWhere) {
    ASSERT_EQ(run_fresh({"--holidays", "2026"}), 0);
    const std::string list = mem::stdout_text();
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 39);
    EXPECT_TRUE(
        list.starts_with("2026-01-01 Thursday  Day off: New Year's Day\n"
                         "2026-01-02 Friday  Day off: New Year's Day\n"));
    EXPECT_NE(
        list.find("\n2026-09-20 Sunday  Workday: National Day\n2026-09-25 Friday  Day off: Mid-Autumn Festival\n"),
        std::string::npos);
    EXPECT_TRUE(list.ends_with("2026-10-10 Saturday  Workday: National Day\n"));

    ASSERT_EQ(run_fresh({"--holidays", "2026", "--json", "--traditional"}), 0);
    const std::string json = mem::stdout_text();
    EXPECT_TRUE(
        json.starts_with("[{\"date\":\"2026-01-01\",\"name\":\"元旦\",\"off\":true},\n"
                         " {\"date\":\"2026-01-02\",\"name\":\"元旦\",\"off\":true},\n"));
    EXPECT_TRUE(json.ends_with(" {\"date\":\"2026-10-10\",\"name\":\"国庆节\",\"off\":false}]\n"));

    // The file's days as it has them: 2019's from the December before.
    ASSERT_EQ(run_fresh({"--holidays", "2019"}), 0);
    EXPECT_TRUE(
        mem::stdout_text().starts_with("2018-12-29 Saturday  Workday: New Year's Day\n"
                                       "2018-12-30 Sunday  Day off: New Year's Day\n"
                                       "2018-12-31 Monday  Day off: New Year's Day\n"
                                       "2019-01-01 Tuesday  Day off: New Year's Day\n"));

    fresh_machine();
    mem::set_date(2026, 5, 4);
    EXPECT_EQ(run({"--holidays", "--chinese"}), 0);
    EXPECT_TRUE(mem::stdout_text().starts_with("2026-01-01 星期四  休 元旦\n"));

    // A file of the coming year as holiday-cn keeps it before the schedule is out.
    std::ofstream(file(2028)) << "{\"year\": 2028, \"papers\": [], \"days\": []}\n";
    const std::string none_yet =
        "vemo: " + file(2028) + " holds no days yet; holiday-cn adds them once the year's schedule is published\n";
    expect_cases(*this, {
                            {{"--holidays", "2028"}, 0, "", none_yet},
                            {{"--holidays", "2028", "--json"}, 0, "[]\n", none_yet},
                            {{"--holidays", "2025"},
                             1,
                             "",
                             "vemo: no schedule of the days off for 2025: put 2025.json of the holiday-cn project "
                             "(github.com/NateScarlet/holiday-cn) in " +
                                 data.string() + "/vemo/holidays/\n"},
                            {{"--holidays", "2027"}, 2, "", "vemo: " + file(2027) + ": not JSON (line 2, column 1)\n"},
                            {{"--holidays", "--leap"}, 2, "", "vemo: --leap goes with --from-lunar"},
                        });
}

TEST_F(HolidayTools, DatesInBulkNameABadFileOnce) {
    fresh_machine();
    mem::set_stdin("2026-02-15\n2027-03-10\n2027-03-11\n2026-02-24\n");
    EXPECT_EQ(run({"--lunar-2100", "--date", "-"}), 0);
    EXPECT_EQ(mem::stdout_text(),
              "2026-02-15 Sunday  lunar 2025 12-28  SNAKE  Day off: Spring Festival\n"
              "2027-03-10 Wednesday  lunar 2027 2-3  GOAT\n"
              "2027-03-11 Thursday  lunar 2027 2-4  GOAT\n"
              "2026-02-24 Tuesday  lunar 2026 1-8  HORSE\n");
    EXPECT_EQ(mem::stderr_text(), "vemo: " + file(2027) + ": not JSON (line 2, column 1)\n");
}

TEST_F(HolidayTools, IcsWritesTheDaysWithUidsOfTheirDates) {
    ASSERT_EQ(run_fresh({"--lunar-2100", "--ics", "--holidays", "--years", "2025..2026"}), 0);
    const std::string ics = mem::stdout_text();
    int events = 0;
    for (std::size_t at = ics.find("BEGIN:VEVENT"); at != std::string::npos; at = ics.find("BEGIN:VEVENT", at + 1))
        ++events;
    EXPECT_EQ(events, 39);  // 2025 has no file and is left out
    EXPECT_NE(ics.find("DTSTART;VALUE=DATE:20260215\r\n"), std::string::npos);
    EXPECT_NE(ics.find("UID:holiday-2026-02-15@vemo\r\n"), std::string::npos);
    EXPECT_NE(ics.find("SUMMARY:Day off: Spring Festival\r\n"), std::string::npos);
    EXPECT_NE(ics.find("SUMMARY:Workday: Spring Festival\r\n"), std::string::npos);

    // The same date's UID whatever the schedule says of it.
    std::ofstream(file(2026)) << "{\"year\": 2026, \"days\": [{\"name\": \"春节\", \"date\": \"2026-02-15\", "
                                 "\"isOffDay\": false}]}";
    ASSERT_EQ(run_fresh({"--lunar-2100", "--ics", "--holidays", "--years", "2026..2026", "--chinese"}), 0);
    const std::string revised = mem::stdout_text();
    EXPECT_NE(revised.find("UID:holiday-2026-02-15@vemo\r\n"), std::string::npos) << revised;
    EXPECT_NE(revised.find("SUMMARY:班 春节\r\n"), std::string::npos) << revised;

    // 2019's days from the December before, once where 2018's file holds one of them too.
    const auto events_of = [](const std::string& text, const std::string& line) {
        int n = 0;
        for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
        return n;
    };
    ASSERT_EQ(run_fresh({"--lunar-2100", "--ics", "--holidays", "--years", "2019..2019"}), 0);
    EXPECT_EQ(events_of(mem::stdout_text(), "BEGIN:VEVENT"), 13);
    EXPECT_EQ(events_of(mem::stdout_text(), "UID:holiday-2018-12-29@vemo\r\n"), 1);
    std::ofstream(file(2018)) << "{\"year\": 2018, \"days\": [{\"name\": \"元旦\", \"date\": \"2018-12-31\", "
                                 "\"isOffDay\": true}]}";
    ASSERT_EQ(run_fresh({"--lunar-2100", "--ics", "--holidays", "--festivals", "--years", "2018..2019"}), 0);
    const std::string both = mem::stdout_text();
    EXPECT_EQ(events_of(both, "UID:holiday-"), 13);
    EXPECT_EQ(events_of(both, "UID:holiday-2018-12-31@vemo\r\n"), 1);
    // In date order still: December 2018's days from 2019.json with 2018's.
    std::vector<std::string> starts;
    for (std::size_t at = both.find("DTSTART"); at != std::string::npos; at = both.find("DTSTART", at + 1))
        starts.push_back(both.substr(at, both.find('\r', at) - at));
    EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end())) << both;

    expect_cases(*this, {
                            {{"--lunar-2100", "--ics", "--holidays", "--years", "2024..2025"},
                             1,
                             "",
                             "vemo: no schedule of the days off for 2024: put 2024.json"},
                            {{"--lunar-2100", "--ics", "--holidays", "--festivals", "--years", "2026..2027"},
                             2,
                             "",
                             "vemo: " + file(2027) + ": not JSON (line 2, column 1)\n"},
                        });
}

TEST(HolidayLists, AFilesNameIsNeverRawOnTheTerminalAndAlwaysValidJson) {
    const HolidayDay odd{{2026, 5, 1}, "a\"b\\c\x1B[2J", true};
    EXPECT_EQ(holiday_ending(&odd, Script::english), "  Day off: a\"b\\c\\e[2J");
    EXPECT_EQ(holiday_member(&odd), ",\"holiday\":{\"name\":\"a\\\"b\\\\c\\u001b[2J\",\"off\":true}");
    EXPECT_EQ(holidays_text(HolidaySchedule{2026, {}}, Script::english, OutputFormat::json), "[]\n");
}

// --format's %H names the day off or the workday, empty on other days and in
// a year without a sound file; --holidays --years lists the years in one
// list and stops at the first year without its file or with a bad one.
TEST_F(HolidayTools, FormatAndYears) {
    const std::string bad = "vemo: " + file(2027) + ": not JSON (line 2, column 1)\n";
    expect_cases(*this,
                 {
                     {{"--date", "2026-02-15", "--format", "%H|%N%D", "--chinese"}, 0, "休 春节|腊月廿八\n", ""},
                     {{"--date", "2026-02-14", "--format", "[%H]"}, 0, "[Workday: Spring Festival]\n", ""},
                     {{"--date", "2026-03-14", "--format", "[%H]"}, 0, "[]\n", ""},
                     {{"--date", "2025-10-01", "--format", "[%H]"}, 0, "[]\n", ""},
                     {{"--date", "2027-05-01", "--format", "[%H]"}, 0, "[]\n", bad},
                     {{"--holidays", "--years", "2026..2027"}, 2, "", bad},
                     {{"--holidays", "--years", "2025..2026"}, 1, "", "vemo: no schedule of the days off for 2025"},
                 });
    EXPECT_EQ(run({"--holidays", "2026"}), 0);
    const std::string one = mem::stdout_text();
    fresh_machine();
    EXPECT_EQ(run({"--holidays", "--years", "2026..2026"}), 0);
    EXPECT_EQ(mem::stdout_text(), one);
}
