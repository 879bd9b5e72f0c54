// The standard descriptors, opened on /dev/null where the program was
// started without them (vemo <&- or 2>&-), as shells and daemons do.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform.h"

void std_descriptors_open() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor is this one: those below it are open.
        const int got = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (got >= 0 && got != fd) {
            dup2(got, fd);
            close(got);
        }
    }
}
