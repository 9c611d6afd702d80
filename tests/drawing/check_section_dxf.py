#!/usr/bin/python3
"""Reads a feed section's DXF back with ezdxf and prints what it holds.

    check_section_dxf.py FILE

Prints "units mm" when $INSUNITS is 4, then one line per layer with its
entity types and count, one "text LAYER TEXT" per TEXT, one "circle R" per
CIRCLE, and "extent XMIN YMIN XMAX YMAX" over every point of every entity.
Exits 1 when the file does not read.
"""
import sys
from collections import Counter

import ezdxf


def main():
    doc = ezdxf.readfile(sys.argv[1])
    if doc.header.get("$INSUNITS") == 4:
        print("units mm")
    msp = doc.modelspace()
    kinds = Counter((e.dxf.layer, e.dxftype()) for e in msp)
    for (layer, kind), count in sorted(kinds.items()):
        print("layer %s %s %d" % (layer, kind, count))
    xs, ys = [], []
    for e in msp:
        kind = e.dxftype()
        if kind == "LINE":
            for p in (e.dxf.start, e.dxf.end):
                xs.append(p[0])
                ys.append(p[1])
        elif kind == "LWPOLYLINE":
            for p in e.get_points("xy"):
                xs.append(p[0])
                ys.append(p[1])
        elif kind == "CIRCLE":
            print("circle %.6f" % e.dxf.radius)
            xs += [e.dxf.center[0] - e.dxf.radius, e.dxf.center[0] + e.dxf.radius]
            ys += [e.dxf.center[1] - e.dxf.radius, e.dxf.center[1] + e.dxf.radius]
        elif kind == "TEXT":
            print("text %s %s" % (e.dxf.layer, e.dxf.text))
            xs.append(e.dxf.insert[0])
            ys.append(e.dxf.insert[1])
    print("extent %.6f %.6f %.6f %.6f" % (min(xs), min(ys), max(xs), max(ys)))


if __name__ == "__main__":
    main()
