#!/usr/bin/env python3
"""Writes the starting corpus of each fuzz target under tools/fuzz/corpus/TARGET/.

Inputs that once found a fault are kept beside these seeds (named after the fault) and are not
written by this script."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "seed-" + name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("latin-1"))


# --- The value of a text.
for i, text in enumerate(["0", "12", "-3", "+7", "1.5", ".5", "1E3", "2.5D-2", "&HFF", "&O17", "&777", " 1 2 3",
                          "abc", "", "9" * 400, "1" + "0" * 320 + "E-330", "1E999", "-1e-999", "3..4", "&h"]):
    write("value-of-text", str(i), text)

# --- Music strings.
for i, music in enumerate(["O2 L8 CCDDFD L4 GGAFG", "T255 L64 C#D-E+", "O0 C O6 B", "P1 P64. C4...", "<<<<>>>>C",
                           "L0 T0 O9 C", "MB MF ML MN MS C", "A99999999 B.", "", "N30 X C"]):
    write("music", str(i), music)

# --- Key scripts.
for i, keys in enumerate(["x\nN\n1\n1\nBOB\n", "#wren-golf-replay clock=12:34:56\nx\n", "#wren-golf-replay clock=\r\n",
                          "a\r\nb\rc\n", "\0\x48\0\x50\0", "#wren-golf-replay clock=99:99:99\nq",
                          "#wren-golf-replay clock=01:02:03\r\n\0\x3b1\r\n",
                          "#wren-golf-replay format=2 clock=12:00:00 holes=cbf29ce484222325.-.000000000000002a\nxN\n",
                          "#wren-golf-replay format=3 clock=12:00:00\nx", "#wren-golf-replay format=2 holes=-..-\nq"]):
    write("key-script", str(i), keys)

# --- The sequential file's items (the first four bytes choose texts or numbers).
for i, items in enumerate(["RED,-2 \r\nBLUE, 5 \r\n \x2c 0 \r\n\x1a", "\"A,B\",3\r\n", "\"open quote\r\nmore",
                           "1,2,3\r\n4 5 6\n7", "   \r\n\r\n", "x\x1ajunk", "\"\"\"\",1", "-,+,.,E"]):
    write("sequential-file", str(i), items.encode("latin-1") + struct.pack("<I", 0x5555AAAA))

# --- Hole files (the last six bytes choose the stroke: tee draw, strength, direction).
holes = [
    "5,3,30,8,5,6,34\r\nH,1,39,1\r\nH,1,39,39\r\nV,2,38,1\r\nV,2,38,39\r\nH,28,1,20\r\nD,30,34,1,30,1\r\n",
    "1,2,20,8,1,20,20\r\nH,5,35,3\r\nH,35,5,30\r\nV,3,30,5\r\nV,30,3,35\r\nD,16,10,-1,22,1\r\n\x1a",
    "12, 4 ,21,9\r\n3,17,33",
    "1,2,3,4,5,6,7\r\nX,1,2,3\r\n",
    "1,2,20,20,0,20,30\r\nD,5,30,0,5,1\r\n",
    "1,2,20,20,-3,20,30\r\nH,1,41,5\r\n",
    "1,2,20,20,1,20,30\r\nD,1,30,2,1,1\r\n\r\n   \r\n",
    "1,2.5,20,20,1,20,30\r\n",
    "1,2,20,20,1,20,30\r\nH,1,39\r\n",
    "&H10,2,20,20,1,20,30\r\n",
    "1,2,1,1,1,39,39\r\nD,39,1,-1,39,-1\r\n",
    "1,2,20,20,1,20,30\r\nV,1,39,20\r\nH,1,39,25\r\n",
]
for i, hole in enumerate(holes):
    write("hole-file", str(i), hole.encode("latin-1") + struct.pack("<fBB", 0.0, 0x37, 0x91)[::-1])

# --- The score board (the file first, after the players' names; the numbers at the end).
def board(names, scores, file):
    front = "".join(n.replace("\\", "\\\\") + "\\x" for n in names)
    back = bytes(s & 0xFF for s in reversed(scores)) + bytes([len(names) - 1])
    return front.encode("latin-1") + file.encode("latin-1") + back

saved = "RED,-2 \r\nBLUE, 5 \r\n" + " , 0 \r\n" * 11 + "\x1a"
write("score-board", "0", board(["GREEN", "GREY"], [35, 43], saved))
write("score-board", "1", board(["X"], [40], ""))
write("score-board", "2", board(["A", "B", "C"], [36, 36, 36], "ENDOFSCORE, 99 \r\n\x1a"))
write("score-board", "3", board(["Q"], [30], "\"A,B\",1\r\n\"C\r\nD\",2\r\n\x1a"))
write("score-board", "4", board(["LONG" * 18], [0], ("N,3\r\n" * 30) + "\x1a"))
write("score-board", "5", board(["Z"], [10], "no comma here\r\n5\r\n,\r\n,,,\r\n\x1a"))
write("score-board", "6", board(["P1", "P2", "P3", "P4"], [0, 10, 20, 30], " X,1E39\r\nY,-1E39\r\nW,1.5\r\n\x1a"))
write("score-board", "7", board(["ENDOFSCOREX"], [5], "\"ENDOFSCORE\",3\r\nA,1\r\n"))

# --- Whole games on the fixture course.
def game(players, names, course="1", rounds="N\n"):
    keys = "x" + "N\n" + course + "\n" + str(players) + "\n" + "".join(n + "\n" for n in names)
    keys += ("1" * players + "x") * 18 + "x" + rounds
    return keys

write("game", "one-player", game(1, ["BOB"]))
write("game", "two-players-course-2", game(2, ["RED", "BLUE"], "2"))
write("game", "computer-pick", game(3, ["A", "B", "C"], "C"))
write("game", "play-again-same", game(1, ["ME"], "1", "Y\nY\n") + ("1x" * 18) + "xN\n")
write("game", "play-again-new", game(1, ["ME"], "1", "Y\nN\nY\n2\n1\nYOU\n") + ("1x" * 18) + "xN\n")
write("game", "aiming-and-boss", "x" + "Y\n1\n1\nAIM\n" + ".,..,,5" + " zzr" + "1" * 6 + "q")
write("game", "bad-answers", "x" + "\n\nmaybe\n1,2\n3\n0\n11\n-1\n2\n\"Q\nENDOFSCORE\nendofscore\nOK\nK2\n" + "1" * 40)
write("game", "long-names", game(2, ["W" * 73, "\x08" * 5 + "V" * 80]))
write("game", "hard-strokes", "x" + "Y\n1\n1\nHIT\n" + "0" * 30 + ".0" * 20)
write("game", "quit", "xN\n1\n1\nQ\nq")
