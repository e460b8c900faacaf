#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the page tests' browser driver into tests/web/node_modules from the
# committed lock file, unless exactly that is installed already.
set -euo pipefail
cd "$(dirname "$0")"
command -v npm >/dev/null || ../../tools/install-deps.sh npm
packages() { sed -n '/"node_modules\//,$p' "$1"; }
if [ -f node_modules/.package-lock.json ] && cmp -s <(packages package-lock.json) <(packages node_modules/.package-lock.json); then
    exit 0
fi
npm ci --no-audit --no-fund
