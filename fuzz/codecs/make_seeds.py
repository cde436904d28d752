#!/usr/bin/env python3
"""Writes the small seed files of the codec fuzz targets (made here, by this
script): GIF streams of several shapes, BMP files of every bit depth, run-length
coded and top-down, bare run-length codes, bare LZW code streams with the
shape they decode into, and files for the encoder."""
import os
import random
import struct
import sys

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "corpus")


def lzw(pixels, root_bits):
    """Plain GIF LZW: clear first, end last, codes least significant bit first."""
    clear, end = 1 << root_bits, (1 << root_bits) + 1
    out, acc, nbits = bytearray(), 0, 0

    def put(code, width):
        nonlocal acc, nbits
        acc |= code << nbits
        nbits += width
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8

    table = {(i,): i for i in range(clear)}
    width, nxt = root_bits + 1, end + 1
    put(clear, width)
    cur = ()
    for p in pixels:
        s = cur + (p,)
        if s in table:
            cur = s
            continue
        put(table[cur], width)
        if nxt < 4096:
            table[s] = nxt
            nxt += 1
            if nxt - 1 == (1 << width) and width < 12:
                width += 1
        else:
            put(clear, width)
            table = {(i,): i for i in range(clear)}
            width, nxt = root_bits + 1, end + 1
        cur = (p,)
    if cur:
        put(table[cur], width)
    put(end, width)
    if nbits:
        out.append(acc & 0xFF)
    return bytes(out)


def sub_blocks(data, size=255):
    out = bytearray()
    for i in range(0, len(data), size):
        chunk = data[i:i + size]
        out += bytes([len(chunk)]) + chunk
    return bytes(out) + b"\0"


def colour_table(n):
    return bytes((i * 37 + k * 91) & 0xFF for i in range(n) for k in range(3))


def image(w, h, bits, pixels, local=None, interlace=False, left=0, top=0, block=255):
    packed = (0x40 if interlace else 0)
    table = b""
    if local is not None:
        packed |= 0x80 | (local - 1)
        table = colour_table(2 << (local - 1))
    root = max(bits, 2)
    return (b"," + struct.pack("<HHHHB", left, top, w, h, packed) + table + bytes([root]) +
            sub_blocks(lzw(pixels, root), block))


def gif(w, h, gbits, body, version=b"GIF89a"):
    packed = (0x80 | 0x70 | (gbits - 1)) if gbits else 0x70
    table = colour_table(2 << (gbits - 1)) if gbits else b""
    return version + struct.pack("<HHBBB", w, h, packed, 0, 0) + table + body + b";"


def write(target, name, data):
    d = os.path.join(root, target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


def gif_seeds():
    rnd = random.Random(7)
    px = lambda n, k: [rnd.randrange(k) for _ in range(n)]
    gce = b"\x21\xf9\x04\x00\x0a\x00\x00\x00"
    comment = b"\x21\xfe\x05hello\x00"
    plain = b"\x21\x01\x0c" + bytes(12) + b"\x03abc\x00"
    app = b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"
    t = "fuzz_gif_reader"
    write(t, "small.gif", gif(4, 3, 2, gce + comment + plain + app + image(4, 3, 2, px(12, 4))))
    write(t, "interlaced.gif", gif(5, 9, 1, image(5, 9, 3, px(45, 8), local=3, interlace=True)))
    write(t, "two-images.gif", gif(6, 4, 3, image(6, 4, 3, px(24, 8), local=2) + gce +
                                   image(3, 2, 3, px(6, 8), left=2, top=1)))
    write(t, "gif87a.gif", gif(3, 3, 1, image(3, 3, 1, px(9, 2)), version=b"GIF87a"))
    write(t, "full-table.gif", gif(64, 64, 8, image(64, 64, 8, px(4096, 256), block=100)))
    write(t, "one-wide.gif", gif(1, 7, 1, image(1, 7, 1, px(7, 2))))
    write(t, "marker.gif", b"\x7fELF junk MK\0" + gif(2, 2, 1, image(2, 2, 1, px(4, 2))))
    write(t, "stream.bin", b"S" + sub_blocks(lzw(list(b"a stream, a stream, a stream" * 20), 8)))


def web_card_seeds():
    """Source pictures of a web card: one byte saying how it is placed (see
    the target), then the GIF file."""
    rnd = random.Random(13)
    px = lambda n, k: [rnd.randrange(k) for _ in range(n)]
    gce = b"\x21\xf9\x04\x01\x05\x00\x03\x00"
    short_gce = b"\x21\xf9\x01\x09\x00"
    comment = b"\x21\xfe\x05hello\x00"
    t = "fuzz_web_card_writer"
    write(t, "global.gif", b"\x00" + gif(4, 3, 2, gce + image(4, 3, 2, px(12, 4))))
    write(t, "placed-looping.gif", b"\x37" + gif(4, 3, 2, comment + image(4, 3, 2, px(12, 4))))
    write(t, "local-only.gif", b"\x0f" + gif(5, 2, 0, image(5, 2, 3, px(10, 8), local=3) +
                                             short_gce + image(2, 2, 1, px(4, 2), local=1, left=3)))
    write(t, "no-table.gif", b"\x01" + gif(2, 2, 0, image(2, 2, 1, px(4, 2))))
    write(t, "full-table.gif", b"\x2c" + gif(16, 16, 8, image(16, 16, 8, px(256, 256), block=60)))


def bmp(w, h, bits, colours=None):
    stride = (bits * w + 31) // 32 * 4
    rnd = random.Random(bits * 1000 + w)
    pixels = bytes(rnd.randrange(256) for _ in range(stride * h))
    n = colours if colours is not None else (1 << bits if bits <= 8 else 0)
    table = bytes(rnd.randrange(256) for _ in range(4 * n))
    offset = 54 + len(table)
    head = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, bits, 0, len(pixels), 0, 0, n, 0)
    return head + info + table + pixels


def rle(rows, rle4=False):
    """Run-length codes of index rows (bottom row first): runs, absolute runs,
    a move over a stretch of index 0, row ends and the end code."""
    out = bytearray()
    for row in rows:
        x = 0
        while x < len(row):
            n = 1
            while x + n < len(row) and row[x + n] == row[x] and n < 255:
                n += 1
            if row[x] == 0 and n >= 4 and x + n < len(row):
                out += bytes([0, 2, n, 0])
            elif n >= 3 or len(row) - x < 3:
                out += bytes([n, row[x] * 17 if rle4 else row[x]])
            else:
                n = min(len(row) - x, 6)
                lit = row[x:x + n]
                if rle4:
                    lit = [(lit[i] << 4) | (lit[i + 1] if i + 1 < n else 0) for i in range(0, n, 2)]
                out += bytes([0, n]) + bytes(lit) + (b"\0" if len(lit) % 2 else b"")
            x += n
        out += b"\0\0"
    return bytes(out) + b"\0\1"


def picture(w, h, colours):
    return [[0 if 4 <= x < 9 else (x // 3 + y) % colours if x < 12 else (x * 7 + y * 3) % colours
             for x in range(w)] for y in range(h)]


def bmp_file(w, h, bits, table, pixels, compression=0, header=40):
    offset = 14 + header + len(table)
    head = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", header, w, h, 1, bits, compression, len(pixels), 0, 0,
                       len(table) // 4, 0)
    return head + info + bytes(header - 40) + table + pixels


def rle_seeds():
    rows8, rows4 = picture(17, 5, 40), picture(17, 5, 16)
    t = "fuzz_rle_decoder"
    write(t, "rle8", bytes([0, 17, 0, 5]) + rle(rows8))
    write(t, "rle4", bytes([1, 17, 0, 5]) + rle(rows4, rle4=True))
    write(t, "escapes", bytes([0, 5, 0, 3]) + bytes([3, 7, 0, 3, 1, 2, 3, 0, 0, 2, 1, 1, 9, 4, 0, 0, 0, 1]))
    t = "fuzz_bmp_loader"
    table = bytes((i * 5 + k * 61) & 0xFF for i in range(256) for k in range(4))
    write(t, "rle8.bmp", bmp_file(17, 5, 8, table, rle(rows8), 1, header=124))
    write(t, "rle4.bmp", bmp_file(17, 5, 4, table[:64], rle(rows4, rle4=True), 2))
    stride = 20
    top_down = b"".join(bytes(r) + bytes(stride - 17) for r in reversed(rows8))
    write(t, "top-down.bmp", bmp_file(17, -5, 8, table, top_down))


def bmp_seeds():
    t = "fuzz_bmp_loader"
    for bits, w, h in [(1, 9, 2), (4, 5, 3), (8, 3, 2), (16, 2, 2), (24, 2, 2), (32, 3, 1)]:
        write(t, f"depth{bits}.bmp", bmp(w, h, bits))
    write(t, "palette256.bmp", bmp(4, 4, 8, 256))


def lzw_head(root_bits, width, rows, interlaced=False, cancel=False, stream=False):
    """The four bytes in front of a code stream: how, width less one, rows less one."""
    how = (root_bits - 1) | (0x08 if interlaced else 0) | (0x10 if cancel else 0) | (0x20 if stream else 0)
    return bytes([how]) + struct.pack("<H", width - 1) + bytes([rows - 1])


def lzw_seeds():
    rnd = random.Random(11)
    t = "fuzz_lzw_decoder"
    # Short strings only, then long runs that repeat whole rows, then noise
    # that fills the table and clears it.
    write(t, "short.bin", lzw_head(2, 16, 4) + sub_blocks(lzw([rnd.randrange(4) for _ in range(64)], 2)))
    runs = [(x // 3 + y) % 5 for y in range(40) for x in range(200)]
    write(t, "long-runs.bin", lzw_head(3, 200, 40) + sub_blocks(lzw(runs, 3), 97))
    write(t, "interlaced.bin", lzw_head(3, 200, 40, interlaced=True) + sub_blocks(lzw(runs, 3), 17))
    noise = [rnd.randrange(256) for _ in range(1024 * 8)]
    write(t, "table-full.bin", lzw_head(8, 1024, 8) + sub_blocks(lzw(noise, 8)))
    text = list(b"a stream of text, a stream of text, and more of the same text " * 40)
    write(t, "stream.bin", lzw_head(8, 1, 1, stream=True) + sub_blocks(lzw(text, 8)))
    # A code beyond the next one: OK goes on, Cancel stops.
    codes = sum(c << (3 * i) for i, c in enumerate([4, 1, 7, 2, 5]))   # clear, 1, 7, 2, end at 3 bits
    bad = codes.to_bytes(2, "little")
    write(t, "bad-code-ok.bin", lzw_head(2, 3, 1) + sub_blocks(bad))
    write(t, "bad-code-cancel.bin", lzw_head(2, 3, 1, cancel=True) + sub_blocks(bad))
    # One pixel wide, more data than the picture holds.
    write(t, "oversized.bin", lzw_head(2, 1, 3) + sub_blocks(lzw([1, 2, 3, 1, 2, 3, 3], 2), 1))


def lzw_encoder_seeds():
    """Files for the encoder: two bytes saying where it gives up (in 64ths
    of the stream), then the file."""
    rnd = random.Random(12)
    t = "fuzz_lzw_encoder"
    # Noise that fills the table twice, giving up half way; a picture of
    # short strings; a sawtooth sound of 16-bit samples; one repeated byte.
    write(t, "noise.bin", struct.pack("<H", 32) + bytes(rnd.randrange(256) for _ in range(30000)))
    write(t, "short-strings.bin", struct.pack("<H", 16) +
          bytes(((x * x + y * 3) // 64) & 255 for y in range(40) for x in range(320)))
    saw = b"".join(struct.pack("<H", ((i * 300) % 22050 - 11025) & 0xFFFF) for i in range(6000))
    write(t, "sawtooth.bin", struct.pack("<H", 65) + saw)
    write(t, "one-byte.bin", struct.pack("<H", 0) + bytes([7]) * 5000)


if __name__ == "__main__":
    gif_seeds()
    web_card_seeds()
    bmp_seeds()
    rle_seeds()
    lzw_seeds()
    lzw_encoder_seeds()
    sys.exit(0)
