// vemo-sheet: turns the calendar's printed sheets (ESC/P bytes on standard
// input) into a PDF or into UTF-8 text on standard output, for printers and
// readers that do not speak ESC/P.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "escp_parse.h"
#include "sheet_font.h"
#include "sheet_pdf.h"
#include "sheet_text.h"

namespace {

constexpr const char* usage_text =
    "Usage: vemo-sheet [--pdf | --text] [--a4 | --letter]\n"
    "Reads printed sheets (ESC/P bytes, each ended by a form feed) on standard\n"
    "input and writes them to standard output.\n"
    "  --pdf      a PDF with one page per sheet (the default)\n"
    "  --text     the sheets as UTF-8 text, a form feed between sheets\n"
    "  --a4       A4 paper (the default)\n"
    "  --letter   US letter paper\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "Example: VEMO_PRINTER='|vemo-sheet | lp' vemo\n";

// The options of one run.
struct Options {
    bool text = false;
    Paper paper = Paper::a4;
};

// Reads all of standard input; false on a read error.
bool read_input(std::string& bytes) {
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) bytes.append(buffer, n);
    return !std::ferror(stdin);
}

// Where the PDF bytes go; the first failure's errno is kept for the message.
struct Output {
    int error = 0;
};

// cairo's writer: standard output.
cairo_status_t write_stdout(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<Output*>(closure);
    if (out->error) return CAIRO_STATUS_WRITE_ERROR;
    if (std::fwrite(data, 1, length, stdout) != length) {
        out->error = errno ? errno : EIO;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

// Flushes standard output; 0, or the errno of the failure.
int finish_stdout() {
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) return errno ? errno : EIO;
    return 0;
}

// Reports a failed write and gives the exit status for it.
int write_failed(int err) {
    std::fprintf(stderr, "vemo-sheet: cannot write standard output: %s\n", std::strerror(err));
    return 1;
}

// Writes the sheets as text.
int run_text(const std::vector<SheetPage>& pages) {
    const std::string text = sheets_to_text(pages);
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) return write_failed(errno ? errno : EIO);
    if (const int err = finish_stdout()) return write_failed(err);
    return 0;
}

// Writes the sheets as a PDF.
int run_pdf(const std::vector<SheetPage>& pages, Paper paper) {
    if (pages.empty()) {
        // No page is better than a blank sheet of paper at the end of a pipe.
        std::fputs("vemo-sheet: no sheet on standard input, no PDF written\n", stderr);
        return 1;
    }
    SheetFonts fonts;
    std::string error;
    if (!load_sheet_fonts(fonts, error)) {
        std::fprintf(stderr, "vemo-sheet: %s\n", error.c_str());
        return 1;
    }
    if (fonts.family != sheet_font_family)
        std::fprintf(stderr, "vemo-sheet: \"%s\" not found, using \"%s\"\n", sheet_font_family, fonts.family.c_str());
    Output out;
    const bool ok = write_pdf(pages, paper, fonts, write_stdout, &out, error);
    free_sheet_fonts(fonts);
    if (out.error) return write_failed(out.error);
    if (!ok) {
        std::fprintf(stderr, "vemo-sheet: cannot make the PDF: %s\n", error.c_str());
        return 1;
    }
    if (const int err = finish_stdout()) return write_failed(err);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage_text, stdout);
            return finish_stdout() ? 1 : 0;
        }
        if (arg == "--version") {
            std::puts("vemo-sheet V" VEMO_VERSION);
            return finish_stdout() ? 1 : 0;
        }
        if (arg == "--pdf") {
            options.text = false;
        } else if (arg == "--text") {
            options.text = true;
        } else if (arg == "--a4") {
            options.paper = Paper::a4;
        } else if (arg == "--letter") {
            options.paper = Paper::letter;
        } else {
            std::fprintf(stderr, "vemo-sheet: unknown option '%s'\n", argv[i]);
            std::fputs(usage_text, stderr);
            return 2;
        }
    }
    std::string bytes;
    if (!read_input(bytes)) {
        std::fprintf(stderr, "vemo-sheet: cannot read standard input: %s\n", std::strerror(errno));
        return 1;
    }
    const std::vector<SheetPage> pages = parse_sheets(bytes);
    return options.text ? run_text(pages) : run_pdf(pages, options.paper);
}
