#!/usr/bin/env bash
# Runs every benchmark once on a tiny corpus, to show that each still runs and prints its figures.
# Nothing is timed or judged: a tiny corpus's figures mean nothing.
#   usage: bench/smoke.sh [BUILD_DIR]   (default: build, with -DTAVIN_BUILD_APP=ON -DTAVIN_BUILD_BENCH=ON)
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
export TAVIN_BENCH_SMALL=1 TAVIN_BENCH_RUNS=1 TAVIN_BENCH_KEYS=3
driver="$build/tools/tavin-driver"
# A figure: a number with its unit.
FIGURE='[0-9](\.[0-9]+)? ?(ms|s|MB|MiB|KiB|x)\b'

failed=()
smoke() {
  local name=$1
  shift
  local out
  out=$(mktemp)
  if ! "$@" >"$out" 2>&1; then
    failed+=("$name (failed)")
  elif ! grep -Eq "$FIGURE" "$out"; then
    failed+=("$name (printed no figure)")
  elif grep -Eq '\bNaN\b|\bundefined\b' "$out"; then
    failed+=("$name (printed a figure it lacks)")
  else
    echo "ok   $name"
    rm -f "$out"
    return
  fi
  echo "FAIL $name; its output:"
  sed 's/^/  /' "$out"
  rm -f "$out"
}

smoke "native trees and reads" "$build/bench/bench_trees_and_reads"
smoke "search, scan and watcher" bench/search_bench.py "$driver" 300
smoke "archive extraction" bench/archive_bench.py "$driver" 1
smoke "page viewers" bench/viewers.sh
smoke "PDF first page" bench/pdf.sh 150
smoke "start-up" bench/startup/run.sh "$build"
smoke "large Markdown" env TAVIN_BENCH_SIZES=0.1 bench/markdown/run.sh "$build"
smoke "large data files" bench/datafiles/run.sh "$build"
smoke "workspace" env TAVIN_BENCH_CORPUS=4 bench/workspace/run.sh "$build"

if ((${#failed[@]})); then
  printf 'benchmarks that failed their smoke run: %s\n' "${failed[*]}"
  exit 1
fi
