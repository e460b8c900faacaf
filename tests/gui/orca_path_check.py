# SPDX-License-Identifier: GPL-3.0-or-later
"""Listens to Orca while a user works a Hero window and its Path window from
the keyboard alone.

Run as orca_check.py is, inside its own session bus and X server with the
program's path. At level 6 the Hero window's Lg Weapons and Parry lines
are closed and their sliders cannot take the focus: entering the line block
must name them closed with the level they open at. In the Path window a goal
list must say its line and its choice on the focus and again when the
choice changes, the answer must be spoken when it changes, and the path
table's cells must be read with their level and their column's header.
Exits 77 (skipped) where Orca, the window manager or xdotool is missing.
"""
import re
import sys

from orca_support import key, open_class_window, session


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


def tab_until(speech, heard, stops=20):
    """Presses Tab until Orca has spoken `heard`, waiting at each stop for
    the announcement (Orca drops the focus of a control that has lost it
    again by the time it gets to it). Returns what was spoken at that stop."""
    for _ in range(stops):
        speech.mark()
        key("Tab")
        spoken = speech.heard_within(lambda s: heard in s, 1.5)
        if spoken:
            return speech.wait_for(f"the rest of {heard!r}", lambda s: heard in s, 1.0)
    fail(f"Tab never reached {heard!r}; last heard: {speech.since_mark()}")


def main():
    with session("orca_path_check", sys.argv[1]) as orca:
        speech = orca.speech
        open_class_window(orca, "Hero")

        # Entering the line block reads the closed lines beside the open ones.
        spoken = tab_until(speech, "Blades slider")
        for closed in ("Lg Weapons", "Parry"):
            if f"{closed} spec level: 1, closed: opens at character level 10" not in spoken:
                fail(f"entering the line block did not name {closed} closed: {spoken}")
        if "Blades spec level: 1, closed" in spoken:
            fail(f"an open line was named closed: {spoken}")

        # Blades 3 in the plan: the path reaches its first styles on the way.
        for level in (2, 3):
            speech.mark()
            key("Right")
            speech.wait_for(f"Blades at {level}", lambda s: re.search(rf"(^|\| ){level}(\.| |$)", s) is not None)

        speech.mark()
        key("ctrl+l")
        speech.wait_for("the Path window", lambda s: "Hero Path" in s)

        # A goal list says its line and its choice when it gets the focus...
        spoken = tab_until(speech, "Blades goal")
        speech.wait_for("the Blades goal's choice", lambda s: "Blades goal: any" in s, 3)
        # ... and again when the choice changes; the answer is spoken too.
        speech.mark()
        key("Down")
        choice = re.compile(r"Blades goal: spec 2, [^|]+, path level \d+")
        speech.wait_for("the new choice and both answers",
                        lambda s: choice.search(s) and re.search(r"Apply: level \d+, Blades 2", s) and
                        re.search(r"Apply, keeping the plan: level \d+", s))
        speech.mark()
        key("Up")
        speech.wait_for("the answer with nothing wanted",
                        lambda s: "Blades goal: any" in s and "Choose the abilities you want" in s)

        # The table's cells say their row's level and their column's header.
        for _ in range(6):
            speech.mark()
            key("shift+Tab")
            if speech.heard_within(lambda s: "Levelling path" in s, 1.5):
                break
        else:
            fail("Shift+Tab never reached the path table")
        speech.mark()
        key("Home")
        key("Right")
        speech.wait_for("a cell with its header", lambda s: re.search(r"level 6, Blades 3", s))
        speech.mark()
        key("End")
        speech.wait_for("the Arrives cell", lambda s: "level 6, Arrives: " in s)

    print("Orca checks of the Path window passed")


if __name__ == "__main__":
    main()
