// Placeholder until the ncurses backend lands: enough to link.
#include <cstdio>
#include <cstdlib>

#include "platform.h"

// Answers platform calls with constants and no terminal setup; only key reads, from standard
// input, and the fatal exit do real work.
uint16_t bios_equipment() { return 0x20; }
// The mask turns EOF (-1) into 255, so the result stays within 0-255.
int dos_read_key_byte() { return std::getchar() & 0xFF; }
int dos_key_waiting() { return 1; }
int dos_wait_key(int) { return 1; }
void dos_get_date(int& y, int& m, int& d) { y = 1990; m = 11; d = 15; }
void dos_get_time(int& h, int& m, int& s, int& c) { h = m = s = c = 0; }
std::string program_path() { return "vemo"; }
void console_bell() {}
void console_flush() {}
void fatal_exit(StdStream, std::string_view msg, int status) {
    std::fwrite(msg.data(), 1, msg.size(), stderr);
    std::exit(status);
}
// A not-ready bit, within the 0x28 problem mask, consistent with printer_write returning false.
uint8_t bios_printer_status() { return 0x08; }
bool printer_write(std::string_view) { return false; }
