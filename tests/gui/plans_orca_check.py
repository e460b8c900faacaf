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
import sys

from atspi_support import wait_for, window
from orca_support import key, session

PLANS = """# skillcalc plans 1
"Bard healer" Bard 50 Regrowth=50 Nurture=2 Music=34 Blades=6 Blunts=1
fighter Bard 20 Regrowth=1 Nurture=1 Music=1 Blades=20 Blunts=1
greedy Bard 50 Regrowth=50 Nurture=1 Music=35 Blades=1 Blunts=1
"old paladin" Paladin 50
"""


def with_plans(home):
    """The program's data folder, holding the plans file of this check."""
    os.makedirs(f"{home}/program/skillcalc")
    with open(f"{home}/program/skillcalc/plans.txt", "w", encoding="utf-8") as plans:
        plans.write(PLANS)
    return {"XDG_DATA_HOME": f"{home}/program"}


def main():
    with session("plans_orca_check", sys.argv[1], prepare=with_plans) as orca:
        speech, app = orca.speech, orca.app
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

    print("Orca checks passed")


if __name__ == "__main__":
    main()
