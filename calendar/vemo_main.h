// The whole program: the command line, start-up, the calendar screen and
// shutdown. The program's main, the tests and the fuzzers all start here.
#pragma once

// Runs vemo with its arguments; returns the exit status.
int vemo_main(int argc, char** argv);
