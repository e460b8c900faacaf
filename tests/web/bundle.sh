#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tools/web.sh --bundle DIR writes DIR/skillcalc-web-VERSION.tar.gz, prints
# its path, and the archive holds exactly the built page's files under
# skillcalc-web-VERSION/ (each of web/page/ among them), the same bytes each
# time.
# Usage: tests/web/bundle.sh WEB_BUILD_DIR OUT_DIR VERSION
set -euo pipefail
build="$1" out="$2" version="$3"
root="$(cd "$(dirname "$0")/../.." && pwd)"
rm -rf "$out"
path="$(SKILLCALC_WEB_BUILD_DIR="$build" "$root/tools/web.sh" --bundle "$out" 2>/dev/null)"
expected="$(cd "$out" && pwd)/skillcalc-web-$version.tar.gz"
[ "$path" = "$expected" ] || { echo "printed '$path', expected '$expected'"; exit 1; }
listed="$(tar tzf "$path" | grep -v '/$' | sort)"
files="$(cd "$build/page" && find . -type f | sed "s,^\.,skillcalc-web-$version," | sort)"
[ "$listed" = "$files" ] || { echo "the archive holds:"; echo "$listed"; echo "the page holds:"; echo "$files"; exit 1; }
# Every file of the page's sources, and each one the build makes, by name:
# a file the build forgot would be missing from the page folder as well.
for name in $(cd "$root/web/page" && ls) icon.svg skillcalc.js skillcalc.wasm sw.js LICENSE; do
    grep -qxF "skillcalc-web-$version/$name" <<<"$listed" || { echo "the archive lacks $name"; exit 1; }
done
first="$(sha256sum <"$path")"
SKILLCALC_WEB_BUILD_DIR="$build" "$root/tools/web.sh" --bundle "$out" >/dev/null 2>&1
[ "$(sha256sum <"$path")" = "$first" ] || { echo "a second bundle of the same build differs"; exit 1; }
echo "bundle: $path, $(echo "$listed" | wc -l) files"
