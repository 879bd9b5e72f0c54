// The year page: every day of every month once, in its weekday's row and
// its week's column; the marks of lunar months, terms and festivals; the
// weeks' numbers with the month names; the last row left blank.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "almanac.h"
#include "chinese_text.h"
#include "week_numbers.h"
#include "year_text.h"

namespace {

ViewSettings view_of(WeekStart start, bool weeks = false, int16_t last_year = lunar_extended_last_year) {
    ViewSettings view;
    view.form = MonthForm::almanac;
    view.week_start = start;
    view.last_lunar_year = last_year;
    view.weeks = weeks;
    return view;
}

std::string row_text(const YearPage& page, int row) {
    return std::string(page.text[static_cast<std::size_t>(row)].data(), year_page_cols);
}

// The three columns of day d of a month as the page shows them: the mark and the day.
struct Slot {
    std::string text;
    YearStyle mark_style, digits_style;  // of the column before the last digit and of the last
};

Slot slot_of(const YearPage& page, int year, int month, int d, WeekStart start) {
    const YearPlace place = year_month_place(month);
    const int at =
        week_column(weekday_of_first(static_cast<int16_t>(month), static_cast<int16_t>(year)), start) + d - 1;
    const auto row = static_cast<std::size_t>(place.row + 1 + at % 7);
    const auto col = static_cast<std::size_t>(place.col + at / 7 * 3);
    const std::size_t last = col + 2, mark = d < 10 ? col + 1 : col;
    return {std::string(&page.text[row][col], 3), page.style[row][mark], page.style[row][last]};
}

}  // namespace

// Every day of every month of a few years stands in its slot, and each
// slot's label is the day's weekday; nothing is written in the last row.
TEST(YearText, EveryDayInItsPlace) {
    for (int year : {1901, 2000, 2027, 2028, 2101, 30000})
        for (WeekStart start : {WeekStart::sunday, WeekStart::monday}) {
            const YearPage page = year_page(year, view_of(start), 1);
            int digits = 0;
            for (int month = 1; month <= 12; ++month)
                for (int d = 1; d <= days_in_month(year, month); ++d) {
                    const std::string text = slot_of(page, year, month, d, start).text;
                    ASSERT_EQ(text.substr(d < 10 ? 2 : 1), std::to_string(d)) << year << "-" << month << "-" << d;
                    ++digits;
                }
            // The page holds no other day numbers: count the slots that end in a digit.
            int found = 0;
            for (int row = 0; row < year_page_rows; ++row)
                for (int month = 1; month <= 4 && row % 8 != 0; ++month)
                    for (int week = 0; week < 6; ++week) {
                        const std::size_t col = static_cast<std::size_t>(year_month_place(month).col + week * 3 + 2);
                        if (std::isdigit(static_cast<unsigned char>(page.text[static_cast<std::size_t>(row)][col])))
                            ++found;
                    }
            EXPECT_EQ(found, digits) << year;
            EXPECT_EQ(row_text(page, 24), std::string(80, ' '));
            EXPECT_EQ(row_text(page, 1).substr(1, 2), start == WeekStart::monday ? "Mo" : "Su");
            EXPECT_EQ(row_text(page, 23).substr(1, 2), start == WeekStart::monday ? "Su" : "Sa");
        }
}

// 2027: the lunar months' first days, the terms and the festivals by their
// characters and styles; a day with two marks shows the lunar month's.
TEST(YearText, Marks2027) {
    const YearPage page = year_page(2027, view_of(WeekStart::sunday), 1);
    struct Case {
        int month, day;
        const char* text;
        YearStyle style;
    };
    const Case cases[] = {
        {1, 8, " >8", YearStyle::lunar_month},  // the twelfth month of 2026
        {2, 6, " >6", YearStyle::lunar_month},  // the Spring Festival, also the first month's first day
        {1, 5, " +5", YearStyle::term},         // Minor Cold
        {1, 15, "*15", YearStyle::festival},    // Laba
        {4, 5, " *5", YearStyle::festival},     // Qingming, a term and a festival
        {2, 20, "*20", YearStyle::festival},    // the Lantern Festival
        {1, 2, "  2", YearStyle::plain},
        {12, 22, "*22", YearStyle::festival},  // the Winter Solstice, a term and a festival
        {12, 7, " +7", YearStyle::term},       // Major Snow
    };
    for (const Case& c : cases) {
        const Slot slot = slot_of(page, 2027, c.month, c.day, WeekStart::sunday);
        EXPECT_EQ(slot.text.substr(0, std::string(c.text).size()), c.text) << c.month << "-" << c.day;
        EXPECT_EQ(slot.mark_style, c.style) << c.month << "-" << c.day;
        EXPECT_EQ(slot.digits_style, c.style) << c.month << "-" << c.day;
    }
    // Thirteen lunar months begin in the solar year 2027, leap months marked L (2028: the leap fifth month).
    int starts = 0;
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= days_in_month(2027, m); ++d)
            if (slot_of(page, 2027, m, d, WeekStart::sunday).text.find('>') != std::string::npos) ++starts;
    EXPECT_EQ(starts, 13);
    const YearPage leap = year_page(2028, view_of(WeekStart::sunday), 1);
    EXPECT_EQ(slot_of(leap, 2028, 6, 23, WeekStart::sunday).text, "L23");
}

// Past the lunar table no lunar month is marked, the terms still are; past the term table neither.
TEST(YearText, PastTheTables) {
    const YearPage to_2000 = year_page(2027, view_of(WeekStart::sunday, false, lunar_default_last_year), 1);
    EXPECT_EQ(slot_of(to_2000, 2027, 2, 6, WeekStart::sunday).text, "  6");
    EXPECT_EQ(slot_of(to_2000, 2027, 1, 5, WeekStart::sunday).text, " +5");
    EXPECT_EQ(slot_of(to_2000, 2027, 4, 5, WeekStart::sunday).text, " *5");  // Qingming goes by the term
    const YearPage far = year_page(3002, view_of(WeekStart::sunday, false, lunar_whole_last_year), 1);
    for (int row = 0; row < year_page_rows; ++row)
        for (char c : row_text(far, row)) ASSERT_TRUE(c != '>' && c != '+' && c != '*' && c != 'L') << row;
}

// The names: the selected one styled apart; with the weeks, each name
// carries the numbers of its first and last week; the year at the top left.
TEST(YearText, NamesAndWeeks) {
    const YearPage plain = year_page(2027, view_of(WeekStart::sunday), 3, {2027, 2, 14});
    EXPECT_EQ(row_text(plain, 0).substr(0, 4), "2027");
    EXPECT_NE(row_text(plain, 0).find("January"), std::string::npos);
    EXPECT_NE(row_text(plain, 8).find("May"), std::string::npos);
    EXPECT_NE(row_text(plain, 16).find("Septemer"), std::string::npos);
    const YearPlace march = year_month_place(3);
    const std::size_t at = row_text(plain, march.row).find("March");
    EXPECT_EQ(plain.style[static_cast<std::size_t>(march.row)][at], YearStyle::selected_name);
    EXPECT_EQ(plain.style[0][row_text(plain, 0).find("January")], YearStyle::name);
    const Slot today = slot_of(plain, 2027, 2, 14, WeekStart::sunday);
    EXPECT_EQ(today.digits_style, YearStyle::today);

    const YearPage iso = year_page(2027, view_of(WeekStart::monday, true), 1);
    EXPECT_NE(row_text(iso, 0).find("January wk 53-4"), std::string::npos);
    EXPECT_NE(row_text(iso, 16).find("December wk 48-52"), std::string::npos);
    const YearPage sunday = year_page(2026, view_of(WeekStart::sunday, true), 1);
    EXPECT_NE(row_text(sunday, 16).find("December wk 49-1"), std::string::npos);
    EXPECT_NE(row_text(sunday, 16).find("Septemer wk 36-40"), std::string::npos);
}

// In Chinese the year, the weekdays and the names are wide texts over blanks
// of their width, the selected one styled apart; January's name keeps clear
// of the year, as it does past 9999 in English.
TEST(YearText, ChineseNames) {
    ViewSettings view = view_of(WeekStart::monday, true);
    view.script = Script::simplified;
    const YearPage page = year_page(2027, view, 12);
    const auto wide_at = [&page](int row, int col) -> const YearWideText* {
        for (const YearWideText& w : page.wide)
            if (w.row == row && w.col == col) return &w;
        return nullptr;
    };
    ASSERT_NE(wide_at(0, 0), nullptr);
    EXPECT_EQ(wide_at(0, 0)->text, "2027年");
    ASSERT_NE(wide_at(1, 1), nullptr);
    EXPECT_EQ(wide_at(1, 1)->text, "一");  // weeks from Monday
    EXPECT_EQ(wide_at(7, 1)->text, "日");
    int names = 0;
    for (const YearWideText& w : page.wide) {
        const std::string under(&page.text[static_cast<std::size_t>(w.row)][static_cast<std::size_t>(w.col)],
                                static_cast<std::size_t>(text_width(w.text)));
        EXPECT_EQ(under, std::string(under.size(), ' ')) << w.text;
        if (w.style == YearStyle::name || w.style == YearStyle::selected_name) {
            ++names;
            EXPECT_EQ(w.style == YearStyle::selected_name, w.text.starts_with("十二月")) << w.text;
        }
    }
    EXPECT_EQ(names, 12);
    const YearWideText* january = nullptr;
    for (const YearWideText& w : page.wide)
        if (w.text.starts_with("一月")) january = &w;
    ASSERT_NE(january, nullptr);
    EXPECT_EQ(january->text, "一月 第53-4周");
    EXPECT_GE(january->col, 7);  // a blank after 2027年
    EXPECT_TRUE(year_page(2027, view_of(WeekStart::monday, true), 1).wide.empty());

    const std::string far = row_text(year_page(30000, view_of(WeekStart::sunday, true), 1), 0);
    EXPECT_EQ(far.substr(0, 6), "30000 ") << far;
}
