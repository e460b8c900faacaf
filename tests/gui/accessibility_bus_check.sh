#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the program on a virtual X server of its own inside a fresh session
# bus and reads a class window over the accessibility bus, as a screen reader
# would (accessibility_bus_check.py). Usage: accessibility_bus_check.sh
# PATH_TO_SKILLCALC [CHECK.py [ARGUMENT...]]: another check script of this
# folder may be named, with arguments of its own after the program's path.
# Exits 77 (skipped) where the tools are missing.
set -u
app_path=$1
check=${2:-accessibility_bus_check.py}
shift $(($# < 2 ? $# : 2))
here=$(dirname "$0")
python=/usr/bin/python3
for tool in Xvfb dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "skipped: at-spi2-core is not installed"; exit 77; }
"$python" -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is not installed"; exit 77; }

xvfb=""
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; }
trap cleanup EXIT

exec 5<> <(:)
# -noreset: the accessibility bus launcher connects to the server and leaves
# again; without it the server resets then, and refuses the program if it
# connects in that moment.
Xvfb -displayfd 5 -screen 0 1280x800x24 -dpi 96 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
read -r -t 10 number <&5 || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$number"
# The session bus comes first; the accessibility bus is started on it when
# the check or the program first asks for it.
# The bus daemons' own start-up chatter is left out of the output.
dbus-run-session -- "$python" "$here/$check" "$app_path" "$@" 2>&1 |
    grep -v -e 'Failed to set fd limit' -e 'Activating service' -e 'Successfully activated' \
        -e 'XDG_RUNTIME_DIR' -e 'SpiRegistry daemon'
exit "${PIPESTATUS[0]}"
