#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds the project into build/ (or $SKILLCALC_BUILD_DIR).
# Usage: tools/build.sh            everything: programs, tests and benchmarks
#        tools/build.sh TARGET...  only those targets; a new build tree is
#                                  configured without tests and benchmarks, so
#                                  their libraries need not be installed
set -euo pipefail
cd "$(dirname "$0")/.."
build="${SKILLCALC_BUILD_DIR:-build}"
options=()
if [ $# -eq 0 ]; then
    options=(-DSKILLCALC_BUILD_TESTS=ON -DSKILLCALC_BUILD_BENCH=ON)
elif [ ! -f "$build/CMakeCache.txt" ]; then
    options=(-DSKILLCALC_BUILD_TESTS=OFF -DSKILLCALC_BUILD_BENCH=OFF)
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$build" -j "${SKILLCALC_JOBS:-$(nproc)}" "${targets[@]}"
