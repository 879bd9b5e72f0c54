// Key sequences through real curses on a pseudo-terminal of the test's own,
// under each terminal type, and the terminfo checks made before start.
#include "platform/terminal/terminal_input.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The terminal types tried; those without a terminfo entry are skipped.
const char* const terminal_types[] = {"xterm-256color", "xterm", "screen", "tmux-256color",
                                      "linux",          "vt100", "vt220",  "rxvt-unicode"};

bool installed(const char* name) {
    int err = 0;
    if (setupterm(name, STDERR_FILENO, &err) != OK) return false;
    del_curterm(cur_term);
    return true;
}

// One curses screen on a fresh pseudo-terminal, in raw keypad mode with
// the key sequences defined, as the backend sets it up.
class PtyScreen {
public:
    PtyScreen(const char* name, bool utf8) {
        if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) return;
        out_ = fdopen(dup(slave_), "w");
        in_ = fdopen(dup(slave_), "r");
        screen_ = newterm(name, out_, in_);
        if (screen_ == nullptr) return;
        set_term(screen_);
        raw();
        noecho();
        nonl();
        keypad(stdscr, TRUE);
        set_escdelay(25);
        define_key_sequences(utf8);
        // Keep the master from filling with what curses writes.
        fcntl(master_, F_SETFL, O_NONBLOCK);
    }
    ~PtyScreen() {
        if (screen_ != nullptr) {
            endwin();
            delscreen(screen_);
        }
        if (out_) std::fclose(out_);
        if (in_) std::fclose(in_);
        if (slave_ >= 0) close(slave_);
        if (master_ >= 0) close(master_);
    }
    bool ok() const { return screen_ != nullptr; }
    // What the last round of reading in type gave.
    KeyReading last() const { return last_; }

    // Types bytes at the terminal; returns the old keyboard's bytes that came.
    std::vector<int> type(const std::string& bytes) {
        char junk[4096];
        while (read(master_, junk, sizeof junk) > 0) {
        }
        EXPECT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        std::vector<int> got;
        // Everything written at once is there once the first byte is.
        pollfd p{slave_, POLLIN, 0};
        for (int wait = 1000; poll(&p, 1, wait) > 0; wait = 0) {
            std::vector<DosKey> keys;
            last_ = read_ready_keys(stdscr, slave_, pending_, keys);
            if (last_.results == 0) break;
            for (const DosKey& k : keys) got.insert(got.end(), k.bytes, k.bytes + k.count);
        }
        return got;
    }

    // Types first, then rest gap_ms later; returns the old keyboard's bytes
    // of every round of reading until nothing has come for gap_ms + 200 ms.
    std::vector<int> type_apart(const std::string& first, const std::string& rest, int gap_ms, int wake_fd = -1) {
        EXPECT_EQ(write(master_, first.data(), first.size()), static_cast<ssize_t>(first.size()));
        std::thread later([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(gap_ms));
            EXPECT_EQ(write(master_, rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
        });
        std::vector<int> got;
        pollfd p{slave_, POLLIN, 0};
        while (poll(&p, 1, gap_ms + 200) > 0) {
            std::vector<DosKey> keys;
            read_ready_keys(stdscr, slave_, pending_, keys, wake_fd);
            for (const DosKey& k : keys) got.insert(got.end(), k.bytes, k.bytes + k.count);
        }
        later.join();
        return got;
    }

    // Hangs up the line: the master goes away.
    KeyReading hang_up() {
        close(master_);
        master_ = -1;
        std::vector<DosKey> keys;
        pollfd p{slave_, POLLIN, 0};
        EXPECT_GT(poll(&p, 1, 1000), 0);
        return read_ready_keys(stdscr, slave_, pending_, keys);
    }

private:
    int master_ = -1, slave_ = -1;
    std::FILE* out_ = nullptr;
    std::FILE* in_ = nullptr;
    SCREEN* screen_ = nullptr;
    CharAssembly pending_;
    KeyReading last_{0, false, false};
};

struct KeyCase {
    const char* what;
    std::string bytes;
    std::vector<int> want;
};

const std::vector<int> up{0, 0x48}, down{0, 0x50}, right{0, 0x4D}, left{0, 0x4B}, home{0, 0x47}, end{0, 0x4F},
    pgup{0, 0x49}, pgdn{0, 0x51}, centre{0, 0x4C}, f1{0, 0x3B}, alt_p{0, 0x19};

// Every form the calendar's keys arrive in, in any locale.
const KeyCase any_locale[] = {
    {"Up, normal mode", "\033[A", up},
    {"Down, normal mode", "\033[B", down},
    {"Right, normal mode", "\033[C", right},
    {"Left, normal mode", "\033[D", left},
    {"Up, application mode", "\033OA", up},
    {"Down, application mode", "\033OB", down},
    {"Right, application mode", "\033OC", right},
    {"Left, application mode", "\033OD", left},
    {"Home, xterm normal", "\033[H", home},
    {"End, xterm normal", "\033[F", end},
    {"Home, xterm application", "\033OH", home},
    {"End, xterm application", "\033OF", end},
    {"Home, vt220 and tmux", "\033[1~", home},
    {"End, vt220 and tmux", "\033[4~", end},
    {"Home, rxvt", "\033[7~", home},
    {"End, rxvt", "\033[8~", end},
    {"PgUp", "\033[5~", pgup},
    {"PgDn", "\033[6~", pgdn},
    {"keypad centre, xterm normal", "\033[E", centre},
    {"keypad centre, xterm application", "\033OE", centre},
    {"keypad centre, Linux console", "\033[G", centre},
    {"keypad centre, tmux keypad mode", "\033Ou", centre},
    {"keypad 4, application keypad", "\033Ot", {'4'}},
    {"keypad 6, application keypad", "\033Ov", {'6'}},
    {"keypad +, application keypad", "\033Ok", {'+'}},
    {"keypad 6 and 4 between cursor keys", "\033OA\033Ov\033[B\033Ot", {0, 0x48, '6', 0, 0x50, '4'}},
    {"F1, xterm", "\033OP", f1},
    {"F1, rxvt and vt220", "\033[11~", f1},
    {"F1, Linux console", "\033[[A", f1},
    {"Alt-p, ESC prefix", "\033p", alt_p},
    {"Alt-P, ESC prefix", "\033P", alt_p},
    {"Esc alone", "\033", {27}},
    {"q", "q", {'q'}},
    {"5", "5", {'5'}},
    {"Enter", "\r", {13}},
    {"three keys at once", "\033[A\033OP+", {0, 0x48, 0, 0x3B, '+'}},
};

// Alt-P's eight-bit form, and other characters, in each kind of locale.
const KeyCase utf8_locale[] = {
    {"Alt-p, eight-bit as UTF-8", "\xc3\xb0", alt_p},
    {"Alt-P, eight-bit as UTF-8", "\xc3\x90", alt_p},
    {"e acute", "\xc3\xa9", {0x82}},
    {"an invalid byte, then q", "\xffq", {'q'}},
    {"a pasted run of Latin-1, then q", std::string(300, '\xe9') + "q", {'q'}},
};
const KeyCase eight_bit_locale[] = {
    {"Alt-p, eight-bit byte", "\xf0", alt_p},
    {"Alt-P, eight-bit byte", "\xd0", alt_p},
    {"a byte the locale lacks, then q", "\xe9q", {'q'}},
};

void check_cases(const char* term, bool utf8, const KeyCase* begin, const KeyCase* end) {
    PtyScreen screen(term, utf8);
    ASSERT_TRUE(screen.ok());
    for (const KeyCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(testing::Message() << "TERM=" << term << (utf8 ? " UTF-8" : " C") << ": " << c->what);
        EXPECT_EQ(screen.type(c->bytes), c->want);
    }
}

}  // namespace

TEST(TerminalInput, EveryKeyFormDecodesUnderEveryTerminalType) {
    int tried = 0;
    for (const char* term : terminal_types) {
        if (!installed(term)) continue;
        ++tried;
        ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
        check_cases(term, false, std::begin(any_locale), std::end(any_locale));
        check_cases(term, false, std::begin(eight_bit_locale), std::end(eight_bit_locale));
        if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) continue;
        check_cases(term, true, std::begin(any_locale), std::end(any_locale));
        check_cases(term, true, std::begin(utf8_locale), std::end(utf8_locale));
    }
    std::setlocale(LC_CTYPE, "C");
    EXPECT_GT(tried, 0) << "no terminfo entry found";
}

TEST(TerminalInput, AHangUpGivesNothingAtAll) {
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    PtyScreen screen("xterm-256color", true);
    ASSERT_TRUE(screen.ok());
    EXPECT_EQ(screen.type("q"), std::vector<int>{'q'});
    EXPECT_FALSE(screen.last().ended);
    const KeyReading gone = screen.hang_up();
    EXPECT_EQ(gone.results, 0);
    EXPECT_TRUE(gone.ended);
    std::setlocale(LC_CTYPE, "C");
}

// Keys read from a pipe that ends after "+ ESC [": the + counts, and the
// sequence cut short by the end makes no keys, as with curses' own reading.
TEST(TerminalInput, ASequenceCutShortByTheEndOfInputMakesNoKeys) {
    int master = -1, slave = -1, p[2] = {-1, -1};
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(pipe(p), 0);
    fcntl(master, F_SETFL, O_NONBLOCK);
    std::FILE* out = fdopen(dup(slave), "w");
    std::FILE* in = fdopen(p[0], "r");
    SCREEN* screen = newterm("xterm-256color", out, in);
    ASSERT_NE(screen, nullptr);
    set_term(screen);
    keypad(stdscr, TRUE);
    ASSERT_EQ(write(p[1], "+\033[", 3), 3);
    close(p[1]);
    CharAssembly pending;
    std::vector<DosKey> keys;
    const KeyReading got = read_ready_keys(stdscr, p[0], pending, keys);
    EXPECT_EQ(got.results, 1);
    EXPECT_TRUE(got.ended);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].bytes[0], '+');
    endwin();
    delscreen(screen);
    std::fclose(out);
    std::fclose(in);
    close(slave);
    close(master);
}

// A burst read at once comes out whole and in order: 1000 cursor keys in
// both modes (more than curses could hold back), then F1, + and q.
TEST(TerminalInput, AThousandKeysTypedAtOnceAllCountInOrder) {
    PtyScreen screen("xterm-256color", false);
    ASSERT_TRUE(screen.ok());
    std::string bytes;
    std::vector<int> want;
    for (int i = 0; i < 1000; ++i) {
        bytes += i % 2 ? "\033OA" : "\033[B";
        want.insert(want.end(), {0, i % 2 ? 0x48 : 0x50});
    }
    bytes += "\033OP+q";
    want.insert(want.end(), {0, 0x3B, '+', 'q'});
    EXPECT_EQ(screen.type(bytes), want);
}

// The rest of a sequence that comes within the escape delay completes it;
// later, its bytes are keys of their own, as with curses' own reading.
TEST(TerminalInput, TheRestOfASequenceCountsWithinTheEscapeDelay) {
    PtyScreen screen("xterm-256color", false);
    ASSERT_TRUE(screen.ok());
    set_escdelay(2000);
    EXPECT_EQ(screen.type_apart("\033", "[A", 100), (std::vector<int>{0, 0x48}));
    EXPECT_EQ(screen.type_apart("+\033O", "P", 100), (std::vector<int>{'+', 0, 0x3B}));
    set_escdelay(25);
    EXPECT_EQ(screen.type_apart("\033", "[A", 400), (std::vector<int>{27, '[', 'A'}));
}

void on_test_signal(int) {}

// A signal in the middle of a sequence (a resize) does not split it; a
// readable wake descriptor (a stop signal's) ends the wait at once.
TEST(TerminalInput, ASignalDoesNotSplitASequenceButTheWakeDescriptorEndsTheWait) {
    struct sigaction sa {};
    struct sigaction old {};
    sa.sa_handler = on_test_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART, as the backend's handlers
    ASSERT_EQ(sigaction(SIGUSR1, &sa, &old), 0);
    PtyScreen screen("xterm-256color", false);
    ASSERT_TRUE(screen.ok());
    set_escdelay(2000);
    const pthread_t reader = pthread_self();
    std::thread signaller([reader] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pthread_kill(reader, SIGUSR1);
    });
    EXPECT_EQ(screen.type_apart("\033", "[A", 150), (std::vector<int>{0, 0x48}));
    signaller.join();

    int wake[2];
    ASSERT_EQ(pipe(wake), 0);
    ASSERT_EQ(write(wake[1], "", 1), 1);
    // Within the delay of 2 s the rest would have made Up.
    EXPECT_EQ(screen.type_apart("\033", "[A", 300, wake[0]), (std::vector<int>{27, '[', 'A'}));
    close(wake[0]);
    close(wake[1]);
    set_escdelay(25);
    sigaction(SIGUSR1, &old, nullptr);
}

// Terminal types that cannot show the page are told apart from the others
// by their terminfo entries alone.
TEST(TerminalInput, TerminalsThatCannotAddressTheCursorAreRefused) {
    const std::string here = ::testing::TempDir() + "vemo-terminfo-" + std::to_string(getpid());
    std::filesystem::create_directories(here);
    const std::string source = here + "/entries.src";
    std::ofstream(source) << "vemo-nocup|no cursor addressing, clear only,\n\tcols#80, lines#25, clear=\\E[H\\E[2J,\n"
                             "vemo-noclear|cursor addressing, no clear,\n\tcols#80, lines#25, cup=\\E[%i%p1%d;%p2%dH,\n"
                             "vemo-both|both,\n\tcols#80, lines#25, clear=\\E[H\\E[2J, cup=\\E[%i%p1%d;%p2%dH,\n";
    const bool compiled = std::system(("tic -o '" + here + "' '" + source + "' 2>/dev/null").c_str()) == 0;
    const char* old = std::getenv("TERMINFO");
    const std::string saved = old ? old : "";
    if (compiled) setenv("TERMINFO", here.c_str(), 1);

    struct Row {
        const char* term;
        const char* want;  // empty: usable
        bool needs_tic;
    } rows[] = {
        {"xterm-256color", "", false},
        {"vt100", "", false},
        {"linux", "", false},
        {"dumb", "the terminal cannot place the cursor", false},
        {"no-such-terminal-type", "unknown terminal type or no terminal", false},
        {"vemo-nocup", "the terminal cannot place the cursor", true},
        {"vemo-noclear", "the terminal cannot place the cursor", true},
        {"vemo-both", "", true},
    };
    for (const Row& r : rows) {
        if (r.needs_tic && !compiled) continue;
        if (*r.want == '\0' && !r.needs_tic && !installed(r.term)) continue;
        SCOPED_TRACE(r.term);
        EXPECT_EQ(terminal_unusable(r.term, STDERR_FILENO), r.want);
    }
    if (old)
        setenv("TERMINFO", saved.c_str(), 1);
    else
        unsetenv("TERMINFO");
    std::filesystem::remove_all(here);
}

// The size comes from the terminal alone; one it cannot give is said
// plainly, and one too large waits for the terminal to shrink.
TEST(TerminalInput, TerminalsWithoutAUsableSizeAreRefused) {
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    struct Row {
        unsigned short rows, cols;
        const char* want;  // empty: usable
    } rows[] = {
        {25, 80, ""},
        {24, 80, ""},
        {1, 1, ""},
        {5000, 5000, ""},
        {0, 0, "the terminal reports no usable size (0x0); set one with stty rows 25 cols 80"},
        {25, 0, "the terminal reports no usable size (0x25); set one with stty rows 25 cols 80"},
        {40000, 80, ""},
        {65535, 65535, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.cols << "x" << r.rows);
        struct winsize ws {};
        ws.ws_row = r.rows;
        ws.ws_col = r.cols;
        ASSERT_EQ(ioctl(master, TIOCSWINSZ, &ws), 0);
        EXPECT_EQ(terminal_size_unusable(slave), r.want);
    }
    close(slave);
    close(master);
    // Not a terminal at all.
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    EXPECT_EQ(terminal_size_unusable(p[0]), "the terminal reports no size; set one with stty rows 25 cols 80");
    close(p[0]);
    close(p[1]);
}
