// The almanac's words, from the engine core alone: a month's solar terms and
// festivals as a list (under the printed grid and the --month listing), and
// the selected day in full (the rows below the almanac view's date line).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "almanac.h"
#include "month_text.h"

// The days of month (1-12) of year on which a solar term begins and those
// with a festival, in day order; the Winter Solstice, a term and a festival,
// in both. The view's lunar years hold the month.
struct MonthMarks {
    std::vector<std::pair<int, SolarTerm>> terms;
    std::vector<std::pair<int, Festival>> festivals;
};
MonthMarks month_marks(const ViewSettings& view, int year, int month);

// The month's marks as a list, two to a line: "Solar terms   6 Minor Cold
// 21 Major Cold", then "Festivals    10 Laba Festival ..." or "Festivals
// none". In Chinese when the view's script is (chinese_list).
std::vector<std::string> almanac_list(const ViewSettings& view, int year, int month);

// The widest line almanac_list writes.
constexpr int almanac_list_width = 62;

// What the rows of the selected day tell, in either script: its lunar date,
// its term and festivals as its cell has them, the next solar term after it
// and the next festival (none past the tables).
struct SelectedDay {
    LunarDate lunar;
    StemBranch year, day;
    int term;  // the SolarTerm of the day, or -1
    FestivalSet festivals;
    std::optional<TermMoment> next_term;
    std::optional<DatedFestival> next_festival;
};
SelectedDay selected_day(const ViewSettings& view, const MonthCells& cells, int year, int month, int day);

// Whether a festival is the term itself under the same name (the Winter
// Solstice), named once, as the term.
bool is_the_term(Festival festival, SolarTerm term);

// The selected day in full, four rows of at most 56 columns: its lunar date
// with the stem-branch of its year and day; its term and festivals, each
// behind its mark ("+ Grain in Ear   * Dragon Boat Festival"), and "first
// day uncertain" in a month whose first day is (lunar_month_uncertain); the next
// solar term and the next festival after it, with their dates. cells are the
// almanac's cells of the month (month_cells), which tell the day's own.
// holiday is how the day's cell's day off or workday reads, in the page's
// bytes ("Day off: Spring Festival"): it leads the second row behind its
// mark, shortened to "Day off" where the row would not hold it all. In
// Chinese when the view's script is (chinese_text.h).
std::array<std::string, 4> selected_day_rows(const ViewSettings& view, const MonthCells& cells, int year, int month,
                                             int day, std::string_view holiday = {});
