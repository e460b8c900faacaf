#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program under a virtual X server with a window manager, clicks
# every enabled class button in turn and saves a screenshot of the picker
# with that class's window beside it into docs/screenshots/, then the Path
# window, the Plans window over a few saved plans (a plans file of its own,
# never the user's) and the Compare window.
# SKILLCALC_SCREENSHOT_DIR saves them elsewhere; SKILLCALC_APP takes another
# build of the program (tools/compare-looks.sh compares two builds).
# --web instead saves the page's screenshots (web-*.png, phone and desktop)
# from its tests in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --web ]; then
    out="$(mkdir -p "${SKILLCALC_SCREENSHOT_DIR:-docs/screenshots}" && cd "${SKILLCALC_SCREENSHOT_DIR:-docs/screenshots}" && pwd)"
    tools/install-deps.sh build web test
    tools/web.sh --build-only >/dev/null
    tools/build.sh skillcalc-cli >/dev/null
    tests/web/install.sh "$PWD/build-web/web-tests"
    cd build-web/web-tests
    SKILLCALC_WEB_PAGE=../page SKILLCALC_CLI="../../${SKILLCALC_BUILD_DIR:-build}/cli/skillcalc-cli" \
        SKILLCALC_SCREENSHOTS="$out" node page.test.js >/dev/null
    echo "screenshots in $out"
    exit 0
fi
tools/install-deps.sh build test screenshots
tools/build.sh >/dev/null
build="${SKILLCALC_BUILD_DIR:-build}"
out="${SKILLCALC_SCREENSHOT_DIR:-docs/screenshots}"
mkdir -p "$out"

# A display of its own: other virtual X servers may run on this machine.
exec 5<> <(:)
Xvfb -displayfd 5 -screen 0 1280x800x24 -dpi 96 -nolisten tcp &
xvfb=$!
app="" wm=""
# The saved plans the Plans window shows: a data folder of this run's own.
data=$(mktemp -d)
trap 'kill $app $wm $xvfb 2>/dev/null || true; rm -rf "$data"' EXIT
mkdir -p "$data/skillcalc"
cat >"$data/skillcalc/plans.txt" <<'PLANS'
# skillcalc plans 1
fighter Bard 20 Regrowth=1 Nurture=1 Music=1 Blades=20 Blunts=1
"Warden tank" Warden 30 Regrowth=1 Nurture=1 Parry=15 Blades=10 Blunts=1
"Nightshade 45" Nightshade 45 "Stealth / Distractions=20" Blades=1 Piercing=1 "Critical Strike=1" Envenom=1 "Celtic Dual=1" Parry=1 Climb=1
"old paladin" Paladin 50
greedy Bard 50 Regrowth=50 Nurture=1 Music=35 Blades=1 Blunts=1
PLANS
export XDG_DATA_HOME="$data"
read -r -t 10 display <&5 || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"
export QT_QPA_PLATFORM=xcb
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
"${SKILLCALC_APP:-$build/windows/skillcalc}" &
app=$!

picker=""
for _ in $(seq 50); do
    picker=$(xdotool search --name '^Hibernia$' 2>/dev/null | head -n 1) && [ -n "$picker" ] && break
    sleep 0.2
done
[ -n "$picker" ] || { echo "the picker did not appear" >&2; exit 1; }
xdotool windowmove "$picker" 20 20
sleep 0.5
snap() { import -window root -crop 700x420+0+0 +repage "$out/$1.png"; }
snap picker

# Class buttons: 8 px from the left, 16 px from the top, 24 px apart, 129 x 25 at 96 dpi.
classes=(Bard Blademaster Champion Druid Eldritch Enchanter Hero Mentalist Nightshade Ranger Warden)
for i in "${!classes[@]}"; do
    xdotool mousemove --window "$picker" 72 $((28 + 24 * i)) click 1
    sleep 0.6
    if xdotool search --onlyvisible --name "Skills Calculator" >/dev/null 2>&1; then
        snap "$(echo "${classes[$i]}" | tr 'A-Z' 'a-z')"
        xdotool mousemove --window "$picker" 72 $((28 + 24 * i)) click 1  # hide it again
        sleep 0.3
    fi
done
# A Bard plan made with the keyboard: level 50, Regrowth to its maximum, then
# Music to its maximum, which spends 10 points more than the Bard has.
xdotool mousemove --window "$picker" 72 28 click 1
sleep 0.6
bard=$(xdotool search --onlyvisible --name '^Bard Skills Calculator$' | head -n 1)
xdotool windowactivate --sync "$bard" >/dev/null 2>&1
xdotool key --delay 20 $(printf 'Down %.0s' $(seq 44)) Tab Tab Tab End Tab Tab End
sleep 0.5
snap bard-plan
# One level less of Music brings the plan within budget; Ctrl+L opens its
# Path window beside the class window. In the Goals part, the keyboard then
# wants Regrowth's seventh ability row and Music's fifth.
xdotool key --delay 20 Left ctrl+l
sleep 1
path=$(xdotool search --onlyvisible --name '^Bard Path$' | head -n 1)
[ -n "$path" ] || { echo "the Path window did not appear" >&2; exit 1; }
xdotool windowactivate --sync "$path" >/dev/null 2>&1
xdotool key --delay 40 Tab Tab Tab Tab $(printf 'Down %.0s' $(seq 7)) Tab Tab $(printf 'Down %.0s' $(seq 5))
sleep 0.5
import -window root -crop 1280x640+0+0 +repage "$out/path.png"
# Saved plans: the Path window closed, the Bard plan saved with Ctrl+S as
# "Bard healer", then Ctrl+O: the Plans window, past the class window since
# the picker has no room on its left.
xdotool windowactivate --sync "$path" >/dev/null 2>&1
xdotool key alt+F4
sleep 0.5
xdotool windowactivate --sync "$bard" >/dev/null 2>&1
xdotool key ctrl+s
sleep 1
xdotool type --delay 30 "Bard healer"
xdotool key Return
sleep 1
xdotool key ctrl+o
sleep 1
plans=$(xdotool search --onlyvisible --name '^Plans$' | head -n 1)
[ -n "$plans" ] || { echo "the Plans window did not appear" >&2; exit 1; }
xdotool windowactivate --sync "$plans" >/dev/null 2>&1
xdotool key --delay 40 End
sleep 0.5
import -window root -crop 1200x460+0+0 +repage "$out/plans.png"
# Comparing: the Plans window closed, Ctrl+D in the Bard window opens its
# Compare window beside it, and Add plan… (Alt+A) puts the saved plans
# "greedy" and "fighter" beside the Bard plan.
xdotool windowactivate --sync "$plans" >/dev/null 2>&1
xdotool key alt+F4
sleep 0.5
xdotool windowactivate --sync "$bard" >/dev/null 2>&1
xdotool key ctrl+d
sleep 1
compare=$(xdotool search --onlyvisible --name '^Bard Compare$' | head -n 1)
[ -n "$compare" ] || { echo "the Compare window did not appear" >&2; exit 1; }
xdotool windowactivate --sync "$compare" >/dev/null 2>&1
xdotool key --delay 200 alt+a Down Down Return
sleep 0.3
xdotool key --delay 200 alt+a Down Return
sleep 0.5
import -window root -crop 1280x640+0+0 +repage "$out/compare.png"
echo "screenshots in $out"
