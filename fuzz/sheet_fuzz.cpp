// Feeds vemo-sheet's reading and both its writers arbitrary print jobs.
// Nothing may crash or overflow; read in pieces the text must be the same
// as read whole and hold no control byte but line and sheet breaks; the PDF
// must come out whole, with a page at least for every sheet that ended.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sheet/escp_parse.h"
#include "sheet/sheet_pdf.h"
#include "sheet/sheet_text.h"

namespace {

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

bool append_text(void* closure, std::string_view bytes) {
    static_cast<std::string*>(closure)->append(bytes);
    return true;
}

cairo_status_t append_pdf(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Passes everything on to a writer and counts the sheets that ended.
struct Counting : SheetSink {
    SheetSink& next;
    uint64_t sheets = 0;
    explicit Counting(SheetSink& n) : next(n) {}
    void line(uint64_t row, const SheetLine& l) override { next.line(row, l); }
    void sheet_end() override {
        ++sheets;
        next.sheet_end();
    }
};

// The text of the job read in pieces of the given size.
std::string text_in_pieces(std::string_view job, Paper paper, std::size_t piece) {
    std::string out;
    SheetTextWriter writer(append_text, &out);
    SheetReader reader(paper);
    for (std::size_t i = 0; i < job.size(); i += piece) sheet_read(reader, job.substr(i, piece), writer);
    sheet_finish(reader, writer);
    if (!writer.finish()) broken("text writer failed");
    return out;
}

const SheetFonts* fonts() {
    static SheetFonts loaded;
    static const bool ok = [] {
        std::string error;
        return load_sheet_fonts(loaded, error);
    }();
    return ok ? &loaded : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte chooses the paper and the size of the pieces.
    const Paper paper = data[0] & 1 ? Paper::letter : Paper::a4;
    const std::size_t piece = 1 + (data[0] >> 1);
    const std::string_view job(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::string whole = sheets_to_text(job, paper);
    if (text_in_pieces(job, paper, piece) != whole) broken("text read in pieces differs");
    for (const char c : whole) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 && c != '\n' && c != '\f') broken("control byte in the text");
    }

    if (const SheetFonts* f = fonts()) {
        std::string pdf, error;
        SheetPdfWriter writer(paper, append_pdf, &pdf, f);
        Counting counting(writer);
        SheetReader reader(paper);
        for (std::size_t i = 0; i < job.size(); i += piece) sheet_read(reader, job.substr(i, piece), counting);
        sheet_finish(reader, counting);
        if (!writer.finish(error)) broken("PDF writer failed");
        if (writer.pages() < counting.sheets) broken("fewer pages than sheets");
        if (writer.pages() == 0 ? !pdf.empty() : pdf.rfind("%PDF-", 0) != 0) broken("PDF begun wrongly");
        if (writer.pages() > 0 && pdf.find("%%EOF") == std::string::npos) broken("PDF not ended");
    }
    return 0;
}
