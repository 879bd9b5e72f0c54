#include "sheet_text.h"

#include <cstdint>

#include "cp437.h"

namespace {

// The characters of one page as a grid of rows; a blank never wipes out
// what another pass printed in the same place, as on paper.
std::vector<std::u32string> page_grid(const SheetPage& page) {
    std::vector<std::u32string> rows;
    for (const SheetRun& run : page.runs) {
        if (!run_shows_ink(run)) continue;
        if (rows.size() <= static_cast<size_t>(run.row)) rows.resize(run.row + 1);
        std::u32string& line = rows[run.row];
        for (size_t i = 0; i < run.text.size(); ++i) {
            const char32_t cp = cp437_to_unicode(static_cast<uint8_t>(run.text[i]));
            const size_t col = run.column + i;
            if (line.size() <= col) line.resize(col + 1, U' ');
            if (cp != U' ') line[col] = cp;
        }
    }
    return rows;
}

}  // namespace

std::string sheets_to_text(const std::vector<SheetPage>& pages) {
    std::string out;
    for (size_t p = 0; p < pages.size(); ++p) {
        if (p > 0) out += '\f';
        for (std::u32string& line : page_grid(pages[p])) {
            while (!line.empty() && line.back() == U' ') line.pop_back();
            for (char32_t cp : line) append_utf8(out, cp);
            out += '\n';
        }
    }
    return out;
}
