#!/usr/bin/env bash
# Sets up, builds and starts the program on its default data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exec "${NERILO_BUILD_DIR:-build}/nerilo" "$@"
