#!/usr/bin/env python3
"""Writes the small seed cards and playlists of the card fuzz targets."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from seed_blocks import block, gcb  # noqa: E402

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "corpus")
SCREEN = b"GIF89a\x00\x02\x80\x01\x70\x00\x00"


def ctl(line):
    return block(b"CTL", line + b"\x00")


IMAGE = b"\x2c\x00\x00\x00\x00\x02\x00\x02\x00\x80\x00\x00\x00\xff\xff\xff\x02\x02\x44\x01\x00"
# "A" compressed: clear, 0x41, end
COMPRESSED_A = b"\x21\xff\x0bMirawen\x00wAV\x04\x00\x83\x04\x04\x00"
HALVES = (b">>MA", b"RK<<")

cards = {
    "control_lines": SCREEN + ctl(b"#TOP") + ctl(b">TITLE \"Hi\"") + gcb(0, 150) + ctl(b">LOOP 13      ") + b"\x3b",
    "stored_files": SCREEN + block(b"TXT", b"hello") + block(b"BIN", bytes(range(256)) * 2) + block(b"DAT", b"") + b"\x3b",
    "compressed": SCREEN + COMPRESSED_A + block(b"tXT", b"\x03\x00\x03\x02") + b"\x3b",
    "repeat_bits": SCREEN + block(b"WAV", b"x") + IMAGE + gcb(0x40, 1) + gcb(0x20, 1) + b"\x00" + gcb(0x02, 0) + b"\x3b",
    "palette_and_foreign": SCREEN + block(b"\x01\x00\x00", b"") + b"\x21\xff\x0bNETSCAPE2.0\x03\x01\xe8\x03\x00" + b"\x21\xfe\x02hi\x00" + b"\x3b",
    "after_marker": b"program bytes " * 12 + HALVES[0] + HALVES[1] + b"\x00" + SCREEN + ctl(b">DELAY 1") + b"\x3b",
    "bad_tag": SCREEN + block(b"../", b"x") + block(b"a/b", b"y") + b"\x3b",
}

playlists = {
    "loops": "\x00\x00>set x 1\r\n>loop #later\r\n>delay 1\r\n#later\r\n>loop #never\r\n",
    "files": "\x01\x00a.gif\r\nb.wav\r\n>delay 0\r\nB.WAV\r\n>preload\r\nc.txt\r\n>end\r\n>text 1 file c.txt\r\ne.dat\r\n",
    "actors": "\x00\x01>actor bird\r\na.gif\r\n>end\r\n>move 1 0 0 0 0 10\r\n>start 1 bird at 1 2 0 0\r\n>start 2 fish\r\n",
    "quotes": "\x00\x00>title \"Hello FILE x LOOP y\"\r\n>delay 641\r\n>delay 1.125\r\n>wait \r\n; comment\r\n \r\n",
    "colors": "\x01\x00>colors a.gif\r\na.gif\r\n>colors b.wav\r\n",
}


def write(folder, name, data):
    path = os.path.join(root, folder)
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, name), "wb") as f:
        f.write(data)


for name, data in cards.items():
    write("fuzz_card_reader", name, data)
for name, text in playlists.items():
    write("fuzz_compile_line", name, text.encode("latin-1"))
print("seeds written", file=sys.stderr)
