#include "year_text.h"

#include <algorithm>
#include <string>

#include "almanac.h"
#include "chinese_text.h"
#include "lunar_convert.h"
#include "week_numbers.h"

namespace {

// The page's geometry: a band of four months is a row of names and seven
// rows of weekdays; the weekdays' names stand in columns 1-2; a month takes
// a blank column and six weeks of three columns (the mark, two digits).
constexpr int band_rows = 8;
constexpr int label_col = 1;
constexpr int first_month_col = 3;
constexpr int month_cols = 19;
constexpr int week_cols = 3;
constexpr int weeks_wide = 6;

const char* const weekday_labels[7] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};

void put(YearPage& page, int row, int col, const std::string& text, YearStyle style) {
    for (std::size_t i = 0; i < text.size() && col + static_cast<int>(i) < year_page_cols; ++i) {
        page.text[static_cast<std::size_t>(row)][static_cast<std::size_t>(col) + i] = text[i];
        page.style[static_cast<std::size_t>(row)][static_cast<std::size_t>(col) + i] = style;
    }
}

// A text of the view's script: as it is in English, else a wide text over
// blanks of its width.
void put_named(YearPage& page, int row, int col, const std::string& text, YearStyle style, Script script) {
    if (script == Script::english) return put(page, row, col, text, style);
    put(page, row, col, std::string(static_cast<std::size_t>(text_width(text)), ' '), style);
    page.wide.push_back({row, col, text, style});
}

const char* const chinese_weekdays[7] = {"日", "一", "二", "三", "四", "五", "六"};
const char* const chinese_months[12] = {"一月", "二月", "三月", "四月", "五月",   "六月",
                                        "七月", "八月", "九月", "十月", "十一月", "十二月"};

// The page column of the first of a month's 18 columns of weeks.
int weeks_col(int month) { return first_month_col + 1 + (month - 1) % 4 * month_cols; }

// "January", or with the weeks' numbers "January wk 53-4"; in Chinese
// "一月", "一月 第53-4周".
std::string month_title(int year, int month, const ViewSettings& view) {
    const bool english = view.script == Script::english;
    std::string title = english ? month_names[month - 1] : chinese_months[month - 1];
    if (!view.weeks) return title;
    const bool monday = view.week_start == WeekStart::monday;
    const auto y = static_cast<int16_t>(year), m = static_cast<int16_t>(month);
    const int first = week_number({y, m, 1}, monday).week;
    const int last = week_number({y, m, days_in_month(year, month)}, monday).week;
    const std::string weeks = std::to_string(first) + "-" + std::to_string(last);
    return english ? title + " wk " + weeks : title + " 第" + weeks + "周";
}

// What marks a day: its character and style, or a blank and plain.
struct DayMark {
    char mark;
    YearStyle style;
};

DayMark day_mark(const DayCell& cell, bool lunar_inside) {
    if (lunar_inside && cell.lunar_day == 1) return {cell.leap_month ? 'L' : '>', YearStyle::lunar_month};
    if (cell.festivals != 0) return {'*', YearStyle::festival};
    if (cell.holiday == HolidayMark::workday) return {'w', YearStyle::workday};
    if (cell.holiday == HolidayMark::day_off) return {'o', YearStyle::day_off};
    if (cell.term >= 0) return {'+', YearStyle::term};
    return {' ', YearStyle::plain};
}

// first_col: where a name may begin at the earliest, past the year's heading.
void put_month(YearPage& page, int year, int month, const ViewSettings& view, int selected_month, SolarDate today,
               HolidayMarker mark_holidays, int first_col) {
    const int16_t last_year = view.last_lunar_year;
    const YearPlace place = year_month_place(month);
    const std::string title = month_title(year, month, view);
    const int name_col = std::max(first_col, weeks_col(month) + (weeks_wide * week_cols - text_width(title)) / 2);
    put_named(page, place.row, name_col, title, month == selected_month ? YearStyle::selected_name : YearStyle::name,
              view.script);

    const auto y = static_cast<int16_t>(year), m = static_cast<int16_t>(month);
    const int length = days_in_month(year, month);
    const bool lunar_inside =
        lunar_place_of({y, m, 1}, last_year).range == LunarRange::inside &&
        lunar_place_of({y, m, static_cast<int16_t>(length)}, last_year).range == LunarRange::inside;
    // Outside the lunar table the almanac's cells would name the nearest
    // day it holds; there only the terms and the festivals the table reaches are asked for.
    ViewSettings cells_view = view;
    cells_view.form = lunar_inside ? MonthForm::almanac : MonthForm::solar;
    MonthCells cells = month_cells(cells_view, year, month, 0);
    if (mark_holidays != nullptr) mark_holidays(cells, year, month);
    const int first = week_column(weekday_of_first(m, y), view.week_start);
    for (int d = 1; d <= length; ++d) {
        DayCell cell = cells.cells[static_cast<std::size_t>(d)];
        const SolarDate date{y, m, static_cast<int16_t>(d)};
        if (!lunar_inside) {
            if (const auto term = term_on(date)) cell.term = static_cast<int>(*term);
            cell.festivals = festivals_on(date, last_year).bits;
        }
        const DayMark mark = day_mark(cell, lunar_inside);
        const int at = first + d - 1;
        const int row = place.row + 1 + at % 7;
        const int col = weeks_col(month) + at / 7 * week_cols;
        // The mark stands right before the day's first digit, as in the almanac: " >8", "+20".
        const int digit_col = d < 10 ? col + 2 : col + 1;
        put(page, row, digit_col - 1, std::string(1, mark.mark), mark.style);
        put(page, row, digit_col, std::to_string(d), today == date ? YearStyle::today : mark.style);
    }
}

}  // namespace

YearPlace year_month_place(int month) { return {(month - 1) / 4 * band_rows, weeks_col(month)}; }

YearPage year_page(int year, const ViewSettings& view, int selected_month, SolarDate today,
                   HolidayMarker mark_holidays) {
    YearPage page{};
    for (auto& row : page.text) row.fill(' ');
    for (auto& row : page.style) row.fill(YearStyle::plain);
    const bool english = view.script == Script::english;
    const std::string heading = std::to_string(year) + (english ? "" : "年");
    put_named(page, 0, 0, heading, YearStyle::plain, view.script);
    const char* const* labels = english ? weekday_labels : chinese_weekdays;
    for (int band = 0; band < 3; ++band)
        for (int r = 0; r < 7; ++r)
            put_named(page, band * band_rows + 1 + r, label_col, labels[column_weekday(r, view.week_start)],
                      YearStyle::plain, view.script);
    // January's name keeps a blank after the year, even as "一月 第53-4周" after "2027年".
    for (int month = 1; month <= 12; ++month)
        put_month(page, year, month, view, selected_month, today, mark_holidays,
                  month == 1 ? text_width(heading) + 1 : 0);
    return page;
}
