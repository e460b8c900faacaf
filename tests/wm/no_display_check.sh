#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Started where no window can be opened, the program says so in one line,
# with how to run it, and ends with status 1 instead of aborting; --help and
# --version answer there all the same, before any window system is touched.
# Usage: no_display_check.sh PATH_TO_SKILLCALC VERSION
set -u
app_path=$1
version=$2
failed=0
# A display number that no X server on this machine serves.
unused=64999
while [ -e "/tmp/.X11-unix/X$unused" ]; do unused=$((unused - 1)); done

# check NAME EXPECTED_TEXT VARIABLE=VALUE...: runs the program with only PATH
# and the given variables set.
check() {
    local name=$1 expected=$2 out status problems=()
    shift 2
    out=$(env -i PATH="$PATH" "$@" "$app_path" 2>&1 </dev/null)
    status=$?
    [ "$status" -eq 1 ] || problems+=("status $status, expected 1")
    [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || problems+=("more than one line")
    grep -qF "no display to open a window on" <<<"$out" || problems+=("does not say that there is no display")
    grep -qF "QT_QPA_PLATFORM=offscreen" <<<"$out" || problems+=("does not say how to run it without a screen")
    grep -qF -- "$expected" <<<"$out" || problems+=("does not name '$expected'")
    if [ ${#problems[@]} -eq 0 ]; then
        echo "ok: $name"
    else
        echo "FAIL: $name: $(IFS=';'; echo "${problems[*]}")"
        printf '  output: %s\n' "$out"
        failed=1
    fi
}

check "no display set" "neither DISPLAY nor WAYLAND_DISPLAY is set"
check "display nobody serves" "DISPLAY=:$unused" DISPLAY=":$unused"
# unknown NAME ARGUMENTS VARIABLE=VALUE...: a platform that has no plugin is
# named in one line, with the plugins that are installed, and status 1.
unknown() {
    local name=$1 arguments=$2 out status problems=()
    shift 2
    # shellcheck disable=SC2086 # the arguments are words on purpose
    out=$(env -i PATH="$PATH" "$@" "$app_path" $arguments 2>&1 </dev/null)
    status=$?
    [ "$status" -eq 1 ] || problems+=("status $status, expected 1")
    [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || problems+=("more than one line")
    grep -qF 'there is no platform "none-such"' <<<"$out" || problems+=("does not name the platform")
    grep -qE '\(installed: .*offscreen.*xcb' <<<"$out" || problems+=("does not list the installed platforms")
    ! grep -qF "no display" <<<"$out" || problems+=("blames the display")
    if [ ${#problems[@]} -eq 0 ]; then
        echo "ok: $name"
    else
        echo "FAIL: $name: $(IFS=';'; echo "${problems[*]}")"
        printf '  output: %s\n' "$out"
        failed=1
    fi
}
unknown "QT_QPA_PLATFORM names no installed platform" "" QT_QPA_PLATFORM=none-such
unknown "-platform names no installed platform" "-platform none-such" DISPLAY=":$unused"
# answers NAME STATUS EXPECTED_FIRST_LINE ARGUMENT...: runs the program with
# no display and only PATH set; its output must begin with the line, and
# standard error must stay empty.
answers() {
    local name=$1 status=$2 first=$3 out errors code
    shift 3
    errors=$(mktemp)
    out=$(env -i PATH="$PATH" "$app_path" "$@" 2>"$errors" </dev/null)
    code=$?
    if [ "$code" -eq "$status" ] && [ "$(head -n 1 <<<"$out")" = "$first" ] && [ ! -s "$errors" ]; then
        echo "ok: $name"
    else
        echo "FAIL: $name: status $code (expected $status), first line '$(head -n 1 <<<"$out")' (expected '$first'), stderr '$(cat "$errors")'"
        failed=1
    fi
    rm -f "$errors"
}
answers "--version without a display" 0 "skillcalc $version" --version
answers "--help without a display" 0 "Usage: skillcalc [--help | --version]" --help
answers "--help before another argument" 0 "Usage: skillcalc [--help | --version]" --help --version

# A help that cannot be written is an error, said on stderr.
if [ -w /dev/full ]; then
    out=$(env -i PATH="$PATH" "$app_path" --help 2>&1 >/dev/full </dev/null)
    code=$?
    if [ "$code" -eq 1 ] && grep -qF "cannot write" <<<"$out"; then
        echo "ok: --help to a full disk"
    else
        echo "FAIL: --help to a full disk: status $code, said '$out'"
        failed=1
    fi
fi
exit $failed
