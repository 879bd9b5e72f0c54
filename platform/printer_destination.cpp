// The printer destination: a device, an appended file or a piped command.
#include "printer_destination.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

extern char** environ;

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

// Writes every byte, going on after short writes and interruptions.
bool write_all(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR && !(printer_should_stop && printer_should_stop())) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Writes to an opened device or file in blocking mode, then closes it.
bool send_to_fd(int fd, std::string_view bytes) {
    if (fd < 0) return false;
    int fl = fcntl(fd, F_GETFL);
    if (fl >= 0) fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    bool ok = write_all(fd, bytes);
    if (close(fd) != 0 && errno != EINTR) ok = false;
    return ok;
}

bool command_usable(const std::string& command) {
    return command.find_first_not_of(" \t") != std::string::npos && access("/bin/sh", X_OK) == 0;
}

// Runs the command under /bin/sh with the bytes on its standard input and
// its output thrown away, and waits for it.
bool send_to_command(const std::string& command, std::string_view bytes) {
    if (!command_usable(command)) return false;
    // A command that stops reading early must not kill the program.
    std::signal(SIGPIPE, SIG_IGN);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults, empty;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    sigemptyset(&empty);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setsigmask(&attr, &empty);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t pid;
    char sh[] = "sh", dash_c[] = "-c";
    std::string cmd = command;
    char* argv[] = {sh, dash_c, cmd.data(), nullptr};
    int rc = posix_spawn(&pid, "/bin/sh", &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    close(fds[0]);
    if (rc != 0) {
        close(fds[1]);
        return false;
    }
    bool ok = write_all(fds[1], bytes);
    close(fds[1]);
    // A stop signal must not wait for a command that may never end (a stuck
    // queue); the command goes on alone with the bytes it has.
    auto stopping = [] { return printer_should_stop && printer_should_stop(); };
    if (stopping()) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR || stopping()) return false;
    }
    // A command that failed (lp without a queue, say) printed nothing.
    return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

PrinterDestination printer_destination(const char* value) {
    if (value && *value == '|') return {PrinterKind::command, value + 1};
    if (value && *value) {
        std::string path = value;
        bool device = under_dev(path) || is_char_device(path);
        return {device ? PrinterKind::device : PrinterKind::file, path};
    }
    for (const char* path : {"/dev/usb/lp0", "/dev/lp0"}) {
        struct stat st;
        if (stat(path, &st) == 0) return {PrinterKind::device, path};
    }
    return {PrinterKind::none, ""};
}

PrinterDestination printer_destination_from_env() { return printer_destination(std::getenv("VEMO_PRINTER")); }

uint8_t printer_status(const PrinterDestination& dest) {
    switch (dest.kind) {
        case PrinterKind::none:
            return status_error;
        case PrinterKind::command:
            return command_usable(dest.target) ? status_ready : status_error;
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

bool printer_send(const PrinterDestination& dest, std::string_view bytes) {
    switch (dest.kind) {
        case PrinterKind::none:
            return false;
        case PrinterKind::command:
            return send_to_command(dest.target, bytes);
        case PrinterKind::file:
            return send_to_fd(open_file(dest.target), bytes);
        case PrinterKind::device:
            return send_to_fd(open_device(dest.target), bytes);
    }
    return false;
}
