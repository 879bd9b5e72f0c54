#include "sheet_font.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

namespace {

// The best match for the family at one weight, as a cairo face; a face that
// has no bold cut of its own gets a synthesized one.
cairo_font_face_t* match_face(int weight, std::string& family) {
    FcPattern* want = FcPatternCreate();
    FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(sheet_font_family));
    FcPatternAddInteger(want, FC_SPACING, FC_MONO);
    FcPatternAddInteger(want, FC_WEIGHT, weight);
    FcConfigSubstitute(nullptr, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, want, &result);
    FcPatternDestroy(want);
    if (!found) return nullptr;

    FcChar8* name = nullptr;
    if (FcPatternGetString(found, FC_FAMILY, 0, &name) == FcResultMatch) family = reinterpret_cast<char*>(name);
    int got_weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(found, FC_WEIGHT, 0, &got_weight);

    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(found);
    FcPatternDestroy(found);  // the face holds its own reference
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        return nullptr;
    }
    if (weight >= FC_WEIGHT_BOLD && got_weight < FC_WEIGHT_DEMIBOLD)
        cairo_ft_font_face_set_synthesize(face, CAIRO_FT_SYNTHESIZE_BOLD);
    return face;
}

}  // namespace

bool load_sheet_fonts(SheetFonts& fonts, std::string& error) {
    if (!FcInit()) {
        error = "fontconfig cannot be initialised";
        return false;
    }
    std::string bold_family;
    fonts.regular = match_face(FC_WEIGHT_REGULAR, fonts.family);
    fonts.bold = match_face(FC_WEIGHT_BOLD, bold_family);
    if (!fonts.regular || !fonts.bold) {
        free_sheet_fonts(fonts);
        error = std::string("no font found for \"") + sheet_font_family + "\"";
        return false;
    }
    return true;
}

void free_sheet_fonts(SheetFonts& fonts) {
    if (fonts.regular) cairo_font_face_destroy(fonts.regular);
    if (fonts.bold) cairo_font_face_destroy(fonts.bold);
    fonts.regular = fonts.bold = nullptr;
}

// fontconfig loses a few bytes while it parses its own configuration files;
// a sanitizer build should not blame the program for them.
#if defined(__SANITIZE_ADDRESS__)
#define SHEET_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SHEET_LEAK_CHECKS 1
#endif
#endif
#ifdef SHEET_LEAK_CHECKS
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
