#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) and runs each for SECONDS (default
# 20): first every saved regression input once, then fuzzing from the seeds. A crash is saved in
# tests/fuzz/regressions/<target>/ to be kept as a regression case.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-20}
cxx=${FUZZ_CXX:-clang++-19}
cc=${cxx/clang++/clang}
CC=$cc CXX=$cxx cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVIN_BUILD_FUZZ=ON -DTAVIN_BUILD_APP=OFF -DTAVIN_BUILD_PAGE=OFF -DTAVIN_BUILD_TESTS=OFF \
  >/dev/null
cmake --build build-fuzz --target fuzz_zip fuzz_tar fuzz_deflate64 -j "${JOBS:-4}" >/dev/null

status=0
for target in zip tar deflate64; do
  binary=build-fuzz/tests/fuzz/fuzz_$target
  regressions=tests/fuzz/regressions/$target
  mkdir -p "$regressions"
  corpus=$(mktemp -d)
  log=$(mktemp)
  if compgen -G "$regressions/*" >/dev/null && ! "$binary" "$regressions"/* >"$log" 2>&1; then
    echo "fuzz_$target: a saved regression input fails again"; tail -40 "$log"; status=1
  elif ! "$binary" -max_total_time="$seconds" -max_len=65536 -timeout=20 -rss_limit_mb=2048 \
      -artifact_prefix="$regressions/" "$corpus" "tests/fuzz/seeds/$target" >"$log" 2>&1; then
    echo "fuzz_$target: crash found"; tail -60 "$log"; status=1
  else
    echo "fuzz_$target: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" || tail -1 "$log")"
  fi
  rm -rf "$corpus" "$log"
done
exit $status
