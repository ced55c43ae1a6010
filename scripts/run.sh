#!/usr/bin/env bash
# Installs what the program needs, builds Vlor and vlor-roll in build/bin/ and starts Vlor.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
vlor_install_missing
cmake -S . -B build "$(vlor_generator)" -DCMAKE_BUILD_TYPE=Release -DVLOR_BUILD_TESTS=OFF \
    -DVLOR_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build --target vlor vlor-roll
exec build/bin/vlor "$@"
