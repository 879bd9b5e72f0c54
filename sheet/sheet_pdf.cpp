#include "sheet_pdf.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cstdint>

#include "box_drawing.h"
#include "cp437.h"

namespace {

constexpr double point_per_unit = 72.0 / 170.0;  // a position unit is 1/170 inch
constexpr double baseline_pt = 9.0;              // from a line's top to its baseline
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

// The four faces a sheet can use, indexed by bold * 2 + condensed.
struct Faces {
    cairo_scaled_font_t* cell[4] = {};
    explicit Faces(const SheetFonts& fonts) {
        for (int i = 0; i < 4; ++i)
            cell[i] = make_cell_font(i & 2 ? fonts.bold : fonts.regular,
                                     (i & 1 ? condensed_units : pica_units) * point_per_unit);
    }
    ~Faces() {
        for (cairo_scaled_font_t* f : cell) cairo_scaled_font_destroy(f);
    }
    Faces(const Faces&) = delete;
    Faces& operator=(const Faces&) = delete;
};

// Strokes a line character into its cell; bold frames are a little heavier.
void draw_box(cairo_t* cr, BoxArms arms, double x, double y, double w, bool bold) {
    cairo_set_line_width(cr, bold ? rule_width_pt * 1.6 : rule_width_pt);
    for (const BoxSegment& s : box_segments(arms, w, line_pitch_pt, double_gap_pt)) {
        cairo_move_to(cr, x + s.x0, y + s.y0);
        cairo_line_to(cr, x + s.x1, y + s.y1);
    }
    cairo_stroke(cr);
}

// Draws the runs of one sheet that fall on the paper page `part`.
void draw_part(cairo_t* cr, const SheetPage& page, int part, int lines, const Faces& faces) {
    for (const SheetRun& run : page.runs) {
        if (run.row / lines != part || !run_shows_ink(run)) continue;
        const double top = page_margin_pt + (run.row % lines) * line_pitch_pt;
        const int units = run.condensed ? condensed_units : pica_units;
        const double cell = units * point_per_unit;
        cairo_set_scaled_font(cr, faces.cell[(run.bold ? 2 : 0) + (run.condensed ? 1 : 0)]);
        for (size_t i = 0; i < run.text.size(); ++i) {
            const char32_t cp = cp437_to_unicode(static_cast<uint8_t>(run.text[i]));
            if (cp == U' ') continue;
            const double left = page_margin_pt + (run.x + static_cast<int>(i) * units) * point_per_unit;
            if (const BoxArms arms = box_arms(cp); arms != BoxArms{}) {
                draw_box(cr, arms, left, top, cell, run.bold);
                continue;
            }
            std::string glyph;
            append_utf8(glyph, cp);
            cairo_move_to(cr, left, top + baseline_pt);
            cairo_show_text(cr, glyph.c_str());
        }
    }
}

// How many paper pages a sheet needs: its last line with ink decides.
int parts_of(const SheetPage& page, int lines) {
    int last = 0;
    for (const SheetRun& run : page.runs)
        if (run_shows_ink(run)) last = std::max(last, run.row);
    return last / lines + 1;
}

}  // namespace

void paper_size(Paper paper, double& width, double& height) {
    if (paper == Paper::letter) {
        width = 612.0;  // 8.5 x 11 inch
        height = 792.0;
    } else {
        width = 595.2756;  // 210 x 297 mm
        height = 841.8898;
    }
}

int lines_per_page(Paper paper) {
    double w, h;
    paper_size(paper, w, h);
    return static_cast<int>((h - page_margin_pt) / line_pitch_pt);
}

bool write_pdf(const std::vector<SheetPage>& pages, Paper paper, const SheetFonts& fonts, cairo_write_func_t write,
               void* closure, std::string& error) {
    double width, height;
    paper_size(paper, width, height);
    const int lines = lines_per_page(paper);
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(write, closure, width, height);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "Printed sheets");
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "vemo-sheet");
    cairo_t* cr = cairo_create(surface);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    {
        const Faces faces(fonts);
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (const SheetPage& page : pages) {
            const int parts = parts_of(page, lines);
            for (int part = 0; part < parts; ++part) {
                draw_part(cr, page, part, lines, faces);
                cairo_show_page(cr);
            }
        }
        if (pages.empty()) cairo_show_page(cr);
    }
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(status);
        return false;
    }
    return true;
}
