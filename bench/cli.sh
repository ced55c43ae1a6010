#!/usr/bin/env bash
# Times vlor-roll beside a plain C program writing the same gem lines and beside Debian's
# rolldice, and measures its peak memory. Builds nothing: give it a configured and built build
# directory, preferably a Release one without sanitizers.
#
#   bench/cli.sh BUILD_DIR
set -euo pipefail
export LC_ALL=C

if [[ $# -ne 1 ]]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
fi
build=$1
roll=$build/bin/vlor-roll
refgems=$build/bin/refgems
rolldice=$(command -v rolldice || echo /usr/games/rolldice)
for program in "$roll" "$refgems" "$rolldice"; do
    if [[ ! -x $program ]]; then
        echo "$0: $program is missing; build vlor-roll and refgems first" >&2
        exit 1
    fi
done
for tool in hyperfine jq /usr/bin/time; do
    if ! command -v "$tool" >/dev/null; then
        echo "$0: $tool is needed" >&2
        exit 1
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The comparison means nothing unless both programs write the same bytes.
"$roll" gems 1000000 --seed 1 >"$work/ours"
"$refgems" 1000000 1 >"$work/reference"
if ! cmp -s "$work/ours" "$work/reference"; then
    echo "$0: vlor-roll and refgems write different gem lines" >&2
    cmp "$work/ours" "$work/reference" >&2 || true
    exit 1
fi

hyperfine -N --style basic --warmup 5 --min-runs 30 --export-json "$work/gems.json" \
    "$roll gems 1000000 --seed 1" "$refgems 1000000 1"
hyperfine -N --style basic --warmup 5 --min-runs 30 --export-json "$work/dice.json" \
    "$roll dice 31250 6 --count 32" "$rolldice 32x31250d6"

mean_ms() { jq -r ".results[$2].mean * 1000" "$1"; }
gems_ours=$(mean_ms "$work/gems.json" 0)
gems_ref=$(mean_ms "$work/gems.json" 1)
dice_ours=$(mean_ms "$work/dice.json" 0)
dice_ref=$(mean_ms "$work/dice.json" 1)

peak_kib() {
    /usr/bin/time -v "$@" 2>"$work/time" >/dev/null
    awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time"
}
peak_gems=$(peak_kib "$roll" gems 1000000 --seed 1)
peak_sorted=$(peak_kib "$roll" gems 1000000 --seed 1 --sorted --total)
peak_dice=$(peak_kib "$roll" dice 31250 6 --count 32)
peak_ref=$(peak_kib "$refgems" 1000000 1)

verdict() { awk -v v="$1" -v t="$2" -v way="$3" \
    'BEGIN { ok = (way == "le") ? v <= t : v >= t; print ok ? "met" : "MISSED" }'; }

gems_ratio=$(awk -v a="$gems_ours" -v b="$gems_ref" 'BEGIN { printf "%.2f", a / b }')
dice_speedup=$(awk -v a="$dice_ours" -v b="$dice_ref" 'BEGIN { printf "%.1f", b / a }')
peak_mib=$(awk -v k="$peak_gems" 'BEGIN { printf "%.2f", k / 1024 }')

echo
echo "Figures (means of hyperfine runs, peak resident memory from /usr/bin/time -v)"
printf '  %-44s %9.2f ms\n' "vlor-roll gems 1000000 --seed 1" "$gems_ours"
printf '  %-44s %9.2f ms\n' "refgems 1000000 1" "$gems_ref"
printf '  %-44s %9.2f ms\n' "vlor-roll dice 31250 6 --count 32" "$dice_ours"
printf '  %-44s %9.2f ms\n' "rolldice 32x31250d6" "$dice_ref"
printf '  %-44s %9s KiB\n' "peak, vlor-roll gems 1000000 --seed 1" "$peak_gems"
printf '  %-44s %9s KiB\n' "peak, same with --sorted --total" "$peak_sorted"
printf '  %-44s %9s KiB\n' "peak, vlor-roll dice 31250 6 --count 32" "$peak_dice"
printf '  %-44s %9s KiB\n' "peak, refgems 1000000 1" "$peak_ref"
echo
echo "Targets"
printf '  %-44s %9s  (<= 1.5)  %s\n' "gems time, vlor-roll / refgems" "$gems_ratio" \
    "$(verdict "$gems_ratio" 1.5 le)"
printf '  %-44s %9s  (>= 10)   %s\n' "dice speed-up over rolldice" "$dice_speedup" \
    "$(verdict "$dice_speedup" 10 ge)"
printf '  %-44s %9s  (<= 5)    %s\n' "peak MiB, vlor-roll gems 1000000" "$peak_mib" \
    "$(verdict "$peak_mib" 5 le)"
