#!/usr/bin/env bash
# Installs what is missing, builds Vlor and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
vlor_install_missing
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target vlor
exec build/bin/vlor "$@"
