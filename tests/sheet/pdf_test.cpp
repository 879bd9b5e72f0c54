// The PDF writer in the process: page counts, long sheets going on over
// the next page, and a writer that fails.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "sheet/escp_parse.h"
#include "sheet/sheet_pdf.h"
#include "tests/golden.h"

namespace {

// The fonts, looked up once; the tests skip where the machine has none.
const SheetFonts* fonts() {
    static SheetFonts loaded;
    static bool ok = [] {
        std::string error;
        return load_sheet_fonts(loaded, error);
    }();
    return ok ? &loaded : nullptr;
}

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t refuse(void*, const unsigned char*, unsigned int) { return CAIRO_STATUS_WRITE_ERROR; }

// The page count from the PDF's page tree.
int page_count(const std::string& pdf) {
    std::smatch m;
    static const std::regex count(R"(/Type\s*/Pages[^>]*/Count\s+(\d+))");
    return std::regex_search(pdf, m, count) ? std::stoi(m[1]) : -1;
}

std::string pdf_of(const std::string& bytes, Paper paper = Paper::a4) {
    std::string pdf, error;
    EXPECT_TRUE(write_pdf(parse_sheets(bytes), paper, *fonts(), append, &pdf, error)) << error;
    return pdf;
}

TEST(SheetPdf, PaperHoldsTheWholeSheet) {
    // 0.25 inch down from the top, at 6 lines per inch.
    EXPECT_EQ(lines_per_page(Paper::a4), 68);
    EXPECT_EQ(lines_per_page(Paper::letter), 64);
}

struct PageCase {
    const char* what;
    std::string bytes;
    int pages;
};

TEST(SheetPdf, PageCounts) {
    if (!fonts()) GTEST_SKIP() << "no font";
    const std::string sheet = read_file(std::string(VEMO_FIXTURES) + "/print/solar-1990-11-margin6.prn");
    ASSERT_FALSE(sheet.empty());
    const PageCase cases[] = {
        {"one printed sheet", sheet, 1},
        {"two printed sheets", sheet + sheet, 2},
        {"a sheet of 68 lines", std::string(67, '\n') + "last\f", 1},
        {"a sheet of 69 lines goes on over a second page", std::string(68, '\n') + "last\f", 2},
        {"a blank sheet is a blank page", "\f", 1},
        {"no sheet at all still gives a page", "", 1},
    };
    for (const PageCase& c : cases) {
        const std::string pdf = pdf_of(c.bytes);
        EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u) << c.what;
        EXPECT_EQ(page_count(pdf), c.pages) << c.what;
    }
}

TEST(SheetPdf, LetterPaper) {
    if (!fonts()) GTEST_SKIP() << "no font";
    const std::string pdf = pdf_of("x\f", Paper::letter);
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 612 792 ]"), std::string::npos);
}

TEST(SheetPdf, WriteFailureIsReported) {
    if (!fonts()) GTEST_SKIP() << "no font";
    std::string error;
    EXPECT_FALSE(write_pdf(parse_sheets("x\f"), Paper::a4, *fonts(), refuse, nullptr, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
