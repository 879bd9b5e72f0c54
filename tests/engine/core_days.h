// Walking the Gregorian calendar a day at a time, by its own rule and not
// the core's day numbers, so that a walk can check those numbers.
#pragma once

#include "solar_days.h"

inline SolarDate next_day(SolarDate d) {
    if (++d.day > days_in_month(d.year, d.month)) {
        d.day = 1;
        if (++d.month > 12) d.month = 1, ++d.year;
    }
    return d;
}
