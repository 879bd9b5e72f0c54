// The help file: its topic index, built once by reading the file from top
// to bottom, and the help window that shows one topic read afresh from the
// open file until F1 is pressed again.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "input.h"
#include "platform.h"
#include "regular_file.h"
#include "window.h"

HelpTopic help_topics[help_max_topics];
int16_t help_topic_count = 0;
std::FILE* help_file = nullptr;
std::string help_loaded_path;

namespace {

constexpr int piece_max = 79;  // what fits an 80-byte buffer with its terminator

// Reads one piece as fgets into an 80-byte buffer would: at most 79 bytes,
// up to and including a line end. Returns the number of bytes read, which a
// NUL inside the line makes larger than strlen; 0 when nothing could be read.
int read_piece(std::FILE* f, char* buffer) {
    if (f == nullptr) return 0;
    std::clearerr(f);
    int n = 0;
    while (n < piece_max) {
        const int c = std::getc(f);
        if (c == EOF) {
            // A read error counts as nothing read.
            if (std::ferror(f)) return 0;
            break;
        }
        buffer[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    buffer[n] = '\0';
    // Linux has no text mode: take a CR LF line end as LF, as DOS did, so
    // the CR never shows on the page as a note glyph. A CR that filled the
    // 79th byte is joined with the LF that follows it, which keeps the
    // pieces of a CR LF file the same as those of an LF file.
    if (n >= 2 && buffer[n - 2] == '\r' && buffer[n - 1] == '\n') {
        buffer[n - 2] = '\n';
        buffer[--n] = '\0';
    } else if (n == piece_max && buffer[n - 1] == '\r') {
        const int c = std::getc(f);
        if (c == '\n')
            buffer[n - 1] = '\n';
        else if (c != EOF)
            std::ungetc(c, f);
    }
    return n;
}

// The next piece while indexing: a help file can be long enough that a
// stop signal must be able to end the program on the way.
void next_line(char* line) {
    check_stop_signal();
    help_read_line(line);
}

// Indexes the topics of the open help file into help_topics.
void index_topics(std::FILE* f) {
    char line[80];
    next_line(line);
    while (help_topic_count < help_max_topics && std::strncmp(line, "<end>", 5) != 0) {
        if (line[0] != '<') {  // lines ahead of the first header are skipped
            next_line(line);
            continue;
        }
        const long offset = std::ftell(f);
        if (offset < 0 || offset > INT32_MAX) return;  // no position to come back to
        HelpTopic& topic = help_topics[help_topic_count];
        // Fewer than 8 characters after the '<' leave zero bytes behind them.
        std::size_t n = 0;
        for (; n < 8 && line[1 + n]; ++n) topic.name[n] = line[1 + n];
        for (; n < 9; ++n) topic.name[n] = '\0';
        topic.offset = static_cast<int32_t>(offset);
        int lines = 3;
        std::size_t width = 18;
        next_line(line);
        while (line[0] != '<') {
            if (lines < INT16_MAX) ++lines;  // a junk file must not wrap the count
            width = std::max(width, std::strlen(line) + 2);
            next_line(line);
        }
        topic.lines = static_cast<int16_t>(lines);
        topic.width = static_cast<uint16_t>(width);
        ++help_topic_count;
    }
}

}  // namespace

// Reads the next piece of the help file into buffer, or "<end>" when the
// file has nothing more to give.
void help_read_line(char* buffer) {
    if (read_piece(help_file, buffer) == 0) std::strcpy(buffer, "<end>");
}

// Binds F1 to the help window and indexes the help file at path; the same
// path again changes nothing, also when the file was missing the first time.
void help_load(const std::string& path) {
    if (path == help_loaded_path) return;
    // F1 is taken from here on, even when the file cannot be opened.
    hot_key = key_f1;
    hot_key_handler = help_show;
    help_topic_count = 0;
    help_loaded_path = path;
    if (help_file != nullptr) {
        std::fclose(help_file);
        help_file = nullptr;
    }
    // Only a regular file: a device would stream for ever, a FIFO block.
    // Close-on-exec, so that no print command inherits the help file.
    help_file = open_regular_file(path);
    if (help_file == nullptr) return;
    index_topics(help_file);
    // The file stays open: every showing reads its topic from it again.
}

void input_reset() {
    hot_key = 0;
    hot_key_handler = nullptr;
    hot_key_busy = 0;
    help_current = 0;
    help_x = help_y = 0;
    if (help_file != nullptr) std::fclose(help_file);
    help_file = nullptr;
    help_loaded_path.clear();
    help_topic_count = 0;
}

// Shows the current topic in a framed window until F1 comes again, ringing
// the bell at other keys, then gives back the page and the cursor.
void help_show() {
    if (help_current < 0 || help_current >= help_topic_count) return;
    const HelpTopic& topic = help_topics[help_current];
    int row = 0, col = 0;
    cursor_get(&row, &col);
    cursor_set(25, 0);  // out of sight while the window is up
    Window* w = wn_open(help_x, help_y, topic.width, topic.lines + 1, " HELP ", 2);
    std::fseek(help_file, topic.offset, SEEK_SET);
    wn_puts(w, "\n");
    char line[80];
    for (int i = 0; i < topic.lines - 3; ++i) {
        help_read_line(line);
        wn_puts(w, line);
    }
    wn_puts(w, "\n [Help] to return");
    while (get_key() != hot_key) console_bell();
    wn_close(w);
    cursor_set(row, col);
}
