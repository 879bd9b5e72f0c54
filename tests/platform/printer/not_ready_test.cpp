// Why a destination is not ready, in the words of the not-ready box: each
// kind of place that cannot take a sheet, with its status not ready, its
// name and its reason, and nothing made or written by asking.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/printer/printer.h"
#include "printer_test_fixture.h"

using namespace printer_test;
using NotReadyTest = TempDir;

namespace {

// The names in dir, to see that asking made nothing.
std::string listing(const fs::path& dir) {
    std::string names;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) names += entry.path().string() + "\n";
    return names;
}

}  // namespace

TEST_F(NotReadyTest, EveryPlaceSaysWhy) {
    { std::ofstream(dir / "plain.txt") << "a file\n"; }
    fs::create_symlink(dir / "nowhere", dir / "dangling.prn");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    const std::string missing = (dir / "missing" / "x.prn").string();
    const std::string through_file = (dir / "plain.txt" / "x.prn").string();
    struct Row {
        std::string value;
        const char* name;  // nullptr: the value itself
        const char* why;
    } rows[] = {
        {"/nonexistent/x.prn", nullptr, "no such folder"},
        {missing, nullptr, "no such folder"},
        {dir.string(), nullptr, "a folder, not a file"},
        {through_file, nullptr, "a part of its path is no folder"},
        {(dir / "dangling.prn").string(), nullptr, "a link to nothing"},
        {(dir / "fifo").string(), nullptr, "a FIFO that no one reads"},
        {"/dev/vemo-no-such-printer", nullptr, "no such device"},
        {"|", "|", "no command after the |"},
        {"|  \t", "|  \t", "no command after the |"},
    };
    const std::string before = listing(dir);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.value);
        const PrinterDestination d = destination_from_value(r.value.c_str());
        const uint8_t status = destination_status(d);
        EXPECT_NE(status & 0x28, 0) << "found ready";
        EXPECT_EQ(destination_name(d), r.name ? r.name : r.value);
        EXPECT_EQ(destination_problem(d, status), r.why);
    }
    EXPECT_EQ(listing(dir), before);
    EXPECT_FALSE(fs::exists("/dev/vemo-no-such-printer"));
}

TEST(NotReady, NoPrinterAtAllNamesTheVariable) {
    if (fs::exists("/dev/usb/lp0") || fs::exists("/dev/lp0")) GTEST_SKIP() << "a printer device exists here";
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        const PrinterDestination d = destination_from_value(value);
        EXPECT_EQ(destination_status(d) & 0x28, 0x08);
        EXPECT_EQ(destination_name(d), "");
        EXPECT_EQ(destination_problem(d, 0x08), "no printer found: set VEMO_PRINTER");
    }
}

// Permissions bind only those who are not root.
TEST_F(NotReadyTest, NoPermission) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
    const fs::path locked = dir / "locked";
    fs::create_directory(locked);
    { std::ofstream(dir / "read-only.prn") << "x"; }
    fs::permissions(dir / "read-only.prn", fs::perms::owner_read);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    const struct {
        fs::path path;
        const char* why;
    } rows[] = {{locked / "x.prn", "no permission to write in its folder"},
                {dir / "read-only.prn", "no permission to write"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.path);
        const PrinterDestination d = destination_from_value(r.path.c_str());
        const uint8_t status = destination_status(d);
        EXPECT_NE(status & 0x28, 0);
        EXPECT_EQ(destination_problem(d, status), r.why);
    }
    fs::permissions(locked, fs::perms::owner_all);
}
