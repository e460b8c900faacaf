# SPDX-License-Identifier: GPL-3.0-or-later
"""What the Orca checks share: Orca started with its speech written to a
debug log of the build tree (no speech server is started), what it has
spoken read back from there, keys sent as a user types them, and a session
that starts a window manager, Orca and the program and opens on the picker.
Exits 77 (skipped) where Orca, the window manager or xdotool is missing, or
where Orca cannot start at all.
"""
import contextlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from types import SimpleNamespace

from atspi_support import application, named, press, start_program, wait_for, window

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


@contextlib.contextmanager
def session(name, program_path, prepare=None):
    """Starts a window manager, Orca and the program, waits until Orca has
    read the picker, and gives the check the speech, the program's
    accessible application and the picker. `name` names the check's folder
    and Orca's log, both in the working directory (in the build tree);
    `prepare(home)`, where given, runs before the program starts and returns
    the variables of its environment to set. When the check returns, Exit
    ends the program and all Orca said is printed; everything started is
    stopped and the folder removed in any case."""
    for tool in ("orca", "openbox", "xdotool", "xprop"):
        if shutil.which(tool) is None:
            skip(f"{tool} is not installed")
    home = tempfile.mkdtemp(prefix=f"{name}.", dir=os.getcwd())
    speech = Speech(os.path.abspath(f"{name}.log"))
    manager = orca = program = None
    try:
        program_env = prepare(home) if prepare else {}
        manager = start_window_manager()
        orca = start_orca(f"{home}/orca", speech)
        speech.mark()
        os.environ.update(program_env)
        program = start_program(program_path)
        app = wait_for("the program on the accessibility bus", application)
        picker = wait_for("the picker", lambda: window(app, "Hibernia"))
        speech.wait_for("the picker", lambda s: "Hibernia frame" in s)
        yield SimpleNamespace(speech=speech, app=app, picker=picker)
        press(named(picker, "push button", "Exit"))
        program.wait(timeout=10)
        speech.heard = 0
        print("Orca said:", *speech.since_mark(), sep="\n  ")
    finally:
        stop(program)
        stop(orca)
        stop(manager)
        shutil.rmtree(home, ignore_errors=True)


def open_class_window(orca, name):
    """Presses the class's button in the picker and waits until Orca has
    read the title of the class window it opens."""
    caption = f"{name} Skills Calculator"
    orca.speech.mark()
    press(named(orca.picker, "push button", name))
    wait_for(f"the {name} window", lambda: window(orca.app, caption))
    orca.speech.wait_for(f"the {name} window", lambda s: f"{caption} frame" in s)
