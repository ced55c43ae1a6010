#!/usr/bin/env bash
# Usage: check_package.sh [--install] PACKAGE.deb
# Checks the Debian package: lintian's verdict where lintian is installed, its dependencies and
# layout, and the programs unpacked into a scratch folder. With --install, run as root, it also
# installs the package with dpkg where no vlor package is installed yet, runs it from its
# installed paths and removes it again.
set -euo pipefail
install=false
if [ "${1:-}" = --install ]; then
    install=true
    shift
fi
package=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAILED: $*"; exit 1; }

if command -v lintian >/dev/null; then
    # Errors fail the check; warnings and the rest are shown. Lintian warns when run as root.
    report=$(lintian "$package" 2>&1 | grep -v '^running with root privileges' || true)
    [ -z "$report" ] || printf '%s\n' "$report"
    if grep -q '^E: ' <<<"$report"; then fail "lintian reports errors"; fi
    echo "lintian: no error"
else
    echo "lintian is not installed: the package is not checked by it"
fi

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
# A game's layout: the programs in /usr/games, its data in /usr/share/games.
for file in usr/games/vlor usr/games/vlor-roll usr/share/games/vlor/VLOR.HLP \
    usr/share/man/man6/vlor.6.gz usr/share/man/man6/vlor-roll.6.gz \
    usr/share/doc/vlor/copyright usr/share/doc/vlor/changelog.gz; do
    [ -f "unpacked/$file" ] || fail "the package lacks /$file"
done
# The changelog's newest entry is this version.
version=$(dpkg-deb -f "$package" Version)
entry=$(zcat unpacked/usr/share/doc/vlor/changelog.gz | head -1)
[[ $entry == "vlor ($version) "* ]] || fail "the changelog begins '$entry', not version $version"
[ "$(unpacked/usr/games/vlor-roll jewels 4 --seed 9 --total | wc -l)" = 5 ] || fail "vlor-roll"
"$here/opens_help.sh" "$scratch/unpacked/usr/games/vlor"

$install || { echo "the package is not installed (--install does that, as root)"; exit 0; }
[ "$(id -u)" -eq 0 ] || fail "--install needs root"
# One installation at a time on a shared machine, and none over a vlor installed otherwise. The
# holder removes the lock file when it is done; a waiter that then holds a removed file tries
# again on the new one.
lockfile=/tmp/vlor-package-check.lock
deadline=$((SECONDS + 600))
while :; do
    exec {lock}>>"$lockfile"
    flock -w $((deadline > SECONDS ? deadline - SECONDS : 0)) "$lock" ||
        fail "another package check holds the lock"
    [ "$(stat -c %i "$lockfile" 2>/dev/null)" = "$(stat -L -c %i "/proc/$$/fd/$lock")" ] && break
    exec {lock}>&-
done
trap 'rm -f "$lockfile"; rm -rf "$scratch"' EXIT
if dpkg-query -W -f='${Status}' vlor 2>/dev/null | grep -q 'install ok installed'; then
    echo "a vlor package is installed already: not installing over it"
    exit 0
fi
trap 'dpkg -r vlor >/dev/null 2>&1 || true; rm -f "$lockfile"; rm -rf "$scratch"' EXIT
installed=false
for _ in $(seq 30); do
    if dpkg -i "$package" >"$scratch/dpkg.log" 2>&1; then installed=true; break; fi
    # Another program may hold the package database for a while.
    grep -q 'lock' "$scratch/dpkg.log" || break
    sleep 2
done
$installed || { cat "$scratch/dpkg.log"; fail "dpkg -i"; }
echo "installed system-wide: $(dpkg-query -W -f='${Package} ${Version}' vlor)"
[ "$(/usr/games/vlor-roll dice 3 6 --seed 4 --count 2 | wc -l)" = 2 ] ||
    fail "installed vlor-roll"
[ "$(/usr/games/vlor --version)" = "vlor $version" ] || fail "installed vlor --version"
"$here/opens_help.sh" /usr/games/vlor
dpkg -r vlor >/dev/null
echo "the package installs, runs and is removed again"
