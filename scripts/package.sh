#!/usr/bin/env bash
# Builds the release and the Debian package (build/package/brickhaul_*.deb).
# Install it with: sudo apt-get install ./build/package/brickhaul_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# dpkg-shlibdeps reads the package's dependencies off the libraries the game links.
if ! dpkg-query -W -f='${Status}' dpkg-dev 2>/dev/null | grep -q "install ok installed"; then
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends dpkg-dev
fi
cmake --preset package
cmake --build --preset package
cpack --preset deb
ls build/package/brickhaul_*.deb
