#!/usr/bin/env bash
# Builds the program and makes the README's screenshot (docs/screenshot.png):
# the main window with a small demo in it, on a display of its own.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$ROOT/build" -j"$JOBS" --target vilkoret vk_screenshot >/dev/null
vk_start_xvfb
trap vk_stop_xvfb EXIT
export SDL_AUDIODRIVER=dummy NO_AT_BRIDGE=1
cd "$ROOT/build/bin"
./vk_screenshot "$ROOT/docs/screenshot.png"
echo "Wrote docs/screenshot.png"
