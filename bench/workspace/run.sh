#!/usr/bin/env bash
# Workspace benchmarks in the real program (not part of the tests): a 5 MB source file opened in
# the viewer to its first lines drawn and from "Edit" to a rendered code editor, beside the same
# text in a plain <pre>, the search panel from Enter to its results painted beside the command
# (bench/workspace/searchPanel.mjs), and opening a folder (the file-type
# dialog and the tree) beside the commands behind it.
#   usage: bench/workspace/run.sh [BUILD_DIR]   (default: build, with -DTAVIN_BUILD_APP=ON)
set -euo pipefail
exec "$(dirname "$0")/../lib/in-program.sh" "${1:-build}" bench/workspace/folderOpening.mjs bench/workspace/searchPanel.mjs bench/workspace/workspace.mjs
