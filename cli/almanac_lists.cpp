#include "almanac_lists.h"

#include <cstdio>
#include <string_view>

#include "lunar_report.h"

namespace {

std::string quoted(std::string_view text) {
    std::string q = "\"";
    q.append(text).push_back('"');
    return q;
}

// One line, or one object of the array: "[" before the first, "," after all
// but the last, "]" after the last.
void add_item(std::string& out, const std::string& item, bool json, std::size_t i, std::size_t count) {
    if (!json) {
        out.append(item).push_back('\n');
        return;
    }
    out.append(i == 0 ? "[" : " ").append(item).append(i + 1 < count ? ",\n" : "]\n");
}

// The Chinese script for the zh keys: simplified unless traditional is asked for.
Script zh_script(Script script) { return script == Script::traditional ? Script::traditional : Script::simplified; }

}  // namespace

std::string terms_text(const YearTerms& terms, Script script, bool json) {
    std::string out;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        const TermMoment& t = terms[i];
        char time[8];
        std::snprintf(time, sizeof time, "%02d:%02d", t.hour % 24, t.minute % 60);
        const std::string date = iso_date(t.date.year, t.date.month, t.date.day);
        const std::string item = json ? "{\"date\":" + quoted(date) + ",\"time\":" + quoted(time) +
                                            ",\"name\":" + quoted(term_name(t.term, Script::english)) +
                                            ",\"zh\":" + quoted(term_name(t.term, zh_script(script))) + "}"
                                      : date + " " + time + " " + std::string(term_name(t.term, script));
        add_item(out, item, json, i, terms.size());
    }
    return out;
}

std::string festivals_text(const YearFestivals& festivals, Script script, bool json) {
    std::string out;
    const auto count = static_cast<std::size_t>(festivals.count);
    if (json && count == 0) return "[]\n";
    for (std::size_t i = 0; i < count; ++i) {
        const DatedFestival& f = festivals.items[i];
        const std::string date = iso_date(f.date.year, f.date.month, f.date.day);
        const std::string item = json ? "{\"date\":" + quoted(date) +
                                            ",\"name\":" + quoted(festival_name(f.festival, Script::english)) +
                                            ",\"zh\":" + quoted(festival_name(f.festival, zh_script(script))) + "}"
                                      : date + " " + std::string(festival_name(f.festival, script));
        add_item(out, item, json, i, count);
    }
    return out;
}
