/*
 * Turns a paper choice into its size in points, and that into whole lines and position units.
 */
#include "paper.h"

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
    // The cast drops a partial line: letter gives 774 / 12 = 64.5, so 64.
    return static_cast<int>((h - page_margin_pt) / line_pitch_pt);
}

int paper_width_units(Paper paper) {
    double w, h;
    paper_size(paper, w, h);
    // Rounds down too: letter's 594 points make 1402.5 units, so 1402.
    return static_cast<int>((w - page_margin_pt) / point_per_unit);
}
