#include "sheet_text.h"

#include <algorithm>
#include <array>

#include "cp437.h"

namespace {

constexpr std::size_t buffer_size = 64 * 1024;

// The UTF-8 form of each code page 437 byte, made once.
std::string_view utf8_of(uint8_t byte) {
    static const auto table = [] {
        std::array<std::string, 256> t;
        for (int b = 0; b < 256; ++b) append_utf8(t[static_cast<size_t>(b)], cp437_to_unicode(static_cast<uint8_t>(b)));
        return t;
    }();
    return table[byte];
}

bool append_to_string(void* closure, std::string_view bytes) {
    static_cast<std::string*>(closure)->append(bytes);
    return true;
}

}  // namespace

SheetTextWriter::SheetTextWriter(Write write, void* closure) : write_(write), closure_(closure) {
    buffer_.reserve(buffer_size);
}

void SheetTextWriter::put(std::string_view bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= buffer_size) flush();
}

void SheetTextWriter::flush() {
    if (!buffer_.empty() && !failed_ && !write_(closure_, buffer_)) failed_ = true;
    buffer_.clear();
}

// A sheet shows up in the text once it has a line or ends: the form feed
// between it and the one before goes first.
void SheetTextWriter::begin_sheet() {
    if (sheet_open_) return;
    if (sheets_ > 0) put("\f");
    sheet_open_ = true;
    next_row_ = 0;
}

void SheetTextWriter::line(uint64_t row, const SheetLine& line) {
    if (failed_) return;
    begin_sheet();
    while (next_row_ < row) {
        const uint64_t n = std::min<uint64_t>(row - next_row_, buffer_size);
        buffer_.append(static_cast<std::size_t>(n), '\n');
        next_row_ += n;
        if (buffer_.size() >= buffer_size) flush();
    }
    // Later ink wins a column, as the last character struck shows on top.
    columns_.assign(columns_.size(), ' ');
    std::size_t width = 0;
    for (const uint16_t x : line.used) {
        const SheetCell& cell = line.cells[x];
        if (columns_.size() <= cell.column) columns_.resize(cell.column + 1u, ' ');
        columns_[cell.column] = cell.glyph[cell.count - 1].byte;
        width = std::max<std::size_t>(width, cell.column + 1u);
    }
    for (std::size_t c = 0; c < width; ++c) buffer_.append(utf8_of(static_cast<uint8_t>(columns_[c])));
    buffer_ += '\n';
    if (buffer_.size() >= buffer_size) flush();
    next_row_ = row + 1;
}

void SheetTextWriter::sheet_end() {
    begin_sheet();
    ++sheets_;
    sheet_open_ = false;
}

bool SheetTextWriter::finish() {
    flush();
    return !failed_;
}

std::string sheets_to_text(std::string_view bytes, Paper paper) {
    std::string out;
    SheetTextWriter writer(append_to_string, &out);
    SheetReader reader(paper);
    sheet_read(reader, bytes, writer);
    sheet_finish(reader, writer);
    writer.finish();
    return out;
}
