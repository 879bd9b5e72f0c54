// Feeds the help loader and the help window arbitrary files. Nothing may
// crash or read past a buffer, and every shown topic must leave the page
// and cursor exactly as they were.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "input/input.h"
#include "platform/memory/memory.h"
#include "platform/platform.h"
#include "window/window.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = [] {
        char templ[] = "/tmp/vemo-help-fuzz-XXXXXX";
        return std::string(mkdtemp(templ)) + "/vemo.hlp";
    }();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    mem::reset();
    window_reset();
    input_reset();
    help_load(path);
    video_set_cursor(4, 9);
    const auto before = mem::page_cells();
    // Show every indexed topic at a position taken from the data.
    for (int t = 0; t < help_topic_count; ++t) {
        const int x = size > 0 ? data[t % size] % 90 - 5 : 0;
        const int y = size > 1 ? data[(t + 1) % size] % 30 - 3 : 0;
        help_context(help_topics[t].name, x, y);
        mem::queue_keys({key_f1, 'a', key_f1, 'z'});  // open, a bell, close
        if (get_key() != 'z' || mem::page_cells() != before || mem::cursor_row() != 4 || mem::cursor_col() != 9 ||
            mem::out_of_page_accesses() != 0) {
            std::fprintf(stderr, "topic %d did not leave the page as it was\n", t);
            std::abort();
        }
    }
    return 0;
}
