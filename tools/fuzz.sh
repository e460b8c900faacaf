#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets of tools/fuzz/ with clang into build-fuzz/ (only
# the core, the classes, the plan tool's library and the targets) and runs
# each for a bounded time over its seed corpus, at most one target per core
# at a time. Prints what each run found; exits 1 when any target failed.
# Usage: tools/fuzz.sh [SECONDS] [TARGET...]   (default 60 s, every target)
#   TARGET is a name in tools/fuzz/corpus/, e.g. script or command_line.
# New inputs collect in build-fuzz/corpus/TARGET/ and are used again on the
# next run. A failing input is saved in build-fuzz/artifacts/TARGET/; run the
# target on it to see the failure again:  build-fuzz/tools/fuzz/fuzz_TARGET FILE
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "usage: tools/fuzz.sh [SECONDS] [TARGET...]" >&2; exit 2; }
shift $(($# > 0 ? 1 : 0))
build=build-fuzz

if [ ! -f "$build/CMakeCache.txt" ]; then
    CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DSKILLCALC_BUILD_FUZZERS=ON -DSKILLCALC_WERROR=ON >/dev/null
fi
cmake --build "$build" -j "${SKILLCALC_JOBS:-$(nproc)}" --target skillcalc_fuzzers

# Every target that was built; a target whose library is missing is not.
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for source in tools/fuzz/fuzz_*.cpp; do
        name=$(basename "$source" .cpp)
        targets+=("${name#fuzz_}")
    done
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1}"
export ASAN_SYMBOLIZER_PATH="${ASAN_SYMBOLIZER_PATH:-$(command -v llvm-symbolizer-14 || true)}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

run_target() {  # run_target NAME: one bounded run; the log goes to $build/logs/NAME.log
    local name=$1 options=()
    local corpus="$build/corpus/$name" artifacts="$build/artifacts/$name"
    mkdir -p "$corpus" "$artifacts"
    [ -f "tools/fuzz/$name.dict" ] && options+=("-dict=tools/fuzz/$name.dict")
    [ -f "tools/fuzz/$name.options" ] && mapfile -t -O ${#options[@]} options <"tools/fuzz/$name.options"
    local status=0
    "$build/tools/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$artifacts/" "${options[@]}" "$corpus" "tools/fuzz/corpus/$name" \
        >"$build/logs/$name.log" 2>&1 || status=$?
    echo "$status" >"$build/logs/$name.status"
}

mkdir -p "$build/logs"
started=()
for name in "${targets[@]}"; do
    if [ ! -x "$build/tools/fuzz/fuzz_$name" ]; then
        echo "fuzz $name: not built (its library is missing), skipped"
        continue
    fi
    while [ "$(jobs -rp | wc -l)" -ge "${SKILLCALC_JOBS:-$(nproc)}" ]; do wait -n; done
    echo "fuzz $name: ${seconds} s"
    run_target "$name" &
    started+=("$name")
done

wait
failed=0
for name in "${started[@]}"; do
    status=$(cat "$build/logs/$name.status")
    log="$build/logs/$name.log"
    summary=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 || true)
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    echo "fuzz $name: ${runs:-?} runs, corpus now $(find "$build/corpus/$name" -type f | wc -l) found inputs; ${summary:-no summary}"
    if [ "$status" -ne 0 ]; then
        failed=1
        echo "fuzz $name: FAILED (status $status); the report:"
        grep -vE '^(#[0-9]+|INFO:|stat::)|^"' "$log" | head -n 80
        grep -o "Test unit written to .*" "$log" | sed "s|Test unit written to |  reproduce: $build/tools/fuzz/fuzz_$name |"
    fi
done
exit "$failed"
