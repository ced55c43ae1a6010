"""Reads Vlor as a screen reader does, over AT-SPI, and works it from the keyboard alone.

Run inside its own session bus (dbus-run-session). Starts Xvfb on a free display, the
accessibility bus, and the program with Qt's bridge switched on; then checks the tree that the
registry shows, types commands with xdotool and checks what they changed. Writes the trees it
read to the dump file given. Exit status 0 when every check held, 1 otherwise.
"""

import os
import re
import shutil
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []
# Every wait ends as soon as its condition holds; the bound only matters on a loaded machine.
WAIT = 15
heard = []


def listen(event):
    try:
        heard.append((str(event.type), event.source.getRoleName(), event.source.name,
                      event.detail1))
    except Exception:
        pass


def pump(seconds=0.3):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


transcript = []


def check(condition, what):
    transcript.append(("held:   " if condition else "FAILED: ") + what)
    if not condition:
        failures.append(what)
        print("FAIL:", what, flush=True)


def wait_for(probe, seconds=20.0, step=0.1):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = probe()
        if found:
            return found
        pump(step)
    return probe()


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


def children(node):
    try:
        return [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:
        return []


def describe(node):
    states = node.getState()
    marks = [name for name, state in (("focused", pyatspi.STATE_FOCUSED),
                                      ("selected", pyatspi.STATE_SELECTED),
                                      ("checked", pyatspi.STATE_CHECKED))
             if states.contains(state)]
    text = "%s %r" % (node.getRoleName(), node.name)
    try:
        value = node.queryValue().currentValue
        text += " value %s" % value
    except NotImplementedError:
        pass
    if node.getRole() == pyatspi.ROLE_LABEL:
        try:
            text += " text %r" % node.queryText().getText(0, -1)
        except NotImplementedError:
            pass
    if marks:
        text += " [" + ", ".join(marks) + "]"
    return text


def dump(node, depth=0, rows=12):
    lines = ["  " * depth + describe(node)]
    kids = children(node)
    shown = kids if node.getRole() != pyatspi.ROLE_LIST else kids[:rows]
    for kid in shown:
        lines += dump(kid, depth + 1, rows)
    if len(shown) < len(kids):
        lines.append("  " * (depth + 1) + "... %d rows in all" % len(kids))
    return lines


def find_all(node, role=None, name=None):
    found = []
    for kid in children(node):
        if (role is None or kid.getRole() == role) and (name is None or kid.name == name):
            found.append(kid)
        found += find_all(kid, role, name)
    return found


def find(node, role, name):
    hits = find_all(node, role, name)
    return hits[0] if hits else None


def find_starting(node, role, start):
    for kid in find_all(node, role):
        if kid.name.startswith(start):
            return kid
    return None


def number(node):
    """The number a label shows, read through its text."""
    try:
        return float(node.queryText().getText(0, -1))
    except (NotImplementedError, ValueError):
        return 0


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app is not None and app.name == "Vlor":
            return app
    return None


def window(app, title):
    for kid in children(app):
        if kid.name == title:
            return kid
    return None


def keys(display, *strokes):
    for stroke in strokes:
        subprocess.run(["xdotool", "key", "--delay", "60", stroke], check=True,
                       env=dict(os.environ, DISPLAY=display))
        pump(0.3)


def type_text(display, text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True,
                   env=dict(os.environ, DISPLAY=display))
    pump(0.3)


def focus_main(display):
    # No window manager runs, so the main window is given the focus as a user's click would.
    subprocess.run(["xdotool", "search", "--sync", "--name", "^Vlor$", "windowfocus", "--sync"],
                   env=dict(os.environ, DISPLAY=display), stdout=subprocess.DEVNULL)


ROW = re.compile(r"^Value \d+\.\d, Category [^,]+, Description .+, Adv\. -?\d+, "
                 r"Adj\. \d+\.\d$")


def main(program, dump_path):
    # The About box names the version that the program's command line reports.
    version = subprocess.run([program, "--version"], capture_output=True, text=True,
                             check=True).stdout.split()[-1]
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="C")
    vlor = subprocess.Popen([program], env=env)
    report = []
    try:
        app = wait_for(application)
        check(app is not None, "the registry shows an application named Vlor")
        if app is None:
            return
        main_window = wait_for(lambda: window(app, "Vlor"))
        check(main_window is not None, "the main window is named Vlor")
        if main_window is None:
            return
        report.append("== Main window at start")
        report += dump(app)

        expected = [
            (pyatspi.ROLE_PUSH_BUTTON, "Retry: generate"),
            (pyatspi.ROLE_PUSH_BUTTON, "Abort: quit"),
            (pyatspi.ROLE_PUSH_BUTTON, "Help"),
            (pyatspi.ROLE_PUSH_BUTTON, "Roll dice"),
            (pyatspi.ROLE_PUSH_BUTTON, "Delete"),
            (pyatspi.ROLE_PUSH_BUTTON, "Replace"),
            (pyatspi.ROLE_PUSH_BUTTON, "Copy"),
            (pyatspi.ROLE_PUSH_BUTTON, "About Vlor"),
            (pyatspi.ROLE_RADIO_BUTTON, "Gems"),
            (pyatspi.ROLE_RADIO_BUTTON, "Jewels"),
            (pyatspi.ROLE_TEXT, "Quantity"),
            (pyatspi.ROLE_LIST, "Items"),
            (pyatspi.ROLE_IMAGE, "Vlor logo"),
        ]
        for role, name in expected:
            check(find(main_window, role, name) is not None,
                  "main window has a %s named %r" % (pyatspi.Role(role), name))
        check(not find_all(main_window, pyatspi.ROLE_CHECK_BOX),
              "no control of the main window reports itself as a check box")
        total = find(main_window, pyatspi.ROLE_LABEL, "Total Value (g.p.) 0")
        check(total is not None, "the total is named Total Value (g.p.) and its number")
        check(total is not None and not total.queryAction().nActions,
              "the total offers no actions")

        pyatspi.Registry.registerEventListener(
            listen, "focus:", "object:state-changed:focused", "object:state-changed:selected",
            "object:state-changed:showing")
        pump(0.5)
        # Generate from the keyboard: the focus starts on the generate button; Tab to the field.
        focus_main(display)
        quantity = find(main_window, pyatspi.ROLE_TEXT, "Quantity")
        keys(display, "Tab", "Tab", "Tab", "Tab")
        check(quantity is not None and
              wait_for(lambda: quantity.getState().contains(pyatspi.STATE_FOCUSED), WAIT),
              "four Tabs reach the quantity field")
        type_text(display, "5")
        keys(display, "Return")
        items = find(main_window, pyatspi.ROLE_LIST, "Items")
        check(items is not None and wait_for(lambda: items.childCount == 5, WAIT),
              "Enter in the quantity field generated 5 rows")
        rows = children(items)
        for row in rows:
            check(row.getRole() == pyatspi.ROLE_LIST_ITEM, "each row is a list item")
            check(ROW.match(row.name) is not None, "row reads as its fields: %r" % row.name)
        if total is not None:
            check(wait_for(lambda: number(total) > 0, WAIT),
                  "the total's text shows the lines' sum (%s)" % number(total))
            check(total.name == "Total Value (g.p.) %s" % total.queryText().getText(0, -1),
                  "the total's name carries its number: %r" % total.name)

        def focused_row():
            for index, row in enumerate(children(items)):
                if row.getState().contains(pyatspi.STATE_FOCUSED):
                    return index + 1
            return 0

        keys(display, "ctrl+l")
        current = wait_for(focused_row, WAIT) - 1
        check(current >= 0, "Ctrl+L puts the focus on the current row")
        keys(display, "Home")
        check(wait_for(lambda: focused_row() == 1, WAIT), "Home moves the focus to the first row")
        del heard[:]
        keys(display, "Down", "space", "shift+Down")

        def row_states():
            return [(row.getState().contains(pyatspi.STATE_SELECTED),
                     row.getState().contains(pyatspi.STATE_FOCUSED)) for row in children(items)]

        expected_states = [(False, False), (True, False), (True, True), (False, False),
                           (False, False)]
        check(wait_for(lambda: row_states() == expected_states, WAIT),
              "Space and Shift+Down select rows 1 and 2, the focus on row 2: %r" % row_states())
        def said():
            return [name for kind, role, name, _ in heard
                    if kind.startswith("focus") and role == "list item"]

        def chosen():
            return [name for kind, role, name, on in heard
                    if kind == "object:state-changed:selected" and on == 1]

        check(wait_for(lambda: said()[:1] == [rows[1].name] and said()[-1:] == [rows[2].name], WAIT),
              "moving the current row announces it: %r" % said())
        check(wait_for(lambda: rows[1].name in chosen() and rows[2].name in chosen(), WAIT),
              "selecting rows announces them: %r" % chosen())
        report.append("== Heard while moving and selecting")
        report += ["%s %s %r %s" % event for event in heard]
        report.append("== Main window after 5 gems, rows 1 and 2 selected from the keyboard")
        report += dump(main_window)

        before = number(total) if total is not None else 0
        del heard[:]
        keys(display, "Delete")
        check(wait_for(lambda: items.childCount == 3, WAIT), "Delete removed the two selected rows")
        if total is not None:
            check(wait_for(lambda: number(total) < before, WAIT), "the total went down")
        check(wait_for(lambda: any(kind == "object:state-changed:showing" and
                                   role == "notification" and
                                   name == "2 lines deleted, total %s" %
                                   total.queryText().getText(0, -1)
                                   for kind, role, name, _ in heard),
                       WAIT), "the new total was announced: %r" % heard)

        gems = find(main_window, pyatspi.ROLE_RADIO_BUTTON, "Gems")
        jewels = find(main_window, pyatspi.ROLE_RADIO_BUTTON, "Jewels")
        keys(display, "ctrl+j")
        check(wait_for(lambda: jewels.getState().contains(pyatspi.STATE_CHECKED), WAIT) and
              not gems.getState().contains(pyatspi.STATE_CHECKED), "Ctrl+J chose Jewels")
        keys(display, "ctrl+g")
        check(wait_for(lambda: gems.getState().contains(pyatspi.STATE_CHECKED), WAIT) and
              not jewels.getState().contains(pyatspi.STATE_CHECKED), "Ctrl+G chose Gems")

        keys(display, "ctrl+l", "End", "space")
        keys(display, "ctrl+r")
        pump(1.0)
        names = [row.name for row in children(items)]
        check(len(names) == 3, "Ctrl+R kept three rows")
        check(all(ROW.match(name) for name in names), "the new row reads as its fields")

        if shutil.which("xclip"):
            keys(display, "ctrl+c")

            def clipboard():
                return subprocess.run(["xclip", "-o", "-selection", "clipboard"],
                                      env=dict(os.environ, DISPLAY=display),
                                      capture_output=True).stdout

            # Nothing owned the clipboard before, so its first text is what Ctrl+C copied.
            copied = wait_for(clipboard, WAIT)
            # The new line is not selected, so every line is copied.
            check(copied.count(b"\r\n") == 3, "Ctrl+C copied the three lines: %r" % copied)

        keys(display, "F1")
        check(wait_for(lambda: window(app, "Vlor Help"), WAIT) is not None,
              "F1 opened the help window")
        focus_main(display)

        keys(display, "ctrl+d")
        dice = wait_for(lambda: window(app, "Polyhedral Dice Evaluator"), WAIT)
        check(dice is not None, "Ctrl+D opened the dice dialog")
        if dice is not None:
            report.append("== Dice dialog")
            report += dump(dice)
            for role, name in [(pyatspi.ROLE_PUSH_BUTTON, "OK"),
                               (pyatspi.ROLE_PUSH_BUTTON, "Cancel"),
                               (pyatspi.ROLE_PUSH_BUTTON, "Retry: roll"),
                               (pyatspi.ROLE_RADIO_BUTTON, "6 sides"),
                               (pyatspi.ROLE_RADIO_BUTTON, "Custom sides"),
                               (pyatspi.ROLE_TEXT, "Custom number of sides"),
                               (pyatspi.ROLE_TEXT, "Quantity of dice")]:
                check(find(dice, role, name) is not None,
                      "dice dialog has a %s named %r" % (pyatspi.Role(role), name))
            six = find(dice, pyatspi.ROLE_RADIO_BUTTON, "6 sides")
            check(six is not None and six.getState().contains(pyatspi.STATE_CHECKED),
                  "6 sides is checked")
            rolled = find_starting(dice, pyatspi.ROLE_LABEL, "Total ")
            check(rolled is not None, "the dice total is named Total and its number")
            keys(display, "ctrl+r")
            if rolled is not None:
                wait_for(lambda: number(rolled) != 0, WAIT)
            value = number(rolled) if rolled is not None else 0
            check(2 <= value <= 12, "Ctrl+R rolled two six-sided dice: %s" % value)
            keys(display, "F1")
            check(wait_for(lambda: window(app, "Vlor Help: Dice"), WAIT) is not None,
                  "F1 in the dice dialog opened its help")
            subprocess.run(["xdotool", "search", "--sync", "--name",
                            "^Polyhedral Dice Evaluator$", "windowfocus", "--sync"],
                           env=dict(os.environ, DISPLAY=display), stdout=subprocess.DEVNULL)
            keys(display, "Return")
            check(wait_for(lambda: window(app, "Polyhedral Dice Evaluator") is None, WAIT),
                  "Enter closed the dice dialog with OK")
            if quantity is not None:
                wait_for(lambda: quantity.queryText().getText(0, -1) == "%d" % value, WAIT)
            shown = quantity.queryText().getText(0, -1) if quantity is not None else ""
            check(shown == "%d" % value, "OK put the total %d in the quantity field (%r)"
                  % (value, shown))

            # The focus went back to the list; Esc returns it to the quantity field, whose
            # Enter generates the rolled number of items.
            focus_main(display)
            keys(display, "Escape")
            check(wait_for(lambda: quantity.getState().contains(pyatspi.STATE_FOCUSED), WAIT),
                  "Esc in the list gave the focus back to the quantity field")
            keys(display, "Return")
            check(wait_for(lambda: items.childCount == int(value), WAIT),
                  "Enter generated the %d rolled items" % value)

            keys(display, "ctrl+d")
            check(wait_for(lambda: window(app, "Polyhedral Dice Evaluator"), WAIT) is not None,
                  "Ctrl+D opened the dice dialog again")
            keys(display, "Escape")
            check(wait_for(lambda: window(app, "Polyhedral Dice Evaluator") is None, WAIT),
                  "Esc closed it with Cancel")
            check(quantity.queryText().getText(0, -1) == "%d" % value,
                  "Cancel left the quantity field as it was")

            focus_main(display)
            keys(display, "alt+space")
            keys(display, "Up", "Return")
            about = wait_for(lambda: window(app, "About"), WAIT)
            check(about is not None, "the system menu's About... opened the About box")
            if about is not None:
                report.append("== About box")
                report += dump(about)
                check(find(about, pyatspi.ROLE_PUSH_BUTTON, "OK") is not None,
                      "the About box has its OK button")
                check(find(about, pyatspi.ROLE_LABEL, "Vlor version " + version) is not None,
                      "the About box reads its version line")
                keys(display, "Return")
                check(wait_for(lambda: window(app, "About") is None, WAIT),
                      "Enter closed the About box")
            focus_main(display)

        keys(display, "ctrl+q")
        try:
            code = vlor.wait(timeout=10)
        except subprocess.TimeoutExpired:
            code = None
        check(code == 0, "Ctrl+Q ended the program with status 0")
    finally:
        if vlor.poll() is None:
            vlor.kill()
            vlor.wait()
        xvfb.terminate()
        xvfb.wait()
        with open(dump_path, "w") as out:
            out.write("\n".join(report + ["== Checks, in the order of the run"] + transcript) +
                      "\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
    print("%d failed checks" % len(failures) if failures else "all checks held", flush=True)
    sys.exit(1 if failures else 0)
