#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the binary packages twice from the same source, in two folders of
# different depth and name, one after the other (so at different times),
# with a different umask, locale and time zone, and checks that the .deb
# files are byte for byte the same (diffoscope shows where not, if it is
# installed; cmp otherwise).
# The packages are built without the tests (DEB_BUILD_OPTIONS=nocheck and
# the nocheck profile): the tests do not go into a package, and building
# only what the package needs keeps the double build to a few minutes of
# CI's time; tools/buildd-check.sh builds and runs them the archive's way.
# Usage: tools/reproducible-check.sh [WORK]   (default build-reproducible/;
#        SKILLCALC_JOBS=N: parallel jobs)
# Exit status: 0 identical; 1 they differ or a build failed; 77 refused.
set -euo pipefail
cd "$(dirname "$0")/.."
say() { echo "reproducible-check.sh: $*"; }
fail() { say "FAIL: $*"; exit 1; }
for tool in dpkg-buildpackage dh; do
    command -v "$tool" >/dev/null || { say "refused: $tool is not installed (tools/install-deps.sh package)"; exit 77; }
done
work=${1:-build-reproducible}
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
jobs=${SKILLCALC_JOBS:-$(nproc)}

# build FOLDER UMASK LOCALE ZONE: the packages of one tree, left in FOLDER.
build() {
    local folder=$1
    local tree
    tree=$(tools/debian-source.sh "$folder")
    say "building in $tree (umask $2, $3, TZ=$4)"
    (cd "$tree" && umask "$2" && env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/nonexistent LANG="$3" LC_ALL="$3" TZ="$4" \
        DEB_BUILD_OPTIONS="nocheck parallel=$jobs" DEB_BUILD_PROFILES=nocheck dpkg-buildpackage -us -uc -b) \
        >"$folder/build.log" 2>&1 || { tail -n 40 "$folder/build.log"; fail "the build in $folder failed (log: $folder/build.log)"; }
}
build "$work/first" 022 C.UTF-8 UTC
build "$work/second/a/deeper/folder" 002 C Pacific/Kiritimati

status=0
for first in "$work"/first/*.deb; do
    name=$(basename "$first")
    second=$work/second/a/deeper/folder/$name
    [ -f "$second" ] || { say "the second build made no $name"; status=1; continue; }
    if cmp -s "$first" "$second"; then
        say "$name: identical"
    else
        status=1
        if command -v diffoscope >/dev/null; then
            diffoscope --text "$work/$name.diffoscope.txt" "$first" "$second" >/dev/null 2>&1 || true
            say "$name differs; diffoscope's report ($work/$name.diffoscope.txt) begins:"
            head -n 60 "$work/$name.diffoscope.txt"
        else
            say "$name differs (diffoscope is not installed to say where): $(cmp "$first" "$second" || true)"
        fi
    fi
done
[ "$status" -eq 0 ] || fail "the two builds' packages differ"
say "passed: both builds made the same packages"
