#!/usr/bin/env bash
# Sets up, builds and runs the benchmarks; each figure is printed beside its
# reference, with the ratio.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
bash "$ROOT/scripts/setup.sh"
vk_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cd "$ROOT/build/bin"
exec "$ROOT/build/bench/vilkoret_bench" "$@"
