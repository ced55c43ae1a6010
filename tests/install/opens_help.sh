#!/usr/bin/env bash
# Usage: opens_help.sh PROGRAM
# Starts PROGRAM on a private X server and checks how the desktop sees its window (class
# vlor/Vlor, icons larger than the 32-pixel picture), then presses its Help button from the
# keyboard and checks that the help viewer shows the help file rather than the report that it
# could not be found. Exits 77 (skipped) where Xvfb, xdotool or xprop is missing.
set -euo pipefail
program=$1
for tool in Xvfb xdotool xprop; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

pids=()
scratch=$(mktemp -d)
finish() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap finish EXIT

# A free display: the server picks its number and writes it to a descriptor.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 20 number <&"$displayfd" || { echo "Xvfb did not start"; cat "$scratch/xvfb.log"; exit 1; }
export DISPLAY=":$number"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
# libxkbcommon copies a keymap name that is bounded but not terminated with strndup, which is
# sound; the sanitizers' strict string checks would report it, so they are off for this run.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"

"$program" -platform xcb >"$scratch/program.log" 2>&1 &
pids+=($!)
window=$(timeout 20 xdotool search --sync --name '^Vlor$' | head -n 1) ||
    { echo "the window did not appear"; cat "$scratch/program.log"; exit 1; }
wm_class=$(xprop -id "$window" WM_CLASS)
[ "$wm_class" = 'WM_CLASS(STRING) = "vlor", "Vlor"' ] || { echo "window class: $wm_class"; exit 1; }
# The larger icon sizes come once the window has painted.
for _ in $(seq 100); do
    largest=$(xprop -id "$window" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x [0-9]*).*/\1/p' |
        sort -n | tail -n 1)
    [ "${largest:-0}" -ge 128 ] && break
    sleep 0.1
done
[ "${largest:-0}" -ge 128 ] || { echo "the largest window icon is ${largest:-none}"; exit 1; }
xdotool windowfocus --sync "$window"
# The generate button has the focus at start; the quit and Help buttons follow it.
xdotool key --window "$window" Tab Tab space

for _ in $(seq 100); do
    if xdotool search --name '^Vlor Help$' >/dev/null 2>&1; then
        echo "the help opened from $program"
        exit 0
    fi
    if xdotool search --name '^Help$' >/dev/null 2>&1; then
        echo "$program did not find its help file"
        exit 1
    fi
    sleep 0.1
done
echo "no help window appeared"
cat "$scratch/program.log"
exit 1
