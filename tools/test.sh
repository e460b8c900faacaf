#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test (GUI tests headless).
# Usage: tools/test.sh [--quick]   (SKILLCALC_JOBS=N limits parallel jobs; default: every core)
#   no option  everything CI checks; each step fails the run on any error:
#              1. GCC: the build in build/ and every CTest test;
#              2. clang with AddressSanitizer, UndefinedBehaviorSanitizer and
#                 LeakSanitizer: the build in build-asan/ and every CTest test
#                 there; any sanitizer report fails the step;
#              3. the core and the classes compiled against LLVM's C++ library
#                 (build-libcxx/);
#              4. every libFuzzer target for 30 s (tools/fuzz.sh, build-fuzz/);
#              5. the Debian source and binary packages built as the archive's
#                 build daemons build them, with every test (tools/buildd-check.sh,
#                 build-buildd/);
#              6. the binary packages built twice, byte for byte the same
#                 (tools/reproducible-check.sh, build-reproducible/).
#   --quick    step 1 only, for a quick check while developing.
# Every build treats compiler warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
quick=false
case "${1:-}" in
    "") ;;
    --quick) quick=true ;;
    *) echo "usage: tools/test.sh [--quick]" >&2; exit 2 ;;
esac

step() {  # step TITLE FUNCTION: runs one step and tells how long it took
    echo "==== $1"
    local start=$SECONDS
    "$2"
    echo "==== $1: passed in $((SECONDS - start)) s"
}

export QT_QPA_PLATFORM=offscreen

# run_tests BUILD: every CTest test of BUILD, then the reason each skipped test
# gave, so a check that could not run here is never taken for one that passed.
run_tests() {
    local status=0
    ctest --test-dir "$1" --output-on-failure -j "${SKILLCALC_JOBS:-$(nproc)}" || status=$?
    grep -hE '^(skipped|[a-z_-]+\.sh: refused): ' "$1/Testing/Temporary/LastTest.log" 2>/dev/null | sed 's/^/  /' || true
    return "$status"
}

# ---- 1. GCC build and every test ----
gcc_build_and_tests() {
    cmake -S . -B "${SKILLCALC_BUILD_DIR:-build}" -DSKILLCALC_WERROR=ON >/dev/null
    tools/build.sh
    run_tests "${SKILLCALC_BUILD_DIR:-build}"
}

# ---- 2. clang build with the sanitizers, and every test under them ----
# Reports go to files rather than to a test's output, so even a report from
# a child process whose output a test ignores fails the step.
sanitizer_build_and_tests() {
    local build=build-asan
    CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
        -DSKILLCALC_SANITIZE=ON -DSKILLCALC_WERROR=ON >/dev/null
    cmake --build "$build" -j "${SKILLCALC_JOBS:-$(nproc)}"
    local reports="$root/$build/sanitizer-reports"
    rm -rf "$reports" && mkdir -p "$reports"
    local status=0
    ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:log_path=$reports/asan" \
    LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS="print_stacktrace=1:log_path=$reports/ubsan" \
    ASAN_SYMBOLIZER_PATH="$(command -v llvm-symbolizer-14)" \
        run_tests "$build" || status=$?
    if [ -n "$(ls -A "$reports")" ]; then
        echo "Sanitizer reports:"
        for report in "$reports"/*; do echo "--- $report"; cat "$report"; done
        return 1
    fi
    return "$status"
}

# ---- 3. the core and the classes against LLVM's own C++ library ----
libcxx_core() {
    local build=build-libcxx
    CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS="-stdlib=libc++" -DSKILLCALC_WERROR=ON >/dev/null
    cmake --build "$build" -j "${SKILLCALC_JOBS:-$(nproc)}" --target skillcalc_classes
}

# ---- 4. every fuzz target for a bounded time ----
fuzz_targets() {
    tools/fuzz.sh 30
}

# ---- 5. the Debian packages as the archive builds them ----
archive_build() {
    tools/buildd-check.sh build-buildd
}

# ---- 6. two builds, the same packages ----
reproducible_packages() {
    tools/reproducible-check.sh build-reproducible
}

if $quick; then
    tools/install-deps.sh build test web  # web: the browser edition and its tests
    step "GCC build and tests" gcc_build_and_tests
    exit 0
fi
tools/install-deps.sh build test web sanitize libcxx package
step "GCC build and tests" gcc_build_and_tests
step "Sanitizer build (clang) and tests" sanitizer_build_and_tests
step "Core and classes with LLVM's C++ library" libcxx_core
step "Fuzz targets, 30 s each" fuzz_targets
step "Debian packages built as the archive builds them" archive_build
step "Reproducible Debian packages" reproducible_packages
