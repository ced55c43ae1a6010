#!/usr/bin/env bash
# Usage: check_package.sh PACKAGE.deb
# Checks the Debian package: its dependencies, the programs unpacked into a scratch folder, and,
# where this runs as root and no vlor package is installed yet, the package installed with dpkg,
# run from its installed paths and removed again.
set -euo pipefail
package=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAILED: $*"; exit 1; }

depends=$(dpkg-deb -f "$package" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins libc6; do
    [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] ||
        fail "Depends lacks $needed: $depends"
done
[ "$(dpkg-deb -f "$package" Recommends)" = qt6-wayland ] ||
    fail "Recommends is not qt6-wayland: $(dpkg-deb -f "$package" Recommends)"
# The package's vlor-roll uses the system's C++ runtime.
[[ $depends == *libstdc++6* ]] || fail "Depends lacks libstdc++6: $depends"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$package" "$scratch/unpacked"
cd "$scratch"
[ "$(unpacked/usr/bin/vlor-roll jewels 4 --seed 9 --total | wc -l)" = 5 ] || fail "vlor-roll"
"$here/opens_help.sh" "$scratch/unpacked/usr/bin/vlor"

[ "$(id -u)" -eq 0 ] || { echo "not root: the package is not installed"; exit 0; }
# One installation at a time on a shared machine, and none over a vlor installed otherwise.
exec {lock}>/tmp/vlor-package-check.lock
flock -w 600 "$lock" || fail "another package check holds the lock"
if dpkg-query -W -f='${Status}' vlor 2>/dev/null | grep -q 'install ok installed'; then
    echo "a vlor package is installed already: not installing over it"
    exit 0
fi
trap 'dpkg -r vlor >/dev/null 2>&1 || true; rm -rf "$scratch"' EXIT
installed=false
for _ in $(seq 30); do
    if dpkg -i "$package" >"$scratch/dpkg.log" 2>&1; then installed=true; break; fi
    # Another program may hold the package database for a while.
    grep -q 'lock' "$scratch/dpkg.log" || break
    sleep 2
done
$installed || { cat "$scratch/dpkg.log"; fail "dpkg -i"; }
[ "$(/usr/bin/vlor-roll dice 3 6 --seed 4 --count 2 | wc -l)" = 2 ] || fail "installed vlor-roll"
[ "$(/usr/bin/vlor --version)" = "vlor $(dpkg-deb -f "$package" Version)" ] ||
    fail "installed vlor --version"
"$here/opens_help.sh" /usr/bin/vlor
dpkg -r vlor >/dev/null
echo "the package installs, runs and is removed again"
