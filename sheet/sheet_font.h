// The monospaced font the sheets are printed in, found through fontconfig.
#pragma once

#include <cairo.h>

#include <string>

// The printer's face in its two weights; null faces when none was found.
struct SheetFonts {
    cairo_font_face_t* regular = nullptr;
    cairo_font_face_t* bold = nullptr;
    std::string family;  // what fontconfig actually gave for the request
};

// The family asked for: monospaced, with the box-drawing range.
inline constexpr const char* sheet_font_family = "DejaVu Sans Mono";

// Looks the faces up; false (with a reason) when fontconfig has no font at
// all. A different family than asked for is accepted: family says which.
bool load_sheet_fonts(SheetFonts& fonts, std::string& error);

// Releases the faces.
void free_sheet_fonts(SheetFonts& fonts);
