#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs them.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]   each target for SECONDS (default
#       600), growing its corpus in build-fuzz/corpus/TARGET; findings are
#       written to build-fuzz/findings/. Turn each into a small fixture of the
#       ordinary tests.
#   scripts/fuzz.sh --check                 what the test command runs: each
#       target a fixed number of runs from the committed seeds, in a fresh
#       corpus, with a fixed seed.
#
# Targets: open_document merge_document aco_file time_text jpeg_picture.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ALL_TARGETS=(open_document merge_document aco_file time_text)
# Runs of each target for --check: about a minute in all on two cores.
declare -A CHECK_RUNS=([open_document]=3000 [merge_document]=2000 [aco_file]=8000 [time_text]=200000)
# The JPEG importer: a picture as a document keeps it, and a picture file.
ALL_TARGETS+=(jpeg_picture)
CHECK_RUNS[jpeg_picture]=25000

MODE=long
SECONDS_EACH=600
if [ "${1:-}" = "--check" ]; then
	MODE=check
	shift
elif [ -n "${1:-}" ] && [[ "$1" =~ ^[0-9]+$ ]]; then
	SECONDS_EACH="$1"
	shift
fi
TARGETS=("$@")
[ ${#TARGETS[@]} -gt 0 ] || TARGETS=("${ALL_TARGETS[@]}")

bash "$ROOT/scripts/setup.sh"
vk_build build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVK_FUZZ=ON -DVK_WERROR=ON \
	-DCMAKE_BUILD_TYPE=RelWithDebInfo

BIN="$ROOT/build-fuzz/bin"
FINDINGS="$ROOT/build-fuzz/findings"
mkdir -p "$FINDINGS"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
for t in "${TARGETS[@]}"; do
	seeds="$ROOT/tests/fuzz/corpus/$t"
	if [ "$MODE" = check ]; then
		corpus="$(mktemp -d)"
		args=(-runs="${CHECK_RUNS[$t]}" -seed=1)
	else
		corpus="$ROOT/build-fuzz/corpus/$t"
		mkdir -p "$corpus"
		args=(-max_total_time="$SECONDS_EACH")
	fi
	echo "== fuzz_$t ${args[*]}"
	# The swatch target finds its profile below the working directory.
	if (cd "$BIN" && "./fuzz_$t" "${args[@]}" -artifact_prefix="$FINDINGS/$t-" -print_final_stats=1 \
		"$corpus" "$seeds" >"$FINDINGS/$t.log" 2>&1); then
		grep -E "^Done" "$FINDINGS/$t.log" || true
	else
		echo "fuzz_$t found a fault; its log: $FINDINGS/$t.log"
		grep -E "check failed|ERROR: |SUMMARY: |Test unit written" "$FINDINGS/$t.log" | head -5 || true
		status=1
	fi
	if [ "$MODE" = check ]; then
		rm -rf "$corpus"
	fi
done
exit $status
