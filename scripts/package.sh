#!/usr/bin/env bash
# Sets up, builds and makes the Debian package (cpack -G DEB) in build/,
# checks it with lintian (which must find no error), then prints its path:
# install it with "apt install ./<package>.deb".
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
cd "${NERILO_BUILD_DIR:-build}"
cpack -G DEB >/dev/null
PACKAGE="$PWD/$(ls -t nerilo_*.deb | head -n 1)"
# lintian leaves a cache file in its temporary folder: one of its own.
LINTIAN_TMP="$(mktemp -d)"
trap 'rm -rf "$LINTIAN_TMP"' EXIT
TMPDIR="$LINTIAN_TMP" lintian --fail-on error "$PACKAGE" >&2
echo "$PACKAGE"
