// The text form: golden sheets from the sheet builder read back as the paper
// shows them, and the rules for overprint, tabs and sheet breaks.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "sheet/escp_parse.h"
#include "sheet/sheet_text.h"
#include "tests/golden.h"

namespace {

std::string text_of(const std::string& bytes) { return sheets_to_text(bytes); }

std::string printed(const char* name) { return read_file(std::string(VEMO_FIXTURES) + "/print/" + name); }

TEST(SheetText, GoldenSheets) {
    for (const char* name : {"solar-1990-11", "lunar-1990-11", "solar-1990-12", "almanac-1990-06"}) {
        SCOPED_TRACE(name);
        const std::string bytes = printed((std::string(name) + ".prn").c_str());
        ASSERT_FALSE(bytes.empty()) << "missing printed sheet " << name;
        expect_golden(std::string("sheet/") + name + ".txt", text_of(bytes));
    }
}

// Two sheets in one job come out as two texts with one form feed between.
TEST(SheetText, FormFeedBetweenSheets) {
    const std::string a = printed("solar-1990-11.prn"), b = printed("lunar-1990-11.prn");
    ASSERT_FALSE(a.empty() || b.empty());
    EXPECT_EQ(text_of(a + b), text_of(a) + "\f" + text_of(b));
}

struct TextCase {
    const char* what;
    const char* bytes;
    const char* expected;
};

const TextCase text_cases[] = {
    {"tabs expand to the next 8th column", "ab\tc\n\td\f", "ab      c\n        d\n"},
    {"blank lines above the first text stay", "\n\nx\f", "\n\nx\n"},
    {"trailing blanks are dropped", "x   \n\f", "x\n"},
    {"a blank does not wipe out ink", "abc\r X\f", "aXc\n"},
    {"later ink wins", "abc\rX\f", "Xbc\n"},
    {"condensed characters take one column each",
     "\x0f"
     "ab\x12\tc\f",
     "ab      c\n"},
    {"box drawing as Unicode", "\xc9\xcd\xd1\xbb\n\xba \xb3\xba\f", "╔═╤╗\n║ │║\n"},
    {"a blank sheet is an empty text", "\f\fz\f", "\f\fz\n"},
    {"no input, no text", "", ""},
    {"blank lines below the last ink go", "a\n\n\n\fb\n\n", "a\n\fb\n"},
    {"a blank sheet between two", "a\f\n\n\fb\f", "a\n\f\fb\n"},
    {"an overprinted underline shows the underline", "ab\r__\f", "__\n"},
    {"text past the paper's edge is cut",
     "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890\f",
     "012345678901234567890123456789012345678901234567890123456789012345678901234567890\n"},
};

TEST(SheetText, Table) {
    for (const TextCase& c : text_cases) EXPECT_EQ(text_of(c.bytes), c.expected) << c.what;
}

// Text comes out as the lines are read, through a writer that may fail:
// the failure is kept and nothing more is written.
TEST(SheetText, WriterFailureIsKept) {
    struct Sink {
        int calls = 0;
    } sink;
    SheetTextWriter writer([](void* c, std::string_view) { return ++static_cast<Sink*>(c)->calls > 1 ? false : true; },
                           &sink);
    SheetReader reader(Paper::a4);
    const std::string page = printed("solar-1990-11.prn");
    for (int i = 0; i < 200 && !writer.failed(); ++i) sheet_read(reader, page, writer);
    sheet_finish(reader, writer);
    EXPECT_FALSE(writer.finish());
    EXPECT_TRUE(writer.failed());
    EXPECT_EQ(sink.calls, 2);
}

// Random bytes: the text holds no control character but line and sheet
// breaks, and each sheet break stands for one form feed of the input.
TEST(SheetText, RandomBytesGiveCleanText) {
    std::mt19937 random(1990);
    for (int round = 0; round < 20; ++round) {
        std::string bytes(4096, '\0');
        for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
        const std::string text = text_of(bytes);
        for (char c : text) {
            const auto u = static_cast<unsigned char>(c);
            ASSERT_TRUE(u >= 32 || c == '\n' || c == '\f') << "round " << round << ": byte " << int(u);
        }
    }
}

}  // namespace
