#!/usr/bin/env python3
"""Draws the small pictures of assets/sprites/ (the reward chest's Trophy, Map and Key).

Each picture is made of a few shapes given as distance functions, drawn with 4x4 samples a pixel
and written as an RGBA PNG with nothing but the standard library, so anyone can draw them again:

    python3 scripts/make_sprites.py            # writes assets/sprites/{Trophy,Map,Key}.png
"""
import math
import os
import struct
import sys
import zlib

SIZE = 128
SAMPLES = 4


def png(path, pixels):
    """pixels: SIZE rows of SIZE (r, g, b, a) tuples, 0..255."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# ---- shapes: each answers whether a point (x, y in 0..1, y down) is inside ----

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= width / 2


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                hit = not hit
        return hit
    return inside


def segment(ax, ay, bx, by, width):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) <= width / 2
    return inside


def star(cx, cy, outer, inner):
    pts = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def both(a, b):
    return lambda x, y: a(x, y) and b(x, y)


def draw(layers):
    """layers: (shape, (r, g, b)) painted in order; what no layer covers stays clear."""
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / SIZE
                    y = (py + (sy + 0.5) / SAMPLES) / SIZE
                    colour = None
                    for shape, c in layers:
                        if shape(x, y):
                            colour = c
                    if colour:
                        for i in range(3):
                            acc[i] += colour[i]
                        acc[3] += 1
            n = SAMPLES * SAMPLES
            if acc[3] == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(int(acc[i] / acc[3]) for i in range(3)) +
                           (int(255 * acc[3] / n),))
        rows.append(row)
    return rows


GOLD, DARK_GOLD, SHINE = (236, 178, 40), (176, 120, 20), (255, 232, 150)


def trophy():
    return draw([
        (ring(0.24, 0.36, 0.11, 0.05), DARK_GOLD),
        (ring(0.76, 0.36, 0.11, 0.05), DARK_GOLD),
        (both(circle(0.5, 0.30, 0.27), rect(0, 0.30, 1, 1)), GOLD),
        (rect(0.23, 0.16, 0.77, 0.31), GOLD),
        (rect(0.21, 0.13, 0.79, 0.18), DARK_GOLD),
        (star(0.5, 0.36, 0.12, 0.05), SHINE),
        (rect(0.45, 0.56, 0.55, 0.74), DARK_GOLD),
        (rounded(0.33, 0.72, 0.67, 0.80, 0.02), GOLD),
        (rounded(0.26, 0.79, 0.74, 0.90, 0.03), DARK_GOLD),
    ])


def treasure_map():
    paper, fold, ink, red = (238, 222, 182), (214, 194, 148), (120, 84, 50), (200, 40, 36)
    layers = [
        (polygon([(0.10, 0.22), (0.37, 0.14), (0.37, 0.80), (0.10, 0.88)]), paper),
        (polygon([(0.37, 0.14), (0.63, 0.22), (0.63, 0.88), (0.37, 0.80)]), fold),
        (polygon([(0.63, 0.22), (0.90, 0.14), (0.90, 0.80), (0.63, 0.88)]), paper),
    ]
    # A dashed route across the folds to an X.
    route = [(0.18, 0.74), (0.30, 0.62), (0.42, 0.66), (0.52, 0.52), (0.62, 0.44), (0.72, 0.36)]
    for (ax, ay), (bx, by) in zip(route, route[1:]):
        mx, my = ax + (bx - ax) * 0.6, ay + (by - ay) * 0.6
        layers.append((segment(ax, ay, mx, my, 0.035), ink))
    layers += [
        (segment(0.71, 0.26, 0.83, 0.38, 0.05), red),
        (segment(0.83, 0.26, 0.71, 0.38, 0.05), red),
    ]
    return draw(layers)


def key():
    return draw([
        (ring(0.28, 0.40, 0.15, 0.08), GOLD),
        (circle(0.28, 0.40, 0.04), DARK_GOLD),
        (rect(0.40, 0.37, 0.86, 0.44), GOLD),
        (rect(0.72, 0.44, 0.78, 0.58), GOLD),
        (rect(0.80, 0.44, 0.86, 0.54), GOLD),
        (rect(0.42, 0.38, 0.84, 0.395), SHINE),
    ])


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites")
    for name, make in (("Trophy", trophy), ("Map", treasure_map), ("Key", key)):
        path = os.path.join(root, name + ".png")
        png(path, make())
        print(os.path.normpath(path))
    return 0


if __name__ == "__main__":
    sys.exit(main())
