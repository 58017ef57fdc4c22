#!/usr/bin/env bash
# Runs the end-to-end suites against the real program.
#   usage: tests/e2e/run.sh [BUILD_DIR]    (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
bin=$(realpath "$build/src/main/tavin" 2>/dev/null || true)
[[ -x "$bin" ]] || { echo "tests/e2e: no program at $build/src/main/tavin" >&2; exit 1; }
export TAVIN_BIN="$bin" TAVIN_E2E_LOGS="$PWD/tests/e2e/artifacts"
exec tests/e2e/with-display.sh node --test --test-concurrency=1 --test-timeout=120000 tests/e2e/*.test.mjs
