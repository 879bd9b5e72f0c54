// The help file's topic index: what help_load makes of good, odd and broken
// files, the pieces help_read_line hands out, and where the file is found.
#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <random>

#include "input_fixture.h"

namespace {

class HelpLoad : public ::testing::Test {
protected:
    void SetUp() override { reset_input(); }
    void TearDown() override { reset_input(); }
};

struct Entry {
    std::string name;  // all 8 bytes, zero bytes included
    int lines;
    int width;
};

std::vector<Entry> index_now() {
    std::vector<Entry> v;
    for (int i = 0; i < help_topic_count; ++i)
        v.push_back({std::string(help_topics[i].name, 8), help_topics[i].lines, help_topics[i].width});
    return v;
}

std::string show(const std::vector<Entry>& v) {
    std::string s;
    for (const Entry& e : v) {
        s += "  \"";
        for (char c : e.name) s += c == '\0' ? std::string("\\0") : c == '\n' ? std::string("\\n") : std::string(1, c);
        s += "\" lines " + std::to_string(e.lines) + " width " + std::to_string(e.width) + "\n";
    }
    return s.empty() ? "  (none)\n" : s;
}

// Every piece of the open help file from its start, read with a guard
// area behind the 80-byte buffer that must stay untouched.
std::vector<std::string> all_pieces() {
    std::vector<std::string> pieces;
    if (help_file == nullptr) return pieces;
    std::fseek(help_file, 0, SEEK_SET);
    for (int guard = 0; guard < 100000; ++guard) {
        char buf[96];
        std::memset(buf, 0x55, sizeof buf);
        help_read_line(buf);
        for (int i = 80; i < 96; ++i) EXPECT_EQ(buf[i], 0x55) << "written past the buffer";
        const void* end = std::memchr(buf, '\0', 80);
        EXPECT_NE(end, nullptr) << "piece without terminator";
        if (end == nullptr || std::strcmp(buf, "<end>") == 0) break;
        pieces.emplace_back(buf);
    }
    return pieces;
}

TEST_F(HelpLoad, IndexOfEachFixture) {
    const std::string n8 = std::string("\0\0", 2);
    struct Row {
        std::string file;
        std::vector<Entry> expected;
    };
    const Row rows[] = {
        {"missing.hlp", {}},
        {"empty.hlp", {}},
        {"only_end.hlp", {}},
        {"", {}},  // the fixture directory itself: it opens, but reading fails
        {"basic.hlp",
         {{"lists   ", 5, 18},
          {"Lunar   ", 4, 43},  // one body line of 40 characters
          {"empty   ", 3, 18},
          {"lists   ", 4, 32},
          {"PrintErr", 4, 18},
          {"<body   ", 3, 18}}},  // ended by "<end> and the rest"
        // 78 + LF; 79 as itself and a lone LF; 80 as 79 and "c\n"; 300 in four pieces.
        {"lengths_lf.hlp", {{"lengths ", 12, 81}, {"short\n" + n8, 4, 18}}},
        {"lengths_crlf.hlp", {{"lengths ", 12, 81}, {"short\n" + n8, 4, 18}}},
        {"no_final_eol.hlp", {{"lists   ", 5, 32}}},
        {"unpadded.hlp", {{"lists\n" + n8, 4, 18}, {"lists   ", 4, 18}, {"Lunar" + n8 + '\0', 3, 18}}},
        {"forty.hlp", {{"forty   ", 43, 18}}},
    };
    for (const Row& r : rows) {
        reset_input();
        help_load(fixture(r.file));
        EXPECT_EQ(hot_key, key_f1) << r.file;
        EXPECT_EQ(hot_key_handler, &help_show) << r.file;
        const auto got = index_now();
        const bool same = got.size() == r.expected.size() &&
                          std::equal(got.begin(), got.end(), r.expected.begin(), [](const Entry& a, const Entry& b) {
                              return a.name == b.name && a.lines == b.lines && a.width == b.width;
                          });
        EXPECT_TRUE(same) << "file \"" << r.file << "\"\nexpected:\n" << show(r.expected) << "got:\n" << show(got);
        all_pieces();  // every file reads safely to its end
    }
}

TEST_F(HelpLoad, OnlyTwentyFiveTopics) {
    help_load(fixture("topics26.hlp"));
    ASSERT_EQ(help_topic_count, 25);
    EXPECT_STREQ(help_topics[24].name, "t25     ");
    help_context("t26     ", 12, 5);
    EXPECT_EQ(help_current, 25);
}

TEST_F(HelpLoad, OffsetsPointAtTheFirstBodyLine) {
    help_load(fixture("basic.hlp"));
    ASSERT_EQ(help_topic_count, 6);
    const char* first_lines[] = {" First line\n",   nullptr,
                                 "<lists   \n",     " The second topic named lists\n",
                                 " Printer help\n", "<end> and the rest\n"};
    for (int i = 0; i < 6; ++i) {
        if (first_lines[i] == nullptr) continue;
        std::fseek(help_file, help_topics[i].offset, SEEK_SET);
        char buf[80];
        help_read_line(buf);
        EXPECT_STREQ(buf, first_lines[i]) << "topic " << i;
    }
}

TEST_F(HelpLoad, PiecesOfLongLines) {
    help_load(fixture("lengths_lf.hlp"));
    const std::vector<std::string> expected = {"<lengths \n",
                                               std::string(78, 'a') + "\n",
                                               std::string(79, 'b'),
                                               "\n",
                                               std::string(79, 'c'),
                                               "c\n",
                                               std::string(79, 'd'),
                                               std::string(79, 'd'),
                                               std::string(79, 'd'),
                                               std::string(63, 'd') + "\n",
                                               "<short\n",
                                               " x\n",
                                               "<end>\n"};
    EXPECT_EQ(all_pieces(), expected);
}

TEST_F(HelpLoad, CrLfReadsLikeLf) {
    help_load(fixture("lengths_lf.hlp"));
    const auto lf = all_pieces();
    reset_input();
    help_load(fixture("lengths_crlf.hlp"));
    EXPECT_EQ(all_pieces(), lf);
}

TEST_F(HelpLoad, LoneCarriageReturnsStay) {
    TempDir dir;
    // A CR not followed by LF is text; so is the first CR of CR CR LF, and a
    // CR at the very end of the file. The CR in the 79th byte joins its LF.
    const std::string long78 = std::string(78, 'e');
    help_load(dir.write("cr.hlp", "<cr      \r\na\rb\r\nc\r\r\n" + long78 + "\r\n" + long78 + "\rz\nlast\r"));
    const std::vector<std::string> expected = {"<cr      \n", "a\rb\n", "c\r\n", long78 + "\n",
                                               long78 + "\r", "z\n",    "last\r"};
    EXPECT_EQ(all_pieces(), expected);
    ASSERT_EQ(help_topic_count, 1);
    EXPECT_EQ(help_topics[0].lines, 3 + 6);
    EXPECT_EQ(help_topics[0].width, 81);
}

TEST_F(HelpLoad, NulBytesInsideLines) {
    TempDir dir;
    const char raw[] = "<nul     \nab\0cdefgh\n\0<starts with a NUL\nlast\n<end>\n";
    const std::string text(raw, sizeof raw - 1);
    help_load(dir.write("nul.hlp", text));
    ASSERT_EQ(help_topic_count, 1);
    // The width counts up to the NUL; a line that begins with NUL is body text.
    EXPECT_EQ(help_topics[0].lines, 6);
    EXPECT_EQ(help_topics[0].width, 18);
    const std::vector<std::string> expected = {"<nul     \n", "ab", "", "last\n", "<end>\n"};
    EXPECT_EQ(all_pieces(), expected);
}

TEST_F(HelpLoad, BinaryJunkIsSafe) {
    TempDir dir;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 rng(seed);
        std::string junk;
        const int size = 200 + static_cast<int>(rng() % 4000);
        for (int i = 0; i < size; ++i) {
            const unsigned r = rng() % 16;
            junk += r == 0 ? '<' : r == 1 ? '\n' : r == 2 ? '\0' : r == 3 ? '\r' : static_cast<char>(rng() % 256);
        }
        reset_input();
        help_load(dir.write("junk" + std::to_string(seed) + ".hlp", junk));
        ASSERT_LE(help_topic_count, 25) << "seed " << seed;
        for (int i = 0; i < help_topic_count; ++i) {
            EXPECT_GE(help_topics[i].lines, 3) << "seed " << seed;
            EXPECT_GE(help_topics[i].width, 18) << "seed " << seed;
            EXPECT_LE(help_topics[i].width, 81) << "seed " << seed;
            EXPECT_EQ(help_topics[i].name[8], '\0') << "seed " << seed;
        }
        all_pieces();
        // Every topic shows and closes without touching cells off the page.
        for (int16_t i = 0; i < help_topic_count; ++i) {
            help_current = i;
            help_x = static_cast<int16_t>(rng() % 90);
            help_y = static_cast<int16_t>(rng() % 30);
            const auto before = mem::page_cells();
            mem::queue_keys({key_f1, 'x', key_f1, 'q'});
            EXPECT_EQ(get_key(), 'q') << "seed " << seed << " topic " << i;
            EXPECT_EQ(mem::page_cells(), before) << "seed " << seed << " topic " << i;
        }
        EXPECT_EQ(mem::out_of_page_accesses(), 0) << "seed " << seed;
    }
}

TEST_F(HelpLoad, SamePathAgainChangesNothing) {
    TempDir dir;
    const std::string path = dir.path() + "/later.hlp";
    help_load(path);  // no file yet
    EXPECT_EQ(help_file, nullptr);
    dir.write("later.hlp", "<lists   \n text\n");
    help_load(path);  // not retried
    EXPECT_EQ(help_topic_count, 0);
    EXPECT_EQ(help_file, nullptr);

    help_load(fixture("basic.hlp"));
    ASSERT_EQ(help_topic_count, 6);
    std::FILE* stream = help_file;
    help_topic_count = 2;  // a reread would rebuild this
    help_load(fixture("basic.hlp"));
    EXPECT_EQ(help_topic_count, 2);
    EXPECT_EQ(help_file, stream);
}

int open_descriptors() {
    int n = 0;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (::readdir(d) != nullptr) ++n;
        ::closedir(d);
    }
    return n;
}

TEST_F(HelpLoad, AnotherPathClosesTheEarlierFile) {
    const int before = open_descriptors();
    for (int i = 0; i < 10; ++i) {
        help_load(fixture(i % 2 ? "basic.hlp" : "small.hlp"));
        ASSERT_EQ(help_topic_count, i % 2 ? 6 : 1);
    }
    EXPECT_EQ(open_descriptors(), before + 1);
    help_load(fixture("missing.hlp"));
    EXPECT_EQ(help_topic_count, 0);
    EXPECT_EQ(help_file, nullptr);
    EXPECT_EQ(open_descriptors(), before);
}

TEST_F(HelpLoad, LongPathsAreKeptWhole) {
    TempDir dir;
    std::string deep = dir.path();
    for (int i = 0; i < 4; ++i) {
        deep += "/" + std::string(60, static_cast<char>('a' + i));
        ASSERT_EQ(::mkdir(deep.c_str(), 0700), 0);
    }
    const std::string path = deep + "/vemo.hlp";
    std::ofstream(path, std::ios::binary) << read_file(fixture("small.hlp"));
    help_load(path);
    EXPECT_EQ(help_loaded_path, path);
    EXPECT_GT(help_loaded_path.size(), 240u);
    EXPECT_EQ(help_topic_count, 1);
}

// Whatever the help path names, only a regular file is read: a device
// that streams for ever, a FIFO with or without a writer, a socket and a
// directory are no help file, found at once, and F1 then shows nothing.
TEST_F(HelpLoad, OnlyARegularFileIsAHelpFile) {
    TempDir dir;
    const std::string fifo = dir.path() + "/fifo.hlp", socket_path = dir.path() + "/socket.hlp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(socket_path.size(), sizeof addr.sun_path);
    std::strcpy(addr.sun_path, socket_path.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    const std::string zero_link = dir.path() + "/zero.hlp", dir_path = dir.path() + "/dir.hlp";
    ASSERT_EQ(::symlink("/dev/zero", zero_link.c_str()), 0);
    ASSERT_EQ(::mkdir(dir_path.c_str(), 0700), 0);
    const std::string good = dir.write("good.hlp", "<lists   \nKeys.\n<end>\n");

    ::alarm(20);  // a wait that never ends fails the test instead of hanging it
    for (const std::string& path : {std::string("/dev/zero"), zero_link, fifo, socket_path, dir_path}) {
        help_load(good);
        ASSERT_EQ(help_topic_count, 1);
        help_load(path);
        EXPECT_EQ(help_topic_count, 0) << path;
        EXPECT_EQ(help_file, nullptr) << path;
        help_context("lists   ", 12, 5);
        const auto before = mem::page_cells();
        mem::queue_keys({key_f1, 'q'});
        EXPECT_EQ(get_key(), 'q') << path;
        EXPECT_EQ(mem::page_cells(), before) << path;
    }
    // A writer on the FIFO does not make it a help file either.
    const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "<lists   \nKeys.\n", 16), 16);
    help_load(good);
    help_load(fifo);
    EXPECT_EQ(help_topic_count, 0);
    EXPECT_EQ(help_file, nullptr);
    ::alarm(0);
    ::close(writer);
    ::close(listener);
}

}  // namespace

// The open help file must not reach a print command the program starts.
TEST_F(HelpLoad, HelpFileIsCloseOnExec) {
    help_load(fixture("basic.hlp"));
    ASSERT_NE(help_file, nullptr);
    const int flags = fcntl(fileno(help_file), F_GETFD);
    ASSERT_GE(flags, 0);
    EXPECT_TRUE(flags & FD_CLOEXEC);
}
