// Printing a month: the printer-ready check with its retry box, the send of
// the sheet, and the closing box.
#include "print_month.h"

#include "input.h"
#include "platform.h"
#include "window.h"

int16_t lunar_mode = 0;

namespace {

// The status bits that mean "not ready": I/O error and out of paper.
constexpr uint8_t status_io_error = 0x08;
constexpr uint8_t status_out_of_paper = 0x20;

}  // namespace

void print_reset() { lunar_mode = 0; }

uint8_t printer_status() { return bios_printer_status(); }

int16_t printer_ready() { return (printer_status() & (status_io_error | status_out_of_paper)) == 0 ? 1 : 0; }

int16_t wait_for_printer() {
    for (;;) {
        if (printer_ready()) return 1;
        help_context("PrintError", 12, 5);
        Window* box = wn_open(20, 20, 40, 4, "Printer", 1);
        wn_printf(box, "\n  Printer(LP1) not ready!");
        wn_printf(box, "\n  Press any key when ready,");
        wn_printf(box, "\n  Q - to quit print ...");
        const KeyCode key = get_key();
        wn_close(box);
        if (key == 'q' || key == 'Q') return 0;
    }
}

void show_print_done() {
    Window* box = wn_open(20, 21, 40, 2, "Printer", 1);
    // The second line feed scrolls the two-row box, leaving both texts in view.
    wn_printf(box, "\n  Finish printing.");
    wn_printf(box, "\n  Press any key to continue ...");
    get_key();
    wn_close(box);
}

int16_t print_month(int top_margin, int month, int year, LunarCalendar& calendar) {
    if (!wait_for_printer()) return 0;
    // Past the lunar table the solar sheet is printed, without any box.
    const bool lunar = lunar_mode == 1 && year <= lunar_last_year;
    // Sent in one go; printer_write flushes. Write errors are not looked at.
    printer_write(month_sheet(top_margin, month, year, lunar, calendar));
    show_print_done();
    return 1;
}
