#!/usr/bin/env bash
# Installs what is missing, checks the tree's format, source lists and scripts, then builds and runs every
# test twice, warnings taken as errors: in the normal build and in a build with the address,
# undefined-behaviour and float-cast-overflow sanitizers. Last, builds the Debian package and
# checks it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
vlor_install_missing "${vlor_test_packages[@]}" clang-format shellcheck
vlor_install_missing at-spi2-core python3-pyatspi dbus-daemon xvfb xdotool xclip
# The desktop suite's X server, window manager and input tool; without them it is skipped.
vlor_install_missing xvfb openbox xdotool libxcb1-dev libxcb-xtest0-dev ||
    echo "No packages for the desktop suite"
# Orca and its speech, to a null sound device, for the suite that checks what Orca speaks.
vlor_install_missing orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng python3-speechd \
    libglib2.0-bin dconf-gsettings-backend gsettings-desktop-schemas ||
    echo "No packages for the speech suite"
# The Wayland suite's compositor, nested in an X server, and Qt's Wayland plug-in.
vlor_install_missing weston qt6-wayland xvfb xdotool || echo "No packages for the Wayland suite"
scripts/check-tree.sh

jobs=$(nproc)
# Without a session bus, libdbus tries dbus-launch for every program on xcb, and where that is
# not installed its error path leaks a buffer that the sanitizer run reports. No test needs the
# bus; the screen-reader suite starts one of its own.
export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-disabled:}
generator=$(vlor_generator)
options=(-DVLOR_BUILD_TESTS=ON -DVLOR_BUILD_BENCHMARKS=ON -DVLOR_WERROR=ON)
cmake -S . -B build "$generator" -DCMAKE_BUILD_TYPE=Release "${options[@]}" >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure --timeout 600

cmake -S . -B build-sanitize "$generator" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVLOR_SANITIZE=ON \
    "${options[@]}" >/dev/null
cmake --build build-sanitize -j "$jobs"
export ASAN_OPTIONS="abort_on_error=0:detect_leaks=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-sanitize -j "$jobs" --output-on-failure --timeout 900

# Fuzz targets for 20 s each, in a clang build of their own; skipped where clang is missing.
scripts/fuzz.sh 20

if command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
    ./scripts/package.sh
    tests/install/check_package.sh build-package/vlor_*.deb
else
    echo "The Debian package is not built: dpkg-deb and dpkg-shlibdeps are not installed."
fi
