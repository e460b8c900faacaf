#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Where a Path window opens under a real window manager, on screens of
# 1280x1024 and 1920x1080, with the picker at the left edge, centred and at
# the right edge: whole on the screen, tops aligned with its class window,
# never over the class window; and a class window moved through the window
# manager takes its Path window along, keeping the side.
# Usage: path_place_check.sh WINDOW_MANAGER PATH_TO_SKILLCALC (openbox or metacity).
# Exits 77 (skipped) when the window manager or an X tool is missing.
set -u
wm=$1
app_path=$2
fail() { echo "FAIL ($wm, $screen): $*"; exit 1; }
source "$(dirname "$0")/x_session.sh"

for screen in 1280x1024 1920x1080; do
    start_display "$screen"
    read -r sw sh <<<"$(xwininfo -root | awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w, h}')"
    for where in left centre right; do
        "$app_path" >/dev/null 2>&1 &
        app=$!
        pids+=($app)
        picker=$(wait_for '^Hibernia$') || fail "the picker did not appear"
        read -r _ _ pw _ <<<"$(frame "$picker")" || fail "no frame for the picker"
        case $where in
            left) x=0 ;;
            centre) x=$(((sw - pw) / 2)) ;;
            right) x=$((sw - pw)) ;;
        esac
        wmctrl -i -r "$picker" -e "0,$x,40,-1,-1"
        sleep 0.3
        xdotool mousemove --window "$picker" 72 28 click 1
        bard=$(wait_for '^Bard Skills Calculator$') || fail "the Bard window did not appear (picker $where)"
        xdotool windowactivate --sync "$bard" >/dev/null 2>&1
        xdotool key --clearmodifiers ctrl+l
        path=$(wait_for '^Bard Path$') || fail "Ctrl+L did not open the Bard Path window (picker $where)"
        read -r bl bt bw bh <<<"$(frame "$bard")" || fail "no frame for the Bard window"
        read -r wl wt ww wh <<<"$(frame "$path")" || fail "no frame for the Path window"
        what="picker $where: Bard at $bl,$bt ${bw}x$bh, Path at $wl,$wt ${ww}x$wh"
        [ "$wl" -ge 0 ] && [ "$wt" -ge 0 ] && [ $((wl + ww)) -le "$sw" ] && [ $((wt + wh)) -le "$sh" ] ||
            fail "the Path window is not whole on the screen: $what"
        [ "$wt" -eq "$bt" ] || fail "the tops are not aligned: $what"
        [ $((wl + ww)) -le "$bl" ] || [ "$wl" -ge $((bl + bw)) ] || fail "the Path window covers its class window: $what"
        # Right of the class window where it has room there, else left.
        if [ $((sw - bl - bw)) -ge "$ww" ]; then
            [ "$wl" -eq $((bl + bw)) ] || fail "room on the right, but the Path window is not there: $what"
        else
            [ $((wl + ww)) -eq "$bl" ] || fail "the Path window is not against the class window's left edge: $what"
        fi
        # Moved through the window manager, the class window takes it along.
        dy=30
        wmctrl -i -r "$bard" -e "0,$bl,$((bt + dy)),-1,-1"
        sleep 0.5
        read -r nl nt _ _ <<<"$(frame "$path")" || fail "no frame for the Path window after the move"
        [ "$nl $nt" = "$wl $((wt + dy))" ] ||
            fail "the Path window at $nl,$nt after its class window moved down by $dy: $what"
        kill "$app" 2>/dev/null
        wait "$app" 2>/dev/null
    done
    kill "$wmpid" "$xvfb" 2>/dev/null
    wait "$wmpid" "$xvfb" 2>/dev/null
done
echo "Path window placement checks passed under $wm"
