#!/usr/bin/env bash
# Times vlor-roll side by side with what it is measured against: a plain C program writing the
# same item lines and dice totals with the same generator (bench/refgems), its own unsorted and
# tab-separated output, and Debian's rolldice (which reads another random source); then the
# odds commands on their own. The two commands of a comparison run alternately, A B A B ..., and
# each figure is the median of the pairwise ratios A/B with their range, so that a machine whose
# speed drifts still gives a fair ratio. Output goes to /dev/null. Also measures peak memory.
# Builds nothing: give it a built build directory, preferably a Release one without sanitizers.
#
#   bench/cli.sh BUILD_DIR [PAIRS]     (PAIRS: runs of each command, default 21)
set -euo pipefail
export LC_ALL=C

if [[ $# -lt 1 || $# -gt 2 ]]; then
    echo "usage: $0 BUILD_DIR [PAIRS]" >&2
    exit 2
fi
build=$1
pairs=${2:-21}
roll=$build/bin/vlor-roll
refgems=$build/bin/refgems
rolldice=$(command -v rolldice || echo /usr/games/rolldice)
for program in "$roll" "$refgems"; do
    if [[ ! -x $program ]]; then
        echo "$0: $program is missing; build vlor-roll and refgems first" >&2
        exit 1
    fi
done
if [[ ! -x /usr/bin/time ]]; then
    echo "$0: /usr/bin/time is needed (Debian package time)" >&2
    exit 1
fi
have_rolldice=1
if [[ ! -x $rolldice ]]; then
    echo "$0: rolldice is missing (Debian package rolldice); skipping the dice comparison" >&2
    have_rolldice=0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A comparison means nothing unless the outputs it compares agree.
same_bytes() {
    if ! cmp -s "$work/a" "$work/b"; then
        echo "$0: $1" >&2
        cmp "$work/a" "$work/b" >&2 || true
        exit 1
    fi
}
"$roll" gems 1000000 --state 1 >"$work/a"
"$refgems" 1000000 1 >"$work/b"
same_bytes "vlor-roll and refgems write different gem lines"
"$roll" jewels 1000000 --state 1 >"$work/a"
"$refgems" --jewels 1000000 1 >"$work/b"
same_bytes "vlor-roll and refgems write different jewel lines"
"$roll" dice 31250 6 --count 32 --state 1 >"$work/a"
"$refgems" --dice 31250 6 32 1 >"$work/b"
same_bytes "vlor-roll and refgems write different dice totals"
for kind in gems jewels; do
    "$roll" "$kind" 1000000 --state 1 --sorted >"$work/a"
    "$roll" "$kind" 1000000 --state 1 | sort >"$work/b"
    same_bytes "vlor-roll $kind --sorted differs from sort"
done

# Seconds of one run of "$@", in the global seconds.
time_once() {
    local start=$EPOCHREALTIME
    "$@" >/dev/null
    local end=$EPOCHREALTIME
    seconds=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f", e - s }')
}

# compare NAME TARGET -- A... -- B...: PAIRS runs of each after one warm-up each, alternately;
# prints the medians of A and B and the median and range of the ratios A/B, and records the
# verdict against TARGET ("-" for none; a ratio at most TARGET is met).
results=()
compare() {
    local name=$1 target=$2
    shift 3
    local a=() b=()
    while [[ $1 != -- ]]; do
        a+=("$1")
        shift
    done
    shift
    b=("$@")
    time_once "${a[@]}"
    time_once "${b[@]}"
    : >"$work/times"
    for ((i = 0; i < pairs; ++i)); do
        time_once "${a[@]}"
        local ta=$seconds
        time_once "${b[@]}"
        echo "$ta $seconds" >>"$work/times"
    done
    local line
    line=$(awk -v name="$name" -v target="$target" '
        function median(v, n,   i, j, t) {
            for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) {
                t = v[j]; v[j] = v[j - 1]; v[j - 1] = t
            }
            return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        }
        { ++n; a[n] = $1; b[n] = $2; r[n] = $1 / $2 }
        END {
            ma = median(a, n); mb = median(b, n); mr = median(r, n)
            verdict = target == "-" ? "" : (mr <= target ? "met" : "MISSED")
            printf "  %-46s %8.1f ms %8.1f ms   %5.2f x (%4.2f..%4.2f)  %s %s\n", name, ma * 1000,
                mb * 1000, mr, r[1], r[n], target == "-" ? "" : "<= " target, verdict
        }' "$work/times")
    results+=("$line")
    echo "$line"
}

echo "Side by side, $pairs pairs each: median A, median B, median of A/B (range)"
compare "gems 1000000 / refgems" 1.05 -- "$roll" gems 1000000 --state 1 -- "$refgems" 1000000 1
compare "jewels 1000000 / refgems --jewels" 1.05 -- "$roll" jewels 1000000 --state 1 -- \
    "$refgems" --jewels 1000000 1
for kind in gems jewels; do
    compare "$kind 1000000 --sorted / unsorted" 1.15 -- "$roll" "$kind" 1000000 --state 1 --sorted \
        -- "$roll" "$kind" 1000000 --state 1
done
for kind in gems jewels; do
    for format in csv json md; do
        compare "$kind 1000000 --format $format / tsv" 1.5 -- "$roll" "$kind" 1000000 --state 1 \
            --format "$format" -- "$roll" "$kind" 1000000 --state 1
    done
done
compare "gems 1000000 --format csv --sorted / tsv" 1.5 -- "$roll" gems 1000000 --state 1 \
    --format csv --sorted -- "$roll" gems 1000000 --state 1
compare "dice 31250 6 --count 32 / refgems --dice" - -- "$roll" dice 31250 6 --count 32 --state 1 \
    -- "$refgems" --dice 31250 6 32 1
if [[ $have_rolldice == 1 ]]; then
    compare "dice 31250 6 --count 32 / rolldice 32x31250d6" - -- "$roll" dice 31250 6 --count 32 \
        -- "$rolldice" 32x31250d6
fi

# alone NAME TARGET_MS -- COMMAND...: PAIRS runs after one warm-up; prints the median time with
# its range and records the verdict against TARGET_MS (a median below it is met).
alone() {
    local name=$1 target=$2
    shift 3
    time_once "$@"
    : >"$work/times"
    for ((i = 0; i < pairs; ++i)); do
        time_once "$@"
        echo "$seconds" >>"$work/times"
    done
    local line
    line=$(sort -g "$work/times" | awk -v name="$name" -v target="$target" '
        { v[++n] = $1 * 1000 }
        END {
            m = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
            printf "  %-46s %8.1f ms (%.1f..%.1f)   < %s ms %s\n", name, m, v[1], v[n], target,
                m < target ? "met" : "MISSED"
        }')
    results+=("$line")
    echo "$line"
}

echo
echo "Exact odds, the whole process, $pairs runs each: median (range)"
alone "odds gems" 50 -- "$roll" odds gems
alone "odds jewels" 50 -- "$roll" odds jewels
alone "odds 100d100" 20 -- "$roll" odds 100d100
alone "odds 10d20kh3" 20 -- "$roll" odds 10d20kh3
alone "odds 500d100" 3000 -- "$roll" odds 500d100

peak_kib() {
    /usr/bin/time -v "$@" 2>"$work/time" >/dev/null
    awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time"
}
echo
echo "Peak resident memory (/usr/bin/time -v)"
for args in "gems 1000000 --state 1" "gems 1000000 --state 1 --sorted --total" \
    "jewels 1000000 --state 1 --sorted --total" \
    "gems 1000000 --state 1 --format json --sorted --total" \
    "jewels 1000000 --state 1 --format csv --total" "dice 31250 6 --count 32" "odds 500d100" \
    "odds gems --count 1000"; do
    # shellcheck disable=SC2086
    printf '  %-46s %8s KiB\n' "vlor-roll $args" "$(peak_kib "$roll" $args)"
done
printf '  %-46s %8s KiB\n' "refgems 1000000 1" "$(peak_kib "$refgems" 1000000 1)"
