// What the calendar shows, as the loop keeps it: the month window and the
// date in it. One record, passed by reference to the loop, the key wait, the
// clock tick, the date follow-up and every command key. The form (solar or
// lunar) is the program's lunar_mode, which the view and the printer read.
#pragma once

#include "window.h"

struct ShownMonth {
    Window* window;
    int month, year, day;  // month 1-12; day is the selected day
};
