#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian source package's hand-kept files agree with the project:
# debian/changelog is NEWS.md's changelog with revision 1, the maintainer is
# the project's in the control file and the changelog alike, and the
# README's file names carry the project's version.
# Usage: debian_sources_check.sh SOURCE_DIR BUILD_DIR VERSION MAINTAINER
set -euo pipefail
source=$1 build=$2 version=$3 maintainer=$4
fail() { echo "FAIL: $*"; exit 1; }
out=$build/tests/install/debian-sources
mkdir -p "$out"

cmake -DNEWS="$source/NEWS.md" -DPACKAGE=skillcalc "-DMAINTAINER=$maintainer" -DREVISION=1 \
    -DCHANGELOG="$out/changelog" -P "$source/cmake/News.cmake"
diff -u "$source/debian/changelog" "$out/changelog" || fail "debian/changelog is not NEWS.md's changelog; write it anew with
  cmake -DNEWS=NEWS.md -DPACKAGE=skillcalc '-DMAINTAINER=$maintainer' -DREVISION=1 -DCHANGELOG=debian/changelog -P cmake/News.cmake"
if command -v dpkg-parsechangelog >/dev/null; then
    [ "$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)" = "$version-1" ] ||
        fail "debian/changelog's newest version is not $version-1"
fi

control_maintainer=$(sed -n 's/^Maintainer: //p' "$source/debian/control")
[ "$control_maintainer" = "$maintainer" ] ||
    fail "debian/control's Maintainer is '$control_maintainer', the project's (SKILLCALC_MAINTAINER) '$maintainer'"
grep -qx "Upstream-Contact: $maintainer" "$source/debian/copyright" || fail "debian/copyright's Upstream-Contact is not '$maintainer'"

stale=$(grep -Eo 'skillcalc(-web)?[-_][0-9]+\.[0-9]+\.[0-9]+' "$source/README.md" | grep -Fvx -e "skillcalc-web-$version" -e "skillcalc_$version" || true)
[ -z "$stale" ] || fail "README.md names other versions than $version: $(sort -u <<<"$stale" | tr '\n' ' ')"
echo "ok: debian/changelog, the maintainer and the README agree with $version"
