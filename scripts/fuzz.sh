#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz/ (clang, ASan, UBSan) into
# build-fuzz and runs each for N seconds, side by side. Fails on any finding:
# the input that caused it is kept as build-fuzz/findings/<target>-crash-*
# (or leak-*, timeout-*, oom-*).
#   bash scripts/fuzz.sh [seconds] [target...]    default: 30 s, every target
# New inputs that reach new code go to build-fuzz/corpus/<target>/; the seeds
# under tests/fuzz/corpus/ are only read.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"
seconds="${1:-30}"
shift || true
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [seconds] [target...]   (seconds: a whole number from 1)" >&2
    exit 2
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(fuzz_datagram fuzz_envelope fuzz_replies fuzz_uricodec fuzz_versionfile)
fi

bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DZV_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
# No Qt plugin is needed, and none may be loaded from the machine's settings.
export QT_QPA_PLATFORM=offscreen

dictOf() {
    case "$1" in
        fuzz_envelope|fuzz_replies) echo json.dict ;;
        fuzz_versionfile) echo xml.dict ;;
        fuzz_uricodec) echo uri.dict ;;
        fuzz_datagram) echo datagram.dict ;;
    esac
}

mkdir -p "$build/findings" "$build/logs"
pids=()
for target in "${targets[@]}"; do
    work="$build/corpus/$target"
    mkdir -p "$work"
    "$build/tests/fuzz/$target" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -dict="$root/tests/fuzz/$(dictOf "$target")" \
        -artifact_prefix="$build/findings/$target-" \
        "$work" "$root/tests/fuzz/corpus/$target" >"$build/logs/$target.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    target="${targets[$i]}"
    if wait "${pids[$i]}"; then
        echo "$target: clean, $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$target.log" | grep -o '[0-9]*$') runs in ${seconds} s"
    else
        failed=1
        echo "$target: FINDING (log: $build/logs/$target.log)"
        tail -n 60 "$build/logs/$target.log"
    fi
done
exit "$failed"
