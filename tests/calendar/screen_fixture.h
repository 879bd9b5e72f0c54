// The whole program on the in-memory machine, fresh for every test.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/fresh_run.h"

class CalendarScreen : public ::testing::Test {
protected:
    void SetUp() override { fresh_machine(); }
    static int run(std::vector<std::string> args = {}) { return run_vemo(std::move(args)); }
};
