#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the browser edition beside a blank page in headless Chromium:
# navigation to the picker shown, and a class button to its panel drawn.
# Prints a Markdown table of medians and ratios. Usage: tools/web-speed.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/web.sh --build-only >/dev/null
tests/web/install.sh >/dev/null
SKILLCALC_WEB_PAGE="${SKILLCALC_WEB_BUILD_DIR:-build-web}/page" node tests/web/speed.js "${1:-25}"
