#!/usr/bin/env bash
# Usage: check_setup.sh SOURCE_DIR
# The set-up scripts on a system without apt: with a PATH that holds no package manager and no
# build tools, vlor_install_missing installs nothing, names each missing piece with its Debian
# and Fedora package, and returns 0 so that CMake gets its say.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAILED: $*"; cat "$scratch/said"; exit 1; }

status=0
PATH="$scratch/empty" "$BASH" -c 'source "$1/scripts/setup.sh"; vlor_install_missing "$2" xclip' \
    _ "$source_dir" openbox >"$scratch/said" 2>&1 || status=$?
[ "$status" = 0 ] || fail "exit status $status"
grep -q '^No apt here, so nothing is installed' "$scratch/said" || fail "no word that apt is missing"
for line in 'cmake .*(Debian/Ubuntu: cmake, Fedora: cmake)' \
            'c++ .*(Debian/Ubuntu: build-essential, Fedora: gcc-c++)' \
            'openbox .*(Debian/Ubuntu: openbox, Fedora: openbox)' \
            'the equivalents of the Debian packages xclip'; do
    grep -q -- "$line" "$scratch/said" || fail "not said: $line"
done
! grep -q 'apt-get' "$scratch/said" || fail "apt-get was tried"
echo "without apt the set-up names what is missing and goes on"
