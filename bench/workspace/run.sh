#!/usr/bin/env bash
# Workspace benchmark in the real program (not part of the tests): a 5 MB text file from "Edit" to
# a rendered code editor beside the same text in a plain <pre>, and a 500-file search reply to the
# drawn result list beside the same count of plain rows.
#   usage: bench/workspace/run.sh [BUILD_DIR]   (default: build, with -DTAVIN_BUILD_APP=ON)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
bin=$(realpath "$build/src/main/tavin" 2>/dev/null || true)
[[ -x "$bin" ]] || { echo "bench/workspace: no program at $build/src/main/tavin" >&2; exit 1; }
export TAVIN_BIN="$bin"
exec tests/e2e/with-display.sh node bench/workspace/workspace.mjs
