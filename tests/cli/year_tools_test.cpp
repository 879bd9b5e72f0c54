// The year's tools on the command line: --format for a day's own line,
// single and in bulk; --year; --years for the almanac's lists; --weeks in
// --month. Each with its refusals.
#include <algorithm>
#include <string>

#include "cli_fixture.h"

namespace {

class YearTools : public CommandLineTest {};

int lines_in(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

TEST_F(YearTools, Format) {
    expect_cases(
        *this,
        {
            {{"--lunar-2100", "--date", "2026-12-22", "--chinese", "--format", "%N%D %T"}, 0, "冬月十四 冬至\n", ""},
            {{"--lunar-2100", "--from-lunar", "2020-L04-23", "--format", "%Y-%m-%d %L %A %Z"},
             0,
             "2020-06-14 L4-23 Sunday MOUSE\n",
             ""},
            {{"--lunar-2100", "--format", "%G|%F|%H|", "--date", "2026-02-17"}, 0, "Bing-Wu|Spring Festival||\n", ""},
            {{"--lunar-2100", "--date", "2026-12-22", "--format", "%q"},
             2,
             "",
             "vemo: --format knows no %q; it takes %Y %m %d %A %L %N %D %G %Z %T %F %H %n and %%"},
            {{"--lunar-2100", "--date", "2026-12-22", "--format", "%L", "--json"},
             2,
             "",
             "vemo: --format and --json go one at a time"},
            {{"--lunar-2100", "--month", "2026-12", "--format", "%L"},
             2,
             "",
             "vemo: --format goes with --date or --from-lunar"},
            {{"--date", "2026-12-22", "--format"}, 2, "", "vemo: --format takes a format, for example '%N%D %T'"},
            {{"--date", "2026-12-22", "--format", "%L"}, 0, "11-14\n", ""},
            {{"--date", "3001-02-15", "--format", "%L"}, 1, "", "vemo: 3001-02-15 is outside the lunar table"},
        });
}

// In bulk a bad line gets an empty line, so the answers stay beside their
// lines; a refused format is refused before any line is read.
TEST_F(YearTools, FormatInBulk) {
    mem::set_stdin("2026-12-22\nno date\n2020-06-14\n");
    EXPECT_EQ(run({"--lunar-2100", "--date", "-", "--format", "%L %N"}), 1);
    EXPECT_EQ(mem::stdout_text(), "11-14 11\n\nL4-23 leap 4\n");
    EXPECT_EQ(mem::stderr_text(), "vemo: line 2: \"no date\" is not a day as YYYY-MM-DD\n");

    fresh_machine();
    mem::set_stdin("2026-12-22\n");
    EXPECT_EQ(run({"--lunar-2100", "--date", "-", "--format", "%L %"}), 2);
    EXPECT_EQ(mem::stdout_text(), "");
    EXPECT_EQ(mem::stdin_left(), 11u);
}

TEST_F(YearTools, Year) {
    EXPECT_EQ(run({"--lunar-2100", "--year", "2025"}), 0);
    const std::string text = mem::stdout_text();
    EXPECT_EQ(text.rfind("Lunar year 2025  Yi-Si  SNAKE  2025-01-29 to 2026-02-16  384 days\nMonths\n", 0), 0u);
    EXPECT_NE(text.find("\n  leap 6   2025-07-25  29 days\n"), std::string::npos);

    // Without a year: the lunar year of today, here still 2026 in January 2027.
    fresh_machine();
    mem::set_date(2027, 1, 2);
    EXPECT_EQ(run({"--lunar-2100", "--year", "--json"}), 0);
    EXPECT_EQ(mem::stdout_text().rfind("{\"year\":2026,", 0), 0u);
    EXPECT_NE(mem::stdout_text().find(
                  "{\"month\":11,\"leap\":false,\"first\":\"2026-12-09\",\"days\":30,\"uncertain\":false}"),
              std::string::npos);

    expect_cases(*this,
                 {
                     {{"--year", "3001"},
                      1,
                      "",
                      "vemo: lunar year 3001 is outside the lunar table, which holds the lunar years 1900 to 3000"},
                     {{"--lunar-2100", "--year", "1899"}, 1, "", "vemo: lunar year 1899 is outside the lunar table"},
                     {{"--lunar-2100", "--year", "25"}, 2, "", "vemo: --year takes a lunar year as YYYY"},
                     {{"--lunar-2100", "--year", "2025", "--leap"}, 2, "", "vemo: --leap goes with --from-lunar"},
                 });
}

// Several years in one answer: text line after line, JSON one array.
TEST_F(YearTools, Years) {
    EXPECT_EQ(run({"--terms", "--years", "2026..2027"}), 0);
    EXPECT_EQ(lines_in(mem::stdout_text()), 48);
    EXPECT_EQ(mem::stdout_text().rfind("2026-01-05 16:23 Minor Cold\n", 0), 0u);
    EXPECT_TRUE(mem::stdout_text().ends_with("2027-12-22 10:42 Winter Solstice\n"));

    fresh_machine();
    EXPECT_EQ(run({"--lunar-2100", "--festivals", "--years", "2025..2026", "--json"}), 0);
    const std::string json = mem::stdout_text();
    EXPECT_EQ(std::count(json.begin(), json.end(), '['), 1);
    EXPECT_EQ(std::count(json.begin(), json.end(), '{'), 24);
    EXPECT_TRUE(json.ends_with("}]\n"));

    // Two centuries of the term table in one answer.
    fresh_machine();
    EXPECT_EQ(run({"--terms", "--years", "1900..2101"}), 0);
    EXPECT_EQ(lines_in(mem::stdout_text()), 202 * 24);

    expect_cases(
        *this,
        {
            {{"--terms", "2026", "--years", "2026..2027"}, 2, "", "vemo: --terms takes a year or --years, not both"},
            {{"--terms", "--years", "2027..2026"}, 2, "", "vemo: --years takes two years as YYYY..YYYY"},
            {{"--terms", "--years", "2999..3001"},
             1,
             "",
             "vemo: 2999..3001 is not all inside the term table, which holds the years 1900 to 3000"},
            {{"--festivals", "--years", "2999..3002"}, 1, "", "vemo: 2999..3002 is not all inside the lunar table"},
            {{"--festivals", "--years", "3002..3003"}, 1, "", "vemo: 3002..3003 is outside the lunar table"},
            {{"--date", "--years", "2026..2027"},
             2,
             "",
             "vemo: --years goes with --terms, --festivals, --holidays or --ics"},
        });
}

// The week numbers before the rows: ISO weeks with --monday (January 2027
// opens in week 53 of 2026), else week 1 holds 1 January, also in December.
TEST_F(YearTools, WeeksInTheMonth) {
    EXPECT_EQ(run({"--month", "2027-01", "--monday", "--weeks"}), 0);
    EXPECT_EQ(mem::stdout_text(),
              "       Mon     Tue     Wen     Thr     Fri     Sat     Sun\n"
              "53                                    1[24]   2[25]   3[26]\n"
              " 1    4[27]   5[28]   6[29]   7[30]   8[>1]   9[ 2]  10[ 3]\n"
              " 2   11[ 4]  12[ 5]  13[ 6]  14[ 7]  15[ 8]  16[ 9]  17[10]\n"
              " 3   18[11]  19[12]  20[13]  21[14]  22[15]  23[16]  24[17]\n"
              " 4   25[18]  26[19]  27[20]  28[21]  29[22]  30[23]  31[24]\n"
              "      January 1, 2027      [Lunar] 2026.11 - 2026.12 HORSE\n");
    fresh_machine();
    EXPECT_EQ(run({"--lunar-2100", "--almanac", "--month", "2026-12", "--weeks"}), 0);
    const std::string almanac = mem::stdout_text();
    EXPECT_EQ(almanac.substr(0, almanac.find('\n')), "       Sun     Mon     Tue     Wen     Thr     Fri     Sat");
    EXPECT_NE(almanac.find("\n52   20[12]  21[13]+*22[14]"), std::string::npos);
    EXPECT_NE(almanac.find("\n 1   27[19]  28[20]"), std::string::npos);
    EXPECT_NE(almanac.find("\n     Solar terms   7 Major Snow"), std::string::npos);
}
