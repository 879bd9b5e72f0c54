// Keys from curses, and the checks of a terminal type before it is opened.
#include "terminal_input.h"

#include <sys/ioctl.h>
#include <term.h>

#include <string>

void define_key_sequences(bool utf8) {
    for (int i = 0; i < key_sequence_count; ++i) {
        const KeySequence& s = key_sequences[i];
        if (s.where == SeqLocale::eight_bit && utf8) continue;
        // define_key drops what the sequence meant before.
        if (key_defined(s.bytes) != s.code) define_key(s.bytes, s.code);
    }
}

KeyReading read_ready_keys(WINDOW* win, CharAssembly& pending, std::vector<DosKey>& keys) {
    KeyReading got{0, false};
    wtimeout(win, 0);
    for (;;) {
        // Bytes one by one, not get_wch: that swallows the keys after a
        // byte the locale cannot decode.
        const int ch = wgetch(win);
        if (ch == ERR) break;
        ++got.results;
        if (ch == KEY_RESIZE) {
            got.resized = true;
            continue;
        }
        if (ch >= KEY_MIN) {
            pending.count = 0;  // a character cut short by a key is no character
            keys.push_back(dos_key(true, static_cast<uint32_t>(ch)));
            continue;
        }
        wchar_t chars[sizeof pending.bytes];
        const int n = assemble_byte(pending, static_cast<uint8_t>(ch), chars);
        for (int i = 0; i < n; ++i) keys.push_back(dos_key(false, static_cast<uint32_t>(chars[i])));
    }
    return got;
}

std::string terminal_unusable(const char* name, int fd) {
    int err = 0;
    if (setupterm(name, fd, &err) != OK) return "unknown terminal type or no terminal";
    auto has = [](const char* cap) {
        const char* s = tigetstr(cap);
        return s != nullptr && s != reinterpret_cast<const char*>(-1) && *s != '\0';
    };
    // The page is drawn by moving the cursor anywhere on a cleared screen.
    const bool addressable = has("cup") && has("clear");
    del_curterm(cur_term);
    if (!addressable) return "the terminal cannot place the cursor";
    return std::string();
}

std::string terminal_size_unusable(int fd) {
    struct winsize ws {};
    if (ioctl(fd, TIOCGWINSZ, &ws) != 0) return "the terminal reports no size; set one with stty rows 25 cols 80";
    const std::string size = std::to_string(ws.ws_col) + "x" + std::to_string(ws.ws_row);
    if (ws.ws_row == 0 || ws.ws_col == 0)
        return "the terminal reports no usable size (" + size + "); set one with stty rows 25 cols 80";
    if (ws.ws_row > 32767 || ws.ws_col > 32767) return "the terminal reports a size curses cannot hold (" + size + ")";
    return std::string();
}
