// The print command: started under /bin/sh with the sheet on a pipe, its
// standard error kept, waited for without blocking the program, and reaped,
// also when it was let go to finish alone.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <vector>

#include "printer.h"

namespace {

// What is kept of a command's standard error; the rest is read and dropped.
constexpr std::size_t error_keep = 4096;
// Without a process descriptor the command's end is looked for this often,
// and a flooded standard error read.
constexpr int reap_poll_ms = 50;
constexpr int drain_ms = 20;

// The print command that runs now, and those left to finish alone.
struct CommandJob {
    pid_t pid = -1;
    int input = -1;   // write end of the command's standard input
    int unread = -1;  // our copy of its read end: what the command left in the pipe
    int errors = -1;  // read end of its standard error
    int exited = -1;  // a process descriptor that turns readable at its end, or -1
    std::string bytes;
    std::size_t written = 0;
    int write_error = 0;
    std::string error_text;
    int status = 0;
    bool status_lost = false;  // reaped by someone else: how it ended is unknown
    bool reaped = false;
};

CommandJob job;
bool job_running = false;
std::vector<CommandJob> let_go;

void close_fd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

bool errors_full(const CommandJob& j) { return j.error_text.size() >= error_keep; }

// Reads what the command's standard error holds now, keeping the first few
// KB; past them, one large read drops what is there, so that a command that
// floods its standard error costs little and is never blocked for long.
void read_errors(CommandJob& j) {
    static char buf[1 << 16];
    while (j.errors >= 0) {
        const bool full = errors_full(j);
        ssize_t n = read(j.errors, buf, full ? sizeof buf : 1024);
        if (n > 0) {
            if (full) return;
            const std::size_t room = error_keep - j.error_text.size();
            j.error_text.append(buf, std::min(room, static_cast<std::size_t>(n)));
        } else if (n == 0) {
            close_fd(j.errors);
        } else {
            if (errno != EINTR) return;  // EAGAIN: nothing more for now
        }
    }
}

// Writes as much of the sheet as the pipe takes now; at the end closes it,
// so that the command sees the end of its input.
void write_some(CommandJob& j) {
    while (j.input >= 0 && j.written < j.bytes.size()) {
        ssize_t n = write(j.input, j.bytes.data() + j.written, j.bytes.size() - j.written);
        if (n > 0) {
            j.written += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            return;
        } else {
            if (n < 0 && errno == EAGAIN) return;
            j.write_error = n < 0 ? errno : EIO;
            close_fd(j.input);
        }
    }
    if (j.written == j.bytes.size()) close_fd(j.input);
}

void close_pipes(CommandJob& j) {
    close_fd(j.errors);
    close_fd(j.input);
    close_fd(j.unread);
}

bool reap(CommandJob& j) {
    if (j.reaped) return true;
    int status = 0;
    pid_t r = waitpid(j.pid, &status, WNOHANG);
    if (r == j.pid || (r < 0 && errno == ECHILD)) {
        j.status = status;
        j.status_lost = r != j.pid;
        j.reaped = true;
        close_fd(j.exited);
    }
    return j.reaped;
}

// The outcome of a command that has ended.
PrinterSend command_outcome(CommandJob& j) {
    read_errors(j);  // what it left in the pipe; a helper it started may hold the pipe open
    int unread = 0;
    if (j.unread >= 0 && ioctl(j.unread, FIONREAD, &unread) != 0) unread = 0;
    close_pipes(j);
    const std::string said = first_text_line(j.error_text);
    if (j.status_lost) return send_failed("exit status unknown.", said);
    if (WIFSIGNALED(j.status)) return send_failed("killed by signal " + std::to_string(WTERMSIG(j.status)) + ".", said);
    const int code = WIFEXITED(j.status) ? WEXITSTATUS(j.status) : 0;
    if (code != 0) return send_failed("exit status " + std::to_string(code) + ".", said);
    if (j.write_error != 0) return send_failed(errno_reason(j.write_error), said);
    if (j.written < j.bytes.size() || unread > 0)
        return send_failed("sheet not all read.", said.empty() ? "The command did not read it all." : said);
    return send_done();
}

int open_process_fd(pid_t pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

}  // namespace

bool print_command_usable(const std::string& command) {
    return command.find_first_not_of(" \t") != std::string::npos && access("/bin/sh", X_OK) == 0;
}

// Nothing of ours but the three pipes reaches the command.
PrinterSend print_command_start(const std::string& command, const std::string& own_dir, std::string_view bytes) {
    if (!print_command_usable(command)) return send_failed("cannot run /bin/sh.");
    // With SIGCHLD ignored (inherited from whoever started us) the kernel
    // would reap the command at once and its exit status would be lost.
    struct sigaction child {};
    if (sigaction(SIGCHLD, nullptr, &child) == 0 && child.sa_handler == SIG_IGN) std::signal(SIGCHLD, SIG_DFL);
    int in[2], err[2];
    if (pipe2(in, O_CLOEXEC) != 0) return send_failed(errno_reason(errno));
    if (pipe2(err, O_CLOEXEC) != 0) {
        const int e = errno;
        close(in[0]);
        close(in[1]);
        return send_failed(errno_reason(e));
    }
    // Room for the whole sheet, so that a command that reads late still
    // gets all of it when vemo stops waiting.
    if (bytes.size() > 4096) fcntl(in[1], F_SETPIPE_SZ, static_cast<int>(std::min<std::size_t>(bytes.size(), 1 << 20)));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Whatever was inherited from vemo's own parent stays out too.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults, empty;
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGXFSZ}) sigaddset(&defaults, sig);
    sigemptyset(&empty);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setsigmask(&attr, &empty);
    // A session of its own: neither the terminal's hang-up nor its signals
    // reach a command left to finish alone.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSID);

    std::vector<std::string> env = print_command_environment(own_dir);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char sh[] = "sh", dash_c[] = "-c";
    std::string cmd = command;
    char* argv[] = {sh, dash_c, cmd.data(), nullptr};
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, "/bin/sh", &actions, &attr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    close(err[1]);
    if (rc != 0) {
        close(in[0]);
        close(in[1]);
        close(err[0]);
        return send_failed("cannot run /bin/sh.");
    }
    job = CommandJob{};
    job.pid = pid;
    // Holding the read end too: a command that ends without reading never
    // makes a write fail (nor raises SIGPIPE), and what it left unread can
    // be counted.
    job.unread = in[0];
    job.input = in[1];
    job.errors = err[0];
    job.exited = open_process_fd(pid);
    job.bytes.assign(bytes);
    fcntl(job.input, F_SETFL, O_NONBLOCK);
    fcntl(job.errors, F_SETFL, O_NONBLOCK);
    job_running = true;
    write_some(job);
    return send_running();
}

void print_command_reap_let_go() {
    for (auto it = let_go.begin(); it != let_go.end();) {
        read_errors(*it);
        it->error_text.clear();
        if (reap(*it)) {
            close_pipes(*it);
            it = let_go.erase(it);
        } else {
            ++it;
        }
    }
}

PrinterSend print_command_wait(int ms, int wake_fd) {
    if (!job_running) return send_failed("nothing is printing.");
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms);
    bool polled = false, woken = false;
    for (;;) {
        write_some(job);
        read_errors(job);
        if (reap(job)) {
            job_running = false;
            return command_outcome(job);
        }
        int left = -1;
        if (ms >= 0) {
            auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
            left = rest > 0 ? static_cast<int>(rest) : 0;
        }
        if (woken || (polled && left == 0)) return send_running();
        pollfd fds[4];
        nfds_t n = 0;
        if (job.input >= 0) fds[n++] = {job.input, POLLOUT, 0};
        // Flooded, the standard error is drained at the pace of drain_ms.
        if (job.errors >= 0 && !errors_full(job)) fds[n++] = {job.errors, POLLIN, 0};
        if (job.exited >= 0) fds[n++] = {job.exited, POLLIN, 0};
        const nfds_t wake = n;
        if (wake_fd >= 0) fds[n++] = {wake_fd, POLLIN, 0};
        int timeout = left;
        if (job.exited < 0 && (timeout < 0 || timeout > reap_poll_ms)) timeout = reap_poll_ms;
        if (job.errors >= 0 && errors_full(job) && (timeout < 0 || timeout > drain_ms)) timeout = drain_ms;
        const int r = poll(fds, n, timeout);
        polled = true;
        if (r < 0 && errno == EINTR && printer_stopping()) {
            // The program is ending: the command goes on alone with what it has.
            print_command_let_go();
            return send_failed("vemo was stopped.");
        }
        woken = r > 0 && wake_fd >= 0 && fds[wake].revents != 0;
    }
}

void print_command_let_go() {
    if (!job_running) return;
    job_running = false;
    // The input ends here (the sheet is in the pipe unless the command never
    // read and the pipe was small). Its standard error stays open and is
    // drained later, so that the command is never killed by writing there.
    write_some(job);
    close_fd(job.input);
    let_go.push_back(std::move(job));
    job = CommandJob{};
}
