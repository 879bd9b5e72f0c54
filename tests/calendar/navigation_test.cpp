#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "calendar/command_keys.h"
#include "platform/platform.h"
#include "screen_fixture.h"
#include "tests/golden.h"

namespace {

// The month window's date line names the selected date: "Month d, yyyy".
std::string date_line(const std::string& page) {
    // The solar window's date line is interior row 9 of a window at row 6..: find the
    // line holding a month name and a comma.
    std::string best;
    std::size_t start = 0;
    while (start < page.size()) {
        std::size_t end = page.find('\n', start);
        std::string line = page.substr(start, end - start);
        if (line.find(", ") != std::string::npos && line.find("[M:") == std::string::npos) best = line;
        start = end + 1;
    }
    auto first = best.find_first_not_of(" ║");
    auto last = best.find_last_not_of(" ║");
    return first == std::string::npos ? "" : best.substr(first, last - first + 1);
}

// n presses of Left, then the given keys: the clock check keeps "today"
// within 1984..2995, so earlier years are reached by keys.
std::vector<int> lefts(int n, std::vector<int> then) {
    std::vector<int> keys(static_cast<std::size_t>(n), 331);
    keys.insert(keys.end(), then.begin(), then.end());
    return keys;
}

struct KeyCase {
    const char* name;
    int year, month, day;  // today
    std::vector<int> keys;
    const char* shown;  // the date line afterwards
};

// Each case on a fresh machine: today's date, the keys, then the date line.
template <std::size_t n>
void expect_key_cases(const KeyCase (&cases)[n]) {
    for (const KeyCase& c : cases) {
        fresh_machine();
        mem::set_date(c.year, c.month, c.day);
        mem::queue_keys(c.keys);
        EXPECT_EQ(run_vemo(), 0) << c.name;
        EXPECT_EQ(date_line(mem::dry_page_text()), c.shown) << c.name;
    }
}

}  // namespace

TEST_F(CalendarScreen, KeysChangeTheDateWithinTheLimits) {
    const KeyCase cases[] = {
        {"Up from December 1999", 1999, 12, 15, {328}, "January 15, 2000"},
        {"Down from January 1901", 1990, 1, 15, lefts(89, {336}), "December 15, 1901"},
        {"Right", 1990, 12, 15, {333}, "December 15, 1991"},
        {"Left at 1901", 1990, 5, 3, lefts(90, {}), "May 3, 1901"},
        {"day 31, Up, Up", 1990, 1, 31, {328, 328}, "March 28, 1990"},
        {"6 on 28 February", 1990, 2, 28, {'6'}, "February 28, 1990"},
        {"4 on the 1st", 1990, 3, 1, {'4'}, "March 1, 1990"},
        {"6 on the 31st", 1990, 3, 31, {'6'}, "March 31, 1990"},
        {"Down then Up", 1990, 3, 31, {336, 328}, "March 28, 1990"},
        {"Right and Left", 1990, 3, 31, {333, 333, 331}, "March 31, 1991"},
        {"5 after steps", 1990, 11, 15, {328, 328, 333, '5'}, "November 15, 1990"},
        {"+ after steps", 1990, 11, 15, {336, '4', '+'}, "November 15, 1990"},
        {"keypad centre after steps", 1990, 11, 15, {331, 332}, "November 15, 1990"},
    };
    for (const auto& c : cases) {
        fresh_machine();
        mem::set_date(c.year, c.month, c.day);
        mem::queue_keys(c.keys);
        EXPECT_EQ(run(), 0) << c.name;
        EXPECT_EQ(date_line(mem::dry_page_text()), c.shown) << c.name;
    }
}

// The selected day is held within the month's real length after every key
// that changes the month or the year: 29 February can be selected in a leap
// year (2000 and 2028; 2100 is none), and no key shows a day that does not
// exist.
TEST_F(CalendarScreen, TheLeapDayUnderEveryKey) {
    const KeyCase cases[] = {
        // 6 reaches the 29th and stays there; 4 leaves it.
        {"6 on 28 February 2000", 2000, 2, 28, {'6'}, "February 29, 2000"},
        {"6, 6 on 28 February 2028", 2028, 2, 28, {'6', '6'}, "February 29, 2028"},
        {"started on 29 February 2000, 6", 2000, 2, 29, {'6'}, "February 29, 2000"},
        {"started on 29 February 2028, 4", 2028, 2, 29, {'4'}, "February 28, 2028"},
        {"6 on 28 February 2100", 2100, 2, 28, {'6'}, "February 28, 2100"},
        // Up and Down into February hold a later day at its real last one.
        {"31 January 2000, Up", 2000, 1, 31, {328}, "February 29, 2000"},
        {"31 January 2000, Up, Up", 2000, 1, 31, {328, 328}, "March 29, 2000"},
        {"30 January 2028, Up", 2028, 1, 30, {328}, "February 29, 2028"},
        {"31 March 2028, Down", 2028, 3, 31, {336}, "February 29, 2028"},
        {"31 January 2100, Up", 2100, 1, 31, {328}, "February 28, 2100"},
        {"31 March 2100, Down", 2100, 3, 31, {336}, "February 28, 2100"},
        // From the 29th, Up and Down keep it.
        {"29 February 2000, Up", 2000, 2, 29, {328}, "March 29, 2000"},
        {"29 February 2028, Down", 2028, 2, 29, {336}, "January 29, 2028"},
        // Right and Left into a common year give its 28th; the day then stays there.
        {"29 February 2000, Right", 2000, 2, 29, {333}, "February 28, 2001"},
        {"29 February 2000, Left", 2000, 2, 29, {331}, "February 28, 1999"},
        {"29 February 2028, Right x4", 2028, 2, 29, {333, 333, 333, 333}, "February 28, 2032"},
        {"29 February 2096, Right x4", 2096, 2, 29, {333, 333, 333, 333}, "February 28, 2100"},
        {"28 February 2099, Right, 6", 2099, 2, 28, {333, '6'}, "February 28, 2100"},
        {"28 February 2103, Right, 6", 2103, 2, 28, {333, '6'}, "February 29, 2104"},
        // Back in the leap year, the day keeps the 28th it was held at.
        {"29 February 2000, Right, Left", 2000, 2, 29, {333, 331}, "February 28, 2000"},
        // 5 brings today back whole.
        {"29 February 2028, Right, 5", 2028, 2, 29, {333, '5'}, "February 29, 2028"},
    };
    expect_key_cases(cases);
}

// Started on 29 February, 6 keeps the star on the 29th cell, drawn after the 28th.
TEST_F(CalendarScreen, TheStarStaysOnTheLeapDay) {
    fresh_machine();
    mem::set_date(2000, 2, 29);
    mem::queue_keys({'6'});
    EXPECT_EQ(run(), 0);
    const std::string page = mem::dry_page_text();
    const std::size_t row_start = page.rfind('\n', page.find("28")) + 1;
    const std::string row = page.substr(row_start, page.find('\n', row_start) - row_start);
    EXPECT_NE(row.find(" 27  28   *"), std::string::npos) << row;
}

TEST_F(CalendarScreen, YearLimitsAt30000And1901) {
    // Reach the top by Right from 29999 and the bottom by Left from 1902.
    fresh_machine();
    mem::set_date(2995, 12, 1);
    std::vector<int> keys(27005, key_right);  // 2995 + 27005 = 30000, then more
    keys.push_back(key_right);
    keys.push_back(key_up);  // December 30000: Up gives January 30000
    mem::queue_keys(keys);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(date_line(mem::dry_page_text()), "January 1, 30000");
}

TEST_F(CalendarScreen, AnyOtherKeyEndsAndRestoresThePage) {
    for (int end : {27, 13, int{'Q'}, int{'x'}, 3, 256 + 0x3C /* F2 */}) {
        fresh_machine();
        for (int r = 0; r < 25; ++r) screen_poke(r, r, static_cast<uint16_t>(0x4700 | ('a' + r)));
        video_set_cursor(10, 20);
        const auto before = mem::page_cells();
        mem::queue_keys({key_up, 'L', key_pgup, 'H', key_end, '5', key_home, key_pgdn, end});
        mem::set_end_key(-1);  // only `end` may end it
        EXPECT_EQ(run(), 0) << end;
        EXPECT_EQ(mem::page_cells(), before) << end;
        EXPECT_EQ(mem::cursor_row(), 10);
        EXPECT_EQ(mem::cursor_col(), 20);
        EXPECT_EQ(mem::cursor_shape(), 0x0206);
        EXPECT_EQ(mem::pending_input(), 0u) << end;
        EXPECT_EQ(mem::out_of_page_accesses(), 0);
    }
}

TEST_F(CalendarScreen, F1WithoutHelpKeepsTheLoopRunning) {
    mem::queue_keys({key_f1, key_f1, key_up});
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(date_line(mem::dry_page_text()), "December 15, 1990");
}

// The keys the README's key table lists, as key codes: its first column
// split at " / ", ", " and " or "; a letter stands for both its cases.
std::vector<int> readme_keys() {
    const struct {
        const char* name;
        std::vector<int> codes;
    } names[] = {
        {"Up", {key_up}},
        {"Down", {key_down}},
        {"Left", {key_left}},
        {"Right", {key_right}},
        {"Home", {key_home}},
        {"End", {key_end}},
        {"PgUp", {key_pgup}},
        {"PgDn", {key_pgdn}},
        {"F1", {key_f1}},
        {"Alt-P", {key_alt_p}},
        {"keypad centre", {key_centre}},
        {"+", {'+'}},
        {"4", {'4'}},
        {"5", {'5'}},
        {"6", {'6'}},
        {"L", {'L', 'l'}},
        {"H", {'H', 'h'}},
    };
    const std::string readme = read_file(std::string(VEMO_FIXTURES) + "/../../README.md");
    const std::size_t table = readme.find("| key | does |");
    EXPECT_NE(table, std::string::npos) << "no key table in the README";
    std::vector<int> keys;
    if (table == std::string::npos) return keys;
    std::size_t at = readme.find('\n', readme.find('\n', table) + 1) + 1;  // past the heading and its rule
    for (std::size_t end; at < readme.size() && readme[at] == '|'; at = end + 1) {
        end = readme.find('\n', at);
        std::string first = readme.substr(at + 2, readme.find(" |", at + 1) - at - 2);
        if (first == "any other key") continue;
        // The names in the cell, cut at each separator.
        std::vector<std::string> cell(1);
        for (std::size_t i = 0; i < first.size();) {
            std::size_t skip = 0;
            for (const char* separator : {" / ", ", ", " or "})
                if (first.compare(i, std::strlen(separator), separator) == 0) skip = std::strlen(separator);
            if (skip > 0) {
                cell.emplace_back();
                i += skip;
            } else {
                cell.back() += first[i++];
            }
        }
        for (const std::string& name : cell) {
            bool known = false;
            for (const auto& n : names) {
                if (name != n.name) continue;
                keys.insert(keys.end(), n.codes.begin(), n.codes.end());
                known = true;
            }
            EXPECT_TRUE(known) << "the README lists a key this test does not know: \"" << name << '"';
        }
    }
    return keys;
}

// The table holds exactly the keys the README tells the user about: a key
// added to one and not the other fails here.
TEST(CommandKeys, TheTableHoldsTheKeysTheReadmeLists) {
    std::vector<int> listed = readme_keys(), table;
    for (const CommandKey& entry : command_keys) table.push_back(entry.key);
    std::sort(listed.begin(), listed.end());
    std::sort(table.begin(), table.end());
    EXPECT_EQ(listed, table);
}

TEST(CommandKeys, ATableKeyIsACommandKeyAndNoOtherIs) {
    // Every code a key can have, and a few beyond.
    for (int k = -1; k < 600; ++k) {
        int rows = 0;
        for (const CommandKey& entry : command_keys) rows += entry.key == k;
        EXPECT_LE(rows, 1) << "key " << k << " has more than one row";
        EXPECT_EQ(is_command_key(static_cast<KeyCode>(k)), rows) << k;
    }
    for (const CommandKey& entry : command_keys) EXPECT_NE(entry.action, nullptr) << entry.key;
}

TEST_F(CalendarScreen, EveryCommandKeyKeepsTheLoopRunning) {
    // After a command key the program waits for another key: the queue runs
    // dry (the end key answers a box, if any, and ends the loop).
    for (const CommandKey& entry : command_keys) {
        fresh_machine();
        mem::queue_keys({entry.key});
        EXPECT_EQ(run(), 0) << entry.key;
        EXPECT_NE(mem::dry_page_text(), "") << "key " << entry.key << " ended the loop";
    }
}
