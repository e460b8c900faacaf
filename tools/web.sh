#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser edition: installs what is missing, builds the page into
# build-web/page/ (core and classes in WebAssembly, plus the HTML, CSS and
# JavaScript) and serves it on http://127.0.0.1:8000/ (PORT picks another).
# Usage: tools/web.sh [--build-only]
# SKILLCALC_WEB_BUILD_DIR builds elsewhere than build-web/.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh web
build="${SKILLCALC_WEB_BUILD_DIR:-build-web}"

# Debian's emscripten runs its JavaScript tools under node, which must find
# Debian's node packages (acorn) even when node itself came from elsewhere.
node_packages="$(dirname "$(dpkg -L node-acorn | grep -m1 '/acorn/package.json$')")/.."
export NODE_PATH="$(cd "$node_packages" && pwd)${NODE_PATH:+:$NODE_PATH}"

emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build "$build" -j "${SKILLCALC_JOBS:-$(nproc)}"
[ "${1:-}" = --build-only ] && exit 0

port="${PORT:-8000}"
echo "skillcalc in the browser: http://127.0.0.1:$port/ (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$build/page"
