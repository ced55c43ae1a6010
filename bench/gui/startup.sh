#!/usr/bin/env bash
# Start-up of the program against a minimal Qt dialog, seen from outside both through the X
# server: firstpaint starts each program under Xvfb and takes the time from its start to the
# map of its window and to the first damage of the window's contents, its first paint; it then
# reads the program's peak memory and closes the window as a user would. The two programs run
# alternately, in turn first, and each figure is the median of the pairwise ratios with their
# range. Then the program's memory holding 65535 lines, and what copying them all adds.
#
# Usage: bench/gui/startup.sh [build dir, default build] [pairs, default 30]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
pairs=${2:-30}
vlor=$build/bin/vlor
minimal=$build/bin/minimal_dialog
firstpaint=$build/bin/firstpaint
for program in "$vlor" "$minimal" "$firstpaint"; do
    if [ ! -x "$program" ]; then
        echo "missing $program: build vlor, minimal_dialog and firstpaint (firstpaint needs" \
            "libxdamage-dev)" >&2
        exit 1
    fi
done
for tool in Xvfb xdotool xwininfo xclip; do
    command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 1; }
done
out=$(mktemp -d)

# A bare X server of our own, on a display number the server picks itself.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$out/display" 2>"$out/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$out"' EXIT
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.05; done
DISPLAY=:$(cat "$out/display")
export DISPLAY
export QT_QPA_PLATFORM=xcb
mkdir -m 700 "$out/run"
export XDG_RUNTIME_DIR=$out/run

# One start: "map_ms paint_ms peak_kib exit_status", and the program must end with 0 on close.
run() {
    local line
    line=$("$firstpaint" "$1")
    [ "$(awk '{ print $4 }' <<<"$line")" = 0 ] || { echo "$1 did not end with 0: $line" >&2; exit 1; }
    echo "$line"
}

for _ in 1 2 3; do run "$vlor" >/dev/null; run "$minimal" >/dev/null; done
: >"$out/pairs"
for i in $(seq "$pairs"); do
    if ((i % 2)); then
        a=$(run "$vlor"); b=$(run "$minimal")
    else
        b=$(run "$minimal"); a=$(run "$vlor")
    fi
    echo "$a $b" >>"$out/pairs"
done

# Columns of a pair: vlor map, paint, peak, exit, then the same of the minimal dialog.
python3 - "$out/pairs" <<'PY'
import statistics, sys
rows = [list(map(float, line.split())) for line in open(sys.argv[1])]
def figure(name, ours, theirs):
    ratios = sorted(r[ours] / r[theirs] for r in rows)
    print("%-26s vlor %6.1f  minimal %6.1f  ratio %.2f (%.2f-%.2f)" % (
        name, statistics.median(r[ours] for r in rows),
        statistics.median(r[theirs] for r in rows), statistics.median(ratios),
        ratios[0], ratios[-1]))
print("xcb under Xvfb, %d pairs, medians:" % len(rows))
figure("start to map (ms)", 0, 4)
figure("start to first paint (ms)", 1, 5)
figure("peak after first paint (KiB)", 2, 6)
PY

# Holding 65535 lines: the quantity is typed and generate pressed as a user would, by pointer
# and keys; the places come from template 201 (248 x 186 dialog units) scaled to the window.
# The peak is cleared before the copy, so that what the copy adds is seen apart.
"$vlor" &
program=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vlor$' | head -1)
read -r width height < <(xwininfo -id "$window" |
    awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
# Clicks the point of the template at X,Y dialog units, then does the rest of xdotool's words.
click_at() {
    local x=$(($1 * width / 248)) y=$(($2 * height / 186))
    shift 2
    xdotool mousemove --window "$window" "$x" "$y" click 1 "$@"
}
status() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$program/status"; }
settle() { # until the program has used no processor time for a while
    local before after
    after=$(awk '{ print $14 + $15 }' "/proc/$program/stat")
    while true; do
        sleep 0.3
        before=$after
        after=$(awk '{ print $14 + $15 }' "/proc/$program/stat")
        [ "$before" = "$after" ] && break
    done
}
click_at 100 51 type 65535
click_at 168 48
settle
held=$(status VmHWM)
before=$(status VmRSS)
echo 5 >"/proc/$program/clear_refs"
click_at 56 174
settle
copied=$(status VmHWM)
xclip -o -selection clipboard >"$out/clipboard"
settle
served=$(status VmHWM)
click_at 224 18
wait "$program"
python3 - "$held" "$before" "$copied" "$served" "$(wc -c <"$out/clipboard")" \
    "$(wc -l <"$out/clipboard")" <<'PY'
import sys
held, before, copied, served, size, lines = map(int, sys.argv[1:])
mib = lambda kib: kib / 1024
print("peak holding %d lines: %.1f MiB" % (lines, mib(held)))
print("copying them all adds %.1f MiB at its peak for a text of %.1f MiB: %.2f copies" % (
    mib(copied - before), size / 2**20, (copied - before) * 1024 / size))
print("peak while another program pastes them: %.1f MiB" % mib(served))
PY
