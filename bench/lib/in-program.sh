#!/usr/bin/env bash
# Runs benchmark scripts against the built program, each under its own display.
#   usage: bench/lib/in-program.sh BUILD_DIR SCRIPT.mjs [SCRIPT.mjs ...]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$1
shift
bin=$(realpath "$build/src/main/tavin" 2>/dev/null || true)
[[ -x "$bin" ]] || { echo "bench: no program at $build/src/main/tavin" >&2; exit 1; }
export TAVIN_BIN="$bin"
for script in "$@"; do
  tests/e2e/with-display.sh node "$script"
done
