// Key codes, the hot key and the help context.
#include <cstring>

#include "input_fixture.h"

namespace {

class Keys : public ::testing::Test {
protected:
    void SetUp() override { reset_input(); }
    void TearDown() override { reset_input(); }
};

TEST_F(Keys, BytesBecomeKeyCodes) {
    struct Row {
        std::string bytes;
        KeyCode code;
    };
    const Row rows[] = {
        {"H", 72},
        {"h", 104},
        {std::string("\0\x48", 2), key_up},
        {std::string("\0\x19", 2), key_alt_p},
        {std::string("\0\x3B", 2), key_f1},  // no help loaded: F1 reaches the caller
        {std::string("\0\x4C", 2), key_centre},
        {std::string("\0\0", 2), 256},
        {"\xFF", 255},
        {"\x1B", 27},
    };
    for (const Row& r : rows) {
        mem::reset();
        mem::queue_bytes(r.bytes);
        EXPECT_EQ(get_key(), r.code) << "bytes of length " << r.bytes.size() << ", first "
                                     << int(static_cast<unsigned char>(r.bytes[0]));
        EXPECT_EQ(mem::pending_input(), 0u);
    }
}

int handler_calls = 0;
KeyCode key_seen_inside = 0;

// A handler that reads one key itself, as the help window does.
void reading_handler() {
    ++handler_calls;
    key_seen_inside = get_key();
}

TEST_F(Keys, HotKeyRunsItsHandlerAndIsConsumed) {
    hot_key = key_f1;
    hot_key_handler = reading_handler;
    handler_calls = 0;
    mem::queue_keys({key_f1, key_f1, 'a', key_f1, 'b', 'c'});
    // The first F1 runs the handler, whose own wait receives the second F1;
    // 'a' reaches the caller.
    EXPECT_EQ(get_key(), 'a');
    EXPECT_EQ(handler_calls, 1);
    EXPECT_EQ(key_seen_inside, key_f1);
    EXPECT_EQ(hot_key_busy, 0);
    EXPECT_EQ(get_key(), 'c');  // F1 ran the handler, which took 'b'
    EXPECT_EQ(key_seen_inside, 'b');
    EXPECT_EQ(handler_calls, 2);
}

TEST_F(Keys, NoHandlerMeansTheHotKeyIsAnOrdinaryKey) {
    hot_key = key_f1;
    mem::queue_keys({key_f1});
    EXPECT_EQ(get_key(), key_f1);
}

TEST_F(Keys, HelpContextComparesEightCharacters) {
    const char* names[] = {"lists   ", "PrintErr", "lists   ", "Lunar\0\0\0", "Lunar\n\0\0"};
    help_topic_count = 5;
    for (int i = 0; i < 5; ++i) std::memcpy(help_topics[i].name, names[i], 9);
    struct Row {
        const char* context;
        int16_t current;
    };
    const Row rows[] = {
        {"PrintError", 1},  // only its first 8 characters count
        {"PrintErr", 1},
        {"lists   ", 0},  // the first of two topics with the name
        {"lists   and more", 0},
        {"lists", 5},  // shorter names end where the stored name does not
        {"Lunar", 3},
        {"Lunar   ", 5},
        {"Lunar\n", 4},
        {"", 5},
    };
    for (const Row& r : rows) {
        help_context(r.context, 12, 5);
        EXPECT_EQ(help_current, r.current) << "context \"" << r.context << "\"";
    }
    help_context("Luerror ", 2, 7);
    EXPECT_EQ(help_x, 2);
    EXPECT_EQ(help_y, 7);
}

TEST_F(Keys, HelpContextBeforeAnyTopicMeansNone) {
    help_context("lists   ", 12, 5);
    EXPECT_EQ(help_current, 0);
    EXPECT_EQ(help_current, help_topic_count);
}

}  // namespace
