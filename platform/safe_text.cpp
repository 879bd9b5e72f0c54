#include "safe_text.h"

#include <cstdint>

namespace {

void append_hex(std::string& out, uint8_t b) {
    static const char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[b >> 4];
    out += digits[b & 15];
}

// The length of the valid UTF-8 sequence at the start of s (0 when the
// first byte does not begin one), and its code point.
std::size_t utf8_sequence(std::string_view s, char32_t& cp) {
    const auto b0 = static_cast<uint8_t>(s[0]);
    std::size_t n;
    char32_t min;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (s.size() < n) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        const auto b = static_cast<uint8_t>(s[i]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    if (cp < min || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
    return n;
}

}  // namespace

std::string safe_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<uint8_t>(text[i]);
        if (b == 0x1B) {
            out += "\\e";
            ++i;
        } else if (b == 0x07) {
            out += "\\a";
            ++i;
        } else if (b < 0x20 || b == 0x7F) {
            append_hex(out, b);
            ++i;
        } else if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
        } else {
            char32_t cp = 0;
            const std::size_t n = utf8_sequence(text.substr(i), cp);
            if (n == 0 || (cp >= 0x80 && cp <= 0x9F)) {
                // Not text, or a C1 control such as CSI: every byte shown.
                const std::size_t bytes = n == 0 ? 1 : n;
                for (std::size_t k = 0; k < bytes; ++k) append_hex(out, static_cast<uint8_t>(text[i + k]));
                i += bytes;
            } else {
                out.append(text.substr(i, n));
                i += n;
            }
        }
    }
    return out;
}
