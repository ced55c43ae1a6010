#!/usr/bin/env bash
# Reads the program over AT-SPI as a screen reader does, in a session bus of its own. Exits 77
# (skipped) where the accessibility stack, Xvfb or xdotool are not installed.
set -u
program=$1
dump=$2
python=/usr/bin/python3
for tool in dbus-run-session Xvfb xdotool "$python"; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
launcher=$(ls /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher \
    2>/dev/null | head -n 1)
[ -n "$launcher" ] || { echo "skipped: at-spi-bus-launcher is not installed"; exit 77; }
"$python" -c 'import pyatspi' 2>/dev/null || { echo "skipped: pyatspi is not installed"; exit 77; }
# The program runs on xcb here, the one place the X keyboard library is used.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:suppressions=$(cd "$(dirname "$0")" && pwd)/asan.supp"
export ASAN_OPTIONS
# The accessibility bus listens on a socket in the runtime folder, ~/.cache without one: a
# folder of this run's own, so that another run's bus can neither take nor remove it.
XDG_RUNTIME_DIR=$(mktemp -d /tmp/vlor-atspi-XXXXXX) || exit 1
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
dbus-run-session -- "$python" "$(cd "$(dirname "$0")" && pwd)/screen_reader.py" "$program" "$dump"
