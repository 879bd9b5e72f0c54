// Opening the terminal lazily and restoring it on every way out: normal
// end, fatal messages, stop signals, hang-up and, as far as possible, crashes.
#include <curses.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform.h"
#include "printer_destination.h"
#include "terminal.h"

TerminalState term;
volatile std::sig_atomic_t term_stop_signal = 0;

namespace {

// Exit status when no usable terminal can be opened (0-2 are the program's own).
constexpr int status_no_terminal = 3;

struct termios saved_modes;
bool have_saved_modes = false;

// Written by the crash handler, which may not call into curses.
char reset_sequence[512];
std::size_t reset_length = 0;

void on_stop_signal(int sig) { term_stop_signal = sig; }

void on_crash_signal(int sig) {
    if (reset_length > 0) {
        ssize_t ignored = write(STDOUT_FILENO, reset_sequence, reset_length);
        (void)ignored;
    }
    if (have_saved_modes) tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Installs handler for sig unless the signal is ignored (nohup, background
// jobs) or someone else (a sanitizer) already handles it.
void catch_if_default(int sig, void (*handler)(int), int flags) {
    struct sigaction old;
    if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) return;
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;  // no SA_RESTART: a blocked wait must return to notice the flag
    sigaction(sig, &sa, nullptr);
}

void append_cap(const char* name) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return;
    std::size_t n = std::strlen(s);
    if (reset_length + n >= sizeof reset_sequence) return;
    std::memcpy(reset_sequence + reset_length, s, n);
    reset_length += n;
}

// Sequences that some terminals only decode when they are defined by hand
// (tmux lacks kb2; Home and End differ between emulators).
void define_missing_keys() {
    struct Seq {
        const char* seq;
        int code;
    };
    static const Seq seqs[] = {
        {"\033OE", KEY_B2},    {"\033[E", KEY_B2},     {"\033Ou", KEY_B2},    {"\033[G", KEY_B2},
        {"\033[1~", KEY_HOME}, {"\033[7~", KEY_HOME},  {"\033[H", KEY_HOME},  {"\033OH", KEY_HOME},
        {"\033[4~", KEY_END},  {"\033[8~", KEY_END},   {"\033[F", KEY_END},   {"\033OF", KEY_END},
        {"\033OP", KEY_F(1)},  {"\033[11~", KEY_F(1)}, {"\033[[A", KEY_F(1)},
    };
    for (const Seq& s : seqs)
        if (key_defined(s.seq) == 0) define_key(s.seq, s.code);
}

void start_colours() {
    const char* no_color = std::getenv("NO_COLOR");
    term.mode = ColourMode::mono;
    if (!has_colors() || (no_color && *no_color) || start_color() == ERR) return;
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);  // 07h is pair 0
    if (COLORS >= 16 && COLOR_PAIRS >= 256)
        term.mode = ColourMode::colours16;
    else if (COLORS >= 8 && COLOR_PAIRS >= 64)
        term.mode = ColourMode::colours8;
    else
        return;
    // A fixed table: every attribute has its own pair, none is ever reused.
    for (short p = 1; p < pair_count(term.mode); ++p) {
        short fg, bg;
        pair_colours(p, term.mode, fg, bg);
        init_pair(p, fg, bg);
    }
}

void restore_at_exit() { term_restore(); }

bool stop_requested() { return term_stop_signal != 0; }

}  // namespace

void term_start() {
    if (term.started) return;
    term.started = true;
    std::setlocale(LC_CTYPE, "");
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) catch_if_default(sig, on_stop_signal, 0);
    std::signal(SIGPIPE, SIG_IGN);
    have_saved_modes = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved_modes) == 0;

    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) {
        const char* name = std::getenv("TERM");
        std::fprintf(stderr, "vemo: cannot open the terminal (TERM=%s): unknown terminal type or no terminal\n",
                     name ? name : "");
        std::exit(status_no_terminal);
    }
    set_term(screen);
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    if (std::getenv("ESCDELAY") == nullptr) set_escdelay(25);
    define_missing_keys();
    start_colours();
    term_prepare_glyphs();
    const char* smcup = tigetstr("smcup");
    term.has_smcup = smcup != nullptr && smcup != reinterpret_cast<const char*>(-1) && *smcup;
    for (const char* cap : {"sgr0", "cnorm", "rmkx", "rmcup"}) append_cap(cap);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL})
        catch_if_default(sig, on_crash_signal, SA_RESETHAND | SA_NODEFER);
    printer_should_stop = stop_requested;
    std::atexit(restore_at_exit);
    curs_set(0);
}

void term_restore() {
    if (!term.started || term.ended) return;
    term.ended = true;
    // Without an alternate screen the page would stay behind on the terminal.
    if (!term.has_smcup) {
        erase();
        refresh();
    }
    endwin();
}

void term_check_stop() {
    if (term_stop_signal != 0) term_end_by_signal(term_stop_signal);
}

void term_end_by_signal(int sig) {
    term_restore();
    std::signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    std::raise(sig);
    _exit(128 + sig);
}

void term_hang_up() { term_end_by_signal(SIGHUP); }

void fatal_exit(StdStream stream, std::string_view msg, int status) {
    // Restore first, or the message would vanish with the alternate screen.
    term_restore();
    std::FILE* f = stream == StdStream::out ? stdout : stderr;
    std::fwrite(msg.data(), 1, msg.size(), f);
    std::fflush(f);
    std::exit(status);
}
