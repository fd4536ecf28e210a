#!/usr/bin/env python3
"""The user guide as the build lays it out: every variant of the code table is
in the guide's table of the code types, each table holds one family's variants
only, every picture the guide shows was made by the build at more pixels than
it is shown at (sharp in print and on a screen at 200 %), and the guide Help
opens is a PDF small enough to ship, of the current text, with an outline of
its sections and contents lines that lead to them. The facts of the text itself
(captions, menu paths, keys, scripting, limits, refusals, examples) are held to
the program by tests/guide.

    user_guide_test.py SOURCE-DIR BUILD-DIR
"""

import os
import re
import struct
import sys
import unittest

SOURCE = BUILD = ""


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


def png_size_and_resolution(path):
    """(width, height, pixels per inch or 0) of a PNG: its IHDR and pHYs chunks."""
    with open(path, "rb") as f:
        data = f.read()
    width, height = struct.unpack(">II", data[16:24])
    at, ppi = 8, 0
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"pHYs":
            per_metre, _, unit = struct.unpack(">IIB", data[at + 8:at + 17])
            ppi = per_metre * 0.0254 if unit == 1 else 0
        if kind == b"IDAT":
            break
        at += 12 + length
    return width, height, ppi


class Pdf:
    """The objects of a PDF as its last cross-reference sections give them
    (an update's object in place of the one it replaces), and its trailer."""

    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        self.offsets = {}
        at = int(re.findall(rb"startxref\s+(\d+)", self.data)[-1])
        self.trailer = None
        while at is not None:
            section = self.data[at:]
            assert section.startswith(b"xref"), "no cross-reference table at %d" % at
            body, trailer = section.split(b"trailer", 1)
            lines = body.split(b"\n")[1:]
            i = 0
            while i < len(lines) and re.match(rb"^\d+ \d+\s*$", lines[i]):
                first, count = map(int, lines[i].split())
                for k in range(count):
                    entry = lines[i + 1 + k]
                    if entry[17:18] == b"n":
                        self.offsets.setdefault(first + k, int(entry[:10]))
                i += 1 + count
            trailer = trailer.split(b"startxref")[0]
            if self.trailer is None:
                self.trailer = trailer
            prev = re.search(rb"/Prev (\d+)", trailer)
            at = int(prev.group(1)) if prev else None

    def object(self, number):
        at = self.offsets[number]
        start = self.data.index(b" obj", at) + 4
        return self.data[start:self.data.index(b"endobj", start)].strip()

    @staticmethod
    def ref(text, key):
        m = re.search(rb"/" + key + rb" (\d+) 0 R", text)
        return int(m.group(1)) if m else None

    def pages(self):
        pages = self.object(self.ref(self.object(self.ref(self.trailer, b"Root")), b"Pages"))
        kids = re.search(rb"/Kids\s*\[([^\]]*)\]", pages).group(1)
        return [int(n) for n in re.findall(rb"(\d+) 0 R", kids)]

    @staticmethod
    def text(string):
        """A PDF text string in hex, UTF-16 with its byte-order mark."""
        raw = bytes.fromhex(string.decode())
        return raw[2:].decode("utf-16-be") if raw[:2] == b"\xfe\xff" else raw.decode("latin-1")

    def outline(self):
        """(depth, title, destination) of every item, in order."""
        root = self.ref(self.object(self.ref(self.trailer, b"Root")), b"Outlines")
        items = []

        def walk(number, depth):
            while number is not None:
                o = self.object(number)
                title = re.search(rb"/Title (<[0-9A-Fa-f]*>)", o).group(1)[1:-1]
                dest = re.search(rb"/Dest (\[[^\]]*\])", o).group(1)
                items.append((depth, self.text(title), dest))
                walk(self.ref(o, b"First"), depth + 1)
                number = self.ref(o, b"Next")

        if root is not None:
            walk(self.ref(self.object(root), b"First"), 1)
        return items

    def links(self, page):
        """The destinations of the links on a page, in order."""
        o = self.object(page)
        annots = self.ref(o, b"Annots")
        listed = self.object(annots) if annots else (re.search(rb"/Annots\s*(\[[^\]]*\])", o) or [b"", b"[]"])[1]
        out = []
        for n in re.findall(rb"(\d+) 0 R", listed):
            a = self.object(int(n))
            if b"/Subtype /Link" in a:
                out.append(re.search(rb"/Dest (\[[^\]]*\])", a).group(1))
        return out


def headings(markdown):
    """(level, title) of the ## and ### headings outside code."""
    out, code = [], False
    for line in markdown.splitlines():
        if line.startswith("```"):
            code = not code
        elif not code and (line.startswith("## ") or line.startswith("### ")):
            out.append((2 if line.startswith("## ") else 3, line.split(" ", 1)[1].strip()))
    return out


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

    def test_every_picture_is_made_by_the_build_at_twice_its_size_or_more(self):
        pictures = re.findall(r"!\[[^\]]*\]\(([^)]+)\)", self.guide)
        self.assertTrue(pictures)
        for picture in pictures:
            path = os.path.join(self.parts, picture)
            self.assertTrue(os.path.isfile(path), picture + " was not made")
            with open(path, "rb") as f:
                self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n", picture)
            # The guide places a picture at its size on a screen of 96 dpi, which
            # its resolution gives: at least two pixels a point.
            width, height, ppi = png_size_and_resolution(path)
            self.assertGreaterEqual(ppi, 2 * 96 - 1, picture + " is drawn at one pixel a point")
            self.assertGreater(width, 200, picture)

    def test_the_pdf_has_an_outline_of_the_sections_and_its_contents_lead_to_them(self):
        pdf = Pdf(os.path.join(BUILD, "VRX4UserGuide.pdf"))
        text = self.guide.replace("<!-- include: families.md -->", read(os.path.join(self.parts, "families.md")))
        expected = [(level - 1, title) for level, title in headings(text)]
        outline = pdf.outline()
        self.assertEqual([(d, t) for d, t, _ in outline], expected)
        pages = pdf.pages()
        at = [pages.index(int(re.search(rb"(\d+) 0 R", dest).group(1))) for _, _, dest in outline]
        self.assertEqual(at, sorted(at), "the outline's sections are not in the order of their pages")
        self.assertGreater(at[0], 0, "the first section stands on the contents page")
        # The contents page: one link a section, to the section's own place.
        sections = [dest for depth, _, dest in outline if depth == 1]
        self.assertEqual(pdf.links(pages[0]), sections)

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
