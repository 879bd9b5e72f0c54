#include "lunar_year_text.h"

#include <cstdio>
#include <vector>

#include "almanac.h"
#include "lunar_report.h"
#include "lunar_year_months.h"

namespace {

struct YearGlance {
    int16_t year;
    LunarYearMonths months;
    SolarDate first, last;
    int32_t days;
    std::vector<TermMoment> terms;
    std::vector<DatedFestival> festivals;
};

int32_t number_of(SolarDate d) { return day_number(d.year, d.month, d.day); }

bool within(SolarDate d, const YearGlance& g) {
    return number_of(d) >= number_of(g.first) && number_of(d) <= number_of(g.last);
}

// The year's months, and the terms and festivals of the two solar years it touches that fall in it.
YearGlance glance_of(int16_t year, const LunarYearMonths& months, int16_t last_year) {
    YearGlance g{year, months, months.months[0].first, date_of_day_number(number_of(lunar_year_end(months)) - 1), 0,
                 {},   {}};
    g.days = number_of(g.last) - number_of(g.first) + 1;
    for (int16_t solar = g.first.year; solar <= g.last.year; ++solar) {
        if (const auto terms = terms_of_year(solar))
            for (const TermMoment& t : *terms)
                if (within(t.date, g)) g.terms.push_back(t);
        const YearFestivals festivals = festivals_of_year(solar, last_year);
        for (int i = 0; i < festivals.count; ++i)
            if (within(festivals.items[static_cast<std::size_t>(i)].date, g))
                g.festivals.push_back(festivals.items[static_cast<std::size_t>(i)]);
    }
    return g;
}

std::string iso(SolarDate d) { return iso_date(d.year, d.month, d.day); }

std::string quoted(std::string_view text) {
    std::string q = "\"";
    q.append(text).push_back('"');
    return q;
}

std::string time_of(const TermMoment& t) {
    char time[8];
    std::snprintf(time, sizeof time, "%02d:%02d", t.hour % 24, t.minute % 60);
    return time;
}

std::string text_of(const YearGlance& g, Script script) {
    const bool english = script == Script::english;
    const std::string ganzhi(stem_branch_name(year_stem_branch(g.year), script).view());
    const std::string zodiac(zodiac_name(g.year, script));
    std::string out;
    if (english)
        out = "Lunar year " + std::to_string(g.year) + "  " + ganzhi + "  " + zodiac + "  " + iso(g.first) + " to " +
              iso(g.last) + "  " + std::to_string(g.days) + " days\nMonths\n";
    else
        out = std::string(script == Script::traditional ? "農曆" : "农历") + std::to_string(g.year) + " " + ganzhi +
              "年 " + zodiac + "年  " + iso(g.first) + " 至 " + iso(g.last) + "  " + std::to_string(g.days) +
              "天\n月份\n";
    for (int i = 0; i < g.months.count; ++i) {
        const LunarMonthSpan& m = g.months.months[static_cast<std::size_t>(i)];
        const std::string name(lunar_month_name(m.month, m.leap, script).view());
        // A month whose first day is in doubt says so, as --date's line does.
        const bool uncertain = lunar_month_uncertain(g.year, m.month, m.leap);
        if (english) {
            char line[64];
            std::snprintf(line, sizeof line, "  %-7s  %s  %d days%s\n", name.c_str(), iso(m.first).c_str(), m.days,
                          uncertain ? "  uncertain" : "");
            out += line;
        } else {
            // 正月大 (30 days) or 小 (29); a month name of two characters is padded to the leap month's three.
            out += "  " + name + (m.days == 30 ? "大" : "小") + (m.leap ? "  " : "    ") + iso(m.first) + "  " +
                   std::to_string(m.days) + "天" + (uncertain ? "  存疑" : "") + "\n";
        }
    }
    out += english ? "Solar terms\n" : script == Script::traditional ? "節氣\n" : "节气\n";
    for (const TermMoment& t : g.terms)
        out += "  " + iso(t.date) + " " + time_of(t) + " " + std::string(term_name(t.term, script)) + "\n";
    out += english ? "Festivals\n" : script == Script::traditional ? "節日\n" : "节日\n";
    for (const DatedFestival& f : g.festivals)
        out += "  " + iso(f.date) + " " + std::string(festival_name(f.festival, script)) + "\n";
    return out;
}

std::string json_of(const YearGlance& g, Script script) {
    const Script zh = script == Script::traditional ? Script::traditional : Script::simplified;
    const StemBranch sb = year_stem_branch(g.year);
    std::string out = "{\"year\":" + std::to_string(g.year) +
                      ",\"ganzhi\":" + quoted(stem_branch_name(sb, Script::english).view()) +
                      ",\"zodiac\":" + quoted(zodiac_name(g.year, Script::english)) +
                      ",\"zh\":{\"ganzhi\":" + quoted(stem_branch_name(sb, zh).view()) +
                      ",\"zodiac\":" + quoted(zodiac_name(g.year, zh)) + "},\"first\":" + quoted(iso(g.first)) +
                      ",\"last\":" + quoted(iso(g.last)) + ",\"days\":" + std::to_string(g.days) + ",\n \"months\":[";
    for (int i = 0; i < g.months.count; ++i) {
        const LunarMonthSpan& m = g.months.months[static_cast<std::size_t>(i)];
        out += std::string(i ? ",\n  " : "\n  ") + "{\"month\":" + std::to_string(m.month) +
               ",\"leap\":" + (m.leap ? "true" : "false") + ",\"first\":" + quoted(iso(m.first)) +
               ",\"days\":" + std::to_string(m.days) +
               ",\"uncertain\":" + (lunar_month_uncertain(g.year, m.month, m.leap) ? "true" : "false") + "}";
    }
    out += "],\n \"terms\":[";
    for (std::size_t i = 0; i < g.terms.size(); ++i) {
        const TermMoment& t = g.terms[i];
        out += std::string(i ? ",\n  " : "\n  ") + "{\"date\":" + quoted(iso(t.date)) +
               ",\"time\":" + quoted(time_of(t)) + ",\"name\":" + quoted(term_name(t.term, Script::english)) +
               ",\"zh\":" + quoted(term_name(t.term, zh)) + "}";
    }
    out += "],\n \"festivals\":[";
    for (std::size_t i = 0; i < g.festivals.size(); ++i) {
        const DatedFestival& f = g.festivals[i];
        out += std::string(i ? ",\n  " : "\n  ") + "{\"date\":" + quoted(iso(f.date)) +
               ",\"name\":" + quoted(festival_name(f.festival, Script::english)) +
               ",\"zh\":" + quoted(festival_name(f.festival, zh)) + "}";
    }
    return out + "]}\n";
}

}  // namespace

std::optional<std::string> lunar_year_text(int16_t year, int16_t last_year, Script script, bool json) {
    const LunarYearMonths months = lunar_year_months(year, last_year);
    if (months.count == 0) return std::nullopt;
    const YearGlance glance = glance_of(year, months, last_year);
    return json ? json_of(glance, script) : text_of(glance, script);
}
