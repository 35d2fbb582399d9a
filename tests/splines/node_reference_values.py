#!/usr/bin/env python3
"""Reference rotations for the rotation and blend node tests, from the definitions alone:
normalised linear interpolation of unit quaternions (w, x, y, z) and rotations about one axis.

The spline in those tests runs straight along +X with up +Y, so its own rotation everywhere is a
heading of 90 degrees (a turn about Y taking +Z to +X). Keyframes: identity at t = 0.4 and a pitch
of 60 degrees (about X) at t = 0.6; blend window 0.3 .. 0.7.

Run: python3 tests/splines/node_reference_values.py
"""
import math


def axis_angle(axis, deg):
    h = math.radians(deg) / 2
    s = math.sin(h)
    return (math.cos(h), axis[0] * s, axis[1] * s, axis[2] * s)


def nlerp(a, b, f):
    dot = sum(x * y for x, y in zip(a, b))
    if dot < 0:
        b = tuple(-x for x in b)
    q = tuple((1 - f) * x + f * y for x, y in zip(a, b))
    n = math.sqrt(sum(x * x for x in q))
    return tuple(x / n for x in q)


IDENTITY = (1.0, 0.0, 0.0, 0.0)
SPLINE = axis_angle((0, 1, 0), 90)
PITCH60 = axis_angle((1, 0, 0), 60)

cases = {
    "t=0.30 (blend-in start)": nlerp(SPLINE, IDENTITY, 0.0),
    "t=0.35 (half into first key)": nlerp(SPLINE, IDENTITY, (0.35 - 0.3) / (0.4 - 0.3)),
    "t=0.40 (first key)": IDENTITY,
    "t=0.45": nlerp(IDENTITY, PITCH60, (0.45 - 0.4) / (0.6 - 0.4)),
    "t=0.50 (between keys)": nlerp(IDENTITY, PITCH60, 0.5),
    "t=0.65 (half out)": nlerp(PITCH60, SPLINE, (0.65 - 0.6) / (0.7 - 0.6)),
}
for name, q in cases.items():
    print(f"{name:32s} w={q[0]:.7f} x={q[1]:.7f} y={q[2]:.7f} z={q[3]:.7f}")
