// The PDF form of printed sheets, drawn with cairo as the printer would lay
// them on paper: 10 characters and 6 lines per inch, condensed print at 17
// characters per inch, double-strike as bold, frames as joined lines. Each
// line is drawn as soon as the reader finds it, each page written when the
// sheet moves past it.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "escp_parse.h"
#include "sheet_font.h"

// The most pages one PDF gets: every page costs the document a little memory
// until it is finished, so a job without end must stop somewhere. Far more
// than any printer queue would take.
inline constexpr uint64_t pdf_page_limit = 100000;

class SheetPdfWriter : public SheetSink {
public:
    // The PDF goes to write(closure, ...). With fonts null the writer looks
    // the fonts up itself when the first page begins, so that an input
    // without a sheet costs no font lookup; given fonts stay the caller's.
    SheetPdfWriter(Paper paper, cairo_write_func_t write, void* closure, const SheetFonts* fonts = nullptr);
    ~SheetPdfWriter() override;
    SheetPdfWriter(const SheetPdfWriter&) = delete;
    SheetPdfWriter& operator=(const SheetPdfWriter&) = delete;

    void line(uint64_t row, const SheetLine& line) override;
    void sheet_end() override;

    // Ends the document; false, with a reason, when cairo, the fonts or
    // the writer failed, or the page limit left the rest of the input out
    // (the pages before it still make a whole PDF). Without any page
    // nothing at all is written.
    bool finish(std::string& error);
    // Something failed: the rest of the input is not worth reading.
    bool failed();
    // Paper pages begun so far.
    uint64_t pages() const { return pages_; }
    // The family the fonts came from (empty before the first page).
    std::string font_family() const { return fonts_ ? fonts_->family : std::string(); }

private:
    bool begin_document();
    bool begin_page();
    void blank_pages(uint64_t count);
    void draw_line(int row, const SheetLine& line);
    long glyph_of(int face, uint8_t byte);

    Paper paper_;
    int lines_;  // printer lines on a paper page
    cairo_write_func_t write_;
    void* closure_;
    const SheetFonts* fonts_;
    SheetFonts own_fonts_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    cairo_scaled_font_t* faces_[4] = {};  // by bold * 2 + condensed
    // Each face's glyph for each byte, looked up on first use (-1: not yet,
    // -2: the face has none).
    long glyph_index_[4][256];
    std::vector<cairo_glyph_t> run_[4];  // a line's glyphs, by face
    std::string error_;
    uint64_t pages_ = 0;
    bool page_open_ = false;  // the sheet has a page under way
    uint64_t part_ = 0;       // which page of its sheet that one is
};
