# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a Bard Path window over the accessibility bus, as a screen reader does.

Started inside its own session bus with the program's path and the plan
tool's: opens the Bard window, chooses level 8 and sets Regrowth to 8
through the bus, presses Ctrl+L with the focus on a slider, and checks that
the Path window's table reads as a table (its column headers, a row header
per level, and cells named with their level, their column's header and
what `skillcalc-cli --path --json` prints for the same plan), that each goal
list describes itself with its line's caption, and that the buttons and
the answer (a notification, spoken as it changes) are named. Ends the program with Exit.
"""
import json
import subprocess
import sys
import time

import pyatspi

from accessibility_bus_check import level_text
from atspi_support import application, descendants, finish, named, press, start_program, wait_for

CONTROL_L, KEY_L = 37, 46  # X keycodes of Control_L and L


def window_named(app, name):
    return lambda: next((w for w in app if w is not None and w.name == name), None)


def arrives_text(row):
    """The Arrives text of a row of the plan tool's JSON: each line's arrivals in turn."""
    parts = []
    for arrival in row["opens"]:
        if not parts or parts[-1][0] != arrival["line"]:
            parts.append([arrival["line"], bool(arrival.get("opens")), []])
        if arrival.get("ability"):
            parts[-1][2].append(arrival["ability"])
    return "; ".join(line + (" opens" if opens else "") + (": " + ", ".join(items) if items else "")
                     for line, opens, items in parts)


def main():
    program_path, cli = sys.argv[1], sys.argv[2]
    program = start_program(program_path)
    failures = []
    try:
        app = wait_for("the program", application)
        press(wait_for("the Bard button", lambda: named(app, "push button", "Bard")))
        window = wait_for("the Bard window", window_named(app, "Bard Skills Calculator"))
        level_up = wait_for("Level up", lambda: named(window, "push button", "Level up"))
        combo = named(window, "combo box", "Character level")
        # Each press takes effect a moment later: wait for each level to show.
        for level in (7, 8):
            press(level_up)
            wait_for(f"level {level}", lambda: level_text(combo) == str(level) or None, seconds=5)
        slider = named(window, "slider", "Regrowth")
        slider.queryValue().currentValue = 8
        slider.queryComponent().grabFocus()
        time.sleep(0.5)
        pyatspi.Registry.generateKeyboardEvent(CONTROL_L, None, pyatspi.KEY_PRESS)
        pyatspi.Registry.generateKeyboardEvent(KEY_L, None, pyatspi.KEY_PRESSRELEASE)
        pyatspi.Registry.generateKeyboardEvent(CONTROL_L, None, pyatspi.KEY_RELEASE)
        path = wait_for("the Bard Path window", window_named(app, "Bard Path"))
        table = wait_for("the path table", lambda: named(path, "table", "Levelling path")).queryTable()

        expected = json.loads(subprocess.run([cli, "--path", "--json", "Bard", "8", "Regrowth=8"],
                                             capture_output=True, text=True, check=True).stdout)
        columns = [table.getColumnDescription(c) for c in range(table.nColumns)]
        if columns != ["Level", "Regrowth", "Nurture", "Music", "Blades", "Blunts", "Points left", "Arrives"]:
            failures.append(f"column headers {columns}")
        if table.nRows != len(expected):
            failures.append(f"{table.nRows} rows, the plan tool has {len(expected)}")
        for r, row in enumerate(expected[:table.nRows]):
            cells = [table.getAccessibleAt(r, c).name for c in range(table.nColumns)]
            # Each cell is named with its row's level and its column's header.
            level = f"level {row['level']}"
            want = ([level] + [f"{level}, {columns[1 + i]} {s}" for i, s in enumerate(row["skills"])] +
                    [f"{level}, Points left {row['pointsLeft']}", f"{level}, Arrives: {arrives_text(row) or 'none'}"])
            if cells != want:
                failures.append(f"row {r}: {cells}, expected {want}")

        for caption in ("Regrowth", "Nurture", "Music", "Blades", "Blunts"):
            combos = [n for n in descendants(path)
                      if n.getRoleName() == "combo box" and n.description.startswith(f"{caption} goal: ")]
            if len(combos) != 1:
                failures.append(f"no goal list describing itself as {caption} goal")
        for button in ("Move up", "Move down", "Apply the goal's plan to the class window"):
            if named(path, "push button", button) is None:
                failures.append(f"no button named {button!r}")
        if named(path, "notification", "Choose the abilities you want") is None:
            failures.append("the goal's answer is not named")
        finish(app, program, failures, "Path window accessibility bus checks passed")
    finally:
        if program.poll() is None:
            program.kill()


if __name__ == "__main__":
    main()
