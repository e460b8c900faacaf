# SPDX-License-Identifier: GPL-3.0-or-later
"""Listens to Orca, the screen reader, while a user compares two plans from
the keyboard.

Started inside its own session bus and X server with the program's path:
shows the Bard window, opens its Compare window with Ctrl+D, adds a pasted
code (Tab to the code field, the code, Enter), moves into the comparison table and walks to
the Music row, and checks that Orca reads each cell with its line and the
first plan's value ("Music: 3 against 1, 2 more"). Exits 77 (skipped) where
Orca, the window manager or xdotool is missing, or where Orca cannot start.
"""
import os
import shutil
import subprocess
import sys
import tempfile

import pyatspi

from atspi_support import application, named, press, start_program, wait_for, window
from orca_check import Speech, key, skip, start_orca, start_window_manager, stop

LOG = os.path.abspath("compare_orca_check.log")  # the working directory is in the build tree


def focused(root, role, name):
    """The object of that role and name when it has the focus, else None."""
    node = named(root, role, name)
    return node if node is not None and node.getState().contains(pyatspi.STATE_FOCUSED) else None


def main():
    for tool in ("orca", "openbox", "xdotool", "xprop"):
        if shutil.which(tool) is None:
            skip(f"{tool} is not installed")
    home = tempfile.mkdtemp(prefix="compare_orca_check.", dir=os.getcwd())
    os.makedirs(f"{home}/program")
    speech = Speech(LOG)
    manager = orca = program = None
    try:
        manager = start_window_manager()
        orca = start_orca(f"{home}/orca", speech)
        speech.mark()
        os.environ["XDG_DATA_HOME"] = f"{home}/program"
        program = start_program(sys.argv[1])
        app = wait_for("the program on the accessibility bus", application)
        picker = wait_for("the picker", lambda: window(app, "Hibernia"))
        speech.wait_for("the picker", lambda s: "Hibernia frame" in s)

        press(named(picker, "push button", "Bard"))
        wait_for("the Bard window", lambda: window(app, "Bard Skills Calculator"))
        speech.mark()
        key("ctrl+d")
        wait_for("the Compare window", lambda: window(app, "Bard Compare"))
        speech.wait_for("the Compare window and its first control",
                        lambda s: "Bard Compare" in s and "Add a saved plan push button" in s)

        # Orca says nothing when a line edit of this toolkit gets the focus
        # (it takes the caret's move, which comes first, as the focus), so the
        # code field is found focused on the accessibility bus instead.
        compare = window(app, "Bard Compare")
        key("Tab")
        wait_for("the code field focused", lambda: focused(compare, "text", "Plan code to compare"))
        subprocess.run(["xdotool", "type", "--delay", "20", "Bard 6 Music=3"], check=True, timeout=20)
        key("Return")
        # Into the table, to its first cell, down to the Music row (five
        # summary rows, then Regrowth, Nurture, Music), then the pasted plan.
        speech.mark()
        for _ in range(6):
            key("Tab")
            if speech.heard_within(lambda s: "Comparison" in s, 2) is not None:
                break
        else:
            print(f"FAIL: Tab never reached the comparison table; Orca said: {speech.since_mark()}")
            sys.exit(1)
        key("ctrl+Home")
        for _ in range(7):
            key("Down")
        speech.mark()
        key("Right")
        speech.wait_for("the Music cell of the pasted plan with the first plan's value",
                        lambda s: "Music: 3 against 1, 2 more" in s)
        speech.mark()
        key("Up")
        speech.wait_for("the Nurture cell, the same in both plans", lambda s: "Nurture: 1 against 1, the same" in s)

        press(named(picker, "push button", "Exit"))
        program.wait(timeout=10)
        speech.heard = 0
        print("Orca said:", *speech.since_mark(), sep="\n  ")
        print("Orca checks passed")
    finally:
        stop(program)
        stop(orca)
        stop(manager)
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
