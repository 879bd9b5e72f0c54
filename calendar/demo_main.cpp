// A first look at the windows until the calendar itself lands: the page is
// saved, a framed window shows text in normal and reverse video, one key
// ends it and the page comes back.
#include "platform.h"
#include "window.h"

int main() {
    Window* desk = wn_open(0, 0, 80, 25, "", -1);
    Window* w = wn_open(20, 8, 40, 6, " vemo ", 2);
    wn_printf(w, "\n  Text windows on the page.\n  ");
    wn_reverse(w);
    wn_printf(w, " reverse video ");
    wn_normal(w);
    wn_printf(w, "\n\n  Press any key to end.");
    dos_read_key_byte();
    wn_close(w);
    wn_close(desk);
    return 0;
}
