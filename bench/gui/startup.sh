#!/usr/bin/env bash
# Start-up of the program (process start, main window shown, exit) against a minimal Qt dialog,
# timed with hyperfine under Xvfb and on the offscreen platform, and the program's peak memory at
# start and holding 65535 lines, from GNU time. Start-up is that of vlor_shown_once, the program
# but for ending right after showing its window; the dialog does so when VLOR_QUIT_AFTER_SHOW=1.
#
# Usage: bench/gui/startup.sh [build dir, default build] [hyperfine runs, default 40]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
runs=${2:-40}
vlor=$build/bin/vlor
shown=$build/bin/vlor_shown_once
minimal=$build/bin/minimal_dialog
for program in "$vlor" "$shown" "$minimal"; do
    [ -x "$program" ] || { echo "missing $program: build the vlor, vlor_shown_once and minimal_dialog targets" >&2; exit 1; }
done
out=$(mktemp -d)

# A display number nobody holds.
for n in $(seq 140 199); do
    if [ ! -e /tmp/.X$n-lock ] && [ ! -e /tmp/.X11-unix/X$n ]; then display=:$n; break; fi
done
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$out"' EXIT
for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

xcb=(env DISPLAY="$display" QT_QPA_PLATFORM=xcb VLOR_QUIT_AFTER_SHOW=1)
offscreen=(env -u DISPLAY QT_QPA_PLATFORM=offscreen VLOR_QUIT_AFTER_SHOW=1)

# The program must end by itself, or every timing below would be a timeout.
if ! timeout 20 "${offscreen[@]}" "$shown" >/dev/null 2>&1; then
    echo "$shown does not end after showing its window" >&2
    exit 1
fi

ratio() { # the mean of the first command over that of the second, from a hyperfine export
    python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"]; print("%.2f" % (r[0]["mean"]/r[1]["mean"]))' "$1"
}

for platform in xcb offscreen; do
    declare -n prefix=$platform
    echo "== start-up on $platform"
    hyperfine -N --warmup 5 --runs "$runs" --export-json "$out/$platform.json" \
        -n vlor "${prefix[*]} $shown" -n minimal_dialog "${prefix[*]} $minimal"
    echo "vlor / minimal_dialog on $platform: $(ratio "$out/$platform.json") (target at most 1.30)"
done

peak() { # peak resident memory in MiB of the command given, from GNU time
    /usr/bin/time -v "$@" 2>"$out/time.txt" >/dev/null || true
    awk -F: '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$out/time.txt"
}

echo "== peak memory at start (target at most 35 MiB)"
for platform in xcb offscreen; do
    declare -n prefix=$platform
    echo "vlor on $platform: $(peak "${prefix[@]}" "$shown") MiB;" \
        "minimal_dialog: $(peak "${prefix[@]}" "$minimal") MiB"
done

# Holding 65535 lines: the quantity is typed and generate pressed as a user would, by pointer
# and keys under Xvfb; the places come from template 201 (248 x 186 dialog units) scaled to the
# window's size. The peak is read before the lines are copied to the clipboard to count them.
echo "== peak memory holding 65535 lines (target at most 70 MiB)"
DISPLAY=$display /usr/bin/time -v "$vlor" 2>"$out/held.txt" >/dev/null &
timer=$!
window=$(DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --name '^Vlor$' | head -1)
program=$(pgrep -P "$timer")
read -r width height < <(DISPLAY=$display xwininfo -id "$window" |
    awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
at() { echo $(($1 * width / 248)) $(($2 * height / 186)); }
DISPLAY=$display xdotool mousemove --window "$window" $(at 100 51) click 1 type 65535
DISPLAY=$display xdotool mousemove --window "$window" $(at 168 48) click 1
sleep 2
held=$(awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$program/status")
DISPLAY=$display xdotool mousemove --window "$window" $(at 56 174) click 1
sleep 1
copied=$(DISPLAY=$display xclip -o -selection clipboard | wc -l)
DISPLAY=$display xdotool mousemove --window "$window" $(at 224 18) click 1
wait "$timer" || true
echo "vlor holding $copied lines: $held MiB;" \
    "with them copied to the clipboard too: $(awk -F: '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$out/held.txt") MiB"
