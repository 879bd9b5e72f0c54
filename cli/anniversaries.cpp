#include "anniversaries.h"

#include <cstdio>

#include "lunar_table.h"
#include "safe_text.h"

namespace {

bool is_blank(char ch) { return ch == ' ' || ch == '\t'; }
bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

// Reads two digits from the front of text.
std::optional<int16_t> two_digits(std::string_view& text) {
    if (text.size() < 2 || !is_digit(text[0]) || !is_digit(text[1])) return std::nullopt;
    const auto value = static_cast<int16_t>((text[0] - '0') * 10 + (text[1] - '0'));
    text.remove_prefix(2);
    return value;
}

// Whether text can stand in a calendar as it is: UTF-8 without control
// characters other than the tab.
bool is_plain_text(std::string_view text) {
    std::string no_tabs(text);
    for (char& ch : no_tabs)
        if (ch == '\t') ch = ' ';
    return safe_text(no_tabs) == no_tabs;
}

const char* const line_form = "not a lunar month and day and a text, such as 08-15 Grandma's birthday";

// Reads one line that is neither blank nor a comment; the reason when it is no anniversary.
std::optional<std::string> read_line(std::string_view line, long number, Anniversary& out) {
    std::string_view rest = line;
    while (!rest.empty() && is_blank(rest.front())) rest.remove_prefix(1);
    out.leap = !rest.empty() && rest.front() == 'L';
    if (out.leap) rest.remove_prefix(1);
    const auto month = two_digits(rest);
    if (!month || rest.empty() || rest.front() != '-') return std::string(line_form) + " (L04-23 for a leap month)";
    rest.remove_prefix(1);
    const auto day = two_digits(rest);
    if (!day || (!rest.empty() && !is_blank(rest.front())))
        return std::string(line_form) + " (L04-23 for a leap month)";
    if (*month < 1 || *month > 12) return "the lunar months are 01 to 12";
    if (*day < 1 || *day > 30) return "the lunar days are 01 to 30";
    while (!rest.empty() && is_blank(rest.front())) rest.remove_prefix(1);
    if (rest.empty()) return "a text must follow the date";
    if (!is_plain_text(rest)) return "the text must be UTF-8 without control characters";
    out.month = *month;
    out.day = *day;
    out.text = std::string(rest);
    out.line = number;
    return std::nullopt;
}

}  // namespace

AnniversaryList read_anniversaries(std::string_view file_text) {
    AnniversaryList list;
    // A byte order mark, as some editors write it, is no part of the first line.
    if (file_text.substr(0, 3) == "\xEF\xBB\xBF") file_text.remove_prefix(3);
    long number = 0;
    while (!file_text.empty()) {
        const std::size_t end = file_text.find('\n');
        std::string_view line = file_text.substr(0, end);
        file_text.remove_prefix(end == std::string_view::npos ? file_text.size() : end + 1);
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t mark = line.find_first_not_of(" \t");
        if (mark == std::string_view::npos || line[mark] == '#') continue;
        Anniversary a{};
        if (auto reason = read_line(line, number, a)) {
            list.error = AnniversaryError{number, *reason, std::string(line)};
            return list;
        }
        list.anniversaries.push_back(std::move(a));
    }
    return list;
}

KeptAnniversary keep_anniversary(const Anniversary& a, int16_t lunar_year, int16_t last_year) {
    const bool leap = a.leap && lunar_years.year[lunar_year - lunar_first_year].leap_month == a.month;
    const int16_t length = lunar_month_length(lunar_year, a.month, leap, last_year).value_or(29);
    const LunarDate lunar{lunar_year, a.month, a.day < length ? a.day : length, leap};
    const LunarCount count =
        lunar_day_count(lunar.year, lunar.month, lunar.day, lunar.leap, lunar_year_days(last_year));
    // The count starts with 1 on the table's first day, 31 January 1900.
    return {lunar, date_of_day_number(count.days - 1 + lunar_epoch_day_number)};
}

std::string written_date(const Anniversary& a) {
    char text[16];
    std::snprintf(text, sizeof text, "%s%02d-%02d", a.leap ? "L" : "", a.month, a.day);
    return text;
}
