// The command line on the in-memory machine, fresh for every test: its
// standard streams, its clock and its page are the memory backend's.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli.h"
#include "platform/memory/memory.h"

inline std::string joined(const std::vector<std::string>& args) {
    std::string s;
    for (const auto& a : args) s += (s.empty() ? "" : " ") + a;
    return s;
}

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override { fresh_machine(); }
    static void fresh_machine() { mem::reset(); }

    // Reads vemo's command line with args after the program's name. The
    // command line never draws: the page stays as it was.
    static CommandLine read(std::vector<std::string> args = {}) {
        args.insert(args.begin(), "vemo");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        mem::set_end_key(-1);  // a command line that waited for a key would abort the test
        const auto before = mem::page_cells();
        const CommandLine line = run_command_line(static_cast<int>(args.size()), argv.data());
        EXPECT_EQ(mem::page_cells(), before) << joined(args);
        EXPECT_EQ(mem::pending_input(), 0u);
        return line;
    }

    // The exit status of an answered command line; -1 when the calendar would start.
    static int run(std::vector<std::string> args = {}) { return read(std::move(args)).exit_status; }
};
