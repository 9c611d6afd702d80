#!/usr/bin/env python3
"""Sets the summary lines of two paths' benchmark runs side by side.

    bench/side_by_side.py X87_FIGURES PORTABLE_FIGURES

Each file holds the summary that parcyl_bench prints after Google Benchmark's
table ("parcyl against its peers" on). A row of figures in one is matched by
its case, the text before the figures, with the same row in the other; each
path's figures stay beside their peers from that path's own run:

  case                              x87 unit                   SoftExtended
  the corpus of 12 field texts      9.5 ns  28.4 ns  2.99x     19 ns  28 ns  1.47x
"""

import re
import sys

# A summary row: two spaces, the case, then at least two blanks and the figures.
ROW = re.compile(r"^  (\S.*?)\s{2,}(\d.*)$")


def rows(path):
    table = {}
    order = []
    heading = ""
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("Extended: "):
                continue
            if line and not line.startswith(" "):
                heading = line
                order.append((heading, None))
                continue
            m = ROW.match(line)
            if m and not m.group(2).startswith("(not run)"):
                key = (heading, m.group(1).strip())
                table[key] = m.group(2).strip()
                order.append(key)
    return order, table


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    order, x87 = rows(sys.argv[1])
    _, portable = rows(sys.argv[2])
    print("Both paths side by side: the x87 unit, then SoftExtended (PARCYL_PORTABLE_EXTENDED=ON)")
    for key in order:
        heading, case = key
        if case is None:
            print()
            print(heading)
            continue
        print(f"  {case:<52.52} {x87.get(key, '(not run)'):<58} | {portable.get(key, '(not run)')}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
