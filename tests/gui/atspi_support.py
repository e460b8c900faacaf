# SPDX-License-Identifier: GPL-3.0-or-later
"""What the accessibility checks share: starting the program with its
accessibility bridge on and finding its objects on the accessibility bus."""
import os
import subprocess
import sys
import time

import pyatspi

APP_NAME = "skillcalc"


def start_program(path):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    return subprocess.Popen([path], env=env)


def wait_for(what, find, seconds=10.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.1)
    sys.exit(f"FAIL: {what} did not appear")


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


def window(app, caption):
    return next((w for w in app if w is not None and w.name == caption), None)


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return
    sys.exit(f"FAIL: {node.name} has no Press action")


def slider_value(node):
    return round(node.queryValue().currentValue)


def finish(app, program, failures, passed):
    """Prints the failures, ends the program with Exit, and exits 1 on any."""
    for failure in failures:
        print("FAIL:", failure)
    press(named(app, "push button", "Exit"))
    program.wait(timeout=10)
    if failures:
        sys.exit(1)
    print(passed)
