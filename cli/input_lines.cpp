#include "input_lines.h"

#include <string>

#include "platform.h"
#include "safe_text.h"

namespace {

// The bytes of a line a message shows at most.
constexpr std::size_t shown_bytes = 40;

}  // namespace

InputEnd read_input_lines(const std::function<bool(const InputLine&)>& line, const std::function<bool()>& flush) {
    char buffer[65536];
    std::string kept;
    std::size_t length = 0;
    char last = '\0';  // the line's last byte, kept or not
    long number = 0;
    const auto give = [&]() {
        // A CR before the line end is a DOS line end, not part of the line,
        // however long the line is.
        const std::size_t end = length > 0 && last == '\r' ? length - 1 : length;
        const InputLine l{++number, std::string_view(kept).substr(0, end), end};
        const bool go_on = line(l);
        kept.clear();
        length = 0;
        last = '\0';
        return go_on;
    };
    for (;;) {
        if (!flush()) return InputEnd::stopped;
        const long n = std_read(buffer, sizeof buffer);
        if (n < 0) return InputEnd::unreadable;
        if (n == 0) break;
        std::string_view chunk(buffer, static_cast<std::size_t>(n));
        while (!chunk.empty()) {
            const std::size_t newline = chunk.find('\n');
            const std::string_view piece = chunk.substr(0, newline);
            if (kept.size() < kept_line_bytes) kept.append(piece.substr(0, kept_line_bytes - kept.size()));
            length += piece.size();
            if (!piece.empty()) last = piece.back();
            if (newline == std::string_view::npos) break;
            chunk.remove_prefix(newline + 1);
            if (!give()) return InputEnd::stopped;
        }
    }
    if (length > 0 && !give()) return InputEnd::stopped;
    return flush() ? InputEnd::done : InputEnd::stopped;
}

std::string shown_line(const InputLine& line) {
    std::size_t n = line.start.size() < shown_bytes ? line.start.size() : shown_bytes;
    // A cut never splits a UTF-8 character.
    if (n < line.start.size())
        while (n > 0 && (static_cast<unsigned char>(line.start[n]) & 0xC0) == 0x80) --n;
    std::string text(1, '"');
    text.append(safe_text(line.start.substr(0, n)));
    text.push_back('"');
    if (n < line.length) text.append("... (").append(std::to_string(line.length)).append(" bytes)");
    return text;
}
