// Known answers of the almanac, checked while it compiles: the published
// dates of terms and festivals, and names.
#include "almanac.h"
#include "almanac_names.h"

// New Year's Eve on the 30th (2024) and on the 29th (2025) of the twelfth month.
static_assert(festivals_on({2024, 2, 9}, lunar_extended_last_year).has(Festival::new_years_eve));
static_assert(lunar_place_of({2024, 2, 9}, lunar_extended_last_year).date() == LunarDate{2023, 12, 30, false});
static_assert(festivals_on({2025, 1, 28}, lunar_extended_last_year).has(Festival::new_years_eve));
static_assert(lunar_place_of({2025, 1, 28}, lunar_extended_last_year).date() == LunarDate{2024, 12, 29, false});
static_assert(festivals_on({2025, 1, 29}, lunar_extended_last_year).has(Festival::spring_festival));
// Winter Solstice 2026 at 04:50 on 22 December; Qingming 2025 on 4 April.
static_assert(term_on({2026, 12, 22}) == SolarTerm::winter_solstice);
static_assert(*term_moment(2026, SolarTerm::winter_solstice) ==
              TermMoment{{2026, 12, 22}, 4, 50, SolarTerm::winter_solstice});
static_assert(term_on({2025, 4, 4}) == SolarTerm::bright_and_clear &&
              festivals_on({2025, 4, 4}, lunar_default_last_year).has(Festival::qingming_festival));
static_assert(!term_on({2025, 4, 5}) && !term_moment(1899, SolarTerm::winter_solstice));
// A leap month's names.
static_assert(lunar_month_name(4, true, Script::simplified).view() == "闰四月");
static_assert(lunar_month_name(12, false, Script::traditional).view() == "臘月");
static_assert(lunar_date_name({2026, 11, 14, false}, Script::simplified).view() == "冬月十四");
// The stem-branches of 1 October 1949, a Jia-Zi day.
static_assert(ganzhi_of({1949, 10, 1}, lunar_default_last_year) == Ganzhi{{6, 2}, {10, 10}, {1, 1}});
static_assert(stem_branch_name({3, 7}, Script::english).view() == "Bing-Wu");
