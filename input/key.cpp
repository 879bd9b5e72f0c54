// The one key-reading operation with its hot key, and the help context that
// names the topic F1 shows and where its window opens.
#include <cstring>

#include "input.h"
#include "platform.h"

KeyCode hot_key = 0;
void (*hot_key_handler)() = nullptr;
int16_t hot_key_busy = 0;

int16_t help_current = 0;
int16_t help_x = 0;
int16_t help_y = 0;

// Waits for one key and returns its KeyCode; the hot key runs its handler
// in place and the wait goes on, so callers never see it.
KeyCode get_key() {
    for (;;) {
        // Whatever was written just before (a bell, the page) reaches the
        // console before the program blocks.
        console_flush();
        int key = dos_read_key_byte();
        if (key == 0) key = 256 + dos_read_key_byte();
        if (key == hot_key && hot_key_handler != nullptr && hot_key_busy == 0) {
            // While the handler runs, its own waits receive the hot key.
            hot_key_busy = 1;
            hot_key_handler();
            hot_key_busy = 0;
            continue;
        }
        return static_cast<KeyCode>(key);
    }
}

// Chooses the first topic whose name matches name in its first 8
// characters, or none, and stores the help window's position.
void help_context(const char* name, int x, int y) {
    int16_t i = 0;
    while (i < help_topic_count && std::strncmp(help_topics[i].name, name, 8) != 0) ++i;
    help_current = i;
    help_x = static_cast<int16_t>(x);
    help_y = static_cast<int16_t>(y);
}
