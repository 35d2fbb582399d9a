#!/usr/bin/env python3
"""Reference values for the spline tests, computed in double precision straight from the
Catmull-Rom / Barry-Goldman definition (no code shared with the game).

Run: python3 tests/splines/reference_values.py
The printed constants are pasted into tr_spline_eval_test.cpp.
"""
import math
import struct


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


# Control points 0..5; 0 and 5 are the phantom points.
P = [(-2.0, 0.0, -1.0), (0.0, 0.0, 0.0), (4.0, 1.0, 3.0), (9.0, -1.0, 4.0), (12.0, 2.0, 0.0),
     (15.0, 0.0, -3.0)]
N = len(P)


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def mul(a, s):
    return tuple(x * s for x in a)


def norm(a):
    return math.sqrt(sum(x * x for x in a))


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def neighbours(i, looped):
    if looped:
        if i == 1:
            return [N - 2, 1, 2, 3]
        if i == N - 3:
            return [N - 4, N - 3, N - 2, 1]
        if i == N - 2:
            return [N - 3, N - 2, 1, 2]
    return [i - 1, i, i + 1, i + 2]


def knots(pts, alpha):
    t = [0.0]
    for j in range(3):
        t.append(t[-1] + norm(sub(pts[j + 1], pts[j])) ** alpha)
    return t


def barry_goldman(pts, alpha, u):
    t0, t1, t2, t3 = knots(pts, alpha) if alpha is not None else (0.0, 1.0, 2.0, 3.0)
    tau = t1 + (t2 - t1) * u
    p0, p1, p2, p3 = pts

    def lerp(a, b, ta, tb):
        return add(mul(a, (tb - tau) / (tb - ta)), mul(b, (tau - ta) / (tb - ta)))

    a1 = lerp(p0, p1, t0, t1)
    a2 = lerp(p1, p2, t1, t2)
    a3 = lerp(p2, p3, t2, t3)
    b1 = lerp(a1, a2, t0, t2)
    b2 = lerp(a2, a3, t1, t3)
    return lerp(b1, b2, t1, t2)


ALPHA = {"Centripetal": 0.5, "Uniform": None, "Chordal": 1.0}


def segment(i, u, looped, kind):
    return barry_goldman([P[k] for k in neighbours(i, looped)], ALPHA[kind], u)


def seg_length(i, looped, kind, step=0.01):
    prev = segment(i, 0.0, looped, kind)
    total = 0.0
    t = f32(step)
    while t < 1.0:
        p = segment(i, t, looped, kind)
        total += norm(sub(p, prev))
        prev = p
        t = f32(t + f32(step))
    p = segment(i, 1.0, looped, kind)
    total += norm(sub(p, prev))
    return total


def lengths(looped, kind):
    segs = [seg_length(i, looped, kind) for i in range(1, N - 2)]
    if looped:
        segs.append(seg_length(N - 2, looped, kind))
    return segs


def evaluate(t, looped, kind):
    segs = lengths(looped, kind)
    total = sum(segs)
    d = total * t
    acc = 0.0
    for k, L in enumerate(segs):
        if d <= acc + L + 1e-12:
            return segment(k + 1, (d - acc) / L, looped, kind)
        acc += L
    return None


def tangent(t, look, looped, kind):
    total = sum(lengths(looped, kind))
    t1 = min(max(t, 0.0), 1.0)
    t2 = t1 + look / total
    if t2 > 1 and looped:
        t2 -= 1
    t2 = min(max(t2, 0.0), 1.0)
    d = sub(evaluate(t2, looped, kind), evaluate(t1, looped, kind))
    return mul(d, 1.0 / norm(d))


def bank(t, look, scalar, looped, kind):
    near = tangent(t, look, looped, kind)
    far = tangent(t, look * scalar, looped, kind)
    a = math.degrees(math.acos(min(1.0, abs(dot(near, far)))))
    right = cross((0.0, 1.0, 0.0), near)
    right = mul(right, 1.0 / norm(right))
    return -a if dot(far, right) > 0 else a


def fmt(v):
    return "{" + ", ".join("%.6ff" % x for x in v) + "}"


TS = [0.0, 0.1, 0.37, 0.5, 0.8, 1.0]
for looped in (False, True):
    for kind in ("Centripetal", "Uniform", "Chordal"):
        segs = lengths(looped, kind)
        print("// %s %s" % ("looped" if looped else "open", kind))
        print("  lengths: {%s}, total %.6ff" % (", ".join("%.6ff" % s for s in segs), sum(segs)))
        print("  positions at %s:" % TS)
        for t in TS:
            print("    %s," % fmt(evaluate(t, looped, kind)))
        print("  tangent(0.37, 0.5) %s" % fmt(tangent(0.37, 0.5, looped, kind)))
        print("  tangent(0.37, -0.5) %s" % fmt(tangent(0.37, -0.5, looped, kind)))
        print("  bank(0.37, 0.5, 8) %.6ff" % bank(0.37, 0.5, 8.0, looped, kind))
        print("  bank(0.62, 0.5, 8) %.6ff" % bank(0.62, 0.5, 8.0, looped, kind))

# Two AddPoint calls A, B: phantom points and the straight length.
A = (1.0, 2.0, 3.0)
B = (4.0, 6.0, 3.0)
u = mul(sub(A, B), 1.0 / norm(sub(A, B)))
print("// AddPoint A, B: start phantom %s, end phantom %s, |A-B| %.6f" %
      (fmt(add(A, u)), fmt(add(B, mul(u, -1.0))), norm(sub(A, B))))
