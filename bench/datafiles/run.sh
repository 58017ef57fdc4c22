#!/usr/bin/env bash
# Large data files in the real program (not part of the tests): a 200,000-line log, a 100,000-row
# CSV, a 20 MB JSON, the like minified to one 4.9 MB line and a one-line 5 MB script from opening
# to shown, beside the time to read the same file through the bridge, with the longest time without
# a frame meanwhile (and, with TAVIN_BENCH_PARTS=settling, the one-line JSON opened in a program
# just started, when the scripts loaded ahead come due); the CSV grid
# scrolled down and across, narrow and 100 and 200 columns wide, beside a plain element of its
# size; and the time from a key press to its frame in the code editor with a 5 MB code file, a
# 5 MB Markdown source and a small file.
#   usage: bench/datafiles/run.sh [BUILD_DIR]   (default: build, with -DTAVIN_BUILD_APP=ON)
#   TAVIN_BENCH_PARTS=open,settling,scroll,typing and TAVIN_BENCH_FILES=NAME,... choose what runs.
set -euo pipefail
exec "$(dirname "$0")/../lib/in-program.sh" "${1:-build}" bench/datafiles/datafiles.mjs
