#!/usr/bin/env bash
# Builds and runs the whole-app benchmarks, offscreen with the software
# renderer, each in a network namespace of its own (the sample server binds
# 127.0.0.1/127.0.0.2:8080, the app UDP port 61111).
#
#   bash scripts/bench.sh                 all three
#   bash scripts/bench.sh idle [seconds]  frames drawn while nothing moves (30 s per case)
#   bash scripts/bench.sh memory [n]      resident memory over n floor changes (15), a panel open
#   bash scripts/bench.sh first-frame [runs]  the first frame against a bare Qt Quick app (7 runs)
#
# QT_QPA_PLATFORM and QT_QUICK_BACKEND may be set to measure another way,
# e.g. QT_QPA_PLATFORM=xcb under xvfb-run with QT_QUICK_BACKEND unset.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${ZV_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target bench_app

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM-offscreen}
export QT_QUICK_BACKEND=${QT_QUICK_BACKEND-software}
export ZV_TEST_PUBLIC=127.0.0.1 ZV_TEST_INHOUSE=127.0.0.2 ZV_TEST_POSITIONING_PORT=61111

run() {
    # Root makes a network namespace directly, anyone else inside a user namespace.
    local own=-n
    [ "$(id -u)" -eq 0 ] || own=-rn
    unshare $own bash -c "ip link set lo up && dbus-run-session -- '$build/tests/bench_app' $*"
}

if [ $# -gt 0 ]; then
    run "$@"
else
    run first-frame
    run memory
    run idle
fi
