#include "chinese_text.h"

#include "almanac_names.h"
#include "almanac_text.h"
#include "solar_days.h"

namespace {

bool traditional(Script script) { return script == Script::traditional; }

// The first n characters of a name made of wide characters (three bytes each in UTF-8).
std::string_view first_characters(std::string_view name, std::size_t n) { return name.substr(0, 3 * n); }

// The weekday's character (0 Sunday): 日 一 二 三 四 五 六.
std::string_view weekday_character(int weekday) {
    static constexpr std::string_view names[7] = {"日", "一", "二", "三", "四", "五", "六"};
    return names[weekday];
}

// Appends n as "%2d" writes it, for 0..99.
void put_two_columns(std::string& out, int n) {
    out += n < 10 ? ' ' : static_cast<char>('0' + n / 10);
    out += static_cast<char>('0' + n % 10);
}

// Appends text and blanks after it up to width columns.
void put_padded(std::string& out, std::string_view text, int width) {
    out += text;
    for (int w = text_width(text); w < width; ++w) out += ' ';
}

// "2026年12月20日" of a solar date.
void put_date(std::string& out, SolarDate date) {
    put_number(out, date.year);
    out += "年";
    put_number(out, date.month);
    out += "月";
    put_number(out, date.day);
    out += "日";
}

// The name of a leap month in a cell: 闰 with the first character of the
// month's name, 闰六, 闰冬, 闰腊 (閏六, 閏冬, 閏臘).
std::string_view leap_month_cell(int16_t month, Script script) {
    static constexpr std::string_view simplified[12] = {"闰正", "闰二", "闰三", "闰四", "闰五", "闰六",
                                                        "闰七", "闰八", "闰九", "闰十", "闰冬", "闰腊"};
    static constexpr std::string_view traditional_names[12] = {"閏正", "閏二", "閏三", "閏四", "閏五", "閏六",
                                                               "閏七", "閏八", "閏九", "閏十", "閏冬", "閏臘"};
    if (month < 1 || month > 12) return "  ";
    return traditional(script) ? traditional_names[month - 1] : simplified[month - 1];
}

// The name of a lunar month and day in a cell: 冬月, 初一 .. 三十.
std::string_view month_cell(int16_t month, Script script) {
    static constexpr std::string_view names[12] = {"正月", "二月", "三月", "四月", "五月", "六月",
                                                   "七月", "八月", "九月", "十月", "冬月", "腊月"};
    if (month < 1 || month > 12) return "  ";
    if (month == 12 && traditional(script)) return "臘月";
    return names[month - 1];
}

std::string_view day_cell_name(int day) {
    static constexpr std::string_view names[30] = {
        "初一", "初二", "初三", "初四", "初五", "初六", "初七", "初八", "初九", "初十",
        "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十",
        "廿一", "廿二", "廿三", "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十",
    };
    if (day < 1 || day > 30) return "  ";
    return names[day - 1];
}

// The text cut between characters to at most width columns.
std::string cut_to_width(const std::string& text, int width) {
    std::size_t end = 0;
    int used = 0;
    while (end < text.size()) {
        std::size_t next = end + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
        used += text_width(std::string_view(text).substr(end, next - end));
        if (used > width) break;
        end = next;
    }
    return text.substr(0, end);
}

}  // namespace

int text_width(std::string_view text) {
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xC0) == 0x80) continue;  // a continuation byte
        // The texts here hold ASCII and the wide characters of three bytes (U+1100 and up).
        width += b >= 0xE1 ? 2 : 1;
    }
    return width;
}

std::string chinese_heading(const ViewSettings& view) {
    const bool lunar = has_lunar_days(view.form);
    std::string heading;
    for (int column = 0; column < 7; ++column) {
        heading += lunar ? (column == 0 ? "    " : "      ") : "  ";
        heading += weekday_character(column_weekday(column, view.week_start));
    }
    return heading;
}

std::string_view chinese_day_name(const DayCell& cell, Script script) {
    const FestivalSet set{cell.festivals};
    for (int f = 0; f < festival_count && !set.empty(); ++f)
        if (set.has(static_cast<Festival>(f)))
            return first_characters(festival_name(static_cast<Festival>(f), script), 2);
    if (cell.term >= 0) return term_name(static_cast<SolarTerm>(cell.term), script);
    if (cell.lunar_day == 1)
        return cell.leap_month ? leap_month_cell(static_cast<int16_t>(cell.lunar_month), script)
                               : month_cell(static_cast<int16_t>(cell.lunar_month), script);
    return day_cell_name(cell.lunar_day);
}

std::string chinese_cell(const DayCell& cell, Script script) {
    std::string text = "    ";
    if (cell.day >= 0 && cell.day <= 99) {
        text[2] = cell.day < 10 ? ' ' : static_cast<char>('0' + cell.day / 10);
        text[3] = static_cast<char>('0' + cell.day % 10);
    }
    if (cell.holiday != HolidayMark::none) {
        // 休 or 班 takes the first two columns: "休*4清明", "班14廿七", "休15廿八". Beside
        // one digit one mark still fits, the festival's before the term's, as in
        // English; the name and the colour tell the rest.
        if (cell.day < 10 && cell.festivals != 0)
            text[2] = '*';
        else if (cell.day < 10 && cell.term >= 0)
            text[2] = '+';
        text.replace(0, 2, holiday_mark_text(cell.holiday, script));
    } else {
        // The marks stand right before the day's first digit, as in English: "  +7", " +*7", "+*22".
        std::size_t mark = cell.day < 10 ? 2 : 1;
        if (cell.festivals != 0) text[mark--] = '*';
        if (cell.term >= 0) text[mark] = '+';
    }
    text += chinese_day_name(cell, script);
    return text;
}

std::string chinese_caption(const ViewSettings& view, int year, int month, int day) {
    const auto y = static_cast<int16_t>(year), m = static_cast<int16_t>(month), d = static_cast<int16_t>(day);
    std::string text;
    text.reserve(96);
    put_date(text, {y, m, d});
    text += " 星期";
    text += weekday_character(weekday_of_day_number(day_number(y, m, d)));
    if (!has_lunar_days(view.form)) return text;
    const LunarSpan span = lunar_span_of(year, month, view.last_lunar_year);
    text += traditional(view.script) ? "   農曆" : "   农历";
    text += lunar_month_name(span.from.month, span.from.leap, view.script).view();
    text += " - ";
    text += lunar_month_name(span.to.month, span.to.leap, view.script).view();
    text += "  ";
    text += stem_branch_name(year_stem_branch(span.to.year), view.script).view();
    text += ' ';
    text += zodiac_name(span.to.year, view.script);
    return text;
}

std::array<std::string, 4> chinese_day_rows(const ViewSettings& view, const MonthCells& cells, int year, int month,
                                            int day, std::string_view holiday) {
    const Script script = view.script;
    const bool trad = traditional(script);
    const SelectedDay selected = selected_day(view, cells, year, month, day);
    std::array<std::string, 4> rows;

    rows[0] = trad ? "農曆" : "农历";
    rows[0] += lunar_date_name(selected.lunar, script).view();
    rows[0] += "   ";
    rows[0] += stem_branch_name(selected.year, script).view();
    rows[0] += "年 ";
    rows[0] += stem_branch_name(selected.day, script).view();
    rows[0] += "日";

    // The day's term and festivals, each behind the mark its cell shows.
    const auto term = static_cast<SolarTerm>(selected.term);
    std::string marks;
    if (selected.term >= 0) {
        bool also_festival = false;
        for (int f = 0; f < festival_count; ++f)
            also_festival |=
                selected.festivals.has(static_cast<Festival>(f)) && is_the_term(static_cast<Festival>(f), term);
        marks = also_festival ? "+* " : "+ ";
        marks += term_name(term, script);
    }
    for (int f = 0; f < festival_count && !selected.festivals.empty(); ++f) {
        const auto festival = static_cast<Festival>(f);
        if (!selected.festivals.has(festival) || (selected.term >= 0 && is_the_term(festival, term))) continue;
        marks += marks.empty() ? "* " : "   * ";
        marks += festival_name(festival, script);
    }
    rows[1] = !marks.empty() ? marks : trad ? "無節氣 無節日" : "无节气 无节日";
    // A day off or a workday leads the row, its term and festivals after it where they fit.
    const DayCell& cell = cells.cells[static_cast<std::size_t>(day)];
    if (cell.holiday != HolidayMark::none && !holiday.empty()) {
        std::string row(holiday);
        if (!marks.empty() && text_width(row) + 3 + text_width(marks) <= 56) row += "   " + marks;
        rows[1] = cut_to_width(row, 56);
    }
    // A month whose first day lies within its new moon's uncertainty of midnight says so.
    if (lunar_month_uncertain(selected.lunar.year, selected.lunar.month, selected.lunar.leap) &&
        text_width(rows[1]) + 11 <= 56)
        rows[1] += "   初一存疑";

    rows[2] = trad ? "下個節氣  " : "下个节气  ";
    if (const auto& next = selected.next_term) {
        put_padded(rows[2], term_name(next->term, script), 8);
        put_date(rows[2], next->date);
    } else {
        rows[2] += trad ? "超出節氣表" : "超出节气表";
    }
    rows[3] = trad ? "下個節日  " : "下个节日  ";
    if (const auto& next = selected.next_festival) {
        put_padded(rows[3], festival_name(next->festival, script), 8);
        put_date(rows[3], next->date);
    } else {
        rows[3] += trad ? "超出農曆表" : "超出农历表";
    }
    return rows;
}

std::vector<std::string> chinese_list(const ViewSettings& view, int year, int month) {
    const Script script = view.script;
    const bool trad = traditional(script);
    const MonthMarks marks = month_marks(view, year, month);
    // "22 冬至": the day in two columns and the name.
    const auto item = [](int day, std::string_view name) {
        std::string text;
        put_two_columns(text, day);
        text += ' ';
        text += name;
        return text;
    };
    std::vector<std::string> terms, festivals;
    for (const auto& [day, term] : marks.terms) terms.push_back(item(day, term_name(term, script)));
    for (const auto& [day, festival] : marks.festivals) festivals.push_back(item(day, festival_name(festival, script)));
    // A label in 6 columns, then the items two to a line in 12 columns each.
    std::vector<std::string> lines;
    const auto put_items = [&lines, trad](std::string_view label, const std::vector<std::string>& items) {
        if (items.empty()) {
            std::string line;
            put_padded(line, label, 6);
            lines.push_back(line + (trad ? "無" : "无"));
            return;
        }
        for (std::size_t i = 0; i < items.size(); i += 2) {
            std::string line;
            put_padded(line, i == 0 ? label : "", 6);
            if (i + 1 < items.size()) {
                put_padded(line, items[i], 12);
                line += ' ';
                line += items[i + 1];
            } else {
                line += items[i];
            }
            lines.push_back(line);
        }
    };
    put_items(trad ? "節氣" : "节气", terms);
    put_items(trad ? "節日" : "节日", festivals);
    return lines;
}
