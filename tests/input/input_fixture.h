// Shared set-up of the input tests: a fresh machine and help state, the
// fixture files, and a look at the page while the help window waits.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "input/input.h"
#include "platform/memory/memory.h"
#include "platform/platform.h"
#include "tests/golden.h"
#include "window/window.h"

// The path of a fixture under tests/golden/input/.
inline std::string fixture(const std::string& name) { return std::string(VEMO_FIXTURES) + "/input/" + name; }

// Puts the machine and every piece of key and help state back to the start.
inline void reset_input() {
    mem::reset();
    input_reset();
    window_reset();
}

// A fresh directory for files a test writes; removed by the test's end.
class TempDir {
public:
    TempDir() {
        std::string templ = ::testing::TempDir() + "vemo_input_XXXXXX";
        std::vector<char> buf(templ.begin(), templ.end());
        buf.push_back('\0');
        path_ = ::mkdtemp(buf.data()) ? buf.data() : "";
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }
    // Writes bytes to a file in the directory and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string p = path_ + "/" + name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

private:
    std::string path_;
};

// What get_key saw while the help window was up: the page and cursor just
// before its first wait, after which the given keys are queued.
struct HelpCapture {
    bool taken = false;
    std::string text;
    std::vector<uint16_t> cells;
    int cursor_row = 0, cursor_col = 0;
};

// Captures the page once the queued keys are used up, then queues more.
inline void capture_when_dry(HelpCapture& cap, std::vector<int> then) {
    mem::set_key_read_hook([&cap, then] {
        if (cap.taken || mem::pending_input() != 0) return;
        cap.taken = true;
        cap.text = mem::page_text();
        cap.cells = mem::page_cells();
        cap.cursor_row = mem::cursor_row();
        cap.cursor_col = mem::cursor_col();
        mem::queue_keys(then);
    });
}
