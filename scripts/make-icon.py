#!/usr/bin/env python3
"""Writes the program icon: a balance table (header row and column, marked diagonal) in four
images of 16, 32, 64 and 48 pixels, in that order, each 24 bits per pixel with a 1-bit mask."""
import struct
import sys

INK = (40, 40, 110)
HEADER = (197, 125, 249)
DIAGONAL = (236, 213, 253)
CELL = (255, 255, 255)
CELLS = 4  # a header and three sectors


def pixel(size, x, y):
    lines = [round(i * (size - 1) / CELLS) for i in range(CELLS + 1)]
    width = max(1, size // 16)
    def on_line(v):
        return any(line <= v < line + width for line in lines[:-1]) or v > lines[-1] - width
    if on_line(x) or on_line(y):
        return INK
    col = max(i for i in range(CELLS) if lines[i] <= x)
    row = max(i for i in range(CELLS) if lines[i] <= y)
    if row == 0 or col == 0:
        return HEADER
    return DIAGONAL if row == col else CELL


def image(size):
    rows = []
    for y in reversed(range(size)):  # bitmaps are stored bottom-up
        row = b"".join(bytes((b, g, r)) for r, g, b in (pixel(size, x, y) for x in range(size)))
        rows.append(row + b"\0" * (-len(row) % 4))
    mask_row = b"\0" * (((size + 31) // 32) * 4)  # every pixel opaque
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 24, 0, 0, 0, 0, 0, 0)
    return header + b"".join(rows) + mask_row * size


def main(path):
    sizes = (16, 32, 64, 48)
    images = [image(s) for s in sizes]
    offset = 6 + 16 * len(sizes)
    out = struct.pack("<HHH", 0, 1, len(sizes))
    for size, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 24, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main(sys.argv[1])
