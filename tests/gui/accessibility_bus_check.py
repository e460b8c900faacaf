# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a Bard plan over the accessibility bus, as a screen reader does.

Started inside its own session bus with the program's path: opens the Bard
window through its button, chooses level 50 with "Level up", sets Regrowth
to 50 and Music to 35 through the sliders' value interfaces, and checks what
the bus reports for every control named in the window against the expected
spoken names and roles: the windows are frames, the line block a named
panel, the "/" between points left and total is left out, and the Regrowth
box's Press action opens its explanation. Prints the window's tree, then
ends the program with Exit.
"""
import sys
import time

import pyatspi

from atspi_support import application, descendants, finish, named, press, slider_value, start_program, wait_for, window

WINDOW = "Bard Skills Calculator"

EXPECTED = [  # (role, spoken name, value of a slider or None)
    ("combo box", "Character level", None),
    ("text", "Points per level", None),
    ("push button", "Level down", None),
    ("push button", "Level up", None),
    ("label", "Points left: -10 (over budget)", None),
    ("label", "Total points: 1893", None),
    ("slider", "Regrowth", 50),
    ("label", "Regrowth spec level: 50", None),
    ("label", "Regrowth points used: 1274", None),
    ("label", "Regrowth percent of total: 67", None),
    ("label", "Regrowth abilities: Major Apotheosis(8), Euphony of Healing(5), "
              "Lesser Reconstitution(1), Chimes of Health(4)", None),
    ("slider", "Music", 35),
    ("label", "Music spec level: 35", None),
    ("label", "Music points used: 629", None),
    ("label", "Music percent of total: 33", None),
    ("slider", "Nurture", 1),
    ("label", "Nurture abilities: none", None),
    ("panel", "Specialization lines", None),
    ("label", "Percent of total", None),
]


def level_text(combo):
    # The field's line edit holds the chosen level.
    text = combo[0].queryText()
    return text.getText(0, text.characterCount)


def dump(node, depth=0):
    value = ""
    if node.getRoleName() == "slider":
        value = f" value={slider_value(node)}"
    if node.description:
        value += f" description={node.description!r}"
    action = node.queryAction() if "Action" in node.get_interfaces() else None
    if action is not None and any(action.getName(i) == "Press" for i in range(action.nActions)):
        value += " [Press]"
    print("  " * depth + f"{node.getRoleName()} {node.name!r}{value}")
    for child in node:
        if child is not None:
            dump(child, depth + 1)


def main():
    program = start_program(sys.argv[1])
    try:
        app = wait_for("the program", application)
        picker = wait_for("the picker", lambda: window(app, "Hibernia"))
        bard = wait_for("the Bard button", lambda: named(app, "push button", "Bard"))
        press(bard)
        bard_window = wait_for("the Bard window", lambda: window(app, WINDOW))
        level_up = wait_for("Level up", lambda: named(bard_window, "push button", "Level up"))
        combo = named(bard_window, "combo box", "Character level")
        # A press is an animated click that takes effect a moment later and
        # swallows presses made meanwhile: wait for each level to show.
        for level in range(7, 51):
            press(level_up)
            wait_for(f"level {level}", lambda: level_text(combo) == str(level) or None, seconds=5)
        for caption, value in (("Regrowth", 50), ("Music", 35)):
            named(bard_window, "slider", caption).queryValue().currentValue = value
        time.sleep(0.3)

        dump(bard_window)
        failures = []
        for role, name, value in EXPECTED:
            node = named(bard_window, role, name)
            if node is None:
                failures.append(f"no {role} named {name!r}")
            elif value is not None and slider_value(node) != value:
                failures.append(f"{name!r} has value {slider_value(node)}, expected {value}")
        for top in (picker, bard_window):
            if top.getRoleName() != "frame":
                failures.append(f"{top.name!r} has role {top.getRoleName()!r}, expected 'frame'")
        if not bard_window.getState().contains(pyatspi.STATE_ACTIVE):
            failures.append("the Bard window is not active")
        if any(node.name == "/" for node in descendants(bard_window)):
            failures.append("the '/' label is not hidden")
        regrowth_box = named(bard_window, "label", EXPECTED[10][1])
        if regrowth_box is not None:
            press(regrowth_box)
            wait_for("the explanation", lambda: window(app, "Bard - Regrowth"))
            press(wait_for("OK", lambda: named(window(app, "Bard - Regrowth"), "push button", "OK")))
            wait_for("the explanation closed", lambda: window(app, "Bard - Regrowth") is None or None)
        finish(app, program, failures, "accessibility bus checks passed")
    finally:
        if program.poll() is None:
            program.kill()


if __name__ == "__main__":
    main()
