#!/usr/bin/env bash
# The window's commands in two builds side by side: gui_bench of each build runs in turn, round
# after round, each first in every other round, on every platform it finds (offscreen, and xcb
# where a display is present). For each benchmark: the median time of each build and the median
# of the pairwise ratios, second over first, with their range.
#
# Usage: bench/gui/compare.sh FIRST_BUILD SECOND_BUILD [rounds, default 9] [gui_bench options...]
set -euo pipefail
if [ $# -lt 2 ]; then
    echo "usage: $0 FIRST_BUILD SECOND_BUILD [rounds] [gui_bench options...]" >&2
    exit 2
fi
first=$1/bin/gui_bench
second=$2/bin/gui_bench
rounds=${3:-9}
shift $(($# < 3 ? $# : 3))
for program in "$first" "$second"; do
    [ -x "$program" ] || { echo "missing $program" >&2; exit 1; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

for round in $(seq "$rounds"); do
    order=(first second)
    ((round % 2)) || order=(second first)
    for which in "${order[@]}"; do
        declare -n program=$which
        "$program" --benchmark_format=json "$@" >"$out/$which.$round.json" 2>/dev/null
    done
done

python3 - "$out" "$rounds" <<'PY'
import json, os, statistics, sys
out, rounds = sys.argv[1], int(sys.argv[2])
def times(which, r):
    # One process per platform writes one JSON document each; they follow one another.
    text = open(os.path.join(out, "%s.%d.json" % (which, r))).read()
    decoder, at, found = json.JSONDecoder(), 0, {}
    while at < len(text):
        while at < len(text) and text[at].isspace(): at += 1
        if at >= len(text): break
        doc, at = decoder.raw_decode(text, at)
        platform = doc["context"].get("platform", "?")
        for b in doc["benchmarks"]:
            if b.get("run_type") == "iteration":
                found[(platform, b["run_name"].replace("/real_time", ""))] = b["real_time"]
    return found
runs = [(times("first", r), times("second", r)) for r in range(1, rounds + 1)]
keys = [k for k in runs[0][0] if all(k in a and k in b for a, b in runs)]
print("%d rounds; times in ms, medians; ratio second/first: median (range)" % rounds)
for platform, name in keys:
    a = [r[0][(platform, name)] for r in runs]
    b = [r[1][(platform, name)] for r in runs]
    ratios = sorted(y / x for x, y in zip(a, b))
    print("%-10s %-24s %8.2f %8.2f   %.2f (%.2f-%.2f)" % (platform, name, statistics.median(a),
          statistics.median(b), statistics.median(ratios), ratios[0], ratios[-1]))
PY
