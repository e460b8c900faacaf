#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian source and binary packages with dpkg-buildpackage from a
# clean tree, checks them with lintian (any error or warning fails), installs
# the binary package on this machine with dpkg, checks that its files are
# where the desktop looks for them, purges it again and checks that nothing
# is left behind. Needs root, or sudo.
#
# Usage: tools/package.sh                 dpkg-buildpackage in build-package/
#                                         (or $SKILLCALC_PACKAGE_BUILD_DIR), without
#                                         the tests (tools/buildd-check.sh builds
#                                         with them); packages in its package/
#        tools/package.sh --use-build DIR the quick package of the README's
#                                         Install section: cpack of DIR as it is
#                                         built, install no Debian packages, and
#                                         run only as root (how CTest runs it)
# Both packages hold the same files (tools/buildd-check.sh compares them);
# this script checks each the same way once built.
# Exit status: 0 all checks passed; 1 a check failed; 2 usage error;
# 77 refused to run here (no root or sudo, tools missing, or skillcalc is
# already installed on this machine).
set -euo pipefail
cd "$(dirname "$0")/.."

readonly id=org.skillcalc.SkillsCalculator
readonly sizes=(16 32 48 64 128 256)
# Trigger-maintained caches of the menu and icon theme: rewritten whenever
# any package adds or removes a desktop entry or icon, never files of ours.
readonly caches='^/usr/share/applications/mimeinfo\.cache$|^/usr/share/icons/hicolor/icon-theme\.cache$'

say() { echo "package.sh: $*"; }
fail() { say "FAIL: $*"; exit 1; }
refuse() { say "refused: $*"; exit 77; }

use_build=
case "${1-}" in
"") ;;
--use-build) [ $# -eq 2 ] || { echo "usage: tools/package.sh [--use-build DIR]" >&2; exit 2; }; use_build=$2 ;;
*) echo "usage: tools/package.sh [--use-build DIR]" >&2; exit 2 ;;
esac

# Root, or sudo for the steps that change the system.
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    [ -z "$use_build" ] || refuse "installing a package needs root; run as root to include this check"
    command -v sudo >/dev/null || refuse "installing a package needs root or sudo, and sudo is not installed"
    as_root=(sudo)
fi

if [ -n "$use_build" ]; then
    build=$use_build
    for tool in cpack dpkg-shlibdeps file; do
        command -v "$tool" >/dev/null || refuse "$tool is not installed (tools/install-deps.sh package)"
    done
else
    tools/install-deps.sh build package
    build=${SKILLCALC_PACKAGE_BUILD_DIR:-build-package}
fi

# One check at a time on this machine: another run would see our install as
# one from elsewhere.
exec 9>/run/lock/skillcalc-package.lock
flock -w 600 9 || refuse "another package check has held the lock for 10 minutes"

status=$(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' skillcalc 2>/dev/null || true)
case "$status" in
"" | un*) ;;
*) refuse "skillcalc is already known to dpkg on this machine (status '${status% }'). This check installs and purges its own build, so it will not touch that one; remove it first (sudo apt-get purge skillcalc) or run the check elsewhere." ;;
esac

rm -rf "$build/package"
if [ -n "$use_build" ]; then
    say "building the package in $build/package (cpack)"
    log=$(cd "$build" && cpack -G DEB -B package 2>&1) || fail "cpack could not build the package:
$log"
    lint_target=("$build"/package/skillcalc_*.deb)
else
    # dpkg-buildpackage writes beside the tree: the clean tree and every
    # package it makes are in package/.
    say "building the source and binary packages in $build/package (dpkg-buildpackage)"
    tree=$(tools/debian-source.sh "$build/package")
    (cd "$tree" && DEB_BUILD_OPTIONS="nocheck parallel=${SKILLCALC_JOBS:-$(nproc)}" DEB_BUILD_PROFILES=nocheck \
        dpkg-buildpackage -us -uc) >"$build/package/build.log" 2>&1 ||
        { tail -n 40 "$build/package/build.log"; fail "dpkg-buildpackage failed (log: $build/package/build.log)"; }
    lint_target=("$build"/package/skillcalc_*_"$(dpkg-architecture -qDEB_HOST_ARCH)".changes)
fi
debs=("$build"/package/skillcalc_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one skillcalc .deb in $build/package"
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
say "$(basename "$deb"): $(dpkg-deb -f "$deb" Depends)"

# Debian's checker, with the pedantic tags too, on the .changes (source and
# binaries) or on the CPack package. Every informational and pedantic tag of
# the binary is fixed or overridden with its reason (data/lintian-overrides).
# (Under CTest, where the package group may not be installed, a missing
# lintian leaves the rest of the check to run; run alone, this script
# installs it.)
if command -v lintian >/dev/null; then
    say "lintian --pedantic $(basename "${lint_target[0]}")"
    lint_status=0
    lint=$(lintian --pedantic --display-info --fail-on error,warning "${lint_target[0]}" 2>&1) || lint_status=$?
    lint=$(grep -v '^running with root privileges' <<<"$lint" || true)
    [ -z "$lint" ] || printf '%s\n' "$lint"
    ! grep -Eq '^[EW]: ' <<<"$lint" && [ "$lint_status" -eq 0 ] || fail "lintian reports errors or warnings (status $lint_status)"
else
    say "lintian is not installed (tools/install-deps.sh package): the package is not linted"
fi

mapfile -t files < <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | sort)
for file in "${files[@]}"; do
    [ ! -e "$file" ] && [ ! -L "$file" ] || refuse "$file already exists and does not come from the skillcalc package (a 'cmake --install --prefix /usr'?); remove it first"
done

# The files the desktop looks for, and nothing else.
expected=(/usr/bin/skillcalc /usr/bin/skillcalc-cli /usr/share/bash-completion/completions/skillcalc-cli
    /usr/share/zsh/vendor-completions/_skillcalc-cli /usr/share/fish/vendor_completions.d/skillcalc-cli.fish
    "/usr/share/applications/$id.desktop")
for size in "${sizes[@]}"; do expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"); done
expected+=("/usr/share/icons/hicolor/scalable/apps/$id.svg" /usr/share/man/man1/skillcalc-cli.1.gz
    /usr/share/man/man1/skillcalc.1.gz "/usr/share/metainfo/$id.metainfo.xml"
    /usr/share/doc/skillcalc/changelog.gz /usr/share/doc/skillcalc/copyright /usr/share/lintian/overrides/skillcalc)
# dh's package adds the Debian changelog.
[ -n "$use_build" ] || expected+=(/usr/share/doc/skillcalc/changelog.Debian.gz)
diff <(printf '%s\n' "${expected[@]}" | sort) <(printf '%s\n' "${files[@]}") ||
    fail "the package's files differ from the expected list (< expected, > in the package)"

# Every file, link and folder under the folders the package installs into,
# and dpkg's own record of the package.
snapshot() {
    local folders=(/usr/bin /usr/share/applications /usr/share/icons/hicolor /usr/share/metainfo /usr/share/man/man1
        /usr/share/bash-completion/completions /usr/share/zsh/vendor-completions /usr/share/fish/vendor_completions.d
        /usr/share/doc/skillcalc /usr/share/lintian/overrides
        /var/lib/dpkg/info)
    find "${folders[@]}" -path '/var/lib/dpkg/info/*' ! -name 'skillcalc.*' -prune -o -print 2>/dev/null |
        grep -Ev "$caches" | sort || true
}
before=$(snapshot)

installed=
cleanup() {
    if [ -n "$installed" ]; then
        say "purging skillcalc after a failed check"
        "${as_root[@]}" dpkg --purge skillcalc >/dev/null || say "could not purge skillcalc; run: sudo dpkg --purge skillcalc"
    fi
}
trap cleanup EXIT

say "installing with dpkg -i"
installed=yes
"${as_root[@]}" dpkg -i "$deb" >/dev/null || fail "dpkg -i failed"
[ "$(dpkg-query -W -f='${db:Status-Abbrev}' skillcalc)" = "ii " ] || fail "skillcalc is not fully installed"

for file in "${files[@]}"; do
    [ -f "$file" ] || fail "$file is missing after installing"
    dpkg -S "$file" 2>/dev/null | grep -q '^skillcalc: ' || fail "$file is not registered to skillcalc"
done
for program in /usr/bin/skillcalc /usr/bin/skillcalc-cli; do
    [ -x "$program" ] || fail "$program is not executable"
    ! ldd "$program" | grep -q 'not found' || fail "$program lacks libraries: $(ldd "$program" | grep 'not found')"
done
# The program's version is the upstream one, without the Debian revision.
[ "$(/usr/bin/skillcalc-cli --version)" = "skillcalc-cli ${version%-*}" ] || fail "skillcalc-cli --version does not say ${version%-*}"
[ "$(command -v skillcalc)" = /usr/bin/skillcalc ] || fail "skillcalc is not found on PATH as /usr/bin/skillcalc"

# The icon theme looks only in the folders its index lists.
index=/usr/share/icons/hicolor/index.theme
if [ -f "$index" ]; then
    directories=$(sed -n 's/^Directories=//p' "$index" | tr ',' '\n')
    for size in "${sizes[@]}"; do
        grep -qx "${size}x${size}/apps" <<<"$directories" || fail "$index does not list ${size}x${size}/apps"
    done
    grep -qx scalable/apps <<<"$directories" || fail "$index does not list scalable/apps"
else
    say "no $index (hicolor-icon-theme); icon folders not checked against it"
fi
if command -v desktop-file-validate >/dev/null; then
    output=$(desktop-file-validate "/usr/share/applications/$id.desktop" 2>&1) || fail "desktop-file-validate: $output"
    ! grep -Eq ': (error|warning):' <<<"$output" || fail "desktop-file-validate: $output"
fi
if command -v man >/dev/null; then
    for page in skillcalc skillcalc-cli; do
        [ "$(man -w "$page" 2>/dev/null)" = "/usr/share/man/man1/$page.1.gz" ] || fail "man does not find $page"
    done
fi
say "installed files are in place"

say "purging with dpkg --purge"
"${as_root[@]}" dpkg --purge skillcalc >/dev/null || fail "dpkg --purge failed"
installed=
[ -z "$(dpkg-query -W -f='${db:Status-Abbrev}' skillcalc 2>/dev/null | grep -v '^un')" ] || fail "dpkg still knows skillcalc"
after=$(snapshot)
changes=$(diff <(echo "$before") <(echo "$after") || true)
[ -z "$changes" ] || fail "the file lists before installing and after purging differ (< gone, > left behind):
$changes"
say "purged; no file left behind"
say "all checks passed"
