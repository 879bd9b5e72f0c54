#include "escp_parse.h"

#include <cstdint>

#include "cp437.h"

namespace {

constexpr uint8_t esc = 27, si = 15, dc2 = 18, ff = 12, lf = 10, cr = 13, tab = 9;

// The reading state: where the print head is and which modes are on.
struct Head {
    int row = 0;
    int column = 0;
    int x = 0;
    bool bold = false;
    bool condensed = false;
    bool run_open = false;  // the last run may be continued
};

// Adds one printable byte at the head and moves the head on.
void print_byte(SheetPage& page, Head& head, char byte) {
    if (!head.run_open) {
        page.runs.push_back(SheetRun{head.row, head.column, head.x, {}, head.bold, head.condensed});
        head.run_open = true;
    }
    page.runs.back().text += byte;
    head.column += 1;
    head.x += head.condensed ? condensed_units : pica_units;
}

// Whether a page read up to the end of the input, with no form feed after
// it, is worth a sheet of paper.
bool page_shows_ink(const SheetPage& page) {
    for (const SheetRun& run : page.runs)
        if (run_shows_ink(run)) return true;
    return false;
}

}  // namespace

bool run_shows_ink(const SheetRun& run) {
    for (char c : run.text)
        if (cp437_to_unicode(static_cast<uint8_t>(c)) != U' ') return true;
    return false;
}

std::vector<SheetPage> parse_sheets(std::string_view bytes) {
    std::vector<SheetPage> pages;
    SheetPage page;
    Head head;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<uint8_t>(bytes[i]);
        switch (b) {
            case esc:
                // Only double-strike matters for the layout; any other
                // sequence is taken to be ESC and one parameter byte.
                if (i + 1 < bytes.size()) {
                    const char code = bytes[++i];
                    if (code == 'G' || code == 'H') {
                        const bool bold = code == 'G';
                        if (bold != head.bold) head.run_open = false;
                        head.bold = bold;
                    }
                }
                break;
            case si:
            case dc2:
                if ((b == si) != head.condensed) head.run_open = false;
                head.condensed = b == si;
                break;
            case lf:
                // The printer returns the carriage with every line feed.
                head.row += 1;
                page.lines = head.row;
                head.column = head.x = 0;
                head.run_open = false;
                break;
            case cr:
                head.column = head.x = 0;
                head.run_open = false;
                break;
            case tab:
                head.column = (head.column / tab_columns + 1) * tab_columns;
                head.x = (head.x / tab_units + 1) * tab_units;
                head.run_open = false;
                break;
            case ff:
                pages.push_back(std::move(page));
                page = SheetPage{};
                head.row = head.column = head.x = 0;
                head.run_open = false;
                break;
            default:
                if (b < 32 || b == 127) break;  // a control code without a meaning here
                print_byte(page, head, static_cast<char>(b));
                break;
        }
    }
    if (page_shows_ink(page)) pages.push_back(std::move(page));
    return pages;
}
