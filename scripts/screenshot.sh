#!/usr/bin/env bash
# Takes data/screenshots/main-window.png from the program as built: Vlor on a private X server
# (Xvfb) managed by openbox, twelve gems generated, the main window's client area captured. The
# items are random, so each run gives another list.
#   scripts/screenshot.sh [BUILD_DIR]   (build/ unless told; vlor is built there first)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=data/screenshots/main-window.png
for tool in Xvfb openbox xdotool xprop convert import; do
    command -v "$tool" >/dev/null || {
        echo "screenshot: $tool is not installed (Debian: xvfb openbox xdotool x11-utils imagemagick)" >&2
        exit 1
    }
done
[ -f "$build/CMakeCache.txt" ] || { echo "screenshot: $build is no build folder" >&2; exit 1; }
cmake --build "$build" --target vlor >/dev/null

scratch=$(mktemp -d)
pids=()
finish() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap finish EXIT

# Xvfb chooses a free display and writes its number once it listens.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
[ -s "$scratch/display" ] || { echo "screenshot: Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(head -1 "$scratch/display")
export DISPLAY
unset WAYLAND_DISPLAY
export DBUS_SESSION_BUS_ADDRESS=disabled: XDG_CONFIG_HOME=$scratch LC_ALL=C
openbox >/dev/null 2>&1 &
pids+=($!)
# The program once openbox manages the screen.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
"$build/bin/vlor" >/dev/null 2>&1 &
pids+=($!)

window=$(timeout 20 xdotool search --sync --onlyvisible --pid "${pids[2]}" --name '^Vlor$' | head -1)
[ -n "$window" ] || { echo "screenshot: the window did not come up" >&2; exit 1; }
xdotool windowactivate --sync "$window"
# The quantity field stands at 100,51 of the template's 248 x 186 dialog units.
eval "$(xdotool getwindowgeometry --shell "$window")"
# shellcheck disable=SC2153 # WIDTH and HEIGHT come from the eval above.
xdotool mousemove --window "$window" $((100 * WIDTH / 248)) $((51 * HEIGHT / 186)) click 1
xdotool type 12
xdotool key Return
# The pointer away from the window, so that no tooltip or hover shows.
xdotool mousemove 1200 1000
sleep 1.5
import -window "$window" "$scratch/shot.png"
convert "$scratch/shot.png" -strip -define png:exclude-chunks=date,time "$out"
echo "screenshot: $out, $(identify -format '%w x %h' "$out") pixels"
