#!/usr/bin/env bash
# Large-Markdown benchmark in the real program (not part of the tests): a 1 MB and a 5 MB document
# from opening to first screen and to fully rendered, with frame gaps, scrolling and memory,
# beside the time to read the same file through the bridge.
#   usage: bench/markdown/run.sh [BUILD_DIR]   (default: build, with -DTAVIN_BUILD_APP=ON)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
bin=$(realpath "$build/src/main/tavin" 2>/dev/null || true)
[[ -x "$bin" ]] || { echo "bench/markdown: no program at $build/src/main/tavin" >&2; exit 1; }
export TAVIN_BIN="$bin"
exec tests/e2e/with-display.sh node bench/markdown/markdown.mjs
