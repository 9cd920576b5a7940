#!/usr/bin/env bash
# Installs what is needed, builds a release build and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --target brickhaul
exec build/release/app/brickhaul "$@"
