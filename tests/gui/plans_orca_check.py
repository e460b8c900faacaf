# SPDX-License-Identifier: GPL-3.0-or-later
"""Listens to Orca, the screen reader, while a user opens the Plans window
from the keyboard and walks its list.

Started inside its own session bus and X server with the program's path,
over a plans file of its own in the build tree: opens the Plans window with
Ctrl+O in the picker and checks that Orca reads the current plan as one
sentence ("Bard healer, Bard level 50, 3 points left"), then the next plan
on Down, an over-budget plan with its warning in words, and an unreadable
line with its line number and reason. Exits 77 (skipped) where Orca, the
window manager or xdotool is missing, or where Orca cannot start at all.
"""
import os
import shutil
import sys
import tempfile

from atspi_support import application, named, press, start_program, wait_for, window
from orca_check import Speech, key, skip, start_orca, start_window_manager, stop

LOG = os.path.abspath("plans_orca_check.log")  # the working directory is in the build tree
PLANS = """# skillcalc plans 1
"Bard healer" Bard 50 Regrowth=50 Nurture=2 Music=34 Blades=6 Blunts=1
fighter Bard 20 Regrowth=1 Nurture=1 Music=1 Blades=20 Blunts=1
greedy Bard 50 Regrowth=50 Nurture=1 Music=35 Blades=1 Blunts=1
"old paladin" Paladin 50
"""


def main():
    for tool in ("orca", "openbox", "xdotool", "xprop"):
        if shutil.which(tool) is None:
            skip(f"{tool} is not installed")
    home = tempfile.mkdtemp(prefix="plans_orca_check.", dir=os.getcwd())
    os.makedirs(f"{home}/program/skillcalc")
    with open(f"{home}/program/skillcalc/plans.txt", "w", encoding="utf-8") as plans:
        plans.write(PLANS)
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

        speech.mark()
        key("ctrl+o")
        wait_for("the Plans window", lambda: window(app, "Plans"))
        speech.wait_for("the first plan as one sentence",
                        lambda s: "Plans frame" in s and "Bard healer, Bard level 50, 3 points left" in s)
        for name, sentence in (("the next plan", "fighter, Bard level 20, 94 points left"),
                               ("the plan over budget", "greedy, Bard level 50, -10 points left (over budget)"),
                               ("the unreadable line", "Line 5, unreadable: ")):
            speech.mark()
            key("Down")
            speech.wait_for(name, lambda s, sentence=sentence: sentence in s)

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
