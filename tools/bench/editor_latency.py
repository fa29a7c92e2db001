#!/usr/bin/env python3
"""How soon the course editor shows the new verdict after the key that changed it, in the window
and in the terminal, as a player would see it.

The editor opens a copy of HOLE30.DAT (the shipped hole whose search takes the longest), its cursor
goes to the wall cell (34, 27), and once the first verdict is there `w` is pressed: the wall opens
and the verdict goes from "FEWEST STROKES 5" to "FEWEST STROKES 2 TO 3". `w` again closes it and
the verdict goes back to 5: a layout the editor searched when it opened, so remembered. Then an
editor opened on a copy saved with (34, 27) open closes it: a search of the whole hole. Before
all that the cursor moves a cell, which shows what the measuring itself takes.

- Window (a virtual X display, Xvfb): wren-window-changes takes pictures of the status lines (the
  bottom quarter of the window) a millisecond apart while `xdotool key` runs, and the last change
  within the next half second is the verdict (the cell's line and NOT SAVED change first, or with
  it).
- Terminal (tmux, 80 x 25): tmux hands what the game writes to the terminal over to a little
  program (pipe-pane) that notes when each piece arrives; after `tmux send-keys` the last piece
  within the next half second is the verdict, and the pane (capture-pane) must show it then.

The watching takes pictures now and then, or is handed the output, rather than looking all the time, so that it leaves
the machine's two cores to the editor. Each figure runs from just before the key's command started
(xdotool and tmux start as processes of their own, which takes a few milliseconds: the cursor's
move shows how many) to the picture or the output that showed the change. Several programs given
as NAME=BINARY are measured in turns, round after round, so that what else the machine does weighs
on all of them alike.

    editor_latency.py [--rounds N] [--changes PROGRAM] [--courses DIR] NAME=BINARY...
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HOLE = "HOLE30.DAT"
# From the cup at (20, 21), where the cursor starts, to the wall cell (34, 27).
MOVES = ["Right"] * 14 + ["Down"] * 6
OPENED, CLOSED = "FEWEST STROKES 2 TO 3", "FEWEST STROKES 5"
WATCH_SECONDS = 0.5
# Notes when each piece of the terminal's output arrives (tmux pipe-pane hands it over).
STAMPER = """import os, sys, time
with open(sys.argv[1], "a", buffering=1) as out:
    while os.read(0, 65536):
        out.write(f"{time.monotonic()}\\n")
"""


def start_display(work):
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as numbers:
        display = numbers.readline().strip()
    return xvfb, ":" + display


def hole_copy(work, name, courses):
    directory = os.path.join(work, name)
    os.makedirs(directory, exist_ok=True)
    shutil.copy(os.path.join(courses, HOLE), directory)
    return os.path.join(directory, HOLE)


def summary(figures):
    figures = sorted(figures)
    return (f"median {statistics.median(figures):.0f} ms, {figures[0]:.0f}-{figures[-1]:.0f} ms "
            f"over {len(figures)} presses")


def opened_copy(binary, work, name, courses):
    """HOLE30.DAT with (34, 27) opened, as the editor saves it."""
    hole = hole_copy(work, name, courses)
    keys = os.path.join(work, "open.keys")
    with open(keys, "wb") as script:
        script.write(b"\0M" * 14 + b"\0P" * 6 + b"ws")
    subprocess.run([binary, "--frontend", "headless", "--edit", hole, "--keys", keys], check=True, timeout=60)
    return hole


def window_presses(binary, hole, keys, changes, environment):
    """Opens the editor on `hole` in a window, takes its cursor to (34, 27) and, once the first
    verdict is there, presses `keys` one by one: the milliseconds from each until the window's
    picture last changed."""
    game = subprocess.Popen([binary, "--frontend", "window", "--scale", "2", "--edit", hole],
                            env=environment, stderr=subprocess.DEVNULL)
    try:
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(game.pid)],
                                env=environment, capture_output=True, text=True, timeout=20).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=environment, timeout=10)
        for key in MOVES:
            subprocess.run(["xdotool", "key", key], env=environment)
        time.sleep(1)
        figures = []
        for key in keys:
            out = subprocess.run([changes, "--bottom", "0.25", window, str(WATCH_SECONDS), "xdotool", "key", key],
                                 env=environment,
                                 capture_output=True, text=True).stdout
            times = [float(line.split()[1]) for line in out.splitlines() if line.startswith("change ")]
            figures.append(times[-1] if times else None)
        return figures
    finally:
        game.kill()
        game.wait()


def terminal_presses(binary, hole, presses, work):
    """The same in a terminal, `presses` being keys and what each is to show: the milliseconds from
    each until the pane shows it."""
    socket = os.path.join(work, "tmux.socket")

    def tmux(*arguments, **options):
        return subprocess.run(["tmux", "-S", socket, "-f", "/dev/null", *arguments], **options)

    tmux("new-session", "-d", "-s", "latency", "-x", "80", "-y", "25",
         f"env -u DISPLAY SDL_AUDIODRIVER=dummy {binary} --frontend terminal --edit {hole}; sleep 600")
    try:
        tmux("set-option", "-t", "latency", "status", "off")
        time.sleep(0.5)
        for key in MOVES:
            tmux("send-keys", "-t", "latency", key)
        time.sleep(1)
        stamper = os.path.join(work, "stamp.py")
        with open(stamper, "w") as script:
            script.write(STAMPER)
        figures = []
        for key, expected in presses:
            stamps = os.path.join(work, "stamps")
            open(stamps, "w").close()
            tmux("pipe-pane", "-o", "-t", "latency", f"exec python3 {stamper} {stamps}")
            time.sleep(0.3)
            start = time.monotonic()
            tmux("send-keys", "-t", "latency", key)
            time.sleep(WATCH_SECONDS)
            tmux("pipe-pane", "-t", "latency")
            screen = tmux("capture-pane", "-p", "-t", "latency", capture_output=True, text=True).stdout
            with open(stamps) as lines:
                after = [float(line) for line in lines if float(line) >= start]
            figures.append((after[-1] - start) * 1000 if expected in screen and after else None)
        return figures
    finally:
        tmux("kill-server", stderr=subprocess.DEVNULL)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--rounds", type=int, default=10, help="presses of each kind for each program (default 10)")
    parser.add_argument("--changes", default=None, help="wren-window-changes (default: beside a BINARY)")
    parser.add_argument("--courses", default=os.path.join(os.path.dirname(__file__), "..", "..", "courses"))
    parser.add_argument("programs", nargs="+", metavar="NAME=BINARY")
    options = parser.parse_args()
    programs = [p.split("=", 1) for p in options.programs]
    beside = [os.path.join(os.path.dirname(os.path.abspath(binary)), "wren-window-changes") for _, binary in programs]
    changes = options.changes or next((path for path in beside if os.path.exists(path)), beside[0])
    with tempfile.TemporaryDirectory() as work:
        xvfb, display = start_display(work)
        environment = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        try:
            figures = {}

            def note(name, frontend, kind, figure):
                if kind is not None and figure is not None:
                    figures.setdefault((name, frontend, kind), []).append(figure)

            # In an editor opened on the shipped hole: the cursor moved right and back (no search:
            # what the measuring itself takes), (34, 27) opened, then closed again (the layout
            # searched when the editor opened, remembered). In one opened on the hole with
            # (34, 27) open: the wall closed, a search of the whole hole.
            kinds = ["the cursor moved (no search)", None, "opened", "closed again (remembered)"]
            keys = ["Right", "Left", "w", "w"]
            shown = ["CELL (35, 27)", "CELL (34, 27)", OPENED, CLOSED]
            closing = "closed, in an editor opened on the opened hole (a whole search)"
            for _ in range(options.rounds):
                for name, binary in programs:
                    shipped = hole_copy(work, name, options.courses)
                    for kind, figure in zip(kinds, window_presses(binary, shipped, keys, changes, environment)):
                        note(name, "window", kind, figure)
                    shipped = hole_copy(work, name, options.courses)
                    for kind, figure in zip(kinds, terminal_presses(binary, shipped, list(zip(keys, shown)), work)):
                        note(name, "terminal", kind, figure)
                    opened = opened_copy(binary, work, name, options.courses)
                    note(name, "window", closing, window_presses(binary, opened, ["w"], changes, environment)[0])
                    opened = opened_copy(binary, work, name, options.courses)
                    note(name, "terminal", closing, terminal_presses(binary, opened, [("w", CLOSED)], work)[0])
            for (name, frontend, kind), found in sorted(figures.items()):
                print(f"{name}, {frontend}, {kind}: {summary(found)}")
        finally:
            xvfb.kill()
            xvfb.wait()


if __name__ == "__main__":
    sys.exit(main())
