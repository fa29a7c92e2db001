#!/usr/bin/env python3
"""The house: which folders of src/ may include which. The console model and the game's logic include
nothing of a frontend or of the operating system, and no folder includes one that stands above it.
Usage: check_house.py SRC_DIR. Prints every include that breaks the plan and exits 1, or prints the
rooms with their sizes and exits 0."""
import pathlib
import re
import sys

# Each room and the rooms it may include, from the bottom of the house up.
ROOMS = {
    "platform": set(),
    "state": {"platform"},
    "course": {"state", "platform"},
    "scoring": {"course", "state", "platform"},
    "play": {"scoring", "course", "state", "platform"},
    "shell": {"play", "scoring", "course", "state", "platform"},
    "sharing": {"play", "scoring", "course", "state", "platform"},
    "editor": {"sharing", "shell", "play", "scoring", "course", "state", "platform"},
    # The host implements what the rooms below ask of it: the console's files, the links' compression.
    "host": {"sharing", "platform"},
    "frontends/headless": {"host", "platform"},
    "frontends/picture": {"frontends/pad", "platform"},
    "frontends/pad": {"platform"},
    "frontends/touch": {"frontends/pad", "platform"},
    "frontends/speaker": {"host", "platform"},
    "frontends/window": {"frontends/picture", "frontends/pad", "frontends/speaker", "host", "platform"},
    "frontends/terminal": {"frontends/speaker", "host", "platform"},
    "frontends/web": {"frontends/picture", "frontends/pad", "frontends/touch", "host", "sharing", "platform"},
}
ROOMS["app"] = set(ROOMS) - {"app"}

# The rooms of the game, of the console model and of the pads' and touch controls' logic, which talk
# to no device and no operating system.
PURE = {"platform", "state", "course", "scoring", "play", "shell", "sharing", "editor", "frontends/pad",
        "frontends/touch"}
SYSTEM_HEADER = re.compile(
    r"#include <(unistd\.h|fcntl\.h|poll\.h|signal\.h|dirent\.h|sys/[^>]+|SDL[^>]*|X11/[^>]+|curses\.h|"
    r"ncurses[^>]*|emscripten[^>]*|png\.h|termios\.h|pthread\.h|stdlib\.h)>")
LOCAL_INCLUDE = re.compile(r'#include "([^"]+)"')


def room_of(relative):
    parts = relative.split("/")
    if parts[0] == "frontends" and len(parts) > 2:
        return "frontends/" + parts[1]
    return parts[0]


def main():
    src = pathlib.Path(sys.argv[1])
    faults = []
    sizes = {}
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        relative = path.relative_to(src).as_posix()
        room = room_of(relative)
        if room not in ROOMS:
            faults.append(f"{relative}: in no room of the house")
            continue
        text = path.read_text()
        sizes[room] = sizes.get(room, 0) + text.count("\n")
        for number, line in enumerate(text.splitlines(), 1):
            included = LOCAL_INCLUDE.match(line)
            if included:
                target = room_of(included.group(1))
                if target != room and target not in ROOMS[room]:
                    faults.append(f"{relative}:{number}: {room} includes {included.group(1)}")
            elif room in PURE and SYSTEM_HEADER.match(line):
                faults.append(f"{relative}:{number}: {room} includes the system's {line.split()[1]}")
    for fault in faults:
        print(fault)
    if faults:
        return 1
    total = sum(sizes.values())
    for room, lines in sorted(sizes.items(), key=lambda item: -item[1]):
        print(f"{room:20} {lines:6} lines  {100 * lines / total:4.1f} %")
    return 0


if __name__ == "__main__":
    sys.exit(main())
