#!/usr/bin/env bash
# Installs every Debian package Vilkoret needs to build, run and test
# (llvm brings the symbolizer that names the frames of sanitizer reports).
# Recommended packages are left out, so what GTK needs to draw its theme is
# named here: its SVG image loader (librsvg2-common) for the theme's symbolic
# images (check marks, radio bullets, arrows).
# Idempotent: when all packages are present it returns at once.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libwxgtk3.2-dev libgtk-3-dev libx11-dev librsvg2-common
  libsdl2-dev libsndfile1-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev ffmpeg
  libturbojpeg0-dev libjpeg62-turbo-dev
  liblcms2-dev
  libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri
  xvfb xauth openbox x11-utils
  locales
  fonts-liberation
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev llvm
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
