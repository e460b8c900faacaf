# SPDX-License-Identifier: GPL-3.0-or-later
"""Listens to Orca, the screen reader, while a user compares two plans from
the keyboard.

Started inside its own session bus and X server with the program's path:
shows the Bard window, opens its Compare window with Ctrl+D, adds a pasted
code (Tab to the code field, the code, Enter), moves into the comparison
table and walks to the Music row, and checks that Orca reads each cell with
its line and the first plan's value ("Music: 3 against 1, 2 more"). Exits
77 (skipped) where Orca, the window manager or xdotool is missing, or where
Orca cannot start at all.
"""
import os
import subprocess
import sys

import pyatspi

from atspi_support import named, wait_for, window
from orca_support import key, open_class_window, session


def focused(root, role, name):
    """The object of that role and name when it has the focus, else None."""
    node = named(root, role, name)
    return node if node is not None and node.getState().contains(pyatspi.STATE_FOCUSED) else None


def with_data_folder(home):
    """An empty data folder of the check's own, so no saved plan is read."""
    os.makedirs(f"{home}/program")
    return {"XDG_DATA_HOME": f"{home}/program"}


def main():
    with session("compare_orca_check", sys.argv[1], prepare=with_data_folder) as orca:
        speech, app = orca.speech, orca.app
        open_class_window(orca, "Bard")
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

    print("Orca checks passed")


if __name__ == "__main__":
    main()
