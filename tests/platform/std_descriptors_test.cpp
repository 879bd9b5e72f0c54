// A program started with a standard descriptor closed gets /dev/null there,
// so that the next descriptor it opens is none of 0, 1 and 2.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "platform/platform.h"

namespace {

bool is_dev_null(int fd) {
    struct stat got, null;
    return fstat(fd, &got) == 0 && stat("/dev/null", &null) == 0 && S_ISCHR(got.st_mode) && got.st_rdev == null.st_rdev;
}

// In a child: closes the descriptors, opens the standard ones, and ends
// with 0 when each closed one is /dev/null (readable as 0, writable as 1
// and 2), each open one is as it was, and a new pipe lies above 2.
int child_status(const std::vector<int>& closed) {
    const pid_t pid = fork();
    if (pid == 0) {
        int marker[2];
        if (pipe(marker) != 0) _exit(10);
        // The descriptors left open point at the marker pipe, to tell them apart.
        for (int fd = 0; fd <= 2; ++fd) dup2(fd == 0 ? marker[0] : marker[1], fd);
        for (int fd : closed) close(fd);
        std_descriptors_open();
        for (int fd = 0; fd <= 2; ++fd) {
            bool was_closed = false;
            for (int c : closed) was_closed = was_closed || c == fd;
            if (was_closed != is_dev_null(fd)) _exit(20 + fd);
            const int mode = fcntl(fd, F_GETFL) & O_ACCMODE;
            if (was_closed && mode != (fd == 0 ? O_RDONLY : O_WRONLY)) _exit(30 + fd);
        }
        int p[2];
        if (pipe(p) != 0 || p[0] <= 2 || p[1] <= 2) _exit(40);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(StdDescriptors, EachClosedOneBecomesDevNullAndTheOthersStay) {
    const std::vector<std::vector<int>> cases = {{}, {0}, {1}, {2}, {0, 2}, {1, 2}, {0, 1, 2}};
    for (const auto& closed : cases) {
        SCOPED_TRACE(testing::Message() << closed.size() << " closed, the first " << (closed.empty() ? -1 : closed[0]));
        EXPECT_EQ(child_status(closed), 0);
    }
}
