#!/usr/bin/env bash
# Sets up, builds and runs every test: the full build, then everything again
# under AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of
# each fuzz target (scripts/fuzz.sh). Starts its own Xvfb with a window
# manager for the tests that need a display and stops it at the end, pass or fail.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
bash "$ROOT/scripts/setup.sh"

vk_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVK_BENCH=OFF -DVK_WERROR=ON
vk_build build-asan -DCMAKE_BUILD_TYPE=Debug -DVK_SANITIZE=ON -DVK_MODEL_ONLY=OFF -DVK_BENCH=OFF -DVK_WERROR=ON

trap vk_stop_xvfb EXIT
vk_start_xvfb
# The window tests run under a window manager, as on a desktop.
vk_start_wm
export SDL_AUDIODRIVER=dummy
# No accessibility bus for the test windows: one less service to start per test.
export NO_AT_BRIDGE=1
# Software GL without worker threads: the leak check at exit stops every
# thread, and the renderer's workers have crashed its tracer there.
export LP_NUM_THREADS=0
# Nor its shader disk cache, whose writer thread is still at work at exit on
# a machine with an empty cache; the tests leave the user's cache alone too.
export MESA_SHADER_CACHE_DISABLE=true
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
echo "== fuzz targets, a fixed number of runs each =="
bash "$ROOT/scripts/fuzz.sh" --check || status=1
echo "== tests =="
ctest --test-dir "$ROOT/build" --output-on-failure -j"$JOBS" || status=1
echo "== the same tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
ctest --test-dir "$ROOT/build-asan" --output-on-failure -j"$JOBS" || status=1
exit $status
