"""The pieces of a packed card that the seed scripts of the fuzz targets
put together: the program's application blocks and graphic control blocks."""


def block(tag, data):
    """An application block named "Mirawen" with its tag and data in sub-blocks."""
    out = b"\x21\xff\x0bMirawen\x00" + tag
    while data:
        out += bytes([min(255, len(data))]) + data[:255]
        data = data[255:]
    return out + b"\x00"


def gcb(packed, delay):
    """A graphic control block: packed fields and a delay in hundredths."""
    return b"\x21\xf9\x04" + bytes([packed, delay & 255, delay >> 8, 0, 0])
