#!/usr/bin/env bash
# Inside the tests' D-Bus session: a fresh HOME, an unlocked keyring, then CTest.
set -euo pipefail
build="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export HOME="$home"
export XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache"
export XDG_RUNTIME_DIR="$home/runtime"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
if command -v gnome-keyring-daemon >/dev/null; then
    eval "$(printf pw | gnome-keyring-daemon --unlock --components=secrets)" || true
    export GNOME_KEYRING_CONTROL
fi
cd "$build"
ctest --output-on-failure -j"$(nproc)" --timeout 300
