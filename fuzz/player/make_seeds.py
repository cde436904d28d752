#!/usr/bin/env python3
"""Writes the seed cards of the step reader's fuzz target: small cards with
real offsets for loops, actor groups, simultaneous moves, signals, the
repeat bits, click regions with the back stack, and text messages."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from seed_blocks import block, gcb  # noqa: E402

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "corpus", "fuzz_step_reader")
SCREEN = b"GIF89a\x10\x00\x0c\x00\x70\x00\x00"
HALVES = (b">>MA", b"RK<<")


def ctl(line):
    return block(b"CTL", line.encode() + b"\x00")


def image(left=0, top=0, colour=(255, 0, 0)):
    # A 2 x 2 picture of colour 0: clear, 0, 0, 0, 0, end with 2-bit codes... kept
    # as 3-bit codes: clear(4) 0 0 0 0 end(5).
    codes = [4, 0, 0, 0, 0, 5]
    acc = bits = 0
    data = b""
    for c in codes:
        acc |= c << bits
        bits += 3
        while bits >= 8:
            data += bytes([acc & 255])
            acc >>= 8
            bits -= 8
    if bits:
        data += bytes([acc & 255])
    table = bytes(colour) + b"\xff\xff\xff" + bytes(6)
    return (b"\x2c" + left.to_bytes(2, "little") + top.to_bytes(2, "little") + b"\x02\x00\x02\x00\x81" + table +
            b"\x02" + bytes([len(data)]) + data + b"\x00")


class Card:
    def __init__(self, head=SCREEN):
        self.data = head

    def here(self):
        return len(self.data)

    def add(self, b):
        self.data += b
        return self


def write(name, data):
    os.makedirs(root, exist_ok=True)
    with open(os.path.join(root, name), "wb") as f:
        f.write(data)


# A label and a loop back to it around a picture and a hold.
c = Card()
top = c.here()
c.add(ctl("#TOP")).add(image()).add(gcb(0, 5)).add(ctl(">LOOP %-8d" % top)).add(b"\x3b")
write("loop_picture", c.data)

# An actor group read by its own thread, started twice, moved and paced.
c = Card()
c.add(ctl(">ACTOR BIRD"))
bird = c.here()
c.add(ctl(">PAUSE 0.1 0.2")).add(image(colour=(0, 0, 255))).add(image(colour=(0, 255, 0)))
c.add(ctl(">MOVEBY 1 0 1 0")).add(ctl(">REPEAT 0")).add(ctl(">END"))
c.add(image()).add(ctl(">START 1 %d AT 2 2 0 0" % bird)).add(gcb(0, 10))
c.add(ctl(">START 1 %d" % bird)).add(ctl(">ZOOM 1 1")).add(gcb(0, 20)).add(ctl(">EXIT 1")).add(ctl(">EXIT")).add(b"\x3b")
write("actor_group", c.data)

# Simultaneous moves joined at a hold.
c = Card()
c.add(ctl(">ACTOR A"))
a = c.here()
c.add(image(colour=(9, 9, 9))).add(gcb(0, 99)).add(ctl(">END"))
c.add(image()).add(ctl(">START 1 %d" % a)).add(ctl(">START 2 %d" % a)).add(ctl(">SIMULTANEOUS"))
c.add(ctl(">MOVE 1 1 1 0 0 10")).add(ctl(">MOVE 2 3 3 0 0 30")).add(gcb(0, 100)).add(b"\x3b")
write("simultaneous", c.data)

# Signals, variables, time and a condition.
c = Card()
c.add(ctl(">ACTOR W"))
w = c.here()
c.add(ctl(">ON 5")).add(image(colour=(1, 2, 3))).add(ctl(">END"))
c.add(image()).add(ctl(">START 3 %d" % w)).add(ctl(">SET X 2*3+4")).add(ctl(">IF X=14 >SIGNAL 5"))
c.add(ctl(">TIMEZERO")).add(ctl(">TIME 0.5")).add(ctl(">XYVEC 3 7")).add(ctl(">IF !X >EXIT")).add(gcb(2, 0)).add(b"\x3b")
write("signals", c.data)

# Show-again and file-again bits, a replayed file, an offset image.
c = Card()
c.add(image())
f = c.here()
c.add(block(b"WAV", b"RIFF....WAVE")).add(gcb(0x40, 1)).add(gcb(0x20, 1)).add(b"\x00")
c.add(ctl(">REPFIL %d" % f)).add(image(3, 4)).add(gcb(0x40, 7)).add(b"\x3b")
write("repeat_bits", c.data)

# A card after the marker in a program file, and one that loops on a label alone.
write("after_marker", b"\x7fELF program bytes " * 8 + HALVES[0] + HALVES[1] + b"\x00" + SCREEN + ctl("#A") +
      ctl(">LOOP 0       ") + b"\x3b")
c = Card()
a = c.here()
c.add(ctl("#A")).add(ctl(">LOOP %-8d" % a)).add(b"\x3b")
write("label_loop", c.data)

# Pages with click regions over the picture the fuzz target presses on,
# waits, a suspended wait, a backstop and >BACK, and a grabbable actor
# woken with >RESUME.
c = Card()
c.add(ctl(">ACTOR DOT"))
dot = c.here()
c.add(ctl(">GRABBABLE")).add(image(colour=(0, 0, 255))).add(gcb(0, 9900)).add(image(colour=(0, 255, 0))).add(ctl(">END"))
page1 = c.here()
c.add(ctl("#P1")).add(image()).add(ctl(">START 1 %d AT 1 1 0 0" % dot)).add(ctl(">HOURGLASS")).add(ctl(">NOCLICK"))
c.add(ctl(">GRABBABLE 1")).add(ctl(">GRABBABLE")).add(ctl(">UNGRABBABLE 2"))
click_next = len(c.data)
c.add(ctl(">CLICK 0 0 15 11 0 LOOP %-8d" % 0))   # the offset is filled in below
c.add(gcb(2, 0))
page2 = c.here()
c.add(ctl("#P2")).add(ctl(">BACKSTOP")).add(image(colour=(9, 9, 9))).add(ctl(">RESUME 1"))
c.add(ctl(">CLICK 0 0 15 11 1 LOOP %-8d" % page1)).add(ctl(">CLICK 0 0 15 11 0 LOOP %-8d" % page1))
c.add(ctl(">SUSPEND"))
back = c.here()
c.add(ctl("#BACK")).add(ctl(">BACK")).add(ctl(">BACK 1")).add(ctl(">SIMULTANEOUS")).add(ctl(">RESUME 1"))
c.add(ctl(">MOVE 1 3 3 0 0 5")).add(gcb(0, 10)).add(ctl(">LOOP %-8d" % back)).add(b"\x3b")
data = bytearray(c.data)
fixed = ctl(">CLICK 0 0 15 11 0 LOOP %-8d" % page2)
data[click_next:click_next + len(fixed)] = fixed
write("click_pages", bytes(data))

# Sixteen regions on one picture, the last refused, and the same corners again.
c = Card()
target = c.here()
c.add(ctl("#T")).add(image())
for k in range(16):
    c.add(ctl(">CLICK 0 0 %d %d 0 LOOP %-8d" % (k % 16, k // 2, target)))
c.add(ctl(">CLICK 0 0 0 0 0 LOOP %-8d" % (target + 1))).add(gcb(2, 0)).add(ctl(">NOCLICK")).add(gcb(2, 0)).add(b"\x3b")
write("click_table", c.data)

# Text messages: gathered lines, options, a spliced value, a text file the card
# carries named by its offset, a slot out of range and a file it never unpacked.
c = Card()
c.add(image()).add(ctl(">SET S 12")).add(ctl('>BIGTEXT "first line"')).add(ctl('>BIGTEXT "second `S line"'))
c.add(ctl(">TEXT 1 AT 2 3 SIZE 9 BOLD ITALIC BIGTEXT"))
c.add(ctl('>TEXT 2 AT 1 1 SIZE 12 UNDERLINE SERIF COLOR 255 0 0 "Score `S points `S"'))
f = c.here()
c.add(block(b"TXT", b"One\r\nTwo\r\n")).add(ctl(">TEXT 3 AT 0 4 FILE %d" % f)).add(ctl('>TEXT 12 "range"'))
c.add(ctl('>TEXT AT 5 5 SIZE 2000 "x"')).add(gcb(0, 10)).add(ctl(">TEXT 4 FILE 1")).add(ctl(">TEXT 5 \"after\""))
c.add(gcb(0, 10)).add(b"\x3b")
write("text_messages", c.data)

# Sounds, music and other files carried by a card: a tone, a one-note tune,
# the start of a film, and a script under a harmless name; the tune played
# again by the file-again bit.
def wav_file(samples):
    data = bytes(((i * 37) & 0xFF) for i in range(samples))
    return (b"RIFF" + (36 + samples).to_bytes(4, "little") + b"WAVEfmt " + (16).to_bytes(4, "little") +
            b"\x01\x00\x01\x00" + (11025).to_bytes(4, "little") + (11025).to_bytes(4, "little") +
            b"\x01\x00\x08\x00data" + samples.to_bytes(4, "little") + data)


MIDI = (b"MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60" + b"MTrk\x00\x00\x00\x0c" +
        b"\x00\x90\x3c\x64" + b"\x60\x80\x3c\x00" + b"\x00\xff\x2f\x00")
c = Card()
c.add(image()).add(block(b"WAV", wav_file(300))).add(gcb(0, 5))
c.add(block(b"MID", MIDI)).add(block(b"AVI", b"RIFF\x40\x00\x00\x00AVI LIST" + bytes(56)))
c.add(block(b"TXT", b"#!/bin/sh\necho card\n")).add(block(b"DOC", b"[Desktop Entry]\nExec=true\n"))
c.add(block(b"EXE", b"MZ\x90\x00")).add(gcb(0x20, 2)).add(gcb(0, 5)).add(b"\x3b")
write("sounds", c.data)
