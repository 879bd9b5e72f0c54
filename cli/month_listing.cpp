#include "month_listing.h"

#include "lunar_convert.h"
#include "month_text.h"
#include "solar_days.h"

namespace {

// The lunar date of a solar day inside the lunar table.
LunarDate lunar_of(int year, int month, int day, int16_t last_year) {
    return lunar_place_of({static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day)},
                          last_year)
        .date();
}

}  // namespace

std::string month_listing(int year, int month, int day, int16_t last_year) {
    const bool lunar = year <= last_year;
    const int month_index = month - 1;
    std::string out = month_heading(lunar);
    out += '\n';

    const int first = weekday_of_first(static_cast<int16_t>(month), static_cast<int16_t>(year));
    for (int i = 0; i < first; ++i) out += blank_cell(lunar);
    int column = first;
    const int length = days_in_month(year, month);
    for (int d = 1; d <= length; ++d) {
        out += lunar ? lunar_cell(d, lunar_of(year, month, d, last_year).day, false) : solar_cell(d, false);
        if (++column == 7 || d == length) {
            out += '\n';
            column = 0;
        }
    }

    std::string caption;
    if (lunar) {
        // As in the window, the range ends with the common-year length of the month.
        const LunarDate from = lunar_of(year, month, 1, last_year);
        const LunarDate to = lunar_of(year, month, month_days[month_index], last_year);
        caption = lunar_caption(month_index, day, year, from.year, from.month, to.year, to.month, zodiac_of(to.year));
    } else {
        caption = solar_caption(month_index, day, year);
    }
    out += std::string(static_cast<std::size_t>(caption_column(caption, lunar)), ' ') + caption + '\n';
    return out;
}
