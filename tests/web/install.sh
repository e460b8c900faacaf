#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the page tests' browser driver and accessibility checker into
# DIR/node_modules (a folder of the build tree, never the checkout) from the
# committed lock file, unless exactly that is installed already, and copies
# the test scripts beside them, where node finds the packages.
# Where the registry cannot be reached, says so in one line and exits 77
# (CTest's skip) within a minute or two instead of waiting on the network.
# Usage: tests/web/install.sh DIR
set -euo pipefail
source="$(cd "$(dirname "$0")" && pwd)"
dir="${1:?usage: tests/web/install.sh DIR}"
mkdir -p "$dir"
cp "$source"/package.json "$source"/package-lock.json "$source"/.npmrc "$source"/*.js "$dir"/
cd "$dir"
command -v npm >/dev/null || "$source"/../../tools/install-deps.sh npm
packages() { sed -n '/"node_modules\//,$p' "$1"; }
if [ -f node_modules/.package-lock.json ] && cmp -s <(packages package-lock.json) <(packages node_modules/.package-lock.json); then
    exit 0
fi
if ! timeout -k 5 120 npm ci --no-audit --no-fund --fetch-retries=1 --fetch-timeout=20000 >npm-ci.log 2>&1; then
    echo "skipped: npm ci could not install the browser driver within 120 s (offline?); see $dir/npm-ci.log"
    exit 77
fi
