// The " Attention " box shown when a date lies outside what the engine holds;
// the engine's only screen output, kept apart from its arithmetic.
#include <cstring>

#include "input.h"
#include "lunar_calendar.h"
#include "window.h"

// Shows the message with the calendars' spans in a box, waits for a key
// (F1 gives the "Luerror " help) and puts the screen back.
void LunarCalendar::range_error(const char* message) {
    help_context("Luerror ", 2, 5);
    Window* box = wn_open(15, 20, 50, 4, " Attention ", 1);
    // A message that ends in its own line feed gets no second one, which
    // would scroll the message out of the four-line box.
    const std::size_t length = std::strlen(message);
    if (length > 0 && message[length - 1] == '\n')
        wn_printf(box, "  %s", message);
    else
        wn_printf(box, "  %s\n", message);
    wn_printf(box, "  Lunar calendar is valid from 1901 - %d.\n", lunar_last_year);
    wn_printf(box, "  Solar calendar is valid from 1901 - 32000.\n");
    wn_printf(box, "  Press any  key to continue ...");
    get_key();
    wn_close(box);
}
