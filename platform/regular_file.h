// Opening a file that the program only reads (the help file), so that a
// name pointing elsewhere than at a file can neither block nor stream.
#pragma once

#include <cstdio>
#include <string>

// Opens path for reading when it names a regular file (also through a
// symbolic link). Anything else, a device, a FIFO, a socket or a
// directory, gives null, as a missing file does; the opening never waits
// (a FIFO without a writer), and reads never wait either.
std::FILE* open_regular_file(const std::string& path);
