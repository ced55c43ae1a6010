#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and runs each for SECONDS (default 20),
# starting from the corpus in tests/fuzz/corpus. Prints the executions of each target; any
# finding is kept in build-fuzz/findings/ and fails the run. Skips when clang is not installed.
# The mutations start from a fixed seed: from the same corpus, a run tries the inputs an earlier
# one tried, and a longer run goes on along the same path.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true

if ! command -v clang++-14 >/dev/null || ! command -v clang-14 >/dev/null; then
    echo "fuzz: clang++-14 is not installed; fuzzing skipped"
    exit 0
fi

# Target, then the longest input it is given.
declare -A max_len=(
    [value_read_back]=4096
    [number_text]=64
    [dialog_int]=4096
    [help_file]=2097152
    [arguments]=4096
    [dice_expression]=1100
)

echo "fuzz: building the targets with clang in build-fuzz/"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DVLOR_FUZZ=ON >/dev/null
cmake --build build-fuzz --target vlor_fuzz_targets -j "$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for binary in build-fuzz/fuzz/fuzz_*; do targets+=("${binary##*/fuzz_}"); done
fi
total=$((${#targets[@]} * seconds))
echo "fuzz: ${#targets[@]} targets × ${seconds} s, $((total / 60)) min $((total % 60)) s in all:" \
    "${targets[*]}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p build-fuzz/findings
failed=()
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    echo "fuzz: [$((i + 1))/${#targets[@]}] $target for ${seconds} s"
    work=build-fuzz/corpus/$target
    mkdir -p "$work"
    log=build-fuzz/fuzz_$target.log
    status=0
    dict=()
    [ -f "tests/fuzz/$target.dict" ] && dict=(-dict="tests/fuzz/$target.dict")
    "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len="${max_len[$target]:-4096}" \
        "${dict[@]}" \
        -seed=1 -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/findings/$target-" \
        "$work" "tests/fuzz/corpus/$target" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    if [ "$status" -eq 0 ]; then
        echo "fuzz: $target: ${runs:-?} executions in ${seconds} s, no finding"
    else
        echo "fuzz: $target: FINDING after ${runs:-?} executions (exit $status), see $log:"
        grep -E "ERROR|property failed|Test unit written|SUMMARY" "$log" | head -5 || true
        failed+=("$target")
    fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: findings in: ${failed[*]}"; exit 1; }
