#!/usr/bin/env bash
# F1 to the painted help window, as a user waits for it, against a plain Qt window: f1paint
# starts each program under a bare Xvfb, sends F1 through the X server and times it to the
# first damage of the window it opens, in a first round (the window made, the file read) and
# in later rounds (the window closed and opened again). The program runs as a copy beside each
# help file: the shipped one and the hostile shapes. The yardstick, plain_help, shows the same
# page's HTML in a plain text browser of the same size. The two run alternately, in turn first;
# each figure is a median with its range, the ratio the median of the pairwise ratios.
#
# Usage: bench/help/f1paint.sh [build dir, default build] [pairs, default 15] [shapes...]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
pairs=${2:-15}
shift $(($# < 2 ? $# : 2))
shapes=("$@")
((${#shapes[@]})) || shapes=(shipped items paragraphs columns blank)
for program in vlor plain_help f1paint VLOR.HLP; do
    if [ ! -e "$build/bin/$program" ]; then
        echo "missing $build/bin/$program: build vlor, plain_help and f1paint (f1paint needs" \
            "libxdamage-dev and libxcb-xtest0-dev)" >&2
        exit 1
    fi
done
command -v Xvfb >/dev/null || { echo "Xvfb is needed" >&2; exit 1; }
out=$(mktemp -d)

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out/display" 2>"$out/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$out"' EXIT
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.05; done
DISPLAY=:$(cat "$out/display")
export DISPLAY
export QT_QPA_PLATFORM=xcb
mkdir -m 700 "$out/run"
export XDG_RUNTIME_DIR=$out/run

# The help file of a shape, written to $2.
write() {
    python3 - "$1" "$2" "$build/bin/VLOR.HLP" <<'PY'
import sys
shape, path, shipped = sys.argv[1:]
head = "@title Hostile\n@topic Items\n@keys VlorEval\n"
text = {
    "shipped": lambda: open(shipped, "rb").read().decode("latin-1"),
    "items": lambda: head + "- item {l|VlorEval}\n" * 10000,
    "paragraphs": lambda: head + "p\n\n" * 340000,
    "columns": lambda: head + ("|" + " c |" * 300000 + "\n") * 2,
    "blank": lambda: head + "\n" * 20000000,
}[shape]()
open(path, "wb").write(text.encode("latin-1"))
PY
}

rounds=4
for shape in "${shapes[@]}"; do
    mkdir "$out/$shape"
    cp "$build/bin/vlor" "$out/$shape/vlor"
    write "$shape" "$out/$shape/VLOR.HLP"
    vlor=("$out/$shape/vlor")
    plain=("$build/bin/plain_help" "$out/$shape/VLOR.HLP" VlorEval)
    run() { timeout 300 "$build/bin/f1paint" -r "$rounds" -w 200 -t 60000 "$@"; }
    run "${vlor[@]}" >/dev/null
    run "${plain[@]}" >/dev/null
    : >"$out/$shape.pairs"
    for i in $(seq "$pairs"); do
        if ((i % 2)); then
            a=$(run "${vlor[@]}"); b=$(run "${plain[@]}")
        else
            b=$(run "${plain[@]}"); a=$(run "${vlor[@]}")
        fi
        echo "$a $b" >>"$out/$shape.pairs"
    done
    rm -r "${out:?}/$shape"
done

# Columns of a pair: the rounds of vlor and its exit status, then the same of plain_help.
python3 - "$out" "$rounds" "${shapes[@]}" <<'PY'
import statistics, sys
out, rounds, shapes = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
def spread(values, form="%6.1f (%.1f-%.1f)"):
    values = sorted(values)
    return form % (statistics.median(values), values[0], values[-1])
print("F1 to the first paint of the help window, ms, xcb under bare Xvfb, medians (range)")
print("%-11s %-6s %-20s %-20s %s" % ("shape", "round", "vlor", "plain Qt window", "ratio"))
for shape in shapes:
    rows = [list(map(float, line.split())) for line in open("%s/%s.pairs" % (out, shape))]
    for name, columns in (("first", [0]), ("again", list(range(1, rounds)))):
        ours = [r[c] for r in rows for c in columns]
        theirs = [r[rounds + 1 + c] for r in rows for c in columns]
        ratios = [a / b for a, b in zip(ours, theirs)]
        print("%-11s %-6s %-20s %-20s %s  (%d pairs)" % (
            shape, name, spread(ours), spread(theirs),
            spread(ratios, "%.2f (%.2f-%.2f)"), len(ratios)))
PY
