// Where the printed bytes go on Linux: a printer device, a file that
// collects the pages, or a command that reads them on its standard input.
// Chosen by the environment variable VEMO_PRINTER; plain functions so that
// tests can use them without a terminal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform.h"  // PrinterSend

enum class PrinterKind { none, device, file, command };

struct PrinterDestination {
    PrinterKind kind;
    std::string target;   // the path, or the command line after '|'
    std::string own_dir;  // command: the folder put first on its PATH (empty: PATH as it is)
};

// Reads a VEMO_PRINTER value (nullptr when unset): "|command", a path, or
// unset/empty for the first of /dev/usb/lp0 and /dev/lp0 that exists.
PrinterDestination printer_destination(const char* value);

// The destination named by the environment right now.
PrinterDestination printer_destination_from_env();

// The BIOS-style status byte of the destination: 08h I/O error,
// 20h out of paper, 10h selected, 80h not busy; 90h means ready.
uint8_t printer_status(const PrinterDestination& dest);

// Asked while a write or a wait is interrupted by a signal: true stops it
// (the program is ending), nullptr or false goes on.
extern bool (*printer_should_stop)();

// Sends all bytes to the destination. A device or a file is written at once
// (a file is appended to, and cut back to its earlier length when a write
// fails part way). A command is started under /bin/sh with the bytes on its
// standard input, its output thrown away and its standard error kept, and
// is waited for at most ms (ms < 0: until it ends).
PrinterSend printer_send(const PrinterDestination& dest, std::string_view bytes, int ms = -1);

// Waits at most ms (< 0: no limit) more for the running command to end;
// wake_fd becoming readable (a key on the terminal) ends the wait early.
PrinterSend printer_send_wait(int ms, int wake_fd = -1);

// Stops waiting for the running command: it finishes alone, and is reaped
// by a later send.
void printer_send_let_go();

// The first line of text that is not blank, its control bytes shown as \e,
// \a or \xNN, cut to width bytes: what a failure box can show of a
// command's standard error.
std::string first_text_line(std::string_view text, std::size_t width);
