#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and running need, builds the program alone (no
# tests, no benchmarks), and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh build
tools/build.sh skillcalc
exec "${SKILLCALC_BUILD_DIR:-build}/windows/skillcalc"
