#!/usr/bin/env bash
# Installs what is missing, checks the tree's format, source lists and scripts, then builds and
# runs every test twice, warnings taken as errors: in the normal build and in a build with the
# address, undefined-behaviour and float-cast-overflow sanitizers. Then fuzzes, builds the Debian
# package and checks it. Each step says what it does, and one that prints nothing for 25 s says
# that it is still at work.
#
#   scripts/test.sh [--fuzz-seconds N] [--install-package]
#
#   --fuzz-seconds N   run each fuzz target for N seconds: 20 unless told, as CI runs it; 0
#                      leaves fuzzing out.
#   --install-package  install the package system-wide, run it from there and remove it again
#                      (through sudo when not root). Run as root in CI (CI=true), this is done
#                      anyway; elsewhere the package is checked without being installed.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { sed -n '/^#   scripts\/test.sh/,/^set -/s/^# \{0,1\}//p' "$0"; }
fuzz_seconds=20
install_package=false
while [ $# -gt 0 ]; do
    case $1 in
    --fuzz-seconds)
        [[ ${2:-} =~ ^[0-9]+$ ]] || { echo "test.sh: --fuzz-seconds takes a whole number" >&2; exit 2; }
        fuzz_seconds=$2
        shift 2 ;;
    --fuzz-seconds=*)
        fuzz_seconds=${1#*=}
        [[ $fuzz_seconds =~ ^[0-9]+$ ]] || { echo "test.sh: --fuzz-seconds takes a whole number" >&2; exit 2; }
        shift ;;
    --install-package) install_package=true; shift ;;
    -h | --help) usage; exit 0 ;;
    *) echo "test.sh: unknown argument: $1" >&2; usage >&2; exit 2 ;;
    esac
done
if [ "${CI:-}" = true ] && [ "$(id -u)" -eq 0 ]; then install_package=true; fi

# shellcheck source=scripts/setup.sh
source scripts/setup.sh

steps=9
step=0
began=$SECONDS
duration() { printf '%d min %d s' $(($1 / 60)) $(($1 % 60)); }
finish() {
    local status=$?
    [ $status -eq 0 ] ||
        echo "test.sh: FAILED in step $step/$steps after $(duration $((SECONDS - began)))"
}
trap finish EXIT
say() {
    step=$((step + 1))
    echo "test.sh: [$step/$steps] $* ($(duration $((SECONDS - began))) so far)"
}
# Runs a command with its output passed on, and a line of its own whenever the command has said
# nothing for 25 s.
beat() {
    local what=$1 start=$SECONDS line
    shift
    "$@" 2>&1 | while :; do
        if IFS= read -r -t 25 line; then
            printf '%s\n' "$line"
        elif [ $? -gt 128 ]; then
            [ -z "$line" ] || printf '%s\n' "$line"
            echo "test.sh: still $what ($(duration $((SECONDS - start))))"
        else
            [ -z "$line" ] || printf '%s\n' "$line"
            break
        fi
    done
}

say "installing what is missing"
install_all() {
    vlor_install_missing "${vlor_test_packages[@]}" clang-format shellcheck
    vlor_install_missing at-spi2-core python3-pyatspi dbus-daemon xvfb xdotool xclip
    # The desktop suite's X server, window manager and input tools; without them it is skipped.
    vlor_install_missing xvfb openbox xdotool xclip libxcb1-dev libxcb-xtest0-dev ||
        echo "No packages for the desktop suite"
    # Orca and its speech, to a null sound device, for the suite that checks what Orca speaks.
    vlor_install_missing orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng \
        python3-speechd libglib2.0-bin dconf-gsettings-backend gsettings-desktop-schemas ||
        echo "No packages for the speech suite"
    # The Wayland suite's compositors, nested in an X server, and Qt's Wayland plug-in.
    vlor_install_missing weston sway qt6-wayland xvfb xdotool ||
        echo "No packages for the Wayland suite"
}
beat "installing packages" install_all

say "checking the format, the source lists and the scripts"
scripts/check-tree.sh

jobs=$(nproc)
# Without a session bus, libdbus tries dbus-launch for every program on xcb, and where that is
# not installed its error path leaks a buffer that the sanitizer run reports. No test needs the
# bus; the screen-reader suite starts one of its own.
export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-disabled:}
generator=$(vlor_generator)
options=(-DVLOR_BUILD_TESTS=ON -DVLOR_BUILD_BENCHMARKS=ON -DVLOR_WERROR=ON)

say "building the programs and tests in build/ (Release, warnings as errors)"
cmake -S . -B build "$generator" -DCMAKE_BUILD_TYPE=Release "${options[@]}" >/dev/null
beat "building build/" cmake --build build -j "$jobs"
say "running the tests of build/"
beat "testing build/" ctest --test-dir build -j "$jobs" --output-on-failure --timeout 600

say "building them again in build-sanitize/ with the sanitizers"
cmake -S . -B build-sanitize "$generator" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVLOR_SANITIZE=ON \
    "${options[@]}" >/dev/null
beat "building build-sanitize/" cmake --build build-sanitize -j "$jobs"
say "running the tests of build-sanitize/"
export ASAN_OPTIONS="abort_on_error=0:detect_leaks=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
beat "testing build-sanitize/" ctest --test-dir build-sanitize -j "$jobs" --output-on-failure \
    --timeout 900

if [ "$fuzz_seconds" -gt 0 ]; then
    say "fuzzing, $fuzz_seconds s a target, in a clang build of its own (build-fuzz/)"
    beat "fuzzing" scripts/fuzz.sh "$fuzz_seconds"
else
    say "fuzzing left out (--fuzz-seconds 0)"
fi

if command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
    say "building the Debian package in build-package/"
    beat "building the package" ./scripts/package.sh
    debs=(build-package/vlor_*.deb)
    if $install_package; then
        say "checking the package with lintian, unpacked, and installed system-wide"
        if [ "$(id -u)" -eq 0 ]; then
            beat "checking the package" tests/install/check_package.sh --install "${debs[0]}"
        else
            beat "checking the package" sudo tests/install/check_package.sh --install "${debs[0]}"
        fi
    else
        say "checking the package with lintian and unpacked (--install-package installs it)"
        beat "checking the package" tests/install/check_package.sh "${debs[0]}"
    fi
else
    say "The Debian package is not built: dpkg-deb and dpkg-shlibdeps are not installed."
fi
echo "test.sh: all passed in $(duration $((SECONDS - began)))"
