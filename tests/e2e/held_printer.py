# held_printer.py PATH_FILE OUT: a serial printer that holds its flow, made
# of a pseudo-terminal: raw, with XON/XOFF, held by XOFF from the start. It
# writes the path of its device to PATH_FILE, then on SIGUSR1 sends XON and
# from then on copies what it receives to OUT, until SIGTERM.
import os
import pty
import select
import signal
import sys
import termios
import tty

path_file, out_file = sys.argv[1], sys.argv[2]
master, slave = pty.openpty()
tty.setraw(slave)
attrs = termios.tcgetattr(slave)
attrs[0] |= termios.IXON
termios.tcsetattr(slave, termios.TCSANOW, attrs)
os.write(master, b'\x13')
released = False


def release(*_):
    global released
    released = True


signal.signal(signal.SIGUSR1, release)
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
with open(path_file + '.tmp', 'w') as f:
    f.write(os.ttyname(slave) + '\n')
os.rename(path_file + '.tmp', path_file)
with open(out_file, 'wb') as out:
    sent_xon = False
    while True:
        if released and not sent_xon:
            os.write(master, b'\x11')
            sent_xon = True
        try:
            ready, _, _ = select.select([master], [], [], 0.05)
        except InterruptedError:
            continue
        # Held, nothing is read: the device stays stopped, not merely full.
        if ready and sent_xon:
            out.write(os.read(master, 65536))
            out.flush()
