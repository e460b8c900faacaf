#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Proves that two builds of the program draw the same pixels: takes the
# screenshots of tools/screenshots.sh (the picker, every class window and a
# Bard plan, under a virtual X server at 96 dpi) with each build and counts
# the differing pixels of every pair with ImageMagick's compare -metric AE.
# Exits 1 when any pair differs.
# Usage: tools/compare-looks.sh REFERENCE_PROGRAM [PROGRAM]
#   (PROGRAM defaults to build/windows/skillcalc, built first)
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] && [ -x "$1" ] || { echo "usage: tools/compare-looks.sh REFERENCE_PROGRAM [PROGRAM]" >&2; exit 2; }
reference=$(realpath "$1")
program=$(realpath "${2:-${SKILLCALC_BUILD_DIR:-build}/windows/skillcalc}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

SKILLCALC_APP="$reference" SKILLCALC_SCREENSHOT_DIR="$work/reference" tools/screenshots.sh >/dev/null
SKILLCALC_APP="$program" SKILLCALC_SCREENSHOT_DIR="$work/program" tools/screenshots.sh >/dev/null

status=0
for shot in "$work"/reference/*.png; do
    name=$(basename "$shot")
    differing=$(compare -metric AE "$shot" "$work/program/$name" null: 2>&1) || true
    echo "$name: $differing differing pixels"
    [ "$differing" = 0 ] || status=1
done
exit $status
