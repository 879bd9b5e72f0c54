#include "almanac_text.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "almanac_names.h"
#include "chinese_text.h"

namespace {

// The widest row of the selected day, as the window holds it.
constexpr std::size_t row_width = 56;

SolarDate date_of(int year, int month, int day) {
    return {static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day)};
}

// Digits written by hand: the rows are written at every redraw of the almanac.
void put_digits(std::string& out, int n, int width) {
    char digits[8];
    for (int i = width - 1; i >= 0; --i, n /= 10) digits[i] = static_cast<char>('0' + n % 10);
    out.append(digits, static_cast<std::size_t>(width));
}

// "YYYY-MM-DD" for the years 1900-2101 the tables hold, after out.
void put_iso(std::string& out, SolarDate d) {
    put_digits(out, d.year, 4);
    out += '-';
    put_digits(out, d.month, 2);
    out += '-';
    put_digits(out, d.day, 2);
}

// A row naming a next term or festival: the label, the name in 21 columns, the date.
std::string next_row(std::string_view label, std::string_view name, SolarDate date) {
    std::string row;
    row.reserve(56);
    row += label;
    row += name;
    if (name.size() < 21) row.append(21 - name.size(), ' ');
    row += ' ';
    put_iso(row, date);
    return row;
}

// A day and a name in the list's 24 columns: "%2d %-21s".
std::string list_item(int day, std::string_view name) {
    char text[40];
    std::snprintf(text, sizeof text, "%2d %-21.*s", day, static_cast<int>(name.size()), name.data());
    return text;
}

// One label and its items, two to a line, the label's column left blank after the first line.
void put_items(std::vector<std::string>& lines, const char* label, const std::vector<std::string>& items) {
    const std::string blank(13, ' ');
    char head[16];
    std::snprintf(head, sizeof head, "%-13s", label);
    if (items.empty()) {
        lines.push_back(std::string(head) + "none");
        return;
    }
    for (std::size_t i = 0; i < items.size(); i += 2) {
        std::string line = (i == 0 ? std::string(head) : blank) + items[i];
        if (i + 1 < items.size()) line += " " + items[i + 1];
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
    }
}

}  // namespace

bool is_the_term(Festival festival, SolarTerm term) {
    return festival_name(festival, Script::english) == term_name(term, Script::english);
}

MonthMarks month_marks(const ViewSettings& view, int year, int month) {
    ViewSettings almanac = view;
    almanac.form = MonthForm::almanac;
    const MonthCells cells = month_cells(almanac, year, month, 0);
    MonthMarks marks;
    for (int day = 1; day <= cells.length; ++day) {
        const DayCell& cell = cells.cells[static_cast<std::size_t>(day)];
        if (cell.term >= 0) marks.terms.emplace_back(day, static_cast<SolarTerm>(cell.term));
        const FestivalSet set{cell.festivals};
        for (int f = 0; f < festival_count && !set.empty(); ++f)
            if (set.has(static_cast<Festival>(f))) marks.festivals.emplace_back(day, static_cast<Festival>(f));
    }
    return marks;
}

std::vector<std::string> almanac_list(const ViewSettings& view, int year, int month) {
    if (view.script != Script::english) return chinese_list(view, year, month);
    const MonthMarks marks = month_marks(view, year, month);
    std::vector<std::string> terms, festivals;
    for (const auto& [day, term] : marks.terms) terms.push_back(list_item(day, term_name(term, Script::english)));
    for (const auto& [day, festival] : marks.festivals)
        festivals.push_back(list_item(day, festival_name(festival, Script::english)));
    std::vector<std::string> lines;
    put_items(lines, "Solar terms", terms);
    put_items(lines, "Festivals", festivals);
    return lines;
}

SelectedDay selected_day(const ViewSettings& view, const MonthCells& cells, int year, int month, int day) {
    const int16_t last_year = view.last_lunar_year;
    const SolarDate date = date_of(year, month, day);
    const DayCell& cell = cells.cells[static_cast<std::size_t>(day)];
    SelectedDay selected{};
    selected.lunar = lunar_place_of(date, last_year).date();
    selected.year = year_stem_branch(selected.lunar.year);
    selected.day = day_stem_branch(date);
    selected.term = cell.term;
    selected.festivals = FestivalSet{cell.festivals};
    selected.next_term = next_term_after(date);
    // The month's own cells first; past them the engine looks further.
    for (int d = day + 1; d <= cells.length && !selected.next_festival; ++d) {
        const FestivalSet later{cells.cells[static_cast<std::size_t>(d)].festivals};
        for (int f = 0; f < festival_count && !selected.next_festival; ++f)
            if (later.has(static_cast<Festival>(f)))
                selected.next_festival = DatedFestival{date_of(year, month, d), static_cast<Festival>(f)};
    }
    if (!selected.next_festival)
        selected.next_festival = next_festival_after(date_of(year, month, cells.length), last_year);
    return selected;
}

std::array<std::string, 4> selected_day_rows(const ViewSettings& view, const MonthCells& cells, int year, int month,
                                             int day, std::string_view holiday) {
    if (view.script != Script::english) return chinese_day_rows(view, cells, year, month, day, holiday);
    const int16_t last_year = view.last_lunar_year;
    const SolarDate date = date_of(year, month, day);
    const DayCell& cell = cells.cells[static_cast<std::size_t>(day)];
    std::array<std::string, 4> rows;

    const LunarDate shown = lunar_place_of(date, last_year).date();
    std::string& first = rows[0];
    first.reserve(56);
    first += "Lunar ";
    put_digits(first, shown.year, 4);
    first += ' ';
    first += lunar_date_name(shown, Script::english).view();
    first += "   ";
    first += stem_branch_name(year_stem_branch(shown.year), Script::english).view();
    first += " year, ";
    first += stem_branch_name(day_stem_branch(date), Script::english).view();
    first += " day";

    // The day's term and festivals, each behind the mark its cell shows.
    const FestivalSet set{cell.festivals};
    const auto term = static_cast<SolarTerm>(cell.term);
    std::string marks;
    if (cell.term >= 0) {
        bool also_festival = false;
        for (int f = 0; f < festival_count; ++f)
            also_festival |= set.has(static_cast<Festival>(f)) && is_the_term(static_cast<Festival>(f), term);
        marks = also_festival ? "+* " : "+ ";
        marks += term_name(term, Script::english);
    }
    for (int f = 0; f < festival_count && !set.empty(); ++f) {
        const auto festival = static_cast<Festival>(f);
        if (!set.has(festival) || (cell.term >= 0 && is_the_term(festival, term))) continue;
        marks += marks.empty() ? "* " : "   * ";
        marks += festival_name(festival, Script::english);
    }
    rows[1] = marks.empty() ? "No solar term, no festival" : marks;
    if (cell.holiday != HolidayMark::none && !holiday.empty()) {
        // "o Day off: Spring Festival   * Spring Festival"; the name gives way first, then the row's end.
        const std::string mark{holiday_mark_char(cell.holiday), ' '};
        std::string row = mark + std::string(holiday);
        if (!marks.empty()) {
            if (row.size() + 3 + marks.size() > row_width)
                row = mark + std::string(holiday.substr(0, holiday.find(':')));
            row += "   " + marks;
        }
        rows[1] = row.substr(0, row_width);
    }
    // A month whose first day lies within its new moon's uncertainty of midnight says so, as far as the row holds.
    if (lunar_month_uncertain(shown.year, shown.month, shown.leap)) {
        const std::string_view word = rows[1].size() + 22 <= 56 ? "   first day uncertain" : "   uncertain";
        if (rows[1].size() + word.size() <= 56) rows[1] += word;
    }

    if (const auto next = next_term_after(date)) {
        rows[2] = next_row("Next solar term   ", term_name(next->term, Script::english), next->date);
    } else {
        rows[2] = "Next solar term   beyond the table of terms";
    }
    // The month's own cells first; past them the engine looks further.
    std::optional<DatedFestival> next;
    for (int d = day + 1; d <= cells.length && !next; ++d) {
        const FestivalSet later{cells.cells[static_cast<std::size_t>(d)].festivals};
        for (int f = 0; f < festival_count && !next; ++f)
            if (later.has(static_cast<Festival>(f)))
                next = DatedFestival{date_of(year, month, d), static_cast<Festival>(f)};
    }
    if (!next) next = next_festival_after(date_of(year, month, cells.length), last_year);
    if (next) {
        rows[3] = next_row("Next festival     ", festival_name(next->festival, Script::english), next->date);
    } else {
        rows[3] = "Next festival     beyond the lunar table";
    }
    return rows;
}
