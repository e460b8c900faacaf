# SPDX-License-Identifier: GPL-3.0-or-later
# What the window-manager checks share, sourced by them after setting `wm`
# (openbox or metacity) and defining fail MESSAGE: the tools they need, a
# virtual X server with that window manager on it, finding a shown window by
# its title, and a window's frame as the window manager draws it.
# Positions are true screen positions: the client's absolute position from
# xwininfo, less the frame extents the window manager publishes.

for tool in Xvfb "$wm" xdotool wmctrl xprop xwininfo; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

pids=()  # every process started, ended on exit
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; }
trap cleanup EXIT

start_display() {  # start_display WIDTHxHEIGHT: sets DISPLAY, xvfb and wmpid
    exec 5<> <(:)
    Xvfb -displayfd 5 -screen 0 "${1}x24" -dpi 96 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    pids+=($xvfb)
    read -r -t 10 number <&5 || fail "Xvfb did not start"
    export DISPLAY=":$number"
    export QT_QPA_PLATFORM=xcb
    case $wm in
        metacity) metacity --sm-disable >/dev/null 2>&1 & ;;
        *) "$wm" >/dev/null 2>&1 & ;;
    esac
    wmpid=$!
    pids+=($wmpid)
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
}

wait_for() {  # wait_for NAME: prints the id of the visible window
    for _ in $(seq 50); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
frame_now() {  # frame_now ID: "left top width height" of the outer frame, or nothing
    local info extents x y w h l r t b
    info=$(xwininfo -id "$1" 2>/dev/null) || return 1
    x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
    w=$(awk '/^ *Width:/ {print $NF}' <<<"$info")
    h=$(awk '/^ *Height:/ {print $NF}' <<<"$info")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep '=' | sed 's/.*= //; s/,//g')
    [ -n "$x" ] && [ -n "$extents" ] || return 1
    read -r l r t b <<<"$extents"
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
frame() {  # frame ID: the frame once it has stood still for a moment
    local last="" now
    for _ in $(seq 30); do
        now=$(frame_now "$1") && [ "$now" = "$last" ] && { echo "$now"; return 0; }
        last=$now
        sleep 0.1
    done
    return 1
}
