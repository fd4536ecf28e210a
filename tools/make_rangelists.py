#!/usr/bin/env python3
"""Writes the ISBN range lists of the Data folder.

Run by hand, not by the build, whenever a newer ISBN range table is wanted,
and commit the three files it writes:

    python3 tools/make_rangelists.py                  # writes Data/*.tab
    python3 tools/make_rangelists.py --isbn-dat FILE --out DIR

The group and registrant ranges of 978 and 979 come from the range table that
Debian's python3-stdnum package ships (stdnum/isbn.dat, itself converted from
the International ISBN Agency's RangeMessage.xml). Install it with
`apt-get install python3-stdnum` (scripts/setup lists it). The five-digit
add-on ranges are the published book-trade conventions for the add-on's first
digit and are written out below.

File format, as the program's loader reads it (ISBNModule):
  - line ends are CR, one after every line;
  - line 1: year, month, day of the list (TAB-separated whole numbers), then a
    TAB and the list's source; the program reads only the first three fields;
  - every further line is one row of six TAB-separated fields.
978/979 rows: group, lowest registrant, highest registrant (digits as the
agency writes them), group length, registrant length, publication length.
Add-on rows: lowest code, highest code, three text pieces of the description
and the price kind ("" or "Price3": digits 2-3 are the units, 4-5 the
hundredths).
"""

import argparse
import email.utils
import os
import re
import sys

CR = "\r"
TAB = "\t"

# The date these add-on conventions were written down here; bump it when the
# table below changes.
ADDON_DATE = (2026, 12, 16)
ADDON_SOURCE = ("Book-trade conventions for the 5-digit price add-on "
                "(BISG/BISAC): first digit 0 or 1 British pounds, 3 Australian "
                "dollars, 4 New Zealand dollars, 5 US dollars, 6 Canadian dollars, "
                "9 codes without a price")

CURRENCIES = [
    ("0", "British pounds"),
    ("1", "British pounds"),
    ("3", "Australian dollars"),
    ("4", "New Zealand dollars"),
    ("5", "US dollars"),
    ("6", "Canadian dollars"),
]

# Codes of the 9 range carry no price.
NO_PRICE_ROWS = [
    ("90000", "90000", "means that no suggested retail price is given."),
    ("90001", "98999", "is for the publisher's internal use (no price)."),
    ("99000", "99989", "is reserved for book-industry-wide use (no price)."),
    ("99990", "99990", "marks a used book (college stores)."),
    ("99991", "99991", "marks a complimentary desk copy (college stores)."),
    ("99992", "99999", "is reserved for college stores (no price)."),
]


DEBIAN_ISBN_DAT = "/usr/lib/python3/dist-packages/stdnum/isbn.dat"


def default_isbn_dat():
    try:
        import stdnum
        return os.path.join(os.path.dirname(stdnum.__file__), "isbn.dat")
    except ImportError:
        # A python3 other than Debian's (pyenv, a virtualenv) does not see the
        # package's module, but the file is where the package put it.
        if os.path.exists(DEBIAN_ISBN_DAT):
            return DEBIAN_ISBN_DAT
        sys.exit("python3-stdnum is not installed: apt-get install python3-stdnum")


def parse_isbn_dat(path):
    """Returns (header comments, {prefix: [(group, [(lo, hi), ...]), ...]})."""
    comments = {}
    prefixes = {}
    prefix = None
    group = None
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if not line.strip():
                continue
            if line.startswith("#"):
                m = re.match(r"#\s*file (serial|date)\s+(.*)", line)
                if m:
                    comments[m.group(1)] = m.group(2).strip()
                continue
            indent = len(line) - len(line.lstrip(" "))
            fields = line.strip().split(" ", 1)
            ranges = fields[0]
            props = fields[1] if len(fields) > 1 else ""
            if indent == 0:
                prefix = ranges
                prefixes[prefix] = []
                group = None
            elif indent == 1:
                # A line without properties lists the group ranges of the
                # prefix; a line with an agency is one group whose registrant
                # ranges follow one level deeper.
                if "agency=" in props:
                    if "-" in ranges or "," in ranges:
                        sys.exit(f"unexpected group line: {line!r}")
                    group = (ranges, [])
                    prefixes[prefix].append(group)
                else:
                    group = None
            elif indent == 2:
                if group is None:
                    sys.exit(f"registrant ranges outside a group: {line!r}")
                for part in ranges.split(","):
                    lo, _, hi = part.partition("-")
                    hi = hi or lo
                    if len(lo) != len(hi) or not (lo + hi).isdigit():
                        sys.exit(f"unexpected registrant range {part!r} in {line!r}")
                    group[1].append((lo, hi))
            else:
                sys.exit(f"unexpected nesting: {line!r}")
    return comments, prefixes


def list_date(comments):
    stamp = comments.get("date")
    if not stamp:
        sys.exit("the range table has no '# file date' line")
    d = email.utils.parsedate_to_datetime(stamp)
    return d.year, d.month, d.day


def write_list(path, date, source, rows):
    lines = [TAB.join([str(date[0]), str(date[1]), str(date[2]), source])]
    for row in rows:
        if any(CR in f or "\n" in f or TAB in f for f in row):
            sys.exit(f"a field holds a separator: {row!r}")
        lines.append(TAB.join(row))
    data = CR.join(lines) + CR
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="") as f:
        f.write(data)
    os.replace(tmp, path)
    print(f"{path}: {len(rows)} rows")


def isbn_rows(groups):
    rows = []
    for group, ranges in groups:
        for lo, hi in ranges:
            g, r = len(group), len(lo)
            publication = 9 - g - r
            if publication < 1:
                # Such a range would leave no publication digits; the agency
                # never publishes one, so it is a conversion fault.
                sys.exit(f"range {group} {lo}-{hi} leaves no publication digits")
            rows.append((group, lo, hi, str(g), str(r), str(publication)))
    return rows


def addon_rows():
    rows = []
    for digit, name in CURRENCIES:
        rows.append((digit + "0000", digit + "9998", "The add-on", "is the price",
                     f"in {name}.", "Price3"))
        rows.append((digit + "9999", digit + "9999", "The add-on",
                     f"stands for a price of 99.99 or more in {name}.", "", ""))
    for lo, hi, text in NO_PRICE_ROWS:
        rows.append((lo, hi, "The add-on", text, "", ""))
    rows.sort(key=lambda r: int(r[0]))
    return rows


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--isbn-dat", default=None, help="stdnum's isbn.dat (default: the installed one)")
    ap.add_argument("--out", default=os.path.join(here, "..", "Data"), help="folder to write into")
    args = ap.parse_args()

    dat = args.isbn_dat or default_isbn_dat()
    comments, prefixes = parse_isbn_dat(dat)
    date = list_date(comments)
    source = ("International ISBN Agency range message"
              + (f" of {comments['date']}" if "date" in comments else "")
              + (f", serial {comments['serial']}" if "serial" in comments else "")
              + ", converted from python-stdnum isbn.dat")
    for prefix in ("978", "979"):
        if prefix not in prefixes:
            sys.exit(f"the range table has no {prefix} prefix")
        write_list(os.path.join(args.out, f"{prefix}RangeList.tab"), date, source,
                   isbn_rows(prefixes[prefix]))
    write_list(os.path.join(args.out, "Addon5RangeList.tab"), ADDON_DATE, ADDON_SOURCE,
               addon_rows())


if __name__ == "__main__":
    main()
