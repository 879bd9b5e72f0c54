// The paper a sheet is printed on, and where the printer's lines and
// columns fall on it.
#pragma once

enum class Paper { a4, letter };

// Horizontal positions are in 1/170 inch, so that both pitches are whole
// numbers: a pica character (10 per inch) is 17 units, a condensed one
// (17 per inch) is 10 units.
inline constexpr int pica_units = 17;
inline constexpr int condensed_units = 10;
inline constexpr double point_per_unit = 72.0 / 170.0;
// The printer's default tab stops: every 8 pica columns (0.8 inch).
inline constexpr int tab_units = 8 * pica_units;
inline constexpr int tab_columns = 8;

// Where the printer's first line and column fall on the paper: a small
// margin such as a tractor-feed printer leaves at the top and left.
inline constexpr double page_margin_pt = 18.0;  // 0.25 inch
inline constexpr double line_pitch_pt = 12.0;   // 6 lines per inch

// The paper's width and height in points.
void paper_size(Paper paper, double& width, double& height);

// How many printer lines fit on the paper below the top margin; a sheet
// longer than that goes on over the next page, as a printer would feed it.
int lines_per_page(Paper paper);

// How many position units lie between the left margin and the paper's
// right edge: a character that starts there or further right is off the
// paper.
int paper_width_units(Paper paper);
