// The month's texts in Chinese, simplified or traditional, for the month
// text and the almanac's words when the view's script is not English: the
// weekday heading, the name under each day, the date line, the selected day
// in full and the month's list. UTF-8; every character is either ASCII or
// East Asian wide, so a terminal that draws the ambiguous ones wide keeps
// the columns.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "month_text.h"

// The columns a text takes on a terminal: two for each wide character, one for each other.
int text_width(std::string_view text);

// The weekday heading of a form in Chinese: 日 一 二 三 四 五 六 over the
// cells' names (over the digits in the solar form), from 一 to 日 when the
// weeks begin on Monday.
std::string chinese_heading(const ViewSettings& view);

// The two characters under a day: its festival's short name, else its solar
// term, else on the first day of a lunar month the month's name (正月, 冬月,
// a leap month 闰六), else the lunar day (初一, 十五, 廿九).
std::string_view chinese_day_name(const DayCell& cell, Script script);

// A cell of a form with lunar days in Chinese: the marks and the day's digits
// as in English ("+*22"), then its name, 8 columns in all; a day off or a
// make-up workday by 休 or 班 before the digits ("休15廿八", "班14廿七").
std::string chinese_cell(const DayCell& cell, Script script);

// The date line: "2026年12月20日 星期日", in the forms with lunar days
// followed by the lunar months of the month and the year's stem-branch and
// zodiac: "   农历十月 - 冬月  丙午 马".
std::string chinese_caption(const ViewSettings& view, int year, int month, int day);

// The selected day in full, four rows of at most 56 columns: 农历冬月十二 with
// the stem-branches of its year and day; its term and festivals behind their
// marks, and 初一存疑 in a month whose first day is uncertain; the next term
// and the next festival with their dates. holiday is how the day's day off or
// workday reads in Chinese (休 春节), which leads the second row.
std::array<std::string, 4> chinese_day_rows(const ViewSettings& view, const MonthCells& cells, int year, int month,
                                            int day, std::string_view holiday = {});

// The month's terms and festivals, two to a line: "节气   7 大雪      22 冬至".
std::vector<std::string> chinese_list(const ViewSettings& view, int year, int month);
