#!/usr/bin/env bash
# Installs what is needed, checks the content files' layout, builds under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
python3 scripts/format-content.py --check
cmake --preset asan
cmake --build --preset asan
ctest --preset asan -j "$(nproc)"
