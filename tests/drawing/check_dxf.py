#!/usr/bin/python3
"""Reads a rib DXF back with ezdxf and checks it against the parabola.

    check_dxf.py FILE F D t b

Units millimetres ($INSUNITS 4); layers CUT and MARKS; on CUT one closed
LWPOLYLINE whose curved points lie t behind y^2 = 4Fx (an independent
nearest-point search) and whose chords stay within 0.01 mm of that offset
curve; the back corners on the back line -t - b; on MARKS only lines and the
label. Prints what it checked; exits 1 on the first fault.
"""
import math
import sys

import ezdxf


def signed_distance(f, x, y, reach):
    """Distance from (x along the axis, y across) to x = s^2/4F, positive behind."""
    def d2(s):
        return (s * s / (4 * f) - x) ** 2 + (s - y) ** 2
    lo, hi = y - reach, y + reach
    best = min((lo + (hi - lo) * i / 400 for i in range(401)), key=d2)
    a, b = best - (hi - lo) / 400, best + (hi - lo) / 400
    r = (math.sqrt(5) - 1) / 2
    for _ in range(200):
        c, d = b - r * (b - a), a + r * (b - a)
        if d2(c) < d2(d):
            b = d
        else:
            a = c
    dist = math.sqrt(d2((a + b) / 2))
    return dist if x < y * y / (4 * f) else -dist


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def main():
    path, f, d, t, b = sys.argv[1], *map(float, sys.argv[2:])
    doc = ezdxf.readfile(path)
    if doc.header.get("$INSUNITS") != 4:
        fail("$INSUNITS is %r" % doc.header.get("$INSUNITS"))
    layers = {layer.dxf.name for layer in doc.layers}
    if not {"CUT", "MARKS"} <= layers:
        fail("layers %r" % sorted(layers))
    msp = doc.modelspace()
    cut = [e for e in msp if e.dxf.layer == "CUT"]
    if len(cut) != 1 or cut[0].dxftype() != "LWPOLYLINE" or not cut[0].closed:
        fail("CUT holds %r" % [(e.dxftype(), getattr(e, "closed", None)) for e in cut])
    points = [(p[0], p[1]) for p in cut[0].get_points("xy")]
    edge, corners = points[:-2], points[-2:]
    reach = 2 * t + 1
    worst_point = max(abs(signed_distance(f, y, x, reach) - t) for x, y in edge)
    if worst_point > 1e-6:
        fail("an edge point %.3g mm off the offset curve" % worst_point)
    worst_chord = 0.0
    for (x0, y0), (x1, y1) in zip(edge, edge[1:]):
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        worst_chord = max(worst_chord, abs(signed_distance(f, my, mx, reach) - t))
    if worst_chord > 0.01:
        fail("a chord %.4f mm off the offset curve" % worst_chord)
    if abs(edge[0][0] + d / 2) > t + 1e-9 or abs(edge[-1][0] - d / 2) > t + 1e-9:
        fail("the edge does not run rim to rim: %r .. %r" % (edge[0], edge[-1]))
    for x, y in corners:
        if abs(y - (-t - b)) > 1e-9:
            fail("a back corner at %r" % ((x, y),))
    marks = {e.dxftype() for e in msp if e.dxf.layer == "MARKS"}
    if marks != {"LINE", "TEXT"}:
        fail("MARKS holds %r" % sorted(marks))
    labels = [e.dxf.text for e in msp.query("TEXT")]
    print("units mm; layers CUT, MARKS; %d edge points, worst point %.2g mm, worst chord %.4f mm; labels %r"
          % (len(edge), worst_point, worst_chord, labels))


main()
