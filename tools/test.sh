#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (GUI tests headless).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh build test web  # web: the browser edition and its tests
tools/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${SKILLCALC_BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"
