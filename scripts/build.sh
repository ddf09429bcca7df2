#!/usr/bin/env bash
# Configures and builds into build/ (warnings are errors).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${KALVORAN_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVORAN_WERROR=ON >/dev/null
cmake --build "$build_dir" -j"${KALVORAN_JOBS:-$(nproc)}"
