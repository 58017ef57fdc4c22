#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test layer. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C.UTF-8
scripts/install-deps.sh

JOBS=$(nproc)
step() { printf '\n==== %s ====\n' "$*"; }

step "page tests"
(cd web && npx tsc --noEmit -p tsconfig.json && npx vitest run)

step "native build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$JOBS"

step "native tests"
ctest --test-dir build --output-on-failure -j "$JOBS"

step "native tests under ASan/UBSan"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVIN_SANITIZE=ON \
  -DTAVIN_BUILD_APP=OFF -DTAVIN_BUILD_PAGE=OFF
cmake --build build-asan -j "$JOBS"
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure -j "$JOBS"

step "fuzz targets (short run)"
tests/fuzz/run.sh 20

if [[ -x tests/e2e/run.sh ]]; then
  step "end-to-end tests"
  tests/e2e/run.sh build
fi
