// Text from outside shown in messages: control bytes become visible escapes,
// printable text (UTF-8 included) stays as it is.
#include <gtest/gtest.h>

#include <string>

#include "platform/safe_text.h"

using namespace std::string_literals;

namespace {

struct SafeCase {
    const char* what;
    std::string text;
    const char* shown;
};

const SafeCase safe_cases[] = {
    {"plain text", "--bogus", "--bogus"},
    {"a window title sequence", "--\x1b]0;PWNED\x07", "--\\e]0;PWNED\\a"},
    {"a colour sequence", "\x1b[31mred", "\\e[31mred"},
    {"other C0 controls and DEL", "a\tb\nc\rd\x7f\x01", "a\\x09b\\x0ac\\x0dd\\x7f\\x01"},
    {"a NUL inside", "a\0b"s, "a\\x00b"},
    {"UTF-8 letters and box drawing stay", "caf\xc3\xa9 \xe2\x95\x94", "caf\xc3\xa9 \xe2\x95\x94"},
    {"a C1 control (CSI) in UTF-8",
     "\xc2\x9b"
     "2J",
     "\\xc2\\x9b2J"},
    {"a lone 8-bit CSI",
     "\x9b"
     "2J",
     "\\x9b2J"},
    {"Latin-1 bytes are not UTF-8", "\xe9t\xe9", "\\xe9t\\xe9"},
    {"a cut sequence at the end", "ok\xe2\x95", "ok\\xe2\\x95"},
    {"an overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
    {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
    {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
    {"a four-byte character stays", "\xf0\x9f\x93\x85", "\xf0\x9f\x93\x85"},
    {"nothing", "", ""},
};

TEST(SafeText, Table) {
    for (const SafeCase& c : safe_cases) EXPECT_EQ(safe_text(c.text), c.shown) << c.what;
}

// Whatever comes in, what goes out has no byte below 20h and no DEL.
TEST(SafeText, NoControlByteSurvives) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    for (const char c : safe_text(all + all.substr(128) + "\xc2")) {
        const auto u = static_cast<unsigned char>(c);
        EXPECT_TRUE(u >= 0x20 && u != 0x7f) << int(u);
    }
}

}  // namespace
