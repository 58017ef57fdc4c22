#!/usr/bin/env bash
# Start-up benchmark of the program against a bare WebKitGTK window (not part of the tests).
#   usage: bench/startup/run.sh [BUILD_DIR]   (default: build-bench, configured here)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-bench}
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIN_BUILD_TESTS=OFF >/dev/null
fi
cmake -S . -B "$build" -DTAVIN_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target tavin bench-bare-window
export TAVIN_BIN="$(realpath "$build/src/main/tavin")"
export TAVIN_BENCH_BARE="$(realpath "$build/bench/bench-bare-window")"
exec tests/e2e/with-display.sh node bench/startup/startup.mjs
