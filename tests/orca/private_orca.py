"""Starts Orca as its own launcher does, with three differences that a test needs.

It looks for no other Orca to replace, so that a user's screen reader on the same machine is left
alone; it runs under a process name of its own; and it writes its debug log line by line, so that
what it spoke can be read while it runs. Arguments: the preferences folder and the log file.
"""

import sys

sys.prefix = "/usr"

from orca import debug  # noqa: E402
from orca import settings  # noqa: E402, F401


def name_process(name):
    try:
        from ctypes import byref, cdll, create_string_buffer
        libc = cdll.LoadLibrary("libc.so.6")
        text = create_string_buffer(name.encode())
        libc.prctl(15, byref(text), 0, 0, 0)
    except Exception:
        pass


def main(prefs, log):
    name_process("vlor-test-orca")
    sys.argv[0] = "vlor-test-orca"
    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(log, "w", buffering=1)

    from orca import orca
    manager = orca.getSettingsManager()
    manager.activate(prefs, {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
