#!/usr/bin/env bash
# Runs the end-to-end suites against the real program.
#   usage: tests/e2e/run.sh [BUILD_DIR] [SUITE.test.mjs ...]    (default: build, every suite)
# Each suite file gets its own display, driver and home folder, so no suite sees the local storage
# another one left behind (a first start stays a first start).
set -uo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
shift || true
bin=$(realpath "$build/src/main/tavin" 2>/dev/null || true)
[[ -x "$bin" ]] || { echo "tests/e2e: no program at $build/src/main/tavin" >&2; exit 1; }
export TAVIN_BIN="$bin" TAVIN_E2E_LOGS="$PWD/tests/e2e/artifacts"
suites=("$@")
((${#suites[@]})) || suites=(tests/e2e/*.test.mjs)
failed=()
for suite in "${suites[@]}"; do
  echo "# suite $suite"
  tests/e2e/with-display.sh node --test --test-concurrency=1 --test-timeout=300000 "$suite" ||
    failed+=("$suite")
done
if ((${#failed[@]})); then
  printf 'end-to-end suites failed: %s\n' "${failed[*]}"
  exit 1
fi
