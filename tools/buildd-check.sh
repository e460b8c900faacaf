#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian source and binary packages as Debian's build daemons do,
# and checks them:
#   - a clean tree (tools/debian-source.sh) in WORK/ (default build-buildd/);
#   - dpkg-buildpackage -S, then -b with every test (dh_auto_test runs CTest),
#     the flags of dpkg-buildflags (for the package's own
#     DEB_BUILD_MAINT_OPTIONS) exported, dh's build folder
#     obj-DEB_HOST_MULTIARCH/, HOME a folder that does not exist, no network
#     (its own network namespace with only the loopback), a /tmp/.X11-unix
#     of its own, as user nobody;
#   - every test passes or skips, and each skip's reason is listed;
#   - the binary package holds the files the CPack package of the same build
#     holds (plus dh's changelog.Debian.gz), and the -dbgsym package holds
#     both programs' debug symbols, found by their build IDs; both
#     programs have full RELRO and are PIE;
#   - lintian --pedantic on both .changes: no error, no warning.
# Run as root, the build drops to nobody in a namespace without network;
# run as another user, it builds as that user, with the network it has
# (an unprivileged user cannot leave the network; it says so).
# Usage: tools/buildd-check.sh [WORK]    (SKILLCALC_JOBS=N: parallel jobs)
# Exit status: 0 passed; 1 a check failed; 77 refused (tools missing).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
say() { echo "buildd-check.sh: $*"; }
fail() { say "FAIL: $*"; exit 1; }
for tool in dpkg-buildpackage dh dpkg-architecture cpack; do
    command -v "$tool" >/dev/null || { say "refused: $tool is not installed (tools/install-deps.sh package)"; exit 77; }
done

work=${1:-build-buildd}
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
tree=$(tools/debian-source.sh "$work")
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
jobs=${SKILLCALC_JOBS:-$(nproc)}

# The build daemon's environment: nothing of ours but PATH, a HOME that does
# not exist, a plain locale, and the build flags.
home=/nonexistent/skillcalc-buildd-home
environment=(env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="$home" LANG=C.UTF-8 LC_ALL=C.UTF-8
    DEB_BUILD_OPTIONS="parallel=$jobs")
# The flags are those dpkg-buildflags gives for the package's own
# DEB_BUILD_MAINT_OPTIONS (debian/rules: hardening=+all, which adds bindnow):
# flags in the environment win over the ones dh would compute, so flags
# exported without them would build the package without full RELRO.
maint_options=$(sed -n 's/^export DEB_BUILD_MAINT_OPTIONS *= *//p' "$tree/debian/rules")
while IFS= read -r line; do environment+=("$line"); done < <(cd "$tree" &&
    DEB_BUILD_MAINT_OPTIONS=$maint_options dpkg-buildflags --export=sh | sed -n 's/^export \([A-Z]*\)="\(.*\)"$/\1=\2/p')
as_builder=()
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody:nogroup "$work"
    # A network namespace of its own with the loopback up (the tests serve
    # on 127.0.0.1) and no other interface, and an X socket folder of its
    # own, as a build daemon's chroot has: the X servers the tests start
    # then meet only each other, not the sockets other users' X servers
    # leave in /tmp/.X11-unix (weston's XWayland could not bind a display
    # there). Only that folder: a source tree below /tmp stays in sight.
    # Then user nobody.
    as_builder=(unshare --net --mount -- sh -c 'mkdir -p /tmp/.X11-unix && mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix && ip link set lo up && exec "$@"' sh
        setpriv --reuid=nobody --regid=nogroup --clear-groups --inh-caps=-all)
    say "building as user nobody, without network, with an X socket folder of its own"
else
    say "building as $(id -un), with this user's network: only root can start a build without network and as nobody"
fi
build() {  # build LOG ARGS...: dpkg-buildpackage in the tree
    local log=$1; shift
    (cd "$tree" && "${as_builder[@]}" "${environment[@]}" dpkg-buildpackage -us -uc "$@") >"$log" 2>&1 || {
        tail -n 80 "$log"
        fail "dpkg-buildpackage $* failed; the whole log is $log"
    }
}

say "source package (dpkg-buildpackage -S)"
build "$work/source.log" -S
say "binary packages with every test (dpkg-buildpackage -b, in obj-$multiarch/)"
build "$work/binary.log" -b
obj=$tree/obj-$multiarch
[ -d "$obj" ] || fail "no build folder obj-$multiarch/"
grep -hE '^(skipped|[a-z_-]+\.sh: refused): ' "$obj/Testing/Temporary/LastTest.log" 2>/dev/null | sort -u | sed 's/^/  /' || true
grep -q 'FLAGS' "$obj/CMakeCache.txt" && grep -q -- '-ffile-prefix-map' "$obj/CMakeCache.txt" ||
    fail "the build did not take dpkg-buildflags' flags"

version=$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Version)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
deb=$work/skillcalc_${version}_$arch.deb
[ -f "$deb" ] || fail "no $(basename "$deb")"
dbgsym=$work/skillcalc-dbgsym_${version}_$arch.deb
[ -f "$dbgsym" ] || fail "no debug-symbol package $(basename "$dbgsym")"
# Each program's debug symbols are in the -dbgsym package, under its build ID.
unpacked=$work/unpacked
rm -rf "$unpacked" && dpkg-deb -x "$deb" "$unpacked"
debug_files=$(dpkg-deb -c "$dbgsym")
for program in skillcalc skillcalc-cli; do
    id=$(readelf -n "$unpacked/usr/bin/$program" | sed -n 's/^ *Build ID: *//p')
    [ -n "$id" ] || fail "/usr/bin/$program has no build ID"
    # Debian's hardening as the project's own release builds have it: full
    # RELRO (read-only relocations, bound at start-up) and PIE.
    readelf -lW "$unpacked/usr/bin/$program" | grep -q GNU_RELRO &&
        readelf -d "$unpacked/usr/bin/$program" | grep -q 'FLAGS_1.*NOW.*PIE' ||
        fail "/usr/bin/$program is not built with full RELRO and as PIE"
    grep -q "/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug$" <<<"$debug_files" ||
        fail "$(basename "$dbgsym") holds no debug symbols for /usr/bin/$program (build ID $id)"
done
say "$(basename "$dbgsym"): the debug symbols of both programs"

# The files of the CPack package of the same build, against dh's.
files() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | LC_ALL=C sort; }
(cd "$obj" && cpack -G DEB -B "$work/cpack" >/dev/null) || fail "cpack could not package the build"
cpack_deb=("$work"/cpack/skillcalc_*.deb)
differs=$(diff <({ files "${cpack_deb[0]}"; echo /usr/share/doc/skillcalc/changelog.Debian.gz; } | LC_ALL=C sort) <(files "$deb") | grep '^[<>]' || true)
[ -z "$differs" ] || fail "the files of the CPack package (<, with dh's changelog.Debian.gz) and of the dh package (>) differ:
$differs"
say "$(basename "$deb"): the files of the CPack package, and changelog.Debian.gz"

if command -v lintian >/dev/null; then
    for changes in "$work"/skillcalc_"${version}"_source.changes "$work"/skillcalc_"${version}"_"$arch".changes; do
        lint_status=0
        lint=$(lintian --pedantic --display-info --fail-on error,warning "$changes" 2>&1) || lint_status=$?
        lint=$(grep -v '^running with root privileges' <<<"$lint" || true)
        [ "$lint_status" -eq 0 ] && ! grep -Eq '^[EW]: ' <<<"$lint" ||
            { printf '%s\n' "$lint"; fail "lintian reports errors or warnings on $(basename "$changes") (status $lint_status)"; }
        [ -z "$lint" ] || printf '%s\n' "$lint" | sed 's/^/  /'
    done
    say "lintian --pedantic: no error, no warning"
else
    say "lintian is not installed (tools/install-deps.sh package): the packages are not linted"
fi
say "passed"
