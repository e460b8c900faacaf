#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh build test
tools/build.sh
exec "${SKILLCALC_BUILD_DIR:-build}/windows/skillcalc"
