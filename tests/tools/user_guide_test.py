#!/usr/bin/env python3
"""The user guide held to the program: every variant of the code table is in
the guide's table of the code types, each table holds one family's variants
only, every refusal the guide quotes is worded as the program words it, every
picture the guide shows was made by the build, and the guide Help opens is a
PDF small enough to ship.

    user_guide_test.py SOURCE-DIR BUILD-DIR
"""

import os
import re
import sys
import unittest

SOURCE = BUILD = ""

ELLIPSIS = "\u2026"


def read(path):
    with open(path, "rb") as f:
        return f.read().decode("utf-8")


def code_table():
    """(family number, name) of every row of Resources/CodeDat.txt: CR-ended
    records of TAB-separated fields."""
    text = read(os.path.join(SOURCE, "Resources", "CodeDat.txt"))
    rows = []
    for record in text.split("\r")[:-1]:
        fields = record.split("\t")
        rows.append((fields[0], fields[1]))
    return rows


def family_tables(markdown):
    """The variants' names of each table of the generated part, by heading."""
    tables = {}
    heading = None
    for line in markdown.splitlines():
        if line.startswith("### "):
            heading = line[4:].strip()
            tables[heading] = []
        elif line.startswith("| ") and heading is not None and not line.startswith("| variants"):
            first = line[2:].split(" | ")[0]
            tables[heading] += [n.replace("\\|", "|") for n in first.split(", ")]
    return tables


LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def unescape(s):
    return re.sub(r"\\(.)", lambda m: {"n": "\n", "r": "\r", "t": "\t"}.get(m.group(1), m.group(1)), s)


def program_texts(root):
    """The string literals of each source file of the program, by file."""
    texts = {}
    for folder, _, files in os.walk(os.path.join(root, "src")):
        for name in files:
            if name.endswith((".cpp", ".h")):
                path = os.path.join(folder, name)
                texts[path] = [unescape(m.group(1)) for m in LITERAL.finditer(read(path))]
    return texts


def worded_by_the_program(quote, texts):
    """True when each fixed piece of a quote (split where "…" stands for what
    the message names) is inside a literal of the program's sources."""
    pieces = [p for p in quote.split(ELLIPSIS) if p.strip()]
    return all(any(p in lit for literals in texts.values() for lit in literals) for p in pieces)


def quoted_refusals(guide):
    """The messages quoted in the section on refusals: the code span that opens
    each item of its list."""
    section = guide.split("## When a symbol will not draw", 1)[1].split("\n## ", 1)[0]
    # An item may run onto the next line inside its code span.
    items = re.findall(r"^- `([^`]+)`", section.replace("`\n  ", "` ").replace("\n  ", " "), re.M)
    return items


class UserGuide(unittest.TestCase):
    def setUp(self):
        self.guide = read(os.path.join(SOURCE, "docs", "UserGuide.md"))
        self.parts = os.path.join(BUILD, "guide")

    def test_every_code_table_row_is_in_its_familys_table(self):
        tables = family_tables(read(os.path.join(self.parts, "families.md")))
        rows = code_table()
        family_of = {name: family for family, name in rows}
        listed = {}
        for heading, names in tables.items():
            for name in names:
                self.assertIn(name, family_of, "%s: not a row of the code table" % name)
                self.assertNotIn(name, listed, "%s: listed twice" % name)
                listed[name] = heading
            families = {family_of.get(n) for n in names}
            self.assertEqual(len(families), 1, "%s holds variants of several families" % heading)
        for family, name in rows:
            self.assertIn(name, listed, "%s (family %s) is missing from the guide" % (name, family))
        self.assertIn("<!-- include: families.md -->", self.guide)

    def test_every_quoted_refusal_is_the_programs_wording(self):
        texts = program_texts(SOURCE)
        quotes = quoted_refusals(self.guide)
        self.assertTrue(quotes, "no refusal quoted")
        for quote in quotes:
            self.assertTrue(worded_by_the_program(quote, texts), "not the program's words: " + quote)

    def test_the_wording_check_catches_a_changed_word(self):
        texts = {"a.cpp": ["The barcode must contain ", " digits"], "b.cpp": ["The check digit  '"]}
        cases = [
            ("The barcode must contain \u2026 digits", True),
            ("The check digit  '\u2026", True),
            ("The barcode must contain \u2026 characters", False),   # a word the program never says
            ("The barcode must hold \u2026 digits", False),
            ("The check digit '\u2026", False),                      # a space lost
        ]
        for quote, worded in cases:
            self.assertEqual(worded_by_the_program(quote, texts), worded, quote)

    def test_every_picture_is_made_by_the_build(self):
        pictures = re.findall(r"!\[[^\]]*\]\(([^)]+)\)", self.guide)
        self.assertTrue(pictures)
        for picture in pictures:
            path = os.path.join(self.parts, picture)
            self.assertTrue(os.path.isfile(path), picture + " was not made")
            with open(path, "rb") as f:
                self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n", picture)

    def test_the_guide_is_a_small_pdf_of_the_current_text(self):
        pdf = os.path.join(BUILD, "VRX4UserGuide.pdf")
        with open(pdf, "rb") as f:
            self.assertEqual(f.read(5), b"%PDF-")
        size = os.path.getsize(pdf)
        self.assertLess(size, 1024 * 1024, "the guide should stay small enough to ship")
        self.assertGreaterEqual(os.path.getmtime(pdf), os.path.getmtime(os.path.join(SOURCE, "docs", "UserGuide.md")))


if __name__ == "__main__":
    SOURCE, BUILD = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1] + sys.argv[3:])
