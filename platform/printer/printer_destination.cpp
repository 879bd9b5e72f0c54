// The printer destination: what a VEMO_PRINTER value names, its status, and
// the send to a device or an appended file; a command goes to
// print_command.cpp. Failures are told in a few words, whole.
#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "printer.h"

bool (*printer_should_stop)() = nullptr;

namespace {

constexpr uint8_t status_ready = 0x90;  // not busy, selected
constexpr uint8_t status_error = 0x08;  // I/O error

bool under_dev(const std::string& path) { return path.rfind("/dev/", 0) == 0; }

bool is_char_device(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

// Opens a device without ever creating anything in its place.
int open_device(const std::string& path) {
    return open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

// Opens a file for appending, creating it only where nothing (not even a
// dangling link) stands; O_NONBLOCK so that a FIFO without a reader fails.
int open_file(const std::string& path) {
    constexpr int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = open(path.c_str(), flags);
        if (fd >= 0 || errno != ENOENT) return fd;
        fd = open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Writes every byte, going on after short writes and interruptions; the
// errno of the write that failed, or 0. written counts what went out.
int write_all(int fd, std::string_view bytes, std::size_t& written) {
    written = 0;
    while (written < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR && !printer_stopping()) continue;
            return errno;
        }
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

// Writes to an opened device or file in blocking mode, then closes it. An
// ordinary file that fails part way is cut back to the length it had, so
// the earlier sheets stay whole and no torn sheet is left behind.
PrinterSend send_to_fd(int fd, std::string_view bytes) {
    if (fd < 0) return send_failed(errno_reason(errno));
    int fl = fcntl(fd, F_GETFL);
    if (fl >= 0) fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    struct stat st;
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const off_t before = regular ? st.st_size : 0;
    // A file-size limit, or a FIFO whose reader goes away, must give an
    // error here, not end the program; both signals are put back after.
    struct sigaction ignore {
    }, old_xfsz{}, old_pipe{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &old_xfsz);
    sigaction(SIGPIPE, &ignore, &old_pipe);
    std::size_t written = 0;
    const int err = write_all(fd, bytes, written);
    sigaction(SIGPIPE, &old_pipe, nullptr);
    sigaction(SIGXFSZ, &old_xfsz, nullptr);
    if (err == 0 && close(fd) != 0 && errno != EINTR) return send_failed(errno_reason(errno));
    if (err == 0) return send_done();
    std::string detail;
    if (regular && written > 0)
        detail =
            ftruncate(fd, before) == 0 ? "The file keeps its earlier sheets." : "Part of the sheet is in the file.";
    close(fd);
    return send_failed(errno_reason(err), detail);
}

}  // namespace

bool printer_stopping() { return printer_should_stop && printer_should_stop(); }

PrinterDestination destination_from_value(const char* value) {
    if (value && *value == '|') return {PrinterKind::command, value + 1, ""};
    if (value && *value) {
        std::string path = value;
        bool device = under_dev(path) || is_char_device(path);
        return {device ? PrinterKind::device : PrinterKind::file, path, ""};
    }
    for (const char* path : {"/dev/usb/lp0", "/dev/lp0"}) {
        struct stat st;
        if (stat(path, &st) == 0) return {PrinterKind::device, path, ""};
    }
    return {PrinterKind::none, "", ""};
}

PrinterDestination destination_from_env() { return destination_from_value(std::getenv("VEMO_PRINTER")); }

uint8_t destination_status(const PrinterDestination& dest) {
    print_command_reap_let_go();
    switch (dest.kind) {
        case PrinterKind::none:
            return status_error;
        case PrinterKind::command:
            return print_command_usable(dest.target) ? status_ready : status_error;
        case PrinterKind::file: {
            int fd = open_file(dest.target);
            if (fd < 0) return status_error;
            close(fd);
            return status_ready;
        }
        case PrinterKind::device: {
            int fd = open_device(dest.target);
            if (fd < 0) return status_error;
            int raw = 0;
            uint8_t status = status_ready;
            if (ioctl(fd, LPGETSTATUS, &raw) == 0) {
                // The port's error and acknowledge lines are active low; the BIOS byte is not.
                status = static_cast<uint8_t>((raw & 0xF8) ^ 0x48);
            } else if (errno != ENOTTY && errno != EINVAL) {
                status = status_error;
            }
            close(fd);
            return status;
        }
    }
    return status_error;
}

PrinterSend destination_send(const PrinterDestination& dest, std::string_view bytes, int ms) {
    print_command_reap_let_go();
    print_command_let_go();  // one print at a time
    switch (dest.kind) {
        case PrinterKind::none:
            return send_failed("no printer.");
        case PrinterKind::command: {
            PrinterSend s = print_command_start(dest.target, dest.own_dir, bytes);
            return s.state == PrinterSend::running ? print_command_wait(ms) : s;
        }
        case PrinterKind::file:
            return send_to_fd(open_file(dest.target), bytes);
        case PrinterKind::device:
            return send_to_fd(open_device(dest.target), bytes);
    }
    return send_failed("no printer.");
}
