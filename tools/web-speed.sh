#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the browser edition in headless Chromium beside a blank page, a
# floor page (the same DOM built without the core) and two plain table pages
# (the page's core and class panel, the path drawn in a plain table), in one
# run: navigation to the picker, the eight-line class's button, a slider
# change, the Path panel's first open and a slider change with it shown.
# Prints a Markdown table of medians and ratios.
# Usage: tools/web-speed.sh [RUNS [TRACE.json]]   (TRACE.json: Chrome's trace of one run)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh web test
tools/web.sh --build-only >/dev/null 2>&1
build="$(realpath -m "${SKILLCALC_WEB_BUILD_DIR:-build-web}")"
tests/web/install.sh "$build/web-tests" >/dev/null
trace="${2:+$(realpath -m "$2")}"
page="$(cd "$build/page" && pwd)"
cd "$build/web-tests"
SKILLCALC_WEB_PAGE="$page" node speed.js "${1:-25}" ${trace:+"$trace"}
