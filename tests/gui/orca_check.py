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
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from atspi_support import application, named, press, start_program, wait_for, window

WINDOW = "Druid Skills Calculator"
LOG = os.path.abspath("orca_check.log")  # the working directory is in the build tree
# One utterance, which may run over several lines.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\{'established", re.S)

# Starts Orca with its debug output (which logs every utterance as SPEECH
# OUTPUT) going to the file named first, a line at a time: its own
# --debug-file holds the lines in a buffer until it exits. Orca also refuses
# to start while any other Orca of this user runs anywhere on the machine,
# though this one has buses of its own: it starts past that check rather
# than replace (kill) a screen reader someone is using.
ORCA_LAUNCHER = """
import runpy, sys
from orca import debug
debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1)
sys.argv = ["orca"] + sys.argv[2:]
launcher = runpy.run_path("/usr/bin/orca")
launcher["main"].__globals__["otherOrcas"] = lambda: []
sys.exit(launcher["main"]())
"""


def skip(reason):
    print(f"skipped: {reason}")
    sys.exit(77)


class Speech:
    """What Orca has spoken, read from its debug log."""

    def __init__(self, path):
        self.path = path
        self.heard = 0

    def lines(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                return SPOKEN.findall(log.read())
        except FileNotFoundError:
            return []

    def mark(self):
        self.heard = len(self.lines())

    def since_mark(self):
        return self.lines()[self.heard:]

    def heard_within(self, predicate, seconds):
        """The speech since the mark once it satisfies `predicate`, or None
        after `seconds`."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            spoken = " | ".join(self.since_mark())
            if predicate(spoken):
                return spoken
            time.sleep(0.1)
        return None

    def wait_for(self, what, predicate, seconds=10.0):
        spoken = self.heard_within(predicate, seconds)
        if spoken is None:
            print(f"FAIL: Orca did not speak {what}; it said: {self.since_mark()}")
            sys.exit(1)
        return spoken


def stop(process):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def key(name):
    subprocess.run(["xdotool", "key", name], check=True, timeout=10)


def start_window_manager():
    manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    end = time.monotonic() + 10
    while time.monotonic() < end:
        check = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True)
        if "window id" in check.stdout:
            return manager
        time.sleep(0.1)
    stop(manager)
    print("FAIL: openbox did not start")
    sys.exit(1)


def start_orca(home, speech):
    # Everything Orca and its libraries write goes below `home`, in the
    # build tree; SPEECHD_CMD keeps the speech client from starting a
    # speech server, so speech goes to the debug log only.
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=f"{home}/config", XDG_DATA_HOME=f"{home}/data",
               XDG_CACHE_HOME=f"{home}/cache", XDG_RUNTIME_DIR=f"{home}/run", SPEECHD_CMD="/bin/false")
    os.makedirs(f"{home}/run", mode=0o700)
    if os.path.exists(speech.path):
        os.remove(speech.path)  # the log of an earlier run is no sign of this Orca
    orca = subprocess.Popen([sys.executable, "-c", ORCA_LAUNCHER, speech.path, "--user-prefs", f"{home}/orca"],
                            env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    end = time.monotonic() + 30
    while time.monotonic() < end:
        if orca.poll() is not None:
            skip(f"Orca could not start: {orca.stdout.read().strip()}")
        if "Screen reader on." in speech.lines():
            return orca
        time.sleep(0.1)
    stop(orca)
    print("FAIL: Orca did not start within 30 s")
    sys.exit(1)


def main():
    for tool in ("orca", "openbox", "xdotool", "xprop"):
        if shutil.which(tool) is None:
            skip(f"{tool} is not installed")
    home = tempfile.mkdtemp(prefix="orca_check.", dir=os.getcwd())
    speech = Speech(LOG)
    manager = orca = program = None
    try:
        manager = start_window_manager()
        orca = start_orca(home, speech)
        speech.mark()
        program = start_program(sys.argv[1])
        app = wait_for("the program on the accessibility bus", application)
        picker = wait_for("the picker", lambda: window(app, "Hibernia"))
        speech.wait_for("the picker", lambda s: "Hibernia frame" in s)

        speech.mark()
        press(named(picker, "push button", "Druid"))
        wait_for("the Druid window", lambda: window(app, WINDOW))
        speech.wait_for("the Druid window", lambda s: f"{WINDOW} frame" in s)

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
