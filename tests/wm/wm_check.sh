#!/usr/bin/env bash
# Runs the program under a virtual X server with a real window manager and
# checks what only a window manager decides: close requests on the picker,
# where a class window is placed, that it belongs to the picker, that its own
# close button discards it, that it follows the picker into and out of
# the minimized state, and that Alt+X, or Enter at once, ends the program.
# Usage: wm_check.sh PATH_TO_SKILLCALC. Exits 77 (skipped) without X tools.
set -u
app_path=$1
for tool in Xvfb openbox xdotool wmctrl xprop; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

fail() { echo "FAIL: $*"; exit 1; }
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; }
trap cleanup EXIT

exec 5<> <(:)
Xvfb -displayfd 5 -screen 0 1280x800x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
read -r -t 10 number <&5 || fail "Xvfb did not start"
export DISPLAY=":$number"
export QT_QPA_PLATFORM=xcb
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

"$app_path" >/dev/null 2>&1 &
app=$!
pids+=($app)

wait_for() {  # wait_for NAME [--onlyvisible]: prints the window id
    for _ in $(seq 50); do
        id=$(xdotool search $2 --name "$1" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
frame() {  # frame ID: prints "left top width" of the window's outer frame
    local id=$1 x y w extents l r t
    eval "$(xdotool getwindowgeometry --shell "$id")"
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    read -r l r t _ <<<"$extents"
    echo "$((X - l)) $((Y - t)) $((WIDTH + l + r))"
}
visible() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }

picker=$(wait_for '^Hibernia$' --onlyvisible) || fail "the picker did not appear"
xdotool windowmove "$picker" 20 20
sleep 0.5

# Close requests from the window manager and Alt+F4 leave the picker open.
wmctrl -c Hibernia
xdotool windowactivate --sync "$picker" >/dev/null 2>&1
xdotool key --clearmodifiers alt+F4
sleep 0.5
visible '^Hibernia$' || fail "a close request closed the picker"
kill -0 "$app" 2>/dev/null || fail "a close request ended the program"

# The Bard button (first class button) shows the Bard window against the
# picker's right edge, tops aligned, as a dialog of the picker.
xdotool mousemove --window "$picker" 72 28 click 1
bard=$(wait_for '^Bard Skills Calculator$' --onlyvisible) || fail "the Bard window did not appear"
sleep 0.3
read -r pl pt pw <<<"$(frame "$picker")"
read -r bl bt _ <<<"$(frame "$bard")"
[ "$bl" -eq $((pl + pw)) ] || fail "Bard window left $bl, expected $((pl + pw))"
[ "$bt" -eq "$pt" ] || fail "Bard window top $bt, expected $pt"
xprop -id "$bard" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$picker")" || fail "the Bard window is not owned by the picker"
xprop -id "$bard" _NET_WM_WINDOW_TYPE | grep -q DIALOG || fail "the Bard window is not a dialog"

# It stays above the picker when the picker is clicked, and is hidden while
# the picker is minimized.
xdotool mousemove --window "$picker" 72 5 click 1
sleep 0.3
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
above=""
for id in $stacking; do
    [ "$((id))" -eq "$picker" ] && above=picker
    [ "$((id))" -eq "$bard" ] && above=bard
done
[ "$above" = bard ] || fail "the Bard window went below the picker"
xdotool windowminimize "$picker"
sleep 0.5
visible '^Bard Skills Calculator$' && fail "the Bard window stayed up while the picker was minimized"
xdotool windowactivate "$picker" >/dev/null 2>&1
sleep 0.5
visible '^Bard Skills Calculator$' || fail "the Bard window did not come back with the picker"

# The Bard window's own close button discards it; the button brings a new one.
wmctrl -c 'Bard Skills Calculator'
sleep 0.5
visible '^Bard Skills Calculator$' && fail "the Bard window did not close"
xdotool mousemove --window "$picker" 72 28 click 1
wait_for '^Bard Skills Calculator$' --onlyvisible >/dev/null || fail "the Bard window did not come back"

# Alt+X on the picker ends the program.
xdotool windowactivate --sync "$picker" >/dev/null 2>&1
xdotool key --clearmodifiers alt+x
for _ in $(seq 30); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "Alt+X did not end the program"
wait "$app"
status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
# Started afresh, Enter at once ends the program: Exit has the focus.
"$app_path" >/dev/null 2>&1 &
app=$!
pids+=($app)
picker=$(wait_for '^Hibernia$' --onlyvisible) || fail "the picker did not appear again"
xdotool windowactivate --sync "$picker" >/dev/null 2>&1
sleep 0.3
xdotool key --clearmodifiers Return
for _ in $(seq 30); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "Enter did not end the program"
wait "$app" || fail "the program ended with status $?"
echo "window manager checks passed"
