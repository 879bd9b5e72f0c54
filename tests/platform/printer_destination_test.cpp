#include "platform/printer_destination.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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
