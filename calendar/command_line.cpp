/*
 * Takes the leading "--" options off an argument list. The scan runs left to right and stops at
 * once on help, version or an unknown option, writing the text for it and leaving the program's
 * result in exit_status. Otherwise the options found are returned and the caller's list is
 * replaced by what is left.
 */
#include "command_line.h"

#include <cstring>
#include <string>

#include "platform.h"

namespace {

const char* const usage =
    "Usage: vemo [--lunar-2100] [margin | -h]\n"
    "       vemo --help | --version\n"
    "\n"
    "A month calendar with the Chinese lunar calendar beside the solar days.\n"
    "\n"
    "  margin        blank lines above the printed sheet's title (default 6)\n"
    "  -h            show a short information box\n"
    "  --lunar-2100  the lunar calendar to 2100 instead of 2000\n"
    "  --help        this text\n"
    "  --version     the version\n"
    "\n"
    "Keys: Up/Down month, Left/Right year, 4/6 day, 5 or + today, L lunar form,\n"
    "H centre, Home/End/PgUp/PgDn corners, Alt-P print, F1 help, any other key quits.\n"
    "\n"
    "Environment:\n"
    "  VEMO_PRINTER  where Alt-P prints: a device or file (appended to), or |command\n"
    "                (e.g. '|lp -o raw', '|vemo-sheet | lp', '|vemo-sheet > month.pdf');\n"
    "                unset: /dev/usb/lp0, then /dev/lp0\n"
    "  NO_COLOR      when set and not empty, the monochrome look\n";

}  // namespace

LongOptions take_long_options(std::vector<char*>& args) {
    LongOptions options;
    std::vector<char*> rest;
    for (char* arg : args) {
        // The first argument without "--" ends the options: with --lunar-2100 8 --help, both 8 and
        // --help land in rest. A program name at the front would do the same, so args must not
        // hold one.
        if (rest.empty() || std::strncmp(arg, "--", 2) != 0) {
            rest.push_back(arg);
        } else if (std::strcmp(arg, "--lunar-2100") == 0) {
            options.lunar_2100 = true;
        } else if (std::strcmp(arg, "--help") == 0) {
            std_write(StdStream::out, usage);
            options.exit_status = 0;
            return options;
        } else if (std::strcmp(arg, "--version") == 0) {
            std_write(StdStream::out, "vemo V2.04\n");
            options.exit_status = 0;
            return options;
        } else {
            std_write(StdStream::err, std::string("vemo: unknown option ") + arg + "\n\n" + usage);
            options.exit_status = 2;
            return options;
        }
    }
    // Only a full scan gets here; the early returns leave args as it came.
    args = rest;
    return options;
}
