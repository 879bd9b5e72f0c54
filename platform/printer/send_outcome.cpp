// How a send ended, in words: the outcomes, a failed call in a few plain
// words, and the line a failure box can show of a command's complaint. All
// whole: the box that shows them cuts them to its width.
#include <cerrno>
#include <cstring>

#include "printer.h"

PrinterSend send_done() { return {PrinterSend::done, "", ""}; }

PrinterSend send_failed(std::string reason, std::string detail) {
    return {PrinterSend::failed, std::move(reason), std::move(detail)};
}

PrinterSend send_running() { return {PrinterSend::running, "", ""}; }

std::string errno_reason(int e) {
    switch (e) {
        case ENOSPC:
            return "the device is full.";
        case EDQUOT:
            return "over the disk quota.";
        case EFBIG:
            return "the file is too big.";
        case EIO:
            return "input/output error.";
        case EACCES:
        case EPERM:
            return "permission denied.";
        case ENOENT:
            return "it is not there.";
        case ENXIO:
        case ENODEV:
            return "no such device.";
        case EROFS:
            return "it is read-only.";
        case EPIPE:
            return "the pipe was closed.";
        default: {
            std::string s = std::strerror(e);
            if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') s[0] = static_cast<char>(s[0] - 'A' + 'a');
            return s + ".";
        }
    }
}

std::string first_text_line(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        if (line.find_first_not_of(" \t\r\f\v") != std::string_view::npos) return std::string(line);
    }
    return "";
}
