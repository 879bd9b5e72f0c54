// The PDF writer in the process: page counts, long sheets going on over
// the next page, and a writer that fails.
#include <gtest/gtest.h>

#include <regex>
#include <string>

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

// The PDF without its creation time, which may tick between two runs.
std::string undated(const std::string& pdf) {
    static const std::regex date(R"(/CreationDate \([^)]*\))");
    return std::regex_replace(pdf, date, "/CreationDate ()");
}

// The PDF of a whole print job, read in pieces of the given size.
std::string pdf_of(const std::string& bytes, Paper paper = Paper::a4, std::size_t piece = 4096) {
    std::string pdf, error;
    SheetPdfWriter writer(paper, append, &pdf, fonts());
    SheetReader reader(paper);
    for (std::size_t i = 0; i < bytes.size(); i += piece)
        sheet_read(reader, std::string_view(bytes).substr(i, piece), writer);
    sheet_finish(reader, writer);
    EXPECT_TRUE(writer.finish(error)) << error;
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
        {"ink on the third page only: two blank pages before it", std::string(140, '\n') + "x\f", 3},
        {"line feeds past the last ink add no page", std::string("x") + std::string(500, '\n') + "\f", 1},
        {"a sheet without a form feed", std::string(68, '\n') + "last", 2},
        {"lines only, no form feed: no page", std::string(300, '\n'), 0},
    };
    for (const PageCase& c : cases) {
        const std::string pdf = pdf_of(c.bytes);
        if (c.pages == 0) {
            EXPECT_EQ(pdf, "") << c.what;
            continue;
        }
        EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u) << c.what;
        EXPECT_EQ(page_count(pdf), c.pages) << c.what;
        EXPECT_EQ(undated(pdf_of(c.bytes, Paper::a4, 7)), undated(pdf)) << c.what << ", read in pieces of 7";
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
    SheetPdfWriter writer(Paper::a4, refuse, nullptr, fonts());
    SheetReader reader(Paper::a4);
    sheet_read(reader, "x\f", writer);
    EXPECT_FALSE(writer.finish(error));
    EXPECT_FALSE(error.empty());
}

// The writer looks the fonts up itself when none are given, and not at all
// when no page is made.
TEST(SheetPdf, FontsLookedUpForTheFirstPage) {
    if (!fonts()) GTEST_SKIP() << "no font";
    std::string pdf, error;
    {
        SheetPdfWriter writer(Paper::a4, append, &pdf);
        EXPECT_TRUE(writer.font_family().empty());
        EXPECT_TRUE(writer.finish(error)) << error;
        EXPECT_EQ(pdf, "");
    }
    SheetPdfWriter writer(Paper::a4, append, &pdf);
    SheetReader reader(Paper::a4);
    sheet_read(reader, "x\f", writer);
    EXPECT_FALSE(writer.font_family().empty());
    EXPECT_TRUE(writer.finish(error)) << error;
    EXPECT_EQ(page_count(pdf), 1);
}

}  // namespace
