#!/usr/bin/env bash
# Runs Orca on the program in a session bus of its own and checks what it speaks. Exits 77
# (skipped), with the reason, where Orca, its speech or the desktop pieces are not installed.
set -u
program=$1
transcript=$2
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
for tool in dbus-run-session dbus-daemon Xvfb openbox xdotool speech-dispatcher "$python"; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || [ -x /usr/lib/at-spi2-core/at-spi-bus-launcher ] ||
    { echo "skipped: at-spi-bus-launcher is not installed"; exit 77; }
"$python" -c 'import pyatspi' 2>/dev/null || { echo "skipped: pyatspi is not installed"; exit 77; }
# Orca's modules connect to the accessibility bus when imported, so only look for them.
"$python" -c 'import importlib.util, sys; sys.exit(importlib.util.find_spec("orca") is None)' ||
    { echo "skipped: Orca is not installed"; exit 77; }
# The program runs on xcb here, the one place the X keyboard library is used.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:suppressions=$here/../atspi/asan.supp"
exec dbus-run-session -- "$python" "$here/speech.py" "$program" "$here/private_orca.py" \
    "$transcript"
