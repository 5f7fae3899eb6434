#!/usr/bin/env python3
"""Draws the sprite demo's source pictures (committed beside this file; run again after a change):
a soldier and an archer walking in 8 directions (4 frames each), their shadow, ground pictures, a tree
and a thumbnail sheet. Plain zlib PNG writing, so nothing beyond Python is needed."""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def save(path, w, h, pixel):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    rows = b"".join(b"\0" + bytes(c for x in range(w) for c in pixel(x, y)) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def figure(body, direction, frame):
    """A 16 x 24 walker (y from the top): head, body, two legs in step; the head's dot faces `direction`
    (0 = +x, counter-clockwise by 45 degrees)."""
    angle = math.radians(45 * direction)
    eye = (8 + round(2.5 * math.cos(angle)), 4 - round(1.5 * math.sin(angle)))
    stride = [-2, 0, 2, 0][frame]

    def pixel(x, y):
        if (x - 8) ** 2 + (y - 4) ** 2 <= 9:
            return (40, 30, 20, 255) if (x, y) == eye else (240, 200, 160, 255)
        if 8 <= y < 16 and 4 <= x < 12:
            return body + (255,)
        if 16 <= y < 24 and (x == 6 + stride // 2 or x == 9 - stride // 2):
            return (60, 50, 40, 255)
        return (0, 0, 0, 0)

    return pixel


def walker(bundle, name, body):
    for d in range(8):
        for f in range(4):
            save(f"{HERE}/{bundle}/{name}.zelatlas/walk/{d}/{f + 1}.png", 16, 24, figure(body, d, f))


def shadow(x, y):
    inside = ((x - 8) / 7) ** 2 + ((y - 21) / 2.5) ** 2 <= 1
    return (0, 0, 0, 110) if inside else (0, 0, 0, 0)


def main():
    walker("soldiers", "soldier", (200, 40, 40))
    walker("archer", "archer", (40, 90, 200))  # a bundle of its own: the dynamic renderer loads it by name
    for d in range(8):
        for f in range(4):
            save(f"{HERE}/soldiers/soldier_shadow.zelatlas/walk/{d}/{f + 1}.png", 16, 24, shadow)
    grass = lambda x, y: (70 + (x * 7 + y * 13) % 30, 140 + (x * 5 + y * 3) % 40, 60, 255)
    save(f"{HERE}/soldiers/ground.atlas/grass.png", 32, 32, grass)
    save(f"{HERE}/soldiers/ground.atlas/sand.png", 32, 32, lambda x, y: (200 + (x + y) % 20, 180, 120, 255))
    save(f"{HERE}/soldiers/ground.atlas/pond.png", 32, 32,
         lambda x, y: (50, 110, 200, 255) if (x - 16) ** 2 + (y - 16) ** 2 < 196 else (0, 0, 0, 0))

    def tree(x, y):
        if y >= 28 and 6 <= x < 10:
            return (110, 70, 30, 255)
        if y < 28 and abs(x - 8) <= (y + 2) * 8 // 30:
            return (20, 110 + y * 3, 40, 255)
        return (0, 0, 0, 0)

    save(f"{HERE}/soldiers/tree.png", 16, 32, tree)
    # The thumbnail sheet: four pictures, one in each colour channel's quarter.
    save(f"{HERE}/soldiers/thumbs.png", 32, 32,
         lambda x, y: (255 if x < 16 else 60, 255 if y < 16 else 60, 255 if (x + y) % 8 < 4 else 120, 255))


if __name__ == "__main__":
    main()
