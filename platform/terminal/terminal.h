// State shared by the files of the terminal backend (not for use outside
// platform/). The backend starts itself on first use and puts the terminal
// back on every way out.
#pragma once

#include <csignal>

#include "terminal_map.h"

struct TerminalState {
    bool started = false;  // term_start has run
    bool ended = false;    // term_restore has run
    bool utf8 = false;     // the locale encodes every glyph
    bool has_smcup = false;
    bool notice_shown = false;  // the terminal shows the size notice, not the page
    ColourMode mode = ColourMode::mono;
    int in_fd = 0;   // where keys come from
    int out_fd = 1;  // where the page is drawn
    int rows = 25;   // the terminal's own size, which curses may hold only
    int cols = 80;   // in part (curses_size)
};

extern TerminalState term;

// The signal that asked the program to stop (0: none); set by the handlers.
extern volatile std::sig_atomic_t term_stop_signal;

// Becomes readable once a stop signal has come (the handlers write to it),
// so that a wait entered just after the last check still wakes; -1 before
// term_start.
extern int term_stop_fd;

// Becomes readable once a resize or a continue after a stop has come, so
// that the key wait wakes to follow it; -1 before term_start.
extern int term_wake_fd;

// For tests: called in every key wait between the last check for a stop
// signal and the sleep (null: nothing).
extern void (*term_before_sleep)();

// Opens the terminal once: modes, colours, keys, signal handlers, atexit.
void term_start();

// Puts the terminal back as it was found; safe to call more than once.
void term_restore();

// Follows a resize (curses gets the new size, cut to what it can hold) and
// a continue after a stop (the program's terminal modes come back and the
// whole page is drawn again), if either came; true when one did.
bool term_follow_signals();

// Forgets what the terminal shows, so that the next present draws it all.
void term_forget_shown();

// Ends the program for a stop signal that arrived, if one did.
void term_check_stop();

// Restores the terminal and ends the process by the signal's default action.
[[noreturn]] void term_end_by_signal(int sig);

// The terminal went away: restore what can be restored and end as a
// hang-up does.
[[noreturn]] void term_hang_up();

// Brings the page (changed cells only) and the cursor onto the terminal,
// unless keys are already waiting: then the page catches up in memory and
// the terminal gets only the state after them.
void term_present();

// True when keys wait: queued, or ready to be read from the terminal.
bool term_input_waiting();

// Runs the idle function that platform_set_idle named, if any (for waits
// other than the key wait, such as the wait for a slow print command).
void term_run_idle();

// Prepares the per-byte glyph table for the locale; called by term_start.
void term_prepare_glyphs();
