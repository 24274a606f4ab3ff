#!/usr/bin/env bash
# Sets up, builds and runs the benchmarks; each figure is printed beside its
# reference, with the ratio.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
bash "$ROOT/scripts/setup.sh"
vk_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVK_BENCH=ON
# The OpenGL figures need a display: our own when there is none.
if [ -z "${DISPLAY:-}" ]; then
	trap vk_stop_xvfb EXIT
	vk_start_xvfb
fi
cd "$ROOT/build/bin"
"$ROOT/build/bench/vilkoret_bench" "$@"
