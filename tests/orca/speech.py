"""What a blind user hears of Vlor: Orca itself reads the program while the keyboard alone works it.

Run inside a session bus of its own (dbus-run-session). Starts Xvfb, openbox and the
accessibility bus, then Orca with speech through speech-dispatcher to a null sound device, and
the program; presses keys with xdotool and reads what Orca spoke from its debug log (the lines
"SPEECH OUTPUT"). Arguments: the program, the private Orca launcher and the transcript to write.
Exit status 0 when every check held, 1 otherwise, 77 when Orca does not speak at all here.
"""

import ctypes
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

failures = []
transcript = []
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)' ?\{'established'")


def check(condition, what):
    transcript.append(("held:   " if condition else "FAILED: ") + what)
    if not condition:
        failures.append(what)
        print("FAIL:", what, flush=True)


def start_xvfb():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    return xvfb, ":" + number.decode().strip()


def root_property(display, name, delete=False):
    """Whether the root window of display has the property name; with delete, it has it no
    more. Through the X library itself, which every X client here already loads."""
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XGetWindowProperty.argtypes = [
        ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
        ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
    xlib.XDeleteProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = xlib.XOpenDisplay(display.encode())
    if not connection:
        return False
    try:
        atom = xlib.XInternAtom(connection, name.encode(), 1)
        if atom == 0:
            return False
        root = xlib.XDefaultRootWindow(connection)
        kind, size = ctypes.c_ulong(), ctypes.c_int()
        count, left, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        status = xlib.XGetWindowProperty(connection, root, atom, 0, 1, 0, 0, ctypes.byref(kind),
                                         ctypes.byref(size), ctypes.byref(count),
                                         ctypes.byref(left), ctypes.byref(data))
        if data:
            xlib.XFree(data)
        if delete:
            xlib.XDeleteProperty(connection, root, atom)
        return status == 0 and kind.value != 0
    finally:
        xlib.XCloseDisplay(connection)


def window_manager_runs(display):
    """Whether a window manager has taken the screen: it puts its check window on the root."""
    return root_property(display, "_NET_SUPPORTING_WM_CHECK")


def start_window_manager(env, log_path):
    """openbox, once it has taken the screen. A window manager that cannot yet reach a server
    just started ends at once, so it is started again, a few times."""
    for _ in range(3):
        with open(log_path, "a") as log:
            manager = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=log,
                                       stderr=log)
        end = time.monotonic() + 10
        while manager.poll() is None and time.monotonic() < end:
            if window_manager_runs(env["DISPLAY"]):
                return manager
            time.sleep(0.1)
        if manager.poll() is None:
            return manager
    with open(log_path) as log:
        sys.exit("openbox did not start: " + log.read())


class Log:
    """Orca's debug log, read as it grows."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.pending = ""

    def spoken(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                log.seek(self.offset)
                chunk = log.read()
                self.offset = log.tell()
        except FileNotFoundError:
            return []
        text = self.pending + chunk
        lines = text.split("\n")
        self.pending = lines.pop()
        return [m.group(1) for m in map(SPOKEN.search, lines) if m]

    def settle(self, quiet=1.0, longest=6.0):
        """What is spoken until Orca has been quiet for a while."""
        heard = []
        start = last = time.monotonic()
        while True:
            now = time.monotonic()
            if now - last >= quiet and now - start >= quiet or now - start >= longest:
                return heard
            fresh = self.spoken()
            if fresh:
                heard += fresh
                last = time.monotonic()
            time.sleep(0.05)


class Session:
    def __init__(self, display, log, env):
        self.display = display
        self.env = env
        self.log = log
        self.steps = []

    def wait(self, label, pattern, longest=20.0):
        """What is spoken until a line matches pattern, or until longest seconds have gone."""
        heard = []
        end = time.monotonic() + longest
        while time.monotonic() < end and not any(re.search(pattern, said) for said in heard):
            heard += self.log.settle(0.5, 2.0)
        heard += self.log.settle(1.0)
        self.steps.append((label, heard))
        return " | ".join(heard)

    def press(self, label, *strokes, text=None, quiet=1.0):
        env = dict(self.env, DISPLAY=self.display)
        self.log.settle(0.2, 0.5)
        if text is not None:
            subprocess.run(["xdotool", "type", "--delay", "80", text], check=True, env=env)
        for stroke in strokes:
            subprocess.run(["xdotool", "key", "--delay", "80", stroke], check=True, env=env)
        heard = self.log.settle(quiet)
        self.steps.append((label, heard))
        return " | ".join(heard)


def main(program, launcher, out_path):
    home = tempfile.mkdtemp(prefix="vlor-orca-")
    runtime = os.path.join(home, "runtime")
    os.mkdir(runtime, 0o700)
    os.makedirs(os.path.join(home, ".config", "speech-dispatcher"))
    with open(os.path.join(home, ".config", "speech-dispatcher", "speechd.conf"), "w") as conf:
        conf.write('AudioOutputMethod "alsa"\nDefaultModule espeak-ng\n')
    with open(os.path.join(home, ".asoundrc"), "w") as conf:
        conf.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
    prefs = os.path.join(home, "orca")
    os.mkdir(prefs)
    log_path = os.path.join(home, "orca.log")

    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, HOME=home, XDG_RUNTIME_DIR=runtime, LC_ALL="C.UTF-8",
               LANG="C.UTF-8", XDG_CONFIG_HOME=os.path.join(home, ".config"))
    env.pop("QT_QPA_PLATFORM", None)
    started = []
    skipped = False
    try:
        started.append(start_window_manager(env, os.path.join(home, "openbox.log")))
        bus_launcher = next(p for p in ("/usr/libexec/at-spi-bus-launcher",
                                        "/usr/lib/at-spi2-core/at-spi-bus-launcher")
                            if os.path.exists(p))
        started.append(subprocess.Popen([bus_launcher, "--launch-immediately"], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        subprocess.run(["gsettings", "set", "org.gnome.desktop.interface",
                        "toolkit-accessibility", "true"], env=env, check=False)
        time.sleep(1)
        orca = subprocess.Popen(["/usr/bin/python3", launcher, prefs, log_path], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        started.append(orca)
        log = Log(log_path)
        if not log.settle(3.0, 20.0):
            print("skipped: Orca spoke nothing at start (no speech output here)", flush=True)
            skipped = True
            return
        vlor = subprocess.Popen([program], env=dict(env, QT_QPA_PLATFORM="xcb",
                                                    QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        started.append(vlor)
        session = Session(display, log, env)
        run(session, vlor, program)
        check(orca.poll() is None, "Orca ran to the end of the session")
    finally:
        for process in reversed(started):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        xvfb.terminate()
        xvfb.wait()
        if os.path.exists(log_path):
            shutil.copy(log_path, os.path.join(os.path.dirname(out_path) or ".", "orca-log.txt"))
        shutil.rmtree(home, ignore_errors=True)
        lines = []
        for label, heard in session.steps if "session" in locals() else []:
            lines.append("== " + label)
            lines += ["   " + said for said in heard]
        with open(out_path, "w") as out:
            out.write("\n".join(lines + ["== Checks, in the order of the run"] + transcript) +
                      "\n")
    return skipped


ROW = re.compile(r"Value -?\d+(\.\d)?, (Category [^,]+, )?Description .+, Adv\. -?\d+, "
                 r"Adj\. -?\d+(\.\d)?\.?$")
NOTE = "notification "


def words(heard):
    """What was spoken, without Orca's echo of the keys pressed (those end with a blank)."""
    return [said for said in heard if not said.endswith(" ")]


# The session under way; on a loaded machine speech may come after a step seemed quiet.
current = None


def again_from_window(heard):
    """Whether the window and the list were said again, as for a new focus from elsewhere; only
    asked once what the step must say has been heard, so nothing is waited for."""
    return any(re.search(r"^Vlor dialog|^List with", said) for said in words(heard))


def spoke(heard, pattern, longest=8.0):
    """Whether a line of heard matches pattern. While heard is the step under way, speech that
    comes later is waited for, up to longest seconds, and kept with the step."""
    found = lambda: any(re.search(pattern, said) for said in words(heard))
    if current is not None and current.steps and heard is current.steps[-1][1]:
        end = time.monotonic() + longest
        while not found() and time.monotonic() < end:
            heard += current.log.settle(0.5, 1.0)
    return found()


def run(s, vlor, program):
    global current
    current = s
    said = s.wait("start", r"push button")
    check("Vlor" in said, "the main window is spoken at start: %r (window manager %s, program %s)"
          % (said, "running" if window_manager_runs(s.display) else "gone",
             "running" if vlor.poll() is None else "ended with %s" % vlor.returncode))
    s.press("Tab to Quantity", "Tab", "Tab", "Tab", "Tab")
    check(spoke(s.steps[-1][1], r"^Quantity text"), "four Tabs reach the Quantity field")
    s.press("5 and Enter", "Return", text="5")
    heard = s.steps[-1][1]
    check(spoke(heard, NOTE + r"5 items, total \d+\.\d"),
          "Quantity 5 and Enter speaks the new total: %r" % words(heard))
    s.press("Ctrl+L", "ctrl+l")
    heard = words(s.steps[-1][1])
    check(bool(heard) and ROW.match(heard[-1]) is not None,
          "Ctrl+L speaks the current line last: %r" % heard)
    s.press("Home", "Home")
    s.press("Down", "Down")
    check(spoke(s.steps[-1][1], ROW.pattern), "Down speaks the next line")
    s.press("Space", "space")
    check(spoke(s.steps[-1][1], r"^selected"), "Space speaks the selection")
    s.press("Delete", "Delete")
    heard = s.steps[-1][1]
    check(spoke(heard, NOTE + r"1 line deleted, total \d+\.\d"),
          "Delete speaks the new total: %r" % words(heard))
    check(spoke(heard, ROW.pattern), "Delete speaks the line now current: %r" % words(heard))
    check(not again_from_window(heard),
          "Delete does not start again from the window: %r" % words(heard))
    s.press("Down", "Down")
    check(spoke(s.steps[-1][1], ROW.pattern), "Down after Delete speaks the next line")
    s.press("Ctrl+J", "ctrl+j")
    check(spoke(s.steps[-1][1], NOTE + "Jewels chosen"), "Ctrl+J speaks Jewels")
    s.press("Ctrl+G", "ctrl+g")
    check(spoke(s.steps[-1][1], NOTE + "Gems chosen"), "Ctrl+G speaks Gems")
    s.press("Space", "space")
    s.press("Ctrl+R", "ctrl+r")
    heard = s.steps[-1][1]
    check(spoke(heard, NOTE + r"replaced by -?\d+\.\d [A-Z].* at line \d+, total \d+\.\d"),
          "Ctrl+R speaks what replaced the line and the new total: %r" % words(heard))
    check(not again_from_window(heard),
          "Ctrl+R does not start again from the window: %r" % words(heard))
    s.press("Ctrl+C", "ctrl+c")
    check(spoke(s.steps[-1][1], NOTE + r"4 lines copied"), "Ctrl+C speaks what it copied")
    s.press("Ctrl+D", "ctrl+d")
    check(spoke(s.steps[-1][1], "Polyhedral Dice Evaluator"), "Ctrl+D speaks the dice dialog")
    s.press("Ctrl+R in the dice dialog", "ctrl+r")
    heard = s.steps[-1][1]
    check(spoke(heard, NOTE + r"2 dice of 6 sides, total \d+"),
          "Ctrl+R in the dice dialog speaks the roll: %r" % words(heard))
    s.press("Enter (OK)", "Return")
    check(spoke(s.steps[-1][1], NOTE + r"Quantity \d+"), "OK speaks the new quantity")
    s.press("F1", "F1", quiet=1.5)
    check(spoke(s.steps[-1][1], "Vlor Help"), "F1 speaks the help window")
    help_from = len(s.steps) - 1
    s.press("Tab to the page", "Tab")
    heard = s.steps[-1][1]
    check(spoke(heard, "^The main window") and not any("label" in said for said in words(heard)),
          "the page is spoken by its title, not as a label: %r" % words(heard))
    # Found text puts the caret on a line with a picture, and the page speaks that line as the
    # focus comes back to it.
    s.press("Ctrl+F", "ctrl+f")
    s.press("find Logo", "Return", text="Logo")
    s.press("Escape to the page", "Escape")
    heard = s.steps[-1][1]
    check(spoke(heard, r"the logo Logo") and not any("1506" in said for said in words(heard)),
          "the line of a picture speaks the picture's text: %r" % words(heard))
    s.press("Tab to a link", "Tab")
    heard = s.steps[-1][1]
    check(spoke(heard, NOTE + "link "), "Tab in the page speaks a link: %r" % words(heard))
    s.press("Enter on the link", "Return")
    check(spoke(s.steps[-1][1], NOTE + r"\w"), "Enter on a link speaks the page it leads to")
    s.press("Alt+Left", "alt+Left")
    check(spoke(s.steps[-1][1], NOTE + r"\w"), "Alt+Left speaks the page it goes back to")
    help_said = [said for _, heard in s.steps[help_from:] for said in heard]
    check(not any("[OBJ]" in said or "\ufffc" in said for said in help_said),
          "no picture of help is spoken as an object")
    s.press("Escape closes help", "Escape")
    s.press("Shift+F10", "shift+F10")
    heard = s.steps[-1][1]
    check(spoke(heard, r"^(Move|Minimi[sz]e|Close)"),
          "Shift+F10 speaks the system menu's first item that can be chosen: %r" % words(heard))
    s.press("Escape", "Escape")
    s.press("Escape to Quantity", "Escape")
    check(spoke(s.steps[-1][1], r"^Quantity text"), "Escape in the list returns to Quantity")
    s.press("x and Enter", "ctrl+a", "BackSpace", "x", "Return")
    check(spoke(s.steps[-1][1], NOTE + "not a quantity"), "a refused quantity is spoken")
    s.press("Menu in Quantity", "Menu")
    heard = s.steps[-1][1]
    check(spoke(heard, r"^(Move|Minimi[sz]e|Close)"),
          "the Menu key in Quantity opens the system menu: %r" % words(heard))
    s.press("Escape", "Escape")
    s.press("type 40", "ctrl+a", "BackSpace", "4", "0")
    s.press("Shift+Tab, Tab", "shift+Tab", "Tab")
    check(spoke(s.steps[-1][1], r"^40 selected"), "the quantity 40 is read whole")
    s.press("Ctrl+Left", "ctrl+Left")
    s.press("Ctrl+Right", "ctrl+Right")
    s.press("Tab", "Tab", quiet=2.0)
    check(spoke(s.steps[-1][1], r"^Gems"),
          "after word moves in Quantity, Tab speaks the next control: the program answers")
    quit_by_keyboard(s, vlor, "the program")
    late_start(s, program)


def quit_by_keyboard(s, program, which):
    s.press("Ctrl+Q", "ctrl+q")
    try:
        code = program.wait(timeout=10)
    except subprocess.TimeoutExpired:
        code = None
    check(code == 0, "Ctrl+Q ended %s with status 0" % which)


def active_program(s):
    """The process whose window the window manager says is active, if any."""
    found = subprocess.run(["xdotool", "getactivewindow", "getwindowpid"], env=s.env,
                           capture_output=True, text=True)
    return int(found.stdout) if found.returncode == 0 and found.stdout.strip().isdigit() else None


def late_start(s, path):
    """Where a program's window takes the focus before the program has reached the screen reader,
    as on a busy machine, the window is spoken once it has. The program gets a message bus of its
    own, where it learns of the accessibility bus only when its window is already active."""
    here = os.path.dirname(os.path.abspath(__file__))
    started = []
    # The session also names the accessibility bus on the root window, where Qt 6.4 reads it at
    # start, announces its connection before anyone listens and then never asks again; so the
    # program learns of the bus from its own message bus alone.
    root_property(s.display, "AT_SPI_BUS", delete=True)
    try:
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"],
                               env=s.env, stdout=subprocess.PIPE, text=True)
        started.append(bus)
        address = bus.stdout.readline().strip()
        program = subprocess.Popen([path], env=dict(
            s.env, DBUS_SESSION_BUS_ADDRESS=address, QT_QPA_PLATFORM="xcb",
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        started.append(program)
        end = time.monotonic() + 20
        while active_program(s) != program.pid and time.monotonic() < end:
            time.sleep(0.1)
        check(active_program(s) == program.pid, "a second program's window is active")
        s.log.settle(1.0)
        link = subprocess.Popen(["/usr/bin/python3", os.path.join(here, "late_accessibility_bus.py"),
                                 address], env=s.env, stdout=subprocess.PIPE, text=True)
        started.append(link)
        link.stdout.readline()
        said = s.wait("a window active before the screen reader is reached", r"push button")
        check("Vlor" in said and "push button" in said,
              "a window active before the program reached the screen reader is spoken: %r" % said)
        quit_by_keyboard(s, program, "the second program")
    finally:
        for process in reversed(started):
            if process.poll() is None:
                process.terminate()
                process.wait()


if __name__ == "__main__":
    if main(sys.argv[1], sys.argv[2], sys.argv[3]):
        sys.exit(77)
    print("%d failed checks" % len(failures) if failures else "all checks held", flush=True)
    sys.exit(1 if failures else 0)
