// Keys and context help: the one key-reading operation with its hot key
// (F1 runs the help window wherever the program waits), the help context,
// and the help file's topic index.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// A key: its character code (1-255), or 256 + the scan code of an extended key.
using KeyCode = int16_t;

// Key codes the program uses.
enum : KeyCode {
    key_f1 = 315,
    key_up = 328,
    key_down = 336,
    key_left = 331,
    key_right = 333,
    key_pgup = 329,
    key_pgdn = 337,
    key_home = 327,
    key_end = 335,
    key_centre = 332,
    key_alt_p = 281,
};

// --- Hot key (installed by help_load)

extern KeyCode hot_key;
extern void (*hot_key_handler)();
extern int16_t hot_key_busy;

// Waits for one key and returns it; the hot key runs its handler instead
// and the wait goes on.
KeyCode get_key();

// --- Help context

extern int16_t help_current;
extern int16_t help_x;
extern int16_t help_y;

// Names the topic F1 shows (the first 8 characters count) and where the
// help window opens.
void help_context(const char* name, int x, int y);

// --- Help file

struct HelpTopic {
    char name[9];    // 8 characters after the '<', zero-filled
    int16_t lines;   // 3 + body lines
    uint16_t width;  // longest body line (line end included) + 2, at least 18
    int32_t offset;  // file position of the first body line
};

constexpr int help_max_topics = 25;
extern HelpTopic help_topics[help_max_topics];
extern int16_t help_topic_count;
extern std::FILE* help_file;
extern std::string help_loaded_path;

// Indexes the help file at path and binds F1 to help_show; a second call
// with the same path changes nothing.
void help_load(const std::string& path);

// Reads the next piece of the help file (at most 79 characters, up to and
// including a line end) into an 80-byte buffer; "<end>" when nothing is left.
void help_read_line(char* buffer);

// The hot-key handler: shows the current topic until F1 is pressed again.
void help_show();

// Puts the hot key, the help context and the help index back to their
// values at start, closing the help file (for tests and fuzzers).
void input_reset();
