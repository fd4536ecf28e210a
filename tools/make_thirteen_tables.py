#!/usr/bin/env python3
"""Writes the two Intelligent Mail character tables (USPS-B-3200, appendix on
the N-of-13 tables):

    Resources/FiveOf13.txt  the 1287 characters of five bits set out of 13, for
                            codewords 0 to 1286: line n + 1 is "n,HHHH", the
                            character as four hexadecimal digits after the comma
    Resources/TwoOf13.txt   the 78 characters of two bits set, for codewords
                            1287 to 1364: line n + 1 is "1287+n HHHH"

Lines end with LF. Start-up reads the last four characters of each line (of
the second comma-separated field in the 5-of-13 table).

Run it from the repository root and commit the two files with it:
    python3 tools/make_thirteen_tables.py

Each table lists the 13-bit values with N bits set in increasing order; a value
and its bit-reversed twin go in as a pair from the front, a value that is its
own reversal goes in from the back.
"""

import os


def reverse13(value):
    out = 0
    for bit in range(13):
        if value & (1 << bit):
            out |= 1 << (12 - bit)
    return out


def n_of_13(n, length):
    table = [0] * length
    low, high = 0, length - 1
    for value in range(8192):
        if bin(value).count("1") != n:
            continue
        rev = reverse13(value)
        if rev < value:
            continue
        if rev == value:
            table[high] = value
            high -= 1
        else:
            table[low] = value
            table[low + 1] = rev
            low += 2
    assert low == high + 1, "the table is not filled exactly"
    return table


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources")
    five = n_of_13(5, 1287)
    with open(os.path.join(root, "FiveOf13.txt"), "w", newline="") as f:
        f.write("".join("%d,%04X\n" % (n, c) for n, c in enumerate(five)))
    two = n_of_13(2, 78)
    with open(os.path.join(root, "TwoOf13.txt"), "w", newline="") as f:
        f.write("".join("%d %04X\n" % (1287 + n, c) for n, c in enumerate(two)))


if __name__ == "__main__":
    main()
