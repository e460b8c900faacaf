#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the program under a virtual X server with a real window manager and
# checks what only a window manager decides: the picker's title-bar buttons
# and close requests, where a class window is placed (first show, shown again,
# after any number of picker moves, after another class was shown, left of
# the picker where the screen has no room on its right), that it
# belongs to the picker, that its own close button discards it, that it
# follows the picker into and out of the minimized state, where its Path
# window is placed and that it goes with its class window, and that Alt+X,
# or Enter at once, ends the program.
# Usage: wm_check.sh WINDOW_MANAGER PATH_TO_SKILLCALC (openbox or metacity).
# Exits 77 (skipped) when the window manager or an X tool is missing.
set -u
wm=$1
app_path=$2
fail() { echo "FAIL ($wm): $*"; exit 1; }
source "$(dirname "$0")/x_session.sh"

start_display 1280x800
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "$wm did not start"

"$app_path" >/dev/null 2>&1 &
app=$!
pids+=($app)

visible() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
click_class() {  # click_class INDEX: the class button INDEX (0 = Bard) from the top
    xdotool mousemove --window "$picker" 72 $((28 + 24 * $1)) click 1
}
move_picker() {  # move_picker LEFT TOP: as a title-bar drag does, through the window manager
    wmctrl -i -r "$picker" -e "0,$1,$2,-1,-1"
    sleep 0.3
}
# expect_placed ID WHAT [left]: the window's frame stands against the
# picker's right edge (or with "left" against its left edge, not reaching
# over the picker), tops aligned.
expect_placed() {
    local pl pt pw wl wt ww expected
    read -r pl pt pw _ <<<"$(frame "$picker")" || fail "no frame for the picker"
    read -r wl wt ww _ <<<"$(frame "$1")" || fail "no frame for the window ($2)"
    expected="$((pl + pw)) $pt"
    [ "${3:-right}" = left ] && expected="$((pl - ww)) $pt"
    [ "$wl $wt" = "$expected" ] ||
        fail "$2: window frame at $wl,$wt width $ww, expected ${expected/ /,} (${3:-right} of the picker at $pl,$pt width $pw)"
}

picker=$(wait_for '^Hibernia$') || fail "the picker did not appear"
move_picker 20 20

# The picker offers no close and no maximize command: the program asks for
# neither (Motif hints), and a window manager that honours the hints lists
# neither among the allowed actions.
read -r flags functions decorations _ <<<"$(xprop -id "$picker" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')"
[ $((flags & 1)) -ne 0 ] && [ $((functions & 0x30)) -eq 0 ] && [ $((functions & 0x08)) -ne 0 ] ||
    fail "the picker's Motif functions $functions do not leave out close and maximize"
[ $((flags & 2)) -ne 0 ] && [ $((decorations & 0x40)) -eq 0 ] ||
    fail "the picker's Motif decorations $decorations do not leave out the maximize button"
if [ "$wm" = metacity ]; then
    actions=$(xprop -id "$picker" _NET_WM_ALLOWED_ACTIONS)
    for action in CLOSE MAXIMIZE_HORZ MAXIMIZE_VERT; do
        grep -q "_NET_WM_ACTION_$action" <<<"$actions" && fail "the picker allows $action: $actions"
    done
    grep -q _NET_WM_ACTION_MINIMIZE <<<"$actions" || fail "the picker cannot be minimized: $actions"
fi

# Close requests from the window manager and Alt+F4 leave the picker open.
wmctrl -c Hibernia
xdotool windowactivate --sync "$picker" >/dev/null 2>&1
xdotool key --clearmodifiers alt+F4
sleep 0.5
visible '^Hibernia$' || fail "a close request closed the picker"
kill -0 "$app" 2>/dev/null || fail "a close request ended the program"

# The Bard button shows the Bard window against the picker's right edge, tops
# aligned, as a dialog of the picker.
click_class 0
bard=$(wait_for '^Bard Skills Calculator$') || fail "the Bard window did not appear"
expect_placed "$bard" "first show"
xprop -id "$bard" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$picker")" || fail "the Bard window is not owned by the picker"
xprop -id "$bard" _NET_WM_WINDOW_TYPE | grep -q DIALOG || fail "the Bard window is not a dialog"

# Hidden and shown again where the picker still stands, then after each of
# several picker moves, it comes up against the picker's edge every time.
click_class 0
sleep 0.3
visible '^Bard Skills Calculator$' && fail "the Bard button did not hide its window"
click_class 0
wait_for '^Bard Skills Calculator$' >/dev/null || fail "the Bard window did not come back"
expect_placed "$bard" "shown again without a move"
for place in "300 200" "40 60" "520 90" "41 61"; do
    click_class 0
    sleep 0.3
    move_picker $place
    click_class 0
    wait_for '^Bard Skills Calculator$' >/dev/null || fail "the Bard window did not come back"
    expect_placed "$bard" "shown again after the picker moved to $place"
done

# Near the right edge of the screen the window does not fit right of the
# picker, and the window manager would push it back over the picker: it goes
# against the picker's left edge instead, tops aligned, whether shown before
# (Bard) or for the first time (Ranger); with room again it goes right.
screen_width=$(xwininfo -root | awk '/^ *Width:/ {print $NF}')
read -r _ _ picker_width _ <<<"$(frame "$picker")"
click_class 0
sleep 0.3
move_picker $((screen_width - picker_width - 40)) 100
click_class 0
wait_for '^Bard Skills Calculator$' >/dev/null || fail "the Bard window did not come back near the screen edge"
expect_placed "$bard" "Bard near the right screen edge" left
click_class 9
ranger=$(wait_for '^Ranger Skills Calculator$') || fail "the Ranger window did not appear"
expect_placed "$ranger" "Ranger first shown near the right screen edge" left
click_class 9
sleep 0.3
move_picker 41 61
click_class 0
wait_for '^Bard Skills Calculator$' >/dev/null || fail "the Bard window did not come back"
expect_placed "$bard" "Bard shown again with room on the right"

# Another class in between: Druid takes Bard's place; a shown window stays
# where it is while the picker moves (here to where the window does not cover
# it), and the next class shown comes up at the picker's new edge, whether it
# is shown for the first time or again.
click_class 3
druid=$(wait_for '^Druid Skills Calculator$') || fail "the Druid window did not appear"
visible '^Bard Skills Calculator$' && fail "the Bard window stayed up beside the Druid window"
expect_placed "$druid" "Druid in place of Bard"
druid_frame=$(frame "$druid")
move_picker 20 300
[ "$(frame "$druid")" = "$druid_frame" ] || fail "the shown Druid window followed the picker"
click_class 0
wait_for '^Bard Skills Calculator$' >/dev/null || fail "the Bard window did not come back after Druid"
visible '^Druid Skills Calculator$' && fail "the Druid window stayed up beside the Bard window"
expect_placed "$bard" "Bard after Druid and a picker move"
click_class 0
sleep 0.3
move_picker 60 40
click_class 6
hero=$(wait_for '^Hero Skills Calculator$') || fail "the Hero window did not appear"
expect_placed "$hero" "Hero first shown after a picker move"
click_class 3
wait_for '^Druid Skills Calculator$' >/dev/null || fail "the Druid window did not come back"
expect_placed "$druid" "Druid shown again after picker moves and Hero"
click_class 0
wait_for '^Bard Skills Calculator$' >/dev/null || fail "the Bard window did not come back"
expect_placed "$bard" "Bard shown again after Druid"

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
click_class 0
bard=$(wait_for '^Bard Skills Calculator$') || fail "the Bard window did not come back"
expect_placed "$bard" "a new Bard window"

# Ctrl+L in a class window opens its Path window against the class window's
# right edge, tops aligned, owned by it; the class button hides and shows it
# with the class window, and closing the class window closes it too.
xdotool windowactivate --sync "$bard" >/dev/null 2>&1
xdotool key --clearmodifiers ctrl+l
path=$(wait_for '^Bard Path$') || fail "Ctrl+L did not open the Bard Path window"
read -r bl bt bw _ <<<"$(frame "$bard")" || fail "no frame for the Bard window"
read -r wl wt _ <<<"$(frame "$path")" || fail "no frame for the Bard Path window"
[ "$wl $wt" = "$((bl + bw)) $bt" ] ||
    fail "the Path window's frame at $wl,$wt, expected $((bl + bw)),$bt against the Bard window at $bl,$bt width $bw"
xprop -id "$path" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$bard")" || fail "the Path window is not owned by the Bard window"
click_class 0
sleep 0.3
visible '^Bard Path$' && fail "the Path window stayed up while its class window was hidden"
click_class 0
wait_for '^Bard Path$' >/dev/null || fail "the Path window did not come back with its class window"
wmctrl -c 'Bard Skills Calculator'
sleep 0.5
visible '^Bard Path$' && fail "the Path window outlived its class window"
click_class 0
bard=$(wait_for '^Bard Skills Calculator$') || fail "the Bard window did not come back"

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
picker=$(wait_for '^Hibernia$') || fail "the picker did not appear again"
xdotool windowactivate --sync "$picker" >/dev/null 2>&1
sleep 0.3
xdotool key --clearmodifiers Return
for _ in $(seq 30); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "Enter did not end the program"
wait "$app" || fail "the program ended with status $?"
echo "window manager checks passed under $wm"
