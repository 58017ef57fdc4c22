#!/usr/bin/env bash
# Installs what a fresh machine lacks to build, run and test the program. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."

APT_PACKAGES=(
  build-essential cmake ninja-build pkg-config clang-format
  libgtk-3-dev libwebkit2gtk-4.1-dev libfontconfig-dev libarchive-dev libre2-dev nlohmann-json3-dev
  libbrotli-dev brotli libcurl4-openssl-dev libssl-dev zlib1g-dev libbz2-dev libzstd-dev liblzma-dev
  libpng-dev libicu-dev libgtest-dev libgmock-dev libbenchmark-dev ripgrep
  xvfb xauth openbox webkit2gtk-driver fonts-dejavu-core imagemagick xdotool wmctrl xclip x11-utils dbus-daemon
  zip 7zip libarchive-tools clang-19 libclang-rt-19-dev
  # The interface's sixteen languages and emoji: Latin, Cyrillic, Devanagari, Bengali and Thai
  # (core), Chinese, Japanese and Korean (cjk), colour emoji.
  fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji
  # The browser the PDF benchmark runs its page in.
  chromium
  nodejs npm
)

missing=()
for p in "${APT_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# node and npm may come from outside Debian on some machines; only ask apt when absent.
if command -v node >/dev/null && command -v npm >/dev/null; then
  filtered=()
  for p in "${missing[@]}"; do [[ "$p" == nodejs || "$p" == npm ]] || filtered+=("$p"); done
  missing=("${filtered[@]}")
fi
if ((${#missing[@]})); then
  SUDO=""; [[ $(id -u) -ne 0 ]] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [[ ! -d web/node_modules ]] || [[ web/package-lock.json -nt web/node_modules/.package-lock.json ]]; then
  (cd web && npm ci --no-audit --no-fund)
fi
