#!/usr/bin/env bash
# Sets up, builds and runs every test: the full build, then everything again
# under AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of
# each fuzz target (scripts/fuzz.sh). Starts its own Xvfb
# for the tests that need a display and stops it at the end, pass or fail.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
bash "$ROOT/scripts/setup.sh"

vk_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVK_WERROR=ON
vk_build build-asan -DCMAKE_BUILD_TYPE=Debug -DVK_SANITIZE=ON -DVK_MODEL_ONLY=OFF -DVK_BENCH=OFF -DVK_WERROR=ON

XVFB_PID=""
cleanup() {
	if [ -n "$XVFB_PID" ]; then
		kill "$XVFB_PID" 2>/dev/null || true
		wait "$XVFB_PID" 2>/dev/null || true
	fi
}
trap cleanup EXIT

# A free display number for our own server.
for n in $(seq 90 140); do
	if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
		DISPLAY_NUM=$n
		break
	fi
done
Xvfb ":$DISPLAY_NUM" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
for _ in $(seq 1 50); do
	[ -e "/tmp/.X11-unix/X$DISPLAY_NUM" ] && break
	sleep 0.1
done
export DISPLAY=":$DISPLAY_NUM"
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
echo "== fuzz targets, a fixed number of runs each =="
bash "$ROOT/scripts/fuzz.sh" --check || status=1
echo "== tests =="
ctest --test-dir "$ROOT/build" --output-on-failure -j"$JOBS" || status=1
echo "== model and application tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
ctest --test-dir "$ROOT/build-asan" --output-on-failure -j"$JOBS" || status=1
exit $status
