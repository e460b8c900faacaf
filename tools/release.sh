#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes every artifact of the version in CMakeLists.txt into dist/, from the
# commit checked out, which must have no uncommitted or untracked changes:
#   skillcalc-VERSION.tar.gz        the source: exactly the tracked files
#                                   (git archive), under skillcalc-VERSION/
#   skillcalc_VERSION-REVISION_ARCH.deb  the Debian package, built from that
#                                   tarball by tools/package.sh (lintian clean,
#                                   installed, checked and purged again)
#   skillcalc-web-VERSION.tar.gz    the browser page's files (tools/web.sh
#                                   --bundle), built from that tarball
#   SHA256SUMS                      the SHA-256 sums of the three
# Building from the tarball proves that it holds everything a build needs.
# dist/ is emptied first; the builds go to build-release/. The package check
# needs root or sudo. No tag is made.
# Usage: tools/release.sh            (SKILLCALC_JOBS=N limits parallel jobs)
# Exit status: 0 every artifact made; 1 a step failed or the tree is not
# clean; 2 usage error.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

say() { echo "release.sh: $*"; }
fail() { echo "release.sh: FAIL: $*" >&2; exit 1; }
[ $# -eq 0 ] || { echo "usage: tools/release.sh" >&2; exit 2; }

command -v git >/dev/null || fail "git is not installed; the source tarball is made with git archive"
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || fail "$root is not a git checkout; the source tarball is made with git archive"
changes=$(git status --porcelain --untracked-files=normal)
[ -z "$changes" ] || fail "the tree has uncommitted or untracked changes; commit, stash or remove them first:
$changes"

version=$(sed -n 's/^project(skillcalc VERSION \([0-9][0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no project version in CMakeLists.txt"
news=$(sed -n 's/^## \([0-9][0-9.]*\) (.*/\1/p' NEWS.md | head -n 1)
[ "$news" = "$version" ] || fail "NEWS.md's newest release is '$news', the project's version is $version: give $version its entry in NEWS.md"
# Asked for before anything is built: an older tools/web.sh would take the
# option for nothing and start serving the page instead.
grep -q -- '--bundle' tools/web.sh || fail "tools/web.sh has no --bundle option, so the browser bundle cannot be made with this tree"

commit=$(git rev-parse HEAD)
tag=$(git tag --points-at HEAD | tr '\n' ' ')
say "skillcalc $version from commit $commit${tag:+ (tagged $tag)}"
dist=$root/dist
work=$root/build-release
rm -rf "$dist" "$work"
mkdir -p "$dist" "$work"

source=$dist/skillcalc-$version.tar.gz
say "source tarball $(basename "$source")"
git archive --format=tar.gz --prefix="skillcalc-$version/" -o "$source" HEAD
differs=$(diff <(git ls-files | sort) <(tar -tzf "$source" | grep -v '/$' | sed "s|^skillcalc-$version/||" | sort)) ||
    fail "the source tarball does not hold exactly the tracked files (< tracked, > in the tarball):
$differs"
tar -xzf "$source" -C "$work"
tree=$work/skillcalc-$version

say "Debian package (tools/package.sh in the unpacked tarball)"
(cd "$tree" && tools/package.sh) || fail "tools/package.sh failed"
debs=("$tree"/build-package/package/skillcalc_"$version"-*_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "tools/package.sh left no skillcalc_${version}-REVISION_*.deb"
cp "${debs[0]}" "$dist/"

say "browser bundle (tools/web.sh --bundle in the unpacked tarball)"
(cd "$tree" && tools/web.sh --bundle "$dist") || fail "tools/web.sh --bundle failed"
[ -f "$dist/skillcalc-web-$version.tar.gz" ] || fail "tools/web.sh --bundle wrote no skillcalc-web-$version.tar.gz"

artifacts=("$(basename "$source")" "$(basename "${debs[0]}")" "skillcalc-web-$version.tar.gz")
extra=$(cd "$dist" && ls -A | grep -vxF -f <(printf '%s\n' "${artifacts[@]}") || true)
[ -z "$extra" ] || fail "dist/ holds files besides the artifacts: $extra"
(cd "$dist" && sha256sum -- "${artifacts[@]}" >SHA256SUMS)
say "done: dist/"
(cd "$dist" && ls -l -- "${artifacts[@]}" SHA256SUMS && cat SHA256SUMS)
