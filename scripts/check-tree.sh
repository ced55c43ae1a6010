#!/usr/bin/env bash
# Checks what the compiler does not: every C and C++ file is formatted as .clang-format says, and
# every one is named in the source list of the nearest CMakeLists.txt above it, so that none is
# left out of the build unnoticed.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.c' |
                       grep -v '^build')

clang-format --dry-run --Werror "${sources[@]}"

unlisted=0
for file in "${sources[@]}"; do
    dir=$(dirname "$file")
    while [ ! -f "$dir/CMakeLists.txt" ] && [ "$dir" != "." ]; do dir=$(dirname "$dir"); done
    name=${file#"$dir/"}
    if ! grep -qE "(^|[[:space:](])${name//./\\.}([[:space:])]|$)" "$dir/CMakeLists.txt"; then
        echo "$file is in no source list of $dir/CMakeLists.txt"
        unlisted=1
    fi
done
exit $unlisted
