#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test layer. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C.UTF-8
scripts/install-deps.sh

JOBS=$(nproc)
step() { printf '\n==== %s ====\n' "$*"; }
# Every layer runs even when an earlier one fails, so one run shows every failure.
FAILED=()
run_layer() {
  local name=$1
  shift
  step "$name"
  local start=$SECONDS
  if ! "$@"; then FAILED+=("$name"); fi
  printf '==== %s took %d s ====\n' "$name" $((SECONDS - start))
}

page_tests() { (cd web && npx tsc --noEmit -p tsconfig.json && npx eslint . && npx vitest run); }
native_build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIN_BUILD_APP=ON -DTAVIN_BUILD_PAGE=ON \
    -DTAVIN_BUILD_BENCH=ON && cmake --build build -j "$JOBS"
}
native_tests() { ctest --test-dir build --output-on-failure -j "$JOBS"; }
asan_tests() {
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVIN_SANITIZE=ON \
    -DTAVIN_BUILD_APP=OFF -DTAVIN_BUILD_PAGE=OFF &&
    cmake --build build-asan -j "$JOBS" &&
    ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure -j "$JOBS"
}
tsan_tests() {
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVIN_SANITIZE_THREAD=ON \
    -DTAVIN_BUILD_APP=OFF -DTAVIN_BUILD_PAGE=OFF &&
    cmake --build build-tsan -j "$JOBS" &&
    TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure -j "$JOBS"
}

run_layer "formatting" scripts/check-format.sh
run_layer "native include directions" scripts/check-includes.sh
run_layer "page tests" page_tests
run_layer "native build" native_build
if ((${#FAILED[@]} == 0)) || [[ "${FAILED[-1]}" != "native build" ]]; then
  run_layer "native tests" native_tests
  run_layer "end-to-end tests" tests/e2e/run.sh build
  run_layer "benchmarks on a tiny corpus" bench/smoke.sh build
fi
run_layer "native tests under ASan/UBSan" asan_tests
run_layer "native tests under ThreadSanitizer" tsan_tests
run_layer "fuzz targets (short run)" tests/fuzz/run.sh 20

if ((${#FAILED[@]})); then
  printf '\nFAILED: %s\n' "${FAILED[@]}"
  exit 1
fi
printf '\nall test layers passed\n'
