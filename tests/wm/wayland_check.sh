#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The platform the program picks on a Wayland desktop, under weston's headless
# backend: with the desktop's X display (XWayland) it runs on X11, where it
# places the class windows itself; on Wayland alone it runs on Wayland and says
# once on stderr that the compositor places the windows; a platform the user
# chose is kept.
# Each weston gets a runtime folder of its own, so its Wayland socket is
# private; weston picks a free X display number itself.
# No pointer input is sent: weston's headless backend has no pointer, and
# its Xwayland (22.1) crashes on an XTEST pointer motion (xdotool mousemove
# or click), which ends every X client's connection; keys sent to a window
# (xdotool key --window) reach it.
# Usage: wayland_check.sh PATH_TO_SKILLCALC
# Exits 77 (skipped) when weston, Xwayland or Qt's Wayland platform is
# missing, or weston cannot start here.
set -u
app_path=$1
skip() { echo "skipped: $*"; exit 77; }
for tool in weston Xwayland xwininfo; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (tools/install-deps.sh test)"
done
qt_plugins=$(ldd "$app_path" | awk '/libQt6Core/ { print $3 }' | xargs dirname)/qt6/plugins
ls "$qt_plugins"/platforms/libqwayland-*.so >/dev/null 2>&1 || skip "Qt's Wayland platform is not installed (qt6-wayland)"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# passed TEXT: says ok unless a check failed since the last case.
case_start=0
passed() {
    [ "$failures" -eq "$case_start" ] && echo "ok: $*"
    case_start=$failures
}
runtime=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT

# start_weston NAME [--xwayland]: a headless weston in a runtime folder of its
# own; sets weston_dir to that folder, weston_pid, and x_display to its X
# display when started with XWayland.
# While the other tests run, an X server of theirs may take the display number
# weston's XWayland chose, or a loaded machine may be slow to start it: a weston
# that is not ready within 20 s is stopped and started again, three times in
# all, before the check is skipped.
start_weston() {
    local name=$1 dir attempt
    shift
    for attempt in 1 2 3; do
        dir=$runtime/$name-$attempt
        mkdir -m 700 "$dir"
        XDG_RUNTIME_DIR=$dir weston --backend=headless-backend.so --socket=wayland-0 --idle-time=0 \
            --log="$dir/weston.log" "$@" >/dev/null 2>&1 &
        weston_pid=$!
        pids+=("$weston_pid")
        weston_dir=$dir
        x_display=
        for _ in $(seq 200); do
            if [ -S "$dir/wayland-0" ]; then
                [ "${1-}" != --xwayland ] && return 0
                x_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$dir/weston.log")
                [ -n "$x_display" ] && return 0
            fi
            kill -0 "$weston_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill "$weston_pid" 2>/dev/null
        wait "$weston_pid" 2>/dev/null
    done
    local said
    said=$(tail -n 3 "$dir/weston.log" 2>/dev/null | tr '\n' ' ')
    skip "weston ${*:-without XWayland} cannot start here: ${said:-it wrote no log}"
}

# run NAME VARIABLE=VALUE... [-- ARGUMENT...]: starts the program in a
# desktop session's environment with the given variables (and arguments),
# waits until it shows its picker (on X: the window; on Wayland: its start-up
# is done), and sets platform (the Qt platform plugin it loaded) and said
# (its stderr).
run() {
    local name=$1 log=$runtime/$1.stderr app variables=() arguments=()
    shift
    while [ $# -gt 0 ] && [ "$1" != -- ]; do variables+=("$1"); shift; done
    [ $# -eq 0 ] || { shift; arguments=("$@"); }
    env -i PATH="$PATH" HOME="$runtime" XDG_SESSION_TYPE=wayland "${variables[@]}" "$app_path" "${arguments[@]}" >/dev/null 2>"$log" &
    app=$!
    pids+=("$app")
    platform=
    for _ in $(seq 100); do
        kill -0 "$app" 2>/dev/null || break
        platform=$(grep -o 'platforms/libq[a-z-]*' "/proc/$app/maps" 2>/dev/null | head -n 1)
        platform=${platform#platforms/libq}
        case $platform in
            xcb) env -i DISPLAY="$x_display" xwininfo -root -tree 2>/dev/null | grep -q '"Hibernia"' && break ;;
            wayland*) grep -q 'running on Wayland' "$log" && break ;;
        esac
        sleep 0.1
    done
    sleep 0.5  # anything more it would say at start-up
    kill -0 "$app" 2>/dev/null || fail "$name: the program ended: $(cat "$log")"
    kill "$app" 2>/dev/null
    wait "$app" 2>/dev/null
    said=$(cat "$log")
}

notes() { grep -c 'compositor places the windows' <<<"$said"; }

start_weston with-x --xwayland
wayland=(XDG_RUNTIME_DIR="$weston_dir" WAYLAND_DISPLAY=wayland-0)
run "XWayland" "${wayland[@]}" DISPLAY="$x_display"
[ "$platform" = xcb ] || fail "with an X display: runs on '$platform', not on X11"
[ -z "$said" ] || fail "with an X display: says '$said'"
passed "a Wayland desktop with XWayland ($x_display): runs on X11 and says nothing"

run "chosen" "${wayland[@]}" DISPLAY="$x_display" QT_QPA_PLATFORM=wayland
case $platform in wayland*) ;; *) fail "QT_QPA_PLATFORM=wayland: runs on '$platform', not on Wayland" ;; esac
[ "$(notes)" -eq 1 ] || fail "QT_QPA_PLATFORM=wayland: does not say once that the compositor places the windows: '$said'"
passed "QT_QPA_PLATFORM=wayland is kept"

# Qt's -platform option wins over the choice made here, and the X display
# that was not asked for is not called unreachable.
run "option" "${wayland[@]}" DISPLAY="$x_display" -- -platform wayland
case $platform in wayland*) ;; *) fail "-platform wayland: runs on '$platform', not on Wayland" ;; esac
[ "$(notes)" -eq 1 ] && [ "$(wc -l <<<"$said")" -eq 1 ] && ! grep -qF "could not be opened" <<<"$said" ||
    fail "-platform wayland with a working X display: not one line, or calls the display unreachable: '$said'"
passed "-platform wayland is kept, and the working X display is not called unreachable"

unused=64999
while [ -e "/tmp/.X11-unix/X$unused" ]; do unused=$((unused - 1)); done
run "refused" "${wayland[@]}" DISPLAY=":$unused"
case $platform in wayland*) ;; *) fail "an X display nobody serves: runs on '$platform', not on Wayland" ;; esac
[ "$(notes)" -eq 1 ] && [ "$(wc -l <<<"$said")" -eq 1 ] && grep -qF "X display :$unused could not be opened" <<<"$said" ||
    fail "an X display nobody serves: not one line naming the display: '$said'"
passed "an X display that cannot be opened: Wayland, said in one line"

start_weston wayland-only
x_display=
run "Wayland only" XDG_RUNTIME_DIR="$weston_dir" WAYLAND_DISPLAY=wayland-0
case $platform in wayland*) ;; *) fail "Wayland alone: runs on '$platform', not on Wayland" ;; esac
[ "$(notes)" -eq 1 ] && [ "$(wc -l <<<"$said")" -eq 1 ] ||
    fail "Wayland alone: does not say once, in one line, that the compositor places the windows: '$said'"
passed "Wayland alone: runs on Wayland and says once that the compositor places the windows"
[ "$failures" -eq 0 ]
