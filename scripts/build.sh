#!/usr/bin/env bash
# Configures and builds into build/ (or $NERILO_BUILD_DIR), with $NERILO_JOBS
# parallel jobs (all cores by default); Ninja is used for a new build folder
# when it is installed, ccache when it is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${NERILO_BUILD_DIR:-build}"
ARGS=()
if command -v ccache >/dev/null 2>&1; then ARGS+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
# A folder configured before keeps its generator (CMake refuses to change it).
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then ARGS+=(-G Ninja); fi
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" "${ARGS[@]}" >/dev/null
cmake --build "$BUILD_DIR" -j"${NERILO_JOBS:-$(nproc)}"
