#include "escp_parse.h"

#include "cp437.h"

namespace {

constexpr uint8_t esc = 27, si = 15, dc2 = 18, ff = 12, lf = 10, cr = 13, tab = 9;

// Puts a character with ink into the cell under the head.
void strike(SheetReader& r, uint8_t byte) {
    SheetLine& line = r.line;
    SheetCell& cell = line.cells[static_cast<size_t>(r.x)];
    const SheetGlyph glyph{byte, r.style};
    if (cell.count == 0) line.used.push_back(static_cast<uint16_t>(r.x));
    // The same character again moves to the top instead of taking a place.
    for (int i = 0; i < cell.count; ++i)
        if (cell.glyph[i].byte == byte) {
            if (i == 0 && cell.count == 2) cell.glyph[0] = cell.glyph[1];
            --cell.count;
            break;
        }
    if (cell.count == 2)
        cell.glyph[1] = glyph;  // the first character stays beneath
    else
        cell.glyph[cell.count++] = glyph;
    cell.column = static_cast<uint16_t>(r.column);
}

// One printable byte: ink where it falls on the paper, and the head moves
// on; past the right edge the head stays, so nothing there can add up.
void print_byte(SheetReader& r, uint8_t byte) {
    if (r.x >= r.width_units) return;
    if (shows_ink(byte)) strike(r, byte);
    r.column += 1;
    r.x += r.style & glyph_condensed ? condensed_units : pica_units;
}

// Gives a line with ink to the sink and empties it for the next one.
void end_line(SheetReader& r, SheetSink& sink) {
    SheetLine& line = r.line;
    if (line.empty()) return;
    sink.line(r.row, line);
    r.sheet_has_ink = true;
    for (const uint16_t x : line.used) line.cells[x] = SheetCell{};
    line.used.clear();
}

}  // namespace

SheetReader::SheetReader(Paper paper) : width_units(paper_width_units(paper)) {
    line.cells.resize(static_cast<size_t>(width_units));
    line.used.reserve(static_cast<size_t>(width_units));
}

bool shows_ink(uint8_t byte) { return cp437_to_unicode(byte) != U' '; }

void sheet_read(SheetReader& r, std::string_view bytes, SheetSink& sink) {
    for (const char ch : bytes) {
        const auto b = static_cast<uint8_t>(ch);
        if (r.escape) {
            // Only double-strike matters for the layout; any other
            // sequence is taken to be ESC and one parameter byte.
            r.escape = false;
            if (b == 'G') r.style |= glyph_bold;
            if (b == 'H') r.style &= static_cast<uint8_t>(~glyph_bold);
            continue;
        }
        switch (b) {
            case esc:
                r.escape = true;
                break;
            case si:
                r.style |= glyph_condensed;
                break;
            case dc2:
                r.style &= static_cast<uint8_t>(~glyph_condensed);
                break;
            case lf:
                // The printer returns the carriage with every line feed.
                end_line(r, sink);
                r.row += 1;
                r.column = r.x = 0;
                break;
            case cr:
                r.column = r.x = 0;
                break;
            case tab:
                if (r.x < r.width_units) {
                    r.column = (r.column / tab_columns + 1) * tab_columns;
                    r.x = (r.x / tab_units + 1) * tab_units;
                }
                break;
            case ff:
                end_line(r, sink);
                sink.sheet_end();
                r.row = 0;
                r.column = r.x = 0;
                r.sheet_has_ink = false;
                break;
            default:
                if (b < 32 || b == 127) break;  // a control code without a meaning here
                print_byte(r, b);
                break;
        }
    }
}

void sheet_finish(SheetReader& r, SheetSink& sink) {
    end_line(r, sink);
    if (r.sheet_has_ink) sink.sheet_end();
    r.row = 0;
    r.column = r.x = 0;
    r.escape = false;
    r.sheet_has_ink = false;
}
