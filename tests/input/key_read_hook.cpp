// The link-time wrapper of the key-byte read (see CMakeLists.txt).
#include "input_fixture.h"

std::function<void()> before_key_read;

extern "C" int __real__Z17dos_read_key_bytev();

// Runs the test's hook, then reads the byte as usual.
extern "C" int __wrap__Z17dos_read_key_bytev() {
    if (before_key_read) before_key_read();
    return __real__Z17dos_read_key_bytev();
}
