// Where the printed bytes go on Linux: a printer device, a file that
// collects the pages, or a command that reads them on its standard input.
// Chosen by the environment variable VEMO_PRINTER; plain functions so that
// tests can use them without a terminal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class PrinterKind { none, device, file, command };

struct PrinterDestination {
    PrinterKind kind;
    std::string target;  // the path, or the command line after '|'
};

// Reads a VEMO_PRINTER value (nullptr when unset): "|command", a path, or
// unset/empty for the first of /dev/usb/lp0 and /dev/lp0 that exists.
PrinterDestination printer_destination(const char* value);

// The destination named by the environment right now.
PrinterDestination printer_destination_from_env();

// The BIOS-style status byte of the destination: 08h I/O error,
// 20h out of paper, 10h selected, 80h not busy; 90h means ready.
uint8_t printer_status(const PrinterDestination& dest);

// Asked while a write to a slow device is interrupted by a signal: true
// stops the write (the program is ending), nullptr or false retries.
extern bool (*printer_should_stop)();

// Sends all bytes to the destination (a file is appended to, a command is
// run once for the bytes); false when not every byte went out.
bool printer_send(const PrinterDestination& dest, std::string_view bytes);
