#!/usr/bin/env bash
# Sets up, builds and makes the Debian package (cpack -G DEB) in build/,
# then prints its path: install it with "apt install ./<package>.deb".
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
cd "${NERILO_BUILD_DIR:-build}"
cpack -G DEB >/dev/null
echo "$PWD/$(ls -t nerilo_*.deb | head -n 1)"
