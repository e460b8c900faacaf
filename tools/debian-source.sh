#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lays out a clean tree for dpkg-buildpackage: DIR/skillcalc_VERSION.orig.tar.gz
# (the source under skillcalc-VERSION/, as the release's tarball holds it,
# less debian/) and DIR/skillcalc-VERSION/ unpacked from it, with debian/. dpkg-
# buildpackage writes its packages beside the tree, so they land in DIR.
# The files are those of the checkout as it is, tracked and untracked
# (ignored files left out); outside git, every file but build folders
# (build*/, obj-*/, dist/, debhelper's files) and installed node modules.
# Usage: tools/debian-source.sh DIR   prints the tree's path
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:?usage: tools/debian-source.sh DIR}
version=$(sed -n 's/^project(skillcalc VERSION \([0-9][0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || { echo "debian-source.sh: no project version in CMakeLists.txt" >&2; exit 1; }
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
tree=$dir/skillcalc-$version
rm -rf "$tree" "$dir"/skillcalc_"$version"*

list() {
    if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        # Deleted but not yet committed files are gone from the tree, too.
        git -C "$root" ls-files -z --cached --others --exclude-standard |
            while IFS= read -r -d '' file; do [ -e "$root/$file" ] && printf '%s\0' "$file"; done
    else
        (cd "$root" && find . \( -path './build*' -o -path './obj-*' -o -path './dist' -o -name node_modules \
            -o -path './debian/.debhelper' -o -path './debian/tmp' -o -path './debian/skillcalc' \
            -o -path './debian/skillcalc-dbgsym' \) -prune -o \( -type f -o -type l \) \
            ! -path './debian/files' ! -path './debian/debhelper-build-stamp' ! -name '*.substvars' \
            ! -name '*.debhelper.log' -printf '%P\0')
    fi
}
# The same files make the same tarball: names sorted, no owners, the time of
# the release (debian/changelog's date), modes that do not follow the umask.
epoch=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Timestamp)
# The upstream tarball holds no debian/: the Debian packaging is its own part
# of the source package (its .debian.tar.xz), laid into the tree after.
list | grep -zv '^debian/' | tar -C "$root" --null -T - --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$epoch" \
    --mode='u=rwX,go=rX' --transform "s,^,skillcalc-$version/," -cf - | gzip -9n >"$dir/skillcalc_$version.orig.tar.gz"
tar -xzf "$dir/skillcalc_$version.orig.tar.gz" -C "$dir"
list | grep -z '^debian/' | tar -C "$root" --null -T - -cf - | tar -xf - -C "$tree"
echo "$tree"
