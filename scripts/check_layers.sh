#!/usr/bin/env bash
# Checks that dependencies point one way: sdk <- app core <- ui <- program/,
# and that plug-ins see only sdk and their own folder. Prints each include
# that breaks the rule and fails when there is one.
set -uo pipefail
ROOT="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$ROOT" || exit 2
bad=0

# forbid <folder> <pattern> <why> [exclude]
forbid() {
	local dir="$1" pat="$2" why="$3" exclude="${4:-}"
	[ -d "$dir" ] || return 0
	local hits
	hits=$(grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*$pat" "$dir" |
		{ if [ -n "$exclude" ]; then grep -v "^$exclude"; else cat; fi; })
	if [ -n "$hits" ]; then
		echo "$why:"
		echo "$hits"
		bad=1
	fi
}

forbid sdk '<wx/' "sdk/ must not use wx"
forbid sdk '"(app|ui|plugins|tests)/' "sdk/ must not include anything above it"
forbid app '"(ui|plugins|tests|program)/' "the app core must not include windows, plug-ins or the program"
forbid ui '"(plugins|tests|program)/' "ui/ must not include plug-ins or the program"
forbid program '"(plugins|tests)/' "the program must not include plug-ins or tests"

for plugin in plugins/*/; do
	[ -d "$plugin" ] || continue
	name=$(basename "$plugin")
	hits=$(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/' "$plugin" |
		grep -vE "#[[:space:]]*include[[:space:]]*\"(sdk/|plugins/$name/)" |
		grep -E '#[[:space:]]*include[[:space:]]*"(app|ui|tests|plugins)/')
	if [ -n "$hits" ]; then
		echo "plug-in $name may include only sdk/ and its own folder:"
		echo "$hits"
		bad=1
	fi
done

[ $bad -eq 0 ] && echo "layering ok"
exit $bad
