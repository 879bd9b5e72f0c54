#include "sheet_pdf.h"

#include <cairo-pdf.h>

#include "box_drawing.h"
#include "cp437.h"

namespace {

constexpr double baseline_pt = 9.0;  // from a line's top to its baseline
constexpr double rule_width_pt = 0.6;
constexpr double double_gap_pt = 2.2;  // between the two strokes of a double line

// The face scaled so that one advance fills a cell cell_pt wide, while the
// height stays that of the pica face: condensed print is narrower, not smaller.
cairo_scaled_font_t* make_cell_font(cairo_font_face_t* face, double cell_pt) {
    cairo_matrix_t unit, ctm;
    cairo_matrix_init_identity(&unit);
    cairo_matrix_init_identity(&ctm);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_scaled_font_t* probe = cairo_scaled_font_create(face, &unit, &ctm, options);
    cairo_text_extents_t ext;
    cairo_scaled_font_text_extents(probe, "M", &ext);
    cairo_scaled_font_destroy(probe);
    const double advance = ext.x_advance > 0 ? ext.x_advance : 0.6;
    const double pica_size = 7.2 / advance;  // the height that a 10-pitch cell gives
    cairo_matrix_t size;
    cairo_matrix_init_scale(&size, cell_pt / advance, pica_size);
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &size, &ctm, options);
    cairo_font_options_destroy(options);
    return font;
}

// Strokes a line character into its cell; bold frames are a little heavier.
void draw_box(cairo_t* cr, BoxArms arms, double x, double y, double w, bool bold) {
    cairo_set_line_width(cr, bold ? rule_width_pt * 1.6 : rule_width_pt);
    for (const BoxSegment& s : box_segments(arms, w, line_pitch_pt, double_gap_pt)) {
        cairo_move_to(cr, x + s.x0, y + s.y0);
        cairo_line_to(cr, x + s.x1, y + s.y1);
    }
    cairo_stroke(cr);
}

}  // namespace

SheetPdfWriter::SheetPdfWriter(Paper paper, cairo_write_func_t write, void* closure, const SheetFonts* fonts)
    : paper_(paper), lines_(lines_per_page(paper)), write_(write), closure_(closure), fonts_(fonts) {
    for (auto& face : glyph_index_)
        for (long& g : face) g = -1;
}

SheetPdfWriter::~SheetPdfWriter() {
    for (cairo_scaled_font_t* f : faces_)
        if (f) cairo_scaled_font_destroy(f);
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    free_sheet_fonts(own_fonts_);
}

// The surface, the fonts and the faces, made when the first page begins.
bool SheetPdfWriter::begin_document() {
    if (cr_) return true;
    if (!error_.empty()) return false;
    if (!fonts_) {
        if (!load_sheet_fonts(own_fonts_, error_)) return false;
        fonts_ = &own_fonts_;
    }
    double width, height;
    paper_size(paper_, width, height);
    surface_ = cairo_pdf_surface_create_for_stream(write_, closure_, width, height);
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, "Printed sheets");
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "vemo-sheet");
    cr_ = cairo_create(surface_);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    for (int i = 0; i < 4; ++i)
        faces_[i] = make_cell_font(i & 2 ? fonts_->bold : fonts_->regular,
                                   (i & 1 ? condensed_units : pica_units) * point_per_unit);
    return true;
}

// Counts a new page in; false (and the reading stops) past the limit.
bool SheetPdfWriter::begin_page() {
    if (pages_ >= pdf_page_limit) {
        error_ = "more than " + std::to_string(pdf_page_limit) + " pages; the rest of the input is left out";
        return false;
    }
    ++pages_;
    return true;
}

// Pages of a sheet that only moved the paper on: fed out blank, as the
// printer would.
void SheetPdfWriter::blank_pages(uint64_t count) {
    for (uint64_t i = 0; i < count && !failed() && begin_page(); ++i) cairo_show_page(cr_);
}

void SheetPdfWriter::line(uint64_t row, const SheetLine& line) {
    if (!begin_document() || failed()) return;
    const uint64_t part = row / static_cast<uint64_t>(lines_);
    if (!page_open_) {
        // The sheet's first line with ink: the pages above it stay blank.
        blank_pages(part);
        if (failed() || !begin_page()) return;
        page_open_ = true;
    } else if (part != part_) {
        cairo_show_page(cr_);
        blank_pages(part - part_ - 1);
        if (failed() || !begin_page()) {
            page_open_ = false;
            return;
        }
    }
    part_ = part;
    draw_line(static_cast<int>(row % static_cast<uint64_t>(lines_)), line);
}

void SheetPdfWriter::sheet_end() {
    if (!begin_document() || failed()) return;
    if (!page_open_ && !begin_page()) return;  // a sheet without ink is a blank page
    cairo_show_page(cr_);
    page_open_ = false;
    part_ = 0;
}

// The face's glyph for a code page 437 byte; -2 when it has none.
long SheetPdfWriter::glyph_of(int face, uint8_t byte) {
    long& index = glyph_index_[face][byte];
    if (index != -1) return index;
    std::string utf8;
    append_utf8(utf8, cp437_to_unicode(byte));
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    index = -2;
    if (cairo_scaled_font_text_to_glyphs(faces_[face], 0, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs,
                                         &count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        count == 1)
        index = static_cast<long>(glyphs[0].index);
    cairo_glyph_free(glyphs);
    return index;
}

// Draws the characters of one line at its place on the page: line
// characters as strokes, the others gathered by face and shown at once.
void SheetPdfWriter::draw_line(int row, const SheetLine& line) {
    const double top = page_margin_pt + row * line_pitch_pt;
    for (auto& run : run_) run.clear();
    for (const uint16_t x : line.used) {
        const SheetCell& cell = line.cells[x];
        const double left = page_margin_pt + x * point_per_unit;
        for (int i = 0; i < cell.count; ++i) {
            const SheetGlyph g = cell.glyph[i];
            const bool bold = g.style & glyph_bold, condensed = g.style & glyph_condensed;
            if (const BoxArms arms = box_arms(cp437_to_unicode(g.byte)); arms != BoxArms{}) {
                draw_box(cr_, arms, left, top, (condensed ? condensed_units : pica_units) * point_per_unit, bold);
                continue;
            }
            const int face = (bold ? 2 : 0) + (condensed ? 1 : 0);
            const long index = glyph_of(face, g.byte);
            if (index >= 0)
                run_[face].push_back(cairo_glyph_t{static_cast<unsigned long>(index), left, top + baseline_pt});
        }
    }
    for (int face = 0; face < 4; ++face) {
        if (run_[face].empty()) continue;
        cairo_set_scaled_font(cr_, faces_[face]);
        cairo_show_glyphs(cr_, run_[face].data(), static_cast<int>(run_[face].size()));
    }
}

bool SheetPdfWriter::failed() {
    return !error_.empty() || (cr_ && (cairo_status(cr_) != CAIRO_STATUS_SUCCESS ||
                                       cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS));
}

bool SheetPdfWriter::finish(std::string& error) {
    if (cr_) {
        if (page_open_) cairo_show_page(cr_);  // only when the input ended inside a page
        page_open_ = false;
        cairo_status_t status = cairo_status(cr_);
        cairo_destroy(cr_);
        cr_ = nullptr;
        cairo_surface_finish(surface_);
        if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface_);
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        if (status != CAIRO_STATUS_SUCCESS && error_.empty())
            error_ = std::string("cannot make the PDF: ") + cairo_status_to_string(status);
    }
    error = error_;
    return error_.empty();
}
