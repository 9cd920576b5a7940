#!/usr/bin/env bash
# Installs what is needed, builds under AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test (the layout checks of sources and content among them).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset asan
cmake --build --preset asan
ctest --preset asan -j "$(nproc)"
