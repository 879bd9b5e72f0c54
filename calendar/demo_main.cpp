// A first look at the windows and the help until the calendar itself lands:
// the page is saved, a framed window shows text in normal and reverse video,
// F1 shows the calendar's help topic, any other key ends it and the page
// comes back.
#include "input.h"
#include "platform.h"
#include "window.h"

int main() {
    Window* desk = wn_open(0, 0, 80, 25, "", -1);
    help_load(help_file_path(program_path(), "vemo.hlp"));
    help_context("lists   ", 12, 5);
    Window* w = wn_open(20, 8, 40, 6, " vemo ", 2);
    wn_printf(w, "\n  Text windows on the page.\n  ");
    wn_reverse(w);
    wn_printf(w, " reverse video ");
    wn_normal(w);
    wn_printf(w, "\n\n  F1 help, any other key ends.");
    get_key();
    wn_close(w);
    wn_close(desk);
    return 0;
}
