#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The source package that cpack makes from a build tree: every file under
# skillcalc-VERSION/ (no install prefix), no build tree, release artifacts,
# node modules or version control in it, and, in a git checkout, every
# tracked file.
# Usage: source_package_check.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$(cd "$1" && pwd) source=$2 version=$3
fail() { echo "FAIL: $*"; exit 1; }
out=$build/tests/install/source-package
rm -rf "$out"
(cd "$build" && cpack --config CPackSourceConfig.cmake -B "$out" >/dev/null) || fail "cpack could not make the source package"
tarball=$out/skillcalc-$version.tar.gz
[ -f "$tarball" ] || fail "no $tarball"
mapfile -t listed < <(tar -tzf "$tarball" | grep -v '/$')
outside=$(printf '%s\n' "${listed[@]}" | grep -v "^skillcalc-$version/" || true)
[ -z "$outside" ] || fail "files outside skillcalc-$version/: $(head -n 3 <<<"$outside")"
# Build folders of every kind (build*/, dh's obj-ARCH/, debhelper's files
# under debian/) and this build tree itself, wherever it lies in the source:
# a test's run files there (sockets, logs) are not source.
pattern="^skillcalc-$version/(build[^/]*|obj-[^/]*|dist|usr|debian/\.debhelper|debian/tmp|debian/skillcalc(-dbgsym)?)/"
pattern+="|^skillcalc-$version/debian/(files|debhelper-build-stamp|[^/]*\.substvars|[^/]*\.debhelper\.log)$"
pattern+="|/node_modules/|/\.git(/|$)"
source_abs=$(cd "$source" && pwd)
case "$build/" in
"$source_abs"/*) inside=${build#"$source_abs"/}; pattern+="|^skillcalc-$version/${inside//./\\.}/" ;;
esac
unwanted=$(printf '%s\n' "${listed[@]}" | grep -E "$pattern" || true)
[ -z "$unwanted" ] || fail "the source package holds $(wc -l <<<"$unwanted") files it should not, e.g. $(head -n 3 <<<"$unwanted")"
# grep reads the whole list (no -q): quitting at the first match would end
# printf with SIGPIPE, which pipefail takes for a missing file.
for file in CMakeLists.txt NEWS.md LICENSE; do
    printf '%s\n' "${listed[@]}" | grep -x "skillcalc-$version/$file" >/dev/null || fail "$file is missing"
done
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    missing=$(comm -23 <(git -C "$source" ls-files | sort) <(printf '%s\n' "${listed[@]#skillcalc-$version/}" | sort))
    [ -z "$missing" ] || fail "tracked files missing: $(head -n 3 <<<"$missing")"
fi
echo "ok: ${#listed[@]} files under skillcalc-$version/"
rm -rf "$out"
