// The printed month sheet: the printer-ready check with its retry box, the
// sheet as ESC/P bytes in code page 437, and the closing box.
#include "print_month.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

#include "input.h"
#include "platform.h"
#include "window.h"

int16_t lunar_mode = 0;

namespace {

// The status bits that mean "not ready": I/O error and out of paper.
constexpr uint8_t status_io_error = 0x08;
constexpr uint8_t status_out_of_paper = 0x20;

constexpr char esc = 27;
constexpr char si = 15;   // condensed print on
constexpr char dc2 = 18;  // condensed print off
constexpr char ff = 12;   // form feed

constexpr const char* footer_text = "Printed by vemo V2.04, the month calendar.";

// The grid's pieces, exactly as the printer gets them (code page 437 box
// characters). With tab stops every 8 columns the blanks ahead of a tab do
// not move what follows.
constexpr std::string_view top_frame =
    "\n\t \xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xD1"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xD1\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xD1"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xD1\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xD1"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xD1\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB";
constexpr std::string_view weekday_header =
    "\n\t \xBA   Sun  \xB3  Mon   \xB3  Tue   \xB3  Wen   \xB3  Thr   \xB3"
    "  Fri   \xB3  Sat    \xBA";
// Ends with the first blank of the Sunday column of the line below it.
constexpr std::string_view header_rule =
    "\n\t \xCC\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xD8"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xD8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xD8"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xD8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xD8"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xD8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xB9\n\t \xBA ";
constexpr std::string_view top_blank_line =
    "       \xB3        \xB3        \xB3        \xB3        \xB3        \xB3"
    "         \xBA\n\t \xBA";
constexpr std::string_view empty_cell = "        \xB3";
constexpr std::string_view cell_end = " \xB3";
constexpr std::string_view day_line_end = "  \xBA\n";
constexpr std::string_view blank_line =
    "  \t \xBA        \xB3        \xB3        \xB3        \xB3        \xB3"
    "        \xB3         \xBA\n";
constexpr std::string_view thin_rule =
    "\t \xC7\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC5"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC5"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC5"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB6\n";
constexpr std::string_view day_line_start = "  \t \xBA";
constexpr std::string_view empty_saturday_end = "         \xBA\n";
constexpr std::string_view bottom_frame =
    "\t \xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCF"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCF\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCF"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCF\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCF"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCF\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC";
constexpr std::string_view footer_lead = "\n\n\n\t  ";

// Appends formatted text to the sheet, as the printer stream's formatted
// output would have sent it.
__attribute__((format(printf, 2, 3))) void put(std::string& out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (n > 0) {
        const std::size_t at = out.size();
        out.resize(at + static_cast<std::size_t>(n) + 1);
        std::vsnprintf(out.data() + at, static_cast<std::size_t>(n) + 1, format, again);
        out.resize(at + static_cast<std::size_t>(n));
    }
    va_end(again);
}

void double_strike_on(std::string& out) { put(out, "%c%c", esc, 'G'); }
void double_strike_off(std::string& out) { put(out, "%c%c", esc, 'H'); }

bool is_leap_year(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// The lunar day of a solar date, nothing else of the conversion.
int lunar_day_of(LunarCalendar& calendar, int year, int month, int day) {
    int16_t ly = 0, lm = 0, ld = 0;
    calendar.solar_to_lunar(static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day), ly, lm,
                            ld);
    return ld;
}

// Title line: the capitalised month name and the year, on a lunar sheet
// followed by the lunar months the solar month spans and the zodiac animal.
void put_heading(std::string& out, int top_margin, int month, int year, bool lunar, LunarCalendar& calendar) {
    double_strike_on(out);
    std::string name = month_names[month - 1];
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (int i = 0; i < top_margin; ++i) out += '\n';
    put(out, "\n\t     %s, %d", name.c_str(), year);
    if (lunar) {
        int16_t y1 = 0, m1 = 0, d1 = 0, y2 = 0, m2 = 0, d2 = 0;
        const int16_t y = static_cast<int16_t>(year), m = static_cast<int16_t>(month);
        calendar.solar_to_lunar(y, m, 1, y1, m1, d1);
        // The common-year length, so a leap February ends its caption at the 28th.
        const char* zodiac = calendar.solar_to_lunar(y, m, month_days[month - 1], y2, m2, d2);
        put(out, "     (Lunar) %d.%d > %d.%d Year of %s", y1, m1, y2, m2, zodiac);
    }
    out += "\n\n";
    double_strike_off(out);
}

// One day's 7 characters: the day number double-struck, on a lunar sheet
// followed by its lunar day.
void put_day(std::string& out, int day, int month, int year, bool lunar, LunarCalendar& calendar) {
    if (lunar) {
        const int ld = lunar_day_of(calendar, year, month, day);
        double_strike_on(out);
        put(out, "%2d", day);
        double_strike_off(out);
        if (ld == 1)
            out += " [>1]";
        else if (ld > 9)
            put(out, " (%2d)", ld);
        else
            put(out, "  (%d)", ld);
    } else {
        double_strike_on(out);
        put(out, "  %2d   ", day);
        double_strike_off(out);
    }
}

// The 29th of a leap February, in the cell after the 28th; on a lunar sheet
// in square brackets and not double-struck.
void put_leap_day(std::string& out, int column, int year, bool lunar, LunarCalendar& calendar) {
    if (lunar) {
        const int ld = lunar_day_of(calendar, year, 2, 29);
        if (ld == 1)
            put(out, " %2d [>1]", 29);
        else
            put(out, " %2d [%2d]", 29, ld);
        out += column < 6 ? "\xB3" : " \xBA\n";
    } else {
        double_strike_on(out);
        put(out, "  %2d   ", 29);
        double_strike_off(out);
        out += column < 6 ? cell_end : day_line_end;
    }
}

}  // namespace

std::string month_sheet(int top_margin, int month, int year, bool lunar, LunarCalendar& calendar) {
    std::string out;
    const int first = calendar.weekday_of_first(static_cast<int16_t>(month), static_cast<int16_t>(year));

    put_heading(out, top_margin, month, year, lunar, calendar);
    out += top_frame;
    out += weekday_header;
    if (first < 5) {
        // Sunday to Thursday: an empty grid line stands above the first day
        // line. Friday or Saturday: the day line follows the rule directly.
        out += header_rule;
        out += top_blank_line;
    } else {
        out += header_rule.substr(0, header_rule.size() - 1);
    }
    for (int i = 0; i < first; ++i) out += empty_cell;

    int column = first;
    int week = 0;
    for (int day = 1; day <= month_days[month - 1]; ++day) {
        put_day(out, day, month, year, lunar, calendar);
        if (column < 6) out += cell_end;
        if (++column > 6) {
            ++week;
            if (week < 6) {
                out += day_line_end;
                for (int i = 0; i < 6; ++i) out += blank_line;
                if (week < 5) out += thin_rule;
                out += day_line_start;
            }
            column = 0;
        }
    }
    if (month == 2 && is_leap_year(year)) {
        // Not the end of a week even in the Saturday column: no rule follows.
        put_leap_day(out, column, year, lunar, calendar);
        ++column;
    }
    for (; column < 6; ++column) out += empty_cell;
    if (column == 6) out += empty_saturday_end;
    for (; week < 5; ++week)
        for (int i = 0; i < 6; ++i) out += blank_line;

    out += bottom_frame;
    out += footer_lead;
    out += si;
    out += footer_text;
    out += dc2;
    out += ff;
    return out;
}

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
