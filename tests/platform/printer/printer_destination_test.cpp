#include "platform/printer/printer_destination.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Whether a send ended with every byte delivered.
bool sent(const PrinterSend& s) { return s.state == PrinterSend::done; }

// Every byte value, so that nothing on the way translates or drops any.
std::string all_bytes() {
    std::string s;
    for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
    return s;
}

class PrinterDestinationTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/vemo-printer-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

}  // namespace

TEST(PrinterDestinationKind, ValuesChooseTheKind) {
    struct Row {
        const char* value;
        PrinterKind kind;
        const char* target;
    } rows[] = {
        {"|lp -o raw", PrinterKind::command, "lp -o raw"},
        {"|", PrinterKind::command, ""},
        {"/dev/usb/lp0", PrinterKind::device, "/dev/usb/lp0"},
        {"/dev/no-such-printer", PrinterKind::device, "/dev/no-such-printer"},
        {"/dev/null", PrinterKind::device, "/dev/null"},
        {"/tmp/sheet.prn", PrinterKind::file, "/tmp/sheet.prn"},
        {"sheet.prn", PrinterKind::file, "sheet.prn"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.value);
        PrinterDestination d = printer_destination(r.value);
        EXPECT_EQ(d.kind, r.kind);
        EXPECT_EQ(d.target, r.target);
    }
}

TEST_F(PrinterDestinationTest, FileIsAppendedToAndKeepsEarlierPages) {
    fs::path file = dir / "sheet.prn";
    { std::ofstream(file) << "earlier job\n"; }
    PrinterDestination d = printer_destination(file.c_str());
    EXPECT_EQ(printer_status(d), 0x90);
    ASSERT_TRUE(sent(printer_send(d, all_bytes())));
    ASSERT_TRUE(sent(printer_send(d, "second\f")));
    EXPECT_EQ(slurp(file), "earlier job\n" + all_bytes() + "second\f");
}

TEST_F(PrinterDestinationTest, MissingFileIsCreated) {
    fs::path file = dir / "new.prn";
    PrinterDestination d = printer_destination(file.c_str());
    ASSERT_TRUE(sent(printer_send(d, "page\f")));
    EXPECT_EQ(slurp(file), "page\f");
}

TEST_F(PrinterDestinationTest, UnwritablePlacesAreNotReady) {
    PrinterDestination as_dir = printer_destination(dir.c_str());
    EXPECT_EQ(printer_status(as_dir), 0x08);
    EXPECT_FALSE(sent(printer_send(as_dir, "x")));

    PrinterDestination no_parent = printer_destination((dir / "missing" / "x.prn").c_str());
    EXPECT_EQ(printer_status(no_parent), 0x08);
    EXPECT_FALSE(sent(printer_send(no_parent, "x")));
}

TEST_F(PrinterDestinationTest, DanglingLinkIsNeverFollowedToCreate) {
    // A link into /dev must not make a file appear there (as root it could).
    fs::path target = dir / "not-there";
    fs::path link = dir / "link.prn";
    fs::create_symlink(target, link);
    PrinterDestination d = printer_destination(link.c_str());
    EXPECT_FALSE(sent(printer_send(d, "x")));
    EXPECT_FALSE(fs::exists(target));
}

TEST(PrinterDestinationDevice, MissingDeviceIsNotReadyAndNothingIsCreated) {
    const char* path = "/dev/vemo-no-such-printer";
    ASSERT_FALSE(fs::exists(path));
    PrinterDestination d = printer_destination(path);
    EXPECT_EQ(printer_status(d), 0x08);
    EXPECT_FALSE(sent(printer_send(d, "page\f")));
    EXPECT_FALSE(fs::exists(path));
}

TEST(PrinterDestinationDevice, DeviceWithoutPrinterStatusIsReady) {
    // /dev/null answers LPGETSTATUS with ENOTTY: no status, ready.
    PrinterDestination d = printer_destination("/dev/null");
    EXPECT_EQ(printer_status(d), 0x90);
    EXPECT_TRUE(sent(printer_send(d, all_bytes())));
}

TEST(PrinterDestinationDevice, FullDeviceFailsTheWrite) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    PrinterDestination d = printer_destination("/dev/full");
    EXPECT_FALSE(sent(printer_send(d, std::string(100000, 'x'))));
}

TEST_F(PrinterDestinationTest, CommandReceivesTheBytesExactly) {
    fs::path out = dir / "out.prn";
    std::string value = "|cat > '" + out.string() + "'";
    PrinterDestination d = printer_destination(value.c_str());
    EXPECT_EQ(printer_status(d), 0x90);
    std::string big;
    for (int i = 0; i < 1000; ++i) big += all_bytes();  // more than a pipe holds
    ASSERT_TRUE(sent(printer_send(d, big)));
    EXPECT_EQ(slurp(out), big);
}

TEST_F(PrinterDestinationTest, CommandOutputDoesNotReachOurStreams) {
    fs::path out = dir / "out.prn";
    std::string value = "|cat > '" + out.string() + "'; echo noise; echo more >&2";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    bool ok = sent(printer_send(printer_destination(value.c_str()), "abc"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(ok);
    EXPECT_EQ(slurp(out), "abc");
}

TEST(PrinterDestinationCommand, CommandThatStopsReadingFailsWithoutKillingUs) {
    PrinterDestination d = printer_destination("|true");
    EXPECT_FALSE(sent(printer_send(d, std::string(1 << 20, 'x'))));
    // Still alive, and the next job works.
    EXPECT_TRUE(sent(printer_send(printer_destination("|cat >/dev/null"), "ok")));
}

TEST(PrinterDestinationCommand, FailingOrEmptyCommands) {
    EXPECT_FALSE(sent(printer_send(printer_destination("|cat >/dev/null; exit 3"), "x")));
    EXPECT_FALSE(sent(printer_send(printer_destination("|no-such-command-vemo"), "x")));
    EXPECT_EQ(printer_status(printer_destination("|")), 0x08);
    EXPECT_EQ(printer_status(printer_destination("|  ")), 0x08);
    EXPECT_FALSE(sent(printer_send(printer_destination("|"), "x")));
}

TEST(PrinterDestinationDefault, UnsetOrEmptyLooksForTheParallelPort) {
    if (fs::exists("/dev/usb/lp0") || fs::exists("/dev/lp0")) GTEST_SKIP() << "a printer device exists here";
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        PrinterDestination d = printer_destination(value);
        EXPECT_EQ(d.kind, PrinterKind::none);
        EXPECT_EQ(printer_status(d), 0x08);
        EXPECT_FALSE(sent(printer_send(d, "x")));
    }
}

TEST(PrinterDestinationDefault, EnvironmentIsRead) {
    setenv("VEMO_PRINTER", "|cat", 1);
    EXPECT_EQ(printer_destination_from_env().kind, PrinterKind::command);
    unsetenv("VEMO_PRINTER");
}

// What a failed send says, for each way a destination can fail.
TEST(PrinterSendFailure, ReasonsAndWhatTheCommandSaid) {
    struct Row {
        const char* value;
        const char* reason;
        const char* detail;
    } rows[] = {
        {"/dev/full", "the device is full.", ""},
        {"|exit 3", "exit status 3.", ""},
        {"|cat > /dev/null; echo 'lp: The printer or class does not exist.' >&2; exit 1", "exit status 1.",
         "lp: The printer or class does not exist."},
        {"|no-such-cmd", "exit status 127.", "sh: 1: no-such-cmd: not found"},
        {"|cat > /dev/full", "exit status 1.", "cat: write error: No space left on de"},
        {"|true", "sheet not all read.", "The command did not read it all."},
        {"|head -c 10 > /dev/null; echo 'stopped here' >&2", "sheet not all read.", "stopped here"},
        {"|cat > /dev/null; kill -9 $$", "killed by signal 9.", ""},
    };
    // More than a pipe holds, so that a command that reads a little leaves some.
    const std::string sheet(200000, 'x');
    for (const Row& r : rows) {
        SCOPED_TRACE(r.value);
        if (std::string(r.value) == "/dev/full" && !fs::exists("/dev/full")) continue;
        const PrinterSend s = printer_send(printer_destination(r.value), sheet);
        EXPECT_EQ(s.state, PrinterSend::failed);
        EXPECT_EQ(s.reason, r.reason);
        // The shell's wording of "not found" differs between shells; the name is in it.
        if (std::string(r.detail).find("not found") != std::string::npos)
            EXPECT_NE(s.detail.find("no-such-cmd: not found"), std::string::npos) << s.detail;
        else
            EXPECT_EQ(s.detail, std::string(r.detail).substr(0, 37));
    }
}

TEST(PrinterSendFailure, FirstTextLineIsCutAndCleaned) {
    struct Row {
        const char* text;
        std::size_t width;
        const char* line;
    } rows[] = {
        {"", 37, ""},
        {"\n \n\t\r\n", 37, ""},
        {"\n\n  first\nsecond\n", 37, "  first"},
        {"crlf line\r\nnext", 37, "crlf line"},
        {"\x1b]2;title\x07 \x1b[2Jgone\x7f", 37, "\\e]2;title\\a \\e[2Jgone\\x7f"},
        {"tab\there", 37, "tab\\x09here"},
        {"0123456789", 4, "0123"},
        {"no line end", 37, "no line end"},
    };
    for (const Row& r : rows) EXPECT_EQ(first_text_line(r.text, r.width), r.line) << r.text;
}

TEST(PrinterSendCommand, TalkativeStandardErrorNeverBlocks) {
    // A megabyte on the standard error, far more than a pipe holds, while it reads the sheet.
    const PrinterSend s =
        printer_send(printer_destination("|head -c 1000000 /dev/zero | tr '\\0' e >&2; cat > /dev/null; exit 4"),
                     std::string(100000, 'x'));
    EXPECT_EQ(s.state, PrinterSend::failed);
    EXPECT_EQ(s.reason, "exit status 4.");
    EXPECT_EQ(s.detail, std::string(37, 'e'));
}

TEST_F(PrinterDestinationTest, FileThatFailsPartWayIsCutBack) {
    // A file-size limit stands in for a full disk: the write fails part way.
    fs::path file = dir / "sheets.prn";
    const std::string earlier = "first sheet\f" + all_bytes() + "\f";
    { std::ofstream(file, std::ios::binary) << earlier; }
    struct rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = earlier.size() + 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const PrinterSend s = printer_send(printer_destination(file.c_str()), std::string(5000, 'y'));
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(s.state, PrinterSend::failed);
    EXPECT_EQ(s.reason, "the file is too big.");
    EXPECT_EQ(s.detail, "The file keeps its earlier sheets.");
    EXPECT_EQ(slurp(file), earlier);
    // The next sheet that fits is appended as usual.
    EXPECT_TRUE(sent(printer_send(printer_destination(file.c_str()), "next\f")));
    EXPECT_EQ(slurp(file), earlier + "next\f");
}

TEST_F(PrinterDestinationTest, CommandFindsTheProgramsFolderFirst) {
    const fs::path own = dir / "bin";
    fs::create_directories(own);
    const fs::path helper = own / "vemo-test-helper";
    { std::ofstream(helper) << "#!/bin/sh\nexec /bin/cat > \"$1\"\n"; }
    fs::permissions(helper, fs::perms::owner_all);
    const fs::path out = dir / "out";
    const fs::path path_seen = dir / "path";
    const std::string value = "|echo \"$PATH\" > '" + path_seen.string() + "'; vemo-test-helper '" + out.string() + "'";
    const char* saved = std::getenv("PATH");
    const std::string saved_path = saved ? saved : "";

    struct Row {
        const char* path;  // nullptr: unset
        std::string dir;
        std::string seen_start;
    } rows[] = {
        {"/usr/bin:/bin", own.string(), own.string() + ":/usr/bin:/bin"},
        {nullptr, own.string(), own.string() + ":/"},
        {"", own.string(), own.string()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path ? r.path : "(unset)");
        fs::remove(out);
        if (r.path)
            setenv("PATH", r.path, 1);
        else
            unsetenv("PATH");
        PrinterDestination d = printer_destination(value.c_str());
        d.own_dir = r.dir;
        const PrinterSend s = printer_send(d, "sheet\f");
        EXPECT_EQ(s.state, PrinterSend::done) << s.reason << " " << s.detail;
        EXPECT_EQ(slurp(out), "sheet\f");
        EXPECT_EQ(slurp(path_seen).rfind(r.seen_start, 0), 0u) << slurp(path_seen);
    }
    setenv("PATH", saved_path.c_str(), 1);
    // A folder whose name holds ':' cannot stand in PATH: PATH stays as it is.
    PrinterDestination d = printer_destination(("|echo \"$PATH\" > '" + path_seen.string() + "'").c_str());
    d.own_dir = "/opt/a:b";
    EXPECT_TRUE(sent(printer_send(d, "")));
    EXPECT_EQ(slurp(path_seen), saved_path + "\n");
}

// The descriptors the command's process holds while it runs.
std::vector<std::string> open_descriptors(pid_t pid) {
    std::vector<std::string> fds;
    for (const auto& e : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd"))
        fds.push_back(e.path().filename().string());
    std::sort(fds.begin(), fds.end());
    return fds;
}

// Waits up to 10 s for a command to write its pid into file.
pid_t pid_from(const fs::path& file) {
    for (int i = 0; i < 1000; ++i) {
        std::ifstream in(file);
        pid_t pid = 0;
        if (in >> pid && pid > 0) return pid;
        usleep(10000);
    }
    return 0;
}

TEST_F(PrinterDestinationTest, CommandSeesOnlyItsStandardDescriptors) {
    // A descriptor of ours without close-on-exec, as a library might leave one.
    const int leaky = open("/dev/null", O_RDONLY);
    ASSERT_GE(leaky, 3);
    const fs::path pid_file = dir / "pid";
    const fs::path go = dir / "go";
    const std::string value = "|cat > /dev/null; echo $$ > '" + pid_file.string() + "'; while [ ! -e '" + go.string() +
                              "' ]; do sleep 0.01; done";
    PrinterSend s = printer_send(printer_destination(value.c_str()), "sheet", 0);
    EXPECT_EQ(s.state, PrinterSend::running);
    const pid_t pid = pid_from(pid_file);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(open_descriptors(pid), (std::vector<std::string>{"0", "1", "2"}));
    std::ofstream(go) << "";
    s = printer_send_wait(-1);
    EXPECT_EQ(s.state, PrinterSend::done) << s.reason;
    close(leaky);
}

TEST_F(PrinterDestinationTest, SlowCommandCanBeLeftToFinishAlone) {
    const fs::path pid_file = dir / "pid";
    const fs::path out = dir / "out";
    const fs::path go = dir / "go";
    const std::string value = "|echo $$ > '" + pid_file.string() + "'; while [ ! -e '" + go.string() +
                              "' ]; do sleep 0.01; done; cat > '" + out.string() + "'";
    PrinterSend s = printer_send(printer_destination(value.c_str()), "the whole sheet\f", 50);
    EXPECT_EQ(s.state, PrinterSend::running);
    s = printer_send_wait(50);
    EXPECT_EQ(s.state, PrinterSend::running);

    // A byte on the wake descriptor (a key) ends the wait at once.
    int keys[2];
    ASSERT_EQ(pipe(keys), 0);
    ASSERT_EQ(write(keys[1], "k", 1), 1);
    const auto start = std::chrono::steady_clock::now();
    s = printer_send_wait(5000, keys[0]);
    EXPECT_EQ(s.state, PrinterSend::running);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    close(keys[0]);
    close(keys[1]);

    printer_send_let_go();
    const pid_t pid = pid_from(pid_file);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(kill(pid, 0), 0) << "the command was stopped";
    // Alone, it still reads the whole sheet and ends; a later send reaps it.
    std::ofstream(go) << "";
    for (int i = 0; i < 1000 && slurp(out) != "the whole sheet\f"; ++i) usleep(10000);
    EXPECT_EQ(slurp(out), "the whole sheet\f");
    EXPECT_EQ(printer_send_wait(0).state, PrinterSend::failed);  // nothing is printing now
    for (int i = 0; i < 1000; ++i) {
        EXPECT_TRUE(sent(printer_send(printer_destination("|cat > /dev/null"), "x")));
        if (kill(pid, 0) != 0) break;  // reaped: gone
        usleep(10000);
    }
    EXPECT_NE(kill(pid, 0), 0) << "the command left alone was never reaped";
}

// Started with SIGCHLD ignored, the kernel reaps children at once and their
// status is lost: a failing command must still fail, a good one still succeed.
TEST(PrinterSendCommand, StatusSurvivesAnIgnoredChildSignal) {
    struct sigaction ignore {
    }, old{};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGCHLD, &ignore, &old), 0);
    const PrinterSend failing = printer_send(printer_destination("|cat > /dev/null; exit 3"), "x");
    const PrinterSend good = printer_send(printer_destination("|cat > /dev/null"), "x");
    sigaction(SIGCHLD, &old, nullptr);
    EXPECT_EQ(failing.state, PrinterSend::failed);
    EXPECT_EQ(failing.reason, "exit status 3.");
    EXPECT_TRUE(sent(good)) << good.reason;
}

// A FIFO whose reader goes away part way fails the send instead of ending
// the program by SIGPIPE, and no send leaves a signal's disposition changed.
TEST_F(PrinterDestinationTest, ReaderThatLeavesFailsTheSendAndSignalsStayAsTheyWere) {
    const fs::path fifo = dir / "printer.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // The reader leaves once the first bytes have come, with the writer
    // still blocked on the rest.
    std::thread leave([reader] {
        pollfd p{reader, POLLIN, 0};
        poll(&p, 1, 10000);
        close(reader);
    });
    std::signal(SIGPIPE, SIG_DFL);
    const PrinterSend s = printer_send(printer_destination(fifo.c_str()), std::string(1 << 20, 'x'));
    leave.join();
    EXPECT_EQ(s.state, PrinterSend::failed);
    EXPECT_EQ(s.reason, "the pipe was closed.");
    for (int sig : {SIGPIPE, SIGXFSZ}) {
        struct sigaction now {};
        ASSERT_EQ(sigaction(sig, nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << "signal " << sig << " after the file";
    }
    EXPECT_TRUE(sent(printer_send(printer_destination("|cat > /dev/null"), std::string(1 << 20, 'x'))));
    struct sigaction pipe_now {};
    ASSERT_EQ(sigaction(SIGPIPE, nullptr, &pipe_now), 0);
    EXPECT_EQ(pipe_now.sa_handler, SIG_DFL) << "SIGPIPE after the command";
}
