# SPDX-License-Identifier: GPL-3.0-or-later
"""Listens to Orca, the screen reader, while a user works a Druid window's
Regrowth slider from the keyboard.

Started inside its own session bus and X server with the program's path:
starts a window manager and Orca with its speech written to its debug log
(no speech server is started), opens the Druid window, tabs to the Regrowth
slider and moves it with the arrow keys, and checks what Orca speaks: the
line's name, its spec level, points used and points left when the slider
gets the focus, the new spec level at each move, the new points used and
points left when the user asks Orca where the focus is (its "where am I"
key, keypad Enter), and the line's explanation on F1. Exits 77 (skipped) where Orca, the window manager or
xdotool is missing, or where Orca cannot start at all.
"""
import re
import sys

from atspi_support import named, press, window
from orca_support import key, open_class_window, session


def main():
    with session("orca_check", sys.argv[1]) as orca:
        speech, app = orca.speech, orca.app
        open_class_window(orca, "Druid")

        # Tab to the Regrowth slider as a user would, hearing each stop:
        # Orca skips the focus of a control that has lost it again by the
        # time Orca gets to it, so each Tab waits for the announcement.
        for _ in range(12):
            speech.mark()
            key("Tab")
            if speech.heard_within(lambda s: "Regrowth slider" in s, 0.2):
                break
            speech.heard_within(lambda s: any(line != "tab " for line in speech.since_mark()), 3)
            if "Regrowth slider" in " ".join(speech.since_mark()):
                break
        else:
            print("FAIL: Tab never reached the Regrowth slider")
            sys.exit(1)
        spoken = speech.wait_for("the Regrowth slider's line",
                                 lambda s: "Regrowth spec level: 1, points used: 0, points left: 20" in s)
        if "Regrowth slider 1" not in spoken:
            print(f"FAIL: the slider's name and value were not spoken on focus: {spoken}")
            sys.exit(1)

        # Each arrow key moves the slider one spec level; Orca speaks it.
        for level in (2, 3):
            speech.mark()
            key("Right")
            speech.wait_for(f"spec level {level}", lambda s: re.search(rf"(^|\| ){level}(\.| |$)", s) is not None)
        speech.mark()
        key("KP_Enter")
        speech.wait_for("the moved line's points",
                        lambda s: "Regrowth slider 3" in s and
                        "Regrowth spec level: 3, points used: 5, points left: 15" in s)

        # F1 opens the line's explanation, whose title and text Orca reads;
        # its OK button closes it and the focus is back on the slider. (OK is
        # pressed over the bus: with a screen reader listening to the keys,
        # Qt holds each key until the reader lets it through, and loses the
        # release of an Enter whose message box is gone by then.)
        speech.mark()
        key("F1")
        speech.wait_for("the explanation", lambda s: "Druid - Regrowth" in s and "'Major' spells are large heals" in s)
        speech.mark()
        press(named(window(app, "Druid - Regrowth"), "push button", "OK"))
        speech.wait_for("the slider again", lambda s: "Regrowth slider 3" in s)

    print("Orca checks passed")


if __name__ == "__main__":
    main()
