#!/usr/bin/env bash
# Builds the Debian package of Vlor in build-package/: the programs only, laid out under /usr as
# Debian lays out a game, vlor-roll with the system's shared C++ runtime as a package should have
# it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
vlor_install_missing dpkg-dev
cmake -S . -B build-package "$(vlor_generator)" -DCMAKE_BUILD_TYPE=Release \
    -DVLOR_BUILD_TESTS=OFF -DVLOR_BUILD_BENCHMARKS=OFF -DVLOR_ROLL_STATIC_RUNTIME=OFF \
    -DVLOR_DEBIAN_LAYOUT=ON -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build build-package -j "$(nproc)"
rm -f build-package/vlor_*.deb
(cd build-package && cpack -G DEB >/dev/null)
ls build-package/vlor_*.deb
