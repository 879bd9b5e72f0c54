// The PDF form of printed sheets, drawn with cairo as the printer would lay
// them on paper: 10 characters and 6 lines per inch, condensed print at 17
// characters per inch, double-strike as bold, frames as joined lines.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "escp_parse.h"
#include "sheet_font.h"

enum class Paper { a4, letter };

// Where the printer's first line and column fall on the paper: a small
// margin such as a tractor-feed printer leaves at the top and left.
inline constexpr double page_margin_pt = 18.0;  // 0.25 inch
inline constexpr double line_pitch_pt = 12.0;   // 6 lines per inch

// The paper's width and height in points.
void paper_size(Paper paper, double& width, double& height);

// How many printer lines fit on the paper below the top margin; a sheet
// longer than that goes on over the next page, as a printer would feed it.
int lines_per_page(Paper paper);

// Draws every page and writes the PDF through write(closure, ...); false,
// with a reason, when cairo or the writer fails. An empty list gives one
// blank page.
bool write_pdf(const std::vector<SheetPage>& pages, Paper paper, const SheetFonts& fonts, cairo_write_func_t write,
               void* closure, std::string& error);
