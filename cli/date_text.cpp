/*
 * Reads date words from left to right: two small helpers take digits or one dash off the front of
 * a view, and a reader succeeds only when nothing is left over. The day reader builds on the month
 * reader, and the lunar reader on the day reader. A failure at any step gives nullopt, not a
 * partial date.
 */
#include "date_text.h"

#include <string>

namespace {

// Reads exactly `min` to `max` digits from the front of text.
std::optional<int> take_digits(std::string_view& text, std::size_t min, std::size_t max) {
    std::size_t n = 0;
    // Callers allow at most 5 digits, so the value stays below 100000 and cannot overflow.
    int value = 0;
    while (n < text.size() && n < max && text[n] >= '0' && text[n] <= '9') value = value * 10 + (text[n++] - '0');
    if (n < min) return std::nullopt;
    text.remove_prefix(n);
    return value;
}

// Takes one '-' from the front of text.
bool take_dash(std::string_view& text) {
    if (text.empty() || text.front() != '-') return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

std::optional<DateFields> read_iso_month(std::string_view text) {
    const auto year = take_digits(text, 4, 5);
    if (!year || !take_dash(text)) return std::nullopt;
    const auto month = take_digits(text, 2, 2);
    if (!month || !text.empty()) return std::nullopt;
    return DateFields{*year, *month, 0};
}

std::optional<DateFields> read_iso_date(std::string_view text) {
    // "2020-06-14" splits into "2020-06" and "14"; with a further "-01", the month reader gets
    // "2020-06-14" and refuses the leftover "-14".
    const std::size_t last_dash = text.rfind('-');
    if (last_dash == std::string_view::npos) return std::nullopt;
    auto fields = read_iso_month(text.substr(0, last_dash));
    std::string_view rest = text.substr(last_dash + 1);
    const auto day = take_digits(rest, 2, 2);
    if (!fields || !day || !rest.empty()) return std::nullopt;
    fields->day = *day;
    return fields;
}

std::optional<LunarFields> read_lunar_date(std::string_view text) {
    // The L stands right after the year's dash: "2020-L04-23".
    const std::size_t dash = text.find('-');
    if (dash != std::string_view::npos && dash + 1 < text.size() && text[dash + 1] == 'L') {
        std::string plain(text);
        // "2020-L04-23" becomes "2020-04-23"; a second L would stay and fail as a digit.
        plain.erase(dash + 1, 1);
        const auto date = read_iso_date(plain);
        if (!date) return std::nullopt;
        return LunarFields{*date, true};
    }
    const auto date = read_iso_date(text);
    if (!date) return std::nullopt;
    return LunarFields{*date, false};
}

std::optional<std::pair<int, int>> read_year_span(std::string_view text) {
    const auto first = take_digits(text, 4, 5);
    if (!first || text.substr(0, 2) != "..") return std::nullopt;
    text.remove_prefix(2);
    const auto last = take_digits(text, 4, 5);
    // Equal years pass, so "2027..2027" is a span of one year.
    if (!last || !text.empty() || *first > *last) return std::nullopt;
    return std::pair{*first, *last};
}

std::optional<int> read_iso_year(std::string_view text) {
    const auto year = take_digits(text, 4, 5);
    // Of six digits five are taken, and the sixth left over refuses the word.
    if (!year || !text.empty()) return std::nullopt;
    return year;
}
