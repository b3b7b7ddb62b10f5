#!/usr/bin/env bash
# Lints every QML file of the module against the built types; any warning
# fails. qmllint's exit status alone is not enough: it may exit 0 with
# warnings, so its output is read too.
#   qmllint.sh [build dir]   (default: build, built by scripts/test.sh)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
cmake --build "$build" --target zodavui_qmllint >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ] || grep -qE '^(Warning|Critical|Error)' "$log"; then
    cat "$log" >&2
    echo "qmllint: $(grep -cE '^(Warning|Critical|Error)' "$log") warnings" >&2
    exit 1
fi
echo "qmllint: no warnings"
