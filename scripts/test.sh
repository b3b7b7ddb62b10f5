#!/usr/bin/env bash
# Builds and runs every test.
#   --sanitize   builds into build-asan with AddressSanitizer and UBSan
# The tests run inside a private D-Bus session with an unlocked Secret
# Service, so that the credential-store test talks to a real one.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
cmake_args=()
if [ "${1:-}" = "--sanitize" ]; then
    build="$root/build-asan"
    cmake_args=(-DZV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0:fast_unwind_on_malloc=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
fi
bash "$root/scripts/build.sh" "$build" "${cmake_args[@]}"
export ZV_TEST_ROOT="$root"
exec dbus-run-session -- bash "$root/scripts/run-tests-in-session.sh" "$build"
