#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Started where no window can be opened, the program says so in one line,
# with how to run it, and ends with status 1 instead of aborting.
# Usage: no_display_check.sh PATH_TO_SKILLCALC
set -u
app_path=$1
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
check "platform that does not exist" "QT_QPA_PLATFORM=none-such" QT_QPA_PLATFORM=none-such
exit $failed
