#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Python check of what assistive technology gets from the program on
# a virtual X server of its own inside a fresh session bus, where the
# accessibility bus starts when the check or the program first asks for it.
# Usage: accessibility_session.sh CHECK.py ARGUMENT...
# Exits 77 (skipped) where the tools are missing; the check itself may too.
set -u
check=$1
shift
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
# Settings the bus services or a client write stay in memory, not in the
# user's configuration.
export GSETTINGS_BACKEND=memory
# The bus daemons' own start-up chatter is left out of the output.
# -B: the checks' shared module is imported from the source tree, which
# gets no compiled copy of it.
dbus-run-session -- "$python" -B "$check" "$@" 2>&1 |
    grep -v -e 'Failed to set fd limit' -e 'Activating service' -e 'Successfully activated' \
        -e 'XDG_RUNTIME_DIR' -e 'SpiRegistry daemon'
exit "${PIPESTATUS[0]}"
