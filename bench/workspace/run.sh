#!/usr/bin/env bash
# Workspace benchmarks in the real program (not part of the tests): a 5 MB text file from "Edit" to
# a rendered code editor beside the same text in a plain <pre>, a 500-file search reply to the
# drawn result list beside the same count of plain rows, and opening a folder (the file-type
# dialog and the tree) beside the commands behind it.
#   usage: bench/workspace/run.sh [BUILD_DIR]   (default: build, with -DTAVIN_BUILD_APP=ON)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
bin=$(realpath "$build/src/main/tavin" 2>/dev/null || true)
[[ -x "$bin" ]] || { echo "bench/workspace: no program at $build/src/main/tavin" >&2; exit 1; }
export TAVIN_BIN="$bin"
tests/e2e/with-display.sh node bench/workspace/folderOpening.mjs
tests/e2e/with-display.sh node bench/workspace/workspace.mjs
