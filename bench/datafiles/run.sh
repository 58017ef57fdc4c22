#!/usr/bin/env bash
# Large data files in the real program (not part of the tests): a 200,000-line log, a 100,000-row
# CSV and a 20 MB JSON from opening to shown, beside the time to read the same file through the
# bridge, with the longest time without a frame meanwhile; and the time from a key press to its
# frame in the code editor with a 5 MB and a small file.
#   usage: bench/datafiles/run.sh [BUILD_DIR]   (default: build, with -DTAVIN_BUILD_APP=ON)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
bin=$(realpath "$build/src/main/tavin" 2>/dev/null || true)
[[ -x "$bin" ]] || { echo "bench/datafiles: no program at $build/src/main/tavin" >&2; exit 1; }
export TAVIN_BIN="$bin"
exec tests/e2e/with-display.sh node bench/datafiles/datafiles.mjs
