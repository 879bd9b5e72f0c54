# huge_sizes.py PROGRAM MAX_KB: the program on a pseudo-terminal of its own,
# resized past what curses can count (32768 and 40000 rows or columns,
# 65535 x 65535), to 3000 x 3000, to the largest size that shows the page
# and back, in single steps and in storms, and started on a huge one. At
# each size it stays alive and says what it needs; back at 80 x 25 its keys
# work at once. Its peak memory (VmHWM) stays under MAX_KB; prints it.
import fcntl
import os
import pty
import select
import struct
import sys
import termios
import time

prog, max_kb = sys.argv[1], int(sys.argv[2])
# The status line's version, the last thing of a page to be drawn.
VERSION = 'V' + os.environ['VEMO_VERSION']
env = dict(os.environ, TERM='xterm-256color', LC_ALL='C.UTF-8')
env.pop('LINES', None)
env.pop('COLUMNS', None)


def fail(why):
    print('FAIL: ' + why, file=sys.stderr)
    sys.exit(1)


class Run:
    """The program on a fresh pty of rows x cols."""

    def __init__(self, rows, cols):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            # The size is set before the program starts: set by the parent, it
            # could come after the program's first look, which finds 0 x 0.
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack('HHHH', rows, cols, 0, 0))
            os.execve(prog, [prog], env)
        self.out = b''

    def resize(self, rows, cols):
        # The kernel sends the resize signal itself when the size changes.
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack('HHHH', rows, cols, 0, 0))

    def read(self, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            ready, _, _ = select.select([self.fd], [], [], max(0.0, end - time.monotonic()))
            if not ready:
                break
            try:
                data = os.read(self.fd, 1 << 16)
            except OSError:
                return
            if not data:
                return
            self.out = (self.out + data)[-(1 << 20):]

    def wait_for(self, text, what, seconds=10):
        """Waits for text in what the program writes from now on; gives the time."""
        self.out = b''
        start = time.monotonic()
        while text.encode() not in self.out:
            if time.monotonic() - start > seconds:
                fail('%s: no "%s" in %.0f s; the end of the output: %r' % (what, text, seconds, self.out[-300:]))
            self.alive(what)
            self.read(0.05)
        return time.monotonic() - start

    def alive(self, what):
        pid, status = os.waitpid(self.pid, os.WNOHANG)
        if pid != 0:
            fail('%s: the program ended (%s)' % (what, os.waitstatus_to_exitcode(status)))

    def peak_kb(self):
        with open('/proc/%d/status' % self.pid) as f:
            for line in f:
                if line.startswith('VmHWM:'):
                    return int(line.split()[1])
        return 0

    def key(self, data):
        os.write(self.fd, data)

    def finish(self, what):
        """Any key that is no command ends the calendar with status 0."""
        self.key(b'x')
        end = time.monotonic() + 10
        while time.monotonic() < end:
            self.read(0.05)
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid != 0:
                code = os.waitstatus_to_exitcode(status)
                if code != 0:
                    fail('%s: status %d' % (what, code))
                return
        fail('%s: x did not end the program' % what)


def too_large(rows, cols):
    """The notice, as much of it as the terminal's width holds."""
    return ('Need at most 1000x500, have %dx%d.' % (cols, rows))[:cols]


peak = 0
run = Run(25, 80)
run.wait_for(VERSION, 'start at 80x25')
for rows, cols in [(32768, 80), (25, 32768), (40000, 80), (25, 40000), (40000, 40000), (65535, 65535),
                   (3000, 3000), (1, 32767), (32767, 1)]:
    what = '%dx%d' % (cols, rows)
    run.resize(rows, cols)
    run.wait_for(too_large(rows, cols), what)
    peak = max(peak, run.peak_kb())
# The largest size that shows the page, centred, then one column more.
run.resize(500, 1000)
run.wait_for(VERSION, '1000x500')
peak = max(peak, run.peak_kb())
run.resize(500, 1001)
run.wait_for(too_large(500, 1001), '1001x500')
# A storm through every size above, then back: the page comes at once.
for _ in range(20):
    for rows, cols in [(32767, 1), (1, 32767), (40000, 40000), (3000, 3000), (500, 1000), (65535, 1)]:
        run.resize(rows, cols)
        run.read(0.001)
run.resize(25, 80)
run.wait_for(VERSION, 'back to 80x25 after the storm')
peak = max(peak, run.peak_kb())
# Keys work: Up shows the next month at once.
today = time.localtime()
next_month = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'Septem', 'October',
              'November', 'December'][today.tm_mon % 12]
run.key(b'\x1b[A')
took = run.wait_for(next_month, 'Up after the storm')
if took > 2:
    fail('a key took %.1f s after the storm' % took)
run.finish('after the storm')

# Started on a terminal too large, it waits with the notice for a usable size.
run = Run(40000, 40000)
run.wait_for(too_large(40000, 40000), 'start at 40000x40000')
run.resize(25, 80)
run.wait_for(VERSION, 'from 40000x40000 to 80x25')
peak = max(peak, run.peak_kb())
run.finish('started at 40000x40000')

print('peak memory: %d kB' % peak)
if peak > max_kb:
    fail('peak memory %d kB, more than %d kB' % (peak, max_kb))
print('PASS huge_sizes')
