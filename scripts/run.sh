#!/usr/bin/env bash
# Builds and starts the sample server and the app together.
#   --walk    the sample server also plays a visitor walking through the building
# Other arguments go to the app (see the README for its options).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
server_args=()
app_args=()
for arg in "$@"; do
    case "$arg" in
        --walk) server_args+=(--walk) ;;
        *) app_args+=("$arg") ;;
    esac
done
bash "$root/scripts/build.sh" "$build"
data="$build/sample-server-data"
mkdir -p "$data"
"$build/server/zodav-sample-server" --data-dir "$data" "${server_args[@]}" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true' EXIT
sleep 1
"$build/src/zodavizarevodu" "${app_args[@]}"
