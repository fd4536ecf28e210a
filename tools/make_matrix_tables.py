#!/usr/bin/env python3
"""Writes the two tables of the 2-D symbols that follow from a rule:

    Resources/APArraySource.txt  QR Code alignment-pattern centres: line v (v = 1
                                 to 40) is the version number, then its second
                                 to last centre coordinate, TAB-separated (the
                                 first coordinate, 6, is known to the reader);
                                 lines separated by CR
    Resources/DBlayouts.txt      DataBar Expanded Stacked row layouts: line n
                                 (n = 1 to 22 segments), field k (k = 1 to 10,
                                 2k segments per row) "rows,segments in the last
                                 row"; lines separated by CR

Run it from the repository root and commit the two files with it:
    python3 tools/make_matrix_tables.py

Alignment centres: version v >= 2 has v // 7 + 2 coordinates, from 6 to
4v + 10, the inner ones spaced evenly by an even step counted back from the
last (ISO/IEC 18004).

Row layouts: rows = ceil(segments / width), every row but the last holds
`width` segments. A last row of a single segment is given two, so that it
carries a whole segment pair; the symbol is then encoded with one segment
more (a pad segment).
"""

import os

TAB = "\t"
CR = "\r"


def alignment_centres(v):
    if v < 2:
        return []
    count = v // 7 + 2
    last = 4 * v + 10
    step = (v * 8 + count * 3 + 5) // (count * 4 - 4) * 2
    inner = [last - i * step for i in range(count - 1)]
    return [6] + sorted(inner)


def layout(segments, width):
    rows = -(-segments // width)
    bottom = segments - (rows - 1) * width
    if bottom == 1 and segments > 1:
        bottom = 2
    return "%d,%d" % (rows, bottom)


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources")
    lines = []
    for v in range(1, 41):
        lines.append(TAB.join([str(v)] + [str(c) for c in alignment_centres(v)[1:]]))
    with open(os.path.join(root, "APArraySource.txt"), "w", newline="") as f:
        f.write(CR.join(lines))
    lines = []
    for n in range(1, 23):
        lines.append(TAB.join(layout(n, 2 * k) for k in range(1, 11)))
    with open(os.path.join(root, "DBlayouts.txt"), "w", newline="") as f:
        f.write(CR.join(lines))


if __name__ == "__main__":
    main()
