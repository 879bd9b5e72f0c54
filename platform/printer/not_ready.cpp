// Why a printer destination is not ready, told for the not-ready box: the
// status byte says only that it is not; this looks again at what the name
// stands for and says why, in the words a user can act on.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "printer.h"

namespace {

// The folder of a path, as the kernel walks to it.
std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Why a path that did not open for writing cannot be written to.
std::string open_problem(const std::string& path, int error, bool device) {
    struct stat st;
    switch (error) {
        case ENOENT:
            if (lstat(path.c_str(), &st) == 0) return "a link to nothing";
            if (stat(folder_of(path).c_str(), &st) != 0) return "no such folder";
            return device ? "no such device" : "it is not there";
        case ENOTDIR:
            return "a part of its path is no folder";
        case EISDIR:
            return "a folder, not a file";
        case EACCES:
        case EPERM:
            return "no permission to write";
        case EROFS:
            return "on a read-only file system";
        case ENXIO:
        case ENODEV:
            return S_ISFIFO(stat(path.c_str(), &st) == 0 ? st.st_mode : 0) ? "a FIFO that no one reads"
                                                                           : "no device behind it";
        case EBUSY:
            return "busy";
        case ELOOP:
            return "a loop of links";
        default: {
            std::string why = errno_reason(error);
            if (!why.empty() && why.back() == '.') why.pop_back();
            return why;
        }
    }
}

// Why a file or device did not open, or, when it opens now, what its status said.
std::string path_problem(const std::string& path, uint8_t status, bool device) {
    struct stat st;
    // A file that is not there yet would be made, so only its folder counts.
    const bool to_make = !device && lstat(path.c_str(), &st) != 0 && errno == ENOENT;
    if (to_make) {
        const std::string folder = folder_of(path);
        if (stat(folder.c_str(), &st) != 0)
            return errno == ENOENT ? "no such folder" : open_problem(folder, errno, false);
        if (!S_ISDIR(st.st_mode)) return "a part of its path is no folder";
        if (access(folder.c_str(), W_OK) != 0) return "no permission to write in its folder";
    } else {
        const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) return open_problem(path, errno, device);
        close(fd);
    }
    if (status & 0x20) return "out of paper";
    if (device) return "the printer reports an error";
    return to_make ? "no file can be made there" : "it cannot be written to";
}

}  // namespace

std::string destination_name(const PrinterDestination& dest) {
    switch (dest.kind) {
        case PrinterKind::none:
            return "";
        case PrinterKind::command:
            return "|" + dest.target;
        case PrinterKind::file:
        case PrinterKind::device:
            break;
    }
    return dest.target;
}

std::string destination_problem(const PrinterDestination& dest, uint8_t status) {
    switch (dest.kind) {
        case PrinterKind::none:
            return "no printer found: set VEMO_PRINTER";
        case PrinterKind::command:
            if (dest.target.find_first_not_of(" \t") == std::string::npos) return "no command after the |";
            if (access("/bin/sh", X_OK) != 0) return "no /bin/sh to run the command";
            return "the command cannot be run";
        case PrinterKind::file:
            return path_problem(dest.target, status, false);
        case PrinterKind::device:
            return path_problem(dest.target, status, true);
    }
    return "not ready";
}
