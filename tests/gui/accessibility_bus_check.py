# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a Bard plan over the accessibility bus, as a screen reader does.

Started inside its own session bus with the program's path: opens the Bard
window through its button, chooses level 50 with "Level up", sets Regrowth
to 50 and Music to 35 through the sliders' value interfaces, and checks what
the bus reports for every control named in the window against the expected
spoken names. Prints the window's tree, then ends the program with Exit.
"""
import os
import subprocess
import sys
import time

import pyatspi

APP_NAME = "skillcalc"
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
]


def wait_for(what, find, seconds=10.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.1)
    sys.exit(f"FAIL: {what} did not appear on the accessibility bus")


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APP_NAME:
            return app
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def named(root, role, name):
    for node in descendants(root):
        if node.getRoleName() == role and node.name == name:
            return node
    return None


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return
    sys.exit(f"FAIL: {node.name} has no Press action")


def level_text(combo):
    # The field's line edit holds the chosen level.
    text = combo[0].queryText()
    return text.getText(0, text.characterCount)


def slider_value(node):
    return round(node.queryValue().currentValue)


def dump(node, depth=0):
    value = ""
    if node.getRoleName() == "slider":
        value = f" value={slider_value(node)}"
    print("  " * depth + f"{node.getRoleName()} {node.name!r}{value}")
    for child in node:
        if child is not None:
            dump(child, depth + 1)


def main():
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([sys.argv[1]], env=env)
    try:
        app = wait_for("the program", application)
        bard = wait_for("the Bard button", lambda: named(app, "push button", "Bard"))
        press(bard)
        window = wait_for("the Bard window",
                          lambda: next((w for w in app if w is not None and w.name == WINDOW), None))
        level_up = wait_for("Level up", lambda: named(window, "push button", "Level up"))
        combo = named(window, "combo box", "Character level")
        # A press is an animated click that takes effect a moment later and
        # swallows presses made meanwhile: wait for each level to show.
        for level in range(7, 51):
            press(level_up)
            wait_for(f"level {level}", lambda: level_text(combo) == str(level) or None, seconds=5)
        for caption, value in (("Regrowth", 50), ("Music", 35)):
            named(window, "slider", caption).queryValue().currentValue = value
        time.sleep(0.3)

        dump(window)
        failures = []
        for role, name, value in EXPECTED:
            node = named(window, role, name)
            if node is None:
                failures.append(f"no {role} named {name!r}")
            elif value is not None and slider_value(node) != value:
                failures.append(f"{name!r} has value {slider_value(node)}, expected {value}")
        for failure in failures:
            print("FAIL:", failure)
        press(named(app, "push button", "Exit"))
        program.wait(timeout=10)
        if failures:
            sys.exit(1)
        print("accessibility bus checks passed")
    finally:
        if program.poll() is None:
            program.kill()


if __name__ == "__main__":
    main()
