// The almanac in Chinese: the two characters under every day, against the
// lunar table and the almanac on every day of 1901-2100; the heading, the
// date line, the selected day's rows and the month's list; every character
// either ASCII or East Asian wide.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/almanac.h"
#include "engine/core/almanac_names.h"
#include "print/almanac_text.h"
#include "print/chinese_text.h"
#include "print/month_text.h"

namespace {

constexpr int16_t to_2100 = lunar_extended_last_year;

ViewSettings chinese(MonthForm form = MonthForm::almanac, Script script = Script::simplified,
                     WeekStart start = WeekStart::sunday) {
    return {form, start, script, to_2100};
}

// The first two characters of a Chinese name (three bytes each in UTF-8).
std::string first_two(std::string_view name) { return std::string(name.substr(0, 6)); }

// The code points of a UTF-8 text.
std::u32string code_points(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? b : b & (0x3F >> (n - 1));
        for (int k = 1; k < n; ++k) cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += cp;
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// Printable ASCII or a CJK ideograph: nothing whose width a terminal may take either way.
bool plain_or_wide(const std::string& text) {
    for (char32_t cp : code_points(text))
        if (!((cp >= 0x20 && cp < 0x7F) || (cp >= 0x4E00 && cp <= 0x9FFF))) return false;
    return true;
}

// What the day's two characters must be, from the table and the almanac:
// the festival, else the term, else on the 1st the month, else the day.
std::string expected_name(SolarDate date, Script script) {
    const FestivalSet festivals = festivals_on(date, to_2100);
    for (int f = 0; f < festival_count; ++f)
        if (festivals.has(static_cast<Festival>(f))) return first_two(festival_name(static_cast<Festival>(f), script));
    if (const auto term = term_on(date)) return std::string(term_name(*term, script));
    const LunarDate lunar = lunar_place_of(date, to_2100).date();
    if (lunar.day == 1) return first_two(lunar_month_name(lunar.month, lunar.leap, script).view());
    return std::string(lunar_day_name(lunar.day, script).view());
}

}  // namespace

// Known days: the festivals' short names, the terms, a month's first day,
// a leap month's (闰六, 闰冬), the day names; traditional where they differ.
TEST(Chinese, CellsOfKnownDays) {
    struct Known {
        int year, month, day;
        Script script;
        const char* text;
    };
    const Known cases[] = {
        {2026, 12, 22, Script::simplified, "+*22冬至"},  {2026, 12, 9, Script::simplified, "   9冬月"},
        {2026, 12, 8, Script::simplified, "   8三十"},   {2026, 12, 20, Script::simplified, "  20十二"},
        {2026, 12, 31, Script::simplified, "  31廿三"},  {2026, 12, 18, Script::simplified, "  18初十"},
        {2026, 2, 16, Script::simplified, " *16除夕"},   {2026, 2, 17, Script::simplified, " *17春节"},
        {2026, 2, 17, Script::traditional, " *17春節"},  {2026, 3, 3, Script::simplified, "  *3元宵"},
        {2025, 4, 4, Script::simplified, " +*4清明"},    {2026, 6, 19, Script::simplified, " *19端午"},
        {2026, 8, 19, Script::simplified, " *19七夕"},   {2026, 8, 27, Script::simplified, " *27中元"},
        {2026, 9, 25, Script::simplified, " *25中秋"},   {2026, 10, 18, Script::simplified, " *18重阳"},
        {2026, 10, 18, Script::traditional, " *18重陽"}, {2027, 1, 15, Script::simplified, " *15腊八"},
        {2027, 1, 15, Script::traditional, " *15臘八"},  {2027, 1, 30, Script::simplified, " *30小年"},
        {2025, 7, 25, Script::simplified, "  25闰六"},   {2025, 7, 25, Script::traditional, "  25閏六"},
        {2033, 12, 22, Script::simplified, "  22闰冬"},  {2033, 12, 21, Script::simplified, "+*21冬至"},
        {2027, 1, 8, Script::traditional, "   8臘月"},   {2026, 3, 5, Script::traditional, "  +5驚蟄"},
        {2026, 4, 20, Script::traditional, " +20穀雨"},  {2026, 5, 21, Script::traditional, " +21小滿"},
        {2026, 6, 5, Script::traditional, "  +5芒種"},   {2026, 8, 23, Script::traditional, " +23處暑"},
        {2026, 2, 18, Script::simplified, " +18雨水"},
    };
    for (const Known& k : cases) {
        const ViewSettings view = chinese(MonthForm::almanac, k.script);
        EXPECT_EQ(screen_cell(view, day_cell(view, k.year, k.month, k.day)), k.text)
            << k.year << "-" << k.month << "-" << k.day;
    }
    // The selected day keeps its text: the reverse video tells it.
    const ViewSettings view = chinese();
    EXPECT_EQ(screen_cell(view, day_cell(view, 2026, 12, 20, true)), "  20十二");
}

// A day off and a make-up workday: 休 or 班 in the first two columns, beside
// one digit the festival's mark before the term's, the name as ever; still
// 8 columns and nothing of ambiguous width.
TEST(Chinese, CellsOfDaysOffAndWorkdays) {
    struct Marked {
        int year, month, day;
        HolidayMark mark;
        Script script;
        const char* text;
    };
    constexpr auto off = HolidayMark::day_off;
    constexpr auto work = HolidayMark::workday;
    const Marked cases[] = {
        {2026, 2, 15, off, Script::simplified, "休15廿八"},
        {2026, 2, 14, work, Script::simplified, "班14廿七"},
        {2026, 2, 17, off, Script::traditional, "休17春節"},
        {2026, 2, 18, off, Script::simplified, "休18雨水"},
        {2026, 1, 4, work, Script::simplified, "班 4十六"},
        {2025, 4, 4, off, Script::simplified, "休*4清明"},
        {2026, 3, 5, off, Script::simplified, "休+5惊蛰"},
        {2026, 12, 22, off, Script::simplified, "休22冬至"},
        {2026, 12, 22, HolidayMark::none, Script::simplified, "+*22冬至"},
    };
    for (const Marked& m : cases) {
        const ViewSettings view = chinese(MonthForm::almanac, m.script);
        DayCell cell = day_cell(view, m.year, m.month, m.day);
        cell.holiday = m.mark;
        const std::string text = screen_cell(view, cell);
        EXPECT_EQ(text, m.text) << m.year << "-" << m.month << "-" << m.day;
        EXPECT_EQ(text_width(text), 8) << text;
        EXPECT_TRUE(plain_or_wide(text)) << text;
    }
}

// Every day of 1901-2100 in both scripts, as the screen asks for them (the
// month's cells in one pass): the digits, the marks of its term and
// festivals, and the name the table and the almanac give, in 8 columns.
TEST(Chinese, EveryCellOfTheTableNamesItsDay) {
    std::set<std::string> names;
    int leap_starts = 0;
    for (Script script : {Script::simplified, Script::traditional}) {
        const ViewSettings view = chinese(MonthForm::almanac, script);
        for (int year = 1901; year <= 2100; ++year)
            for (int month = 1; month <= 12; ++month) {
                const MonthCells cells = month_cells(view, year, month, 0);
                for (int d = 1; d <= cells.length; ++d) {
                    const SolarDate date{static_cast<int16_t>(year), static_cast<int16_t>(month),
                                         static_cast<int16_t>(d)};
                    const std::string text = screen_cell(view, cells.cells[static_cast<std::size_t>(d)]);
                    const std::string name = expected_name(date, script);
                    const bool festival = !festivals_on(date, to_2100).empty();
                    const bool term = term_on(date).has_value();
                    std::string digits = d < 10 ? "   " + std::to_string(d) : "  " + std::to_string(d);
                    std::size_t mark = d < 10 ? 2 : 1;
                    if (festival) digits[mark--] = '*';
                    if (term) digits[mark] = '+';
                    ASSERT_EQ(text, digits + name) << year << "-" << month << "-" << d;
                    ASSERT_EQ(text_width(text), 8) << text;
                    ASSERT_TRUE(plain_or_wide(text)) << text;
                    names.insert(name);
                    leap_starts += script == Script::simplified && name.rfind("闰", 0) == 0;
                }
            }
    }
    // Every festival, term, month and day name has come up.
    EXPECT_GE(names.size(), 12u + 24u + 12u + 30u);
    EXPECT_GT(leap_starts, 70);
}

TEST(Chinese, HeadingsOverTheCells) {
    EXPECT_EQ(std::string(month_heading(chinese())), "    日      一      二      三      四      五      六");
    EXPECT_EQ(std::string(month_heading(chinese(MonthForm::almanac, Script::traditional, WeekStart::monday))),
              "    一      二      三      四      五      六      日");
    EXPECT_EQ(std::string(month_heading(chinese(MonthForm::solar))), "  日  一  二  三  四  五  六");
    // As wide as the English ones, less the last name's third letter.
    EXPECT_EQ(text_width(month_heading(chinese())) + 1, static_cast<int>(std::string(month_heading({})).size()) + 27);
}

// The date line: the solar date and weekday, the lunar months, the year's
// stem-branch and zodiac; centred by its columns, never past the 56 of the line.
TEST(Chinese, DateLine) {
    EXPECT_EQ(month_caption(chinese(), 2026, 12, 20), "2026年12月20日 星期日   农历十月 - 冬月  丙午 马");
    EXPECT_EQ(month_caption(chinese(MonthForm::almanac, Script::traditional), 2026, 12, 20),
              "2026年12月20日 星期日   農曆十月 - 冬月  丙午 馬");
    EXPECT_EQ(month_caption(chinese(), 2020, 6, 1), "2020年6月1日 星期一   农历闰四月 - 五月  庚子 鼠");
    EXPECT_EQ(month_caption(chinese(MonthForm::solar), 2026, 12, 22), "2026年12月22日 星期二");
    const std::string line = month_caption(chinese(), 2026, 12, 20);
    EXPECT_EQ(caption_column(line, chinese()), (58 - 47) / 2);
    for (Script script : {Script::simplified, Script::traditional})
        for (int year = 1901; year <= lunar_whole_last_year; ++year)
            for (int month = 1; month <= 12; ++month) {
                ViewSettings whole = chinese(MonthForm::almanac, script);
                whole.last_lunar_year = lunar_whole_last_year;
                const std::string caption = month_caption(whole, year, month, 28);
                ASSERT_LE(text_width(caption), 56) << caption;
                ASSERT_TRUE(plain_or_wide(caption)) << caption;
            }
}

// The selected day in full: its lunar date and stem-branches, its term and
// festivals behind their marks, the next term and festival with their dates.
TEST(Chinese, SelectedDayRows) {
    struct Known {
        int year, month, day;
        Script script;
        std::array<std::string, 4> rows;
    };
    const Known cases[] = {
        {2026,
         12,
         20,
         Script::simplified,
         {"农历冬月十二   丙午年 戊辰日", "无节气 无节日", "下个节气  冬至    2026年12月22日",
          "下个节日  冬至    2026年12月22日"}},
        {2026,
         12,
         22,
         Script::simplified,
         {"农历冬月十四   丙午年 庚午日", "+* 冬至", "下个节气  小寒    2027年1月5日",
          "下个节日  腊八节  2027年1月15日"}},
        {2025,
         4,
         4,
         Script::traditional,
         // The festival's name is not the term's, so both are named, as in English.
         {"農曆三月初七   乙巳年 癸卯日", "+ 清明   * 清明節", "下個節氣  穀雨    2025年4月20日",
          "下個節日  端午節  2025年5月31日"}},
        {2101,
         1,
         28,
         Script::simplified,
         {"农历腊月廿九   庚申年 乙亥日", "* 除夕", "下个节气  立春    2101年2月4日", "下个节日  超出农历表"}},
    };
    for (const Known& k : cases) {
        const ViewSettings view = chinese(MonthForm::almanac, k.script);
        const MonthCells cells = month_cells(view, k.year, k.month, k.day);
        const auto rows = selected_day_rows(view, cells, k.year, k.month, k.day);
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i], k.rows[i]) << k.year << "-" << k.month << "-" << k.day << " row " << i;
    }
    // A day off leads the second row, the day's festivals after it.
    {
        MonthCells cells = month_cells(chinese(), 2026, 2, 17);
        cells.cells[17].holiday = HolidayMark::day_off;
        EXPECT_EQ(selected_day_rows(chinese(), cells, 2026, 2, 17, "休 春节")[1], "休 春节   * 春节");
        const std::string long_name = "休 " + std::string(50, 'x') + "春节";  // cut between characters
        EXPECT_EQ(text_width(selected_day_rows(chinese(), cells, 2026, 2, 17, long_name)[1]),
                  55);  // 节 would take columns 56 and 57
    }
    // In the month whose first day is uncertain (2057's ninth: its new moon seconds before midnight) the day's
    // row says so, as the English one does.
    int uncertain = 0;
    for (int month : {9, 10}) {
        const MonthCells cells = month_cells(chinese(), 2057, month, 0);
        for (int day = 1; day <= cells.length; ++day) {
            const LunarDate lunar =
                lunar_place_of({2057, static_cast<int16_t>(month), static_cast<int16_t>(day)}, to_2100).date();
            const auto rows = selected_day_rows(chinese(), cells, 2057, month, day);
            const bool says = rows[1].find("初一存疑") != std::string::npos;
            EXPECT_EQ(says, lunar_month_uncertain(lunar.year, lunar.month, lunar.leap)) << month << "-" << day;
            uncertain += says;
        }
    }
    EXPECT_GE(uncertain, 29);
    // Every day of the whole table, to 3000: the rows fit the window's 56 columns and hold no ambiguous character.
    ViewSettings whole = chinese();
    whole.last_lunar_year = lunar_whole_last_year;
    for (int year = 1901; year <= lunar_whole_last_year; ++year)
        for (int month = 1; month <= 12; ++month) {
            const MonthCells cells = month_cells(whole, year, month, 0);
            for (int day = 1; day <= cells.length; ++day)
                for (const std::string& row : selected_day_rows(whole, cells, year, month, day)) {
                    ASSERT_LE(text_width(row), 56) << year << "-" << month << "-" << day << ": " << row;
                    ASSERT_TRUE(plain_or_wide(row)) << row;
                }
        }
}

TEST(Chinese, MonthList) {
    const std::vector<std::string> january_2025 = {
        "节气   5 小寒      20 大寒",
        "节日   7 腊八节    22 小年",
        "      28 除夕      29 春节",
    };
    EXPECT_EQ(almanac_list(chinese(), 2025, 1), january_2025);
    const std::vector<std::string> december_2026 = {"節氣   7 大雪      22 冬至", "節日  22 冬至"};
    EXPECT_EQ(almanac_list(chinese(MonthForm::almanac, Script::traditional), 2026, 12), december_2026);
}
