#!/usr/bin/env bash
# Large-Markdown benchmark in the real program (not part of the tests): a 1 MB and a 5 MB document
# from opening to first screen and to fully rendered, with frame gaps, scrolling and memory,
# beside the time to read the same file through the bridge.
#   usage: bench/markdown/run.sh [BUILD_DIR]   (default: build, with -DTAVIN_BUILD_APP=ON)
set -euo pipefail
exec "$(dirname "$0")/../lib/in-program.sh" "${1:-build}" bench/markdown/markdown.mjs
