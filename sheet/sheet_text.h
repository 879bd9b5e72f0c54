// The text form of printed sheets: what the paper would show, as UTF-8,
// written line by line as the reader finds the lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "escp_parse.h"

// Lays the sheets out as UTF-8 lines: one character per column (condensed
// characters too), tabs already expanded to every 8th column, trailing
// blanks removed, box drawing as Unicode, and a form feed between sheets.
// Blank lines above the last line with ink stay; those below it go.
class SheetTextWriter : public SheetSink {
public:
    // Where the text goes; false when it could not be written.
    using Write = bool (*)(void* closure, std::string_view bytes);

    SheetTextWriter(Write write, void* closure);

    void line(uint64_t row, const SheetLine& line) override;
    void sheet_end() override;

    // Writes what is still held; false when any write failed.
    bool finish();
    // A write failed: the rest of the input is not worth reading.
    bool failed() const { return failed_; }

private:
    void begin_sheet();
    void put(std::string_view bytes);
    void flush();

    Write write_;
    void* closure_;
    std::string buffer_;     // a little text held between writes
    std::string columns_;    // the line being laid out, a byte per column
    uint64_t sheets_ = 0;    // sheets ended so far
    uint64_t next_row_ = 0;  // the row after the last line written in this sheet
    bool sheet_open_ = false;
    bool failed_ = false;
};

// The text of a whole print job held in memory (for tests and tools).
std::string sheets_to_text(std::string_view bytes, Paper paper = Paper::a4);
