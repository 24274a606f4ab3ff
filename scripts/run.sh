#!/usr/bin/env bash
# Sets up, builds and starts Vilkoret from its run folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
bash "$ROOT/scripts/setup.sh"
vk_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cd "$ROOT/build/bin"
exec ./vilkoret "$@"
