#!/usr/bin/env bash
# Checks what the compiler does not: every C and C++ file is formatted as .clang-format says, and
# every one is named in the source list of the nearest CMakeLists.txt above it, so that none is
# left out of the build unnoticed; every shell script passes shellcheck's warnings.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.c' |
                       grep -v '^build')

clang-format --dry-run --Werror "${sources[@]}"

# A shell script by its name, its first line or a shellcheck directive of the files it sources.
is_script() {
    case $1 in
    *.sh) return 0 ;;
    *) [ -f "$1" ] && head -n 2 "$1" | grep -qE '^#!.*[/ ](ba)?sh$|^# shellcheck shell=' ;;
    esac
}
scripts=()
while IFS= read -r file; do
    if is_script "$file"; then scripts+=("$file"); fi
done < <(git ls-files --cached --others --exclude-standard | grep -v '^build')
shellcheck -S warning "${scripts[@]}"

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
