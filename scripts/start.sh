#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. Without a display it starts on a
# virtual display and saves a screenshot to tavin-screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C.UTF-8
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target tavin

if [[ -n "${DISPLAY:-}" ]]; then
  exec build/src/main/tavin
fi

Xvfb :77 -screen 0 1400x900x24 -nolisten tcp &
XVFB=$!
trap 'kill $APP $XVFB 2>/dev/null || true' EXIT
sleep 1
DISPLAY=:77 build/src/main/tavin &
APP=$!
sleep "${TAVIN_SCREENSHOT_DELAY:-6}"
DISPLAY=:77 import -window root tavin-screenshot.png
echo "screenshot saved to $(pwd)/tavin-screenshot.png"
