#!/usr/bin/env python3
"""Writes the code table, the human-readable-text table and the valid
characters from the readable source below:

    Resources/CodeDat.txt   one record of 47 TAB fields per code-type variant,
                            every record (the last one too) ended by a CR
    Resources/theHRCDa.txt  one record of 166 TAB fields per variant (13 header
                            fields, 17 text pieces of 9 fields), each ended by
                            a CR so that the records of custom formats, which
                            are appended to this text as they stand, start on a
                            line of their own
    Resources/validCha.txt  one line per family: the family number, a TAB and
                            the family's characters in the order of its bar
                            pattern table; lines separated by CR, no line end
                            after the last

Run it after editing the source and commit the three files with it:
python3 tools/make_codetable.py [Resources folder]  (default: ../Resources).
The suite writes them into a folder of its own and requires the same bytes
as Resources/ holds (Tools.GeneratedResources).

The rows are listed in the order the code-type selection window shows them
within a family.  Lengths are millimetres, magnifications per cent.
"""

import os
import sys

TAB = "\t"
CR = "\r"

MM_PER_TENTH_INCH = 2.54
PT_PER_MM = 72.0 / 25.4

# ---------------------------------------------------------------------------
# Valid characters, in the order of the families' pattern tables.  The pattern
# makers find a character's pattern line by its position here, so these
# strings and the bp*.txt tables must stay in step.
PRINTABLE_ASCII = "".join(chr(c) for c in range(32, 127))
GS1_SET_82 = ("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
              "!%&'()*+,-./:;<=>?_\"")

VALID_CHARS = [
    (1, "0123456789"),                                   # EAN
    (2, "0123456789"),                                   # ITF: digit pair p1,p2 -> line 10*p1+p2-10
    (3, "0123456789-X"),                                 # ISBN: digits first, they index bpEAN.txt
    (4, "0123456789"),                                   # UPC
    (5, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%"),  # Code 39, in character-value order
    (6, "0123456789"),                                   # Intelligent Mail, POSTNET and PLANET lines
    (7, PRINTABLE_ASCII),                                # Code 128 (FNC1 is added by the loader)
    (8, "0123456789-X"),                                 # ISSN
    (9, "0123456789-$:/.+ABCD"),                         # Codabar: the twelve two-wide characters first
    (10, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"),        # 4-state customer code
    (11, PRINTABLE_ASCII),                               # QR Code (its verifier has its own rule)
    (12, GS1_SET_82),                                    # GS1 DataBar
    (13, PRINTABLE_ASCII),                               # Data Matrix (its verifier has its own rule)
]

# ---------------------------------------------------------------------------
# Code-table columns.  Every family starts from its template; a row overrides
# what differs.  Column numbers are those of the loader.
def upd(base, changes):
    """A copy of a template with some columns changed."""
    out = dict(base)
    out.update(changes)
    return out


COMMON = {
    5: "1", 6: "100", 7: "-1", 8: "0", 9: "1", 10: "0", 11: "-1", 12: "0", 13: "0",
    14: "-1", 15: "-1", 16: "-1", 17: "-1", 18: "-1", 19: "Helvetica", 20: "-1",
    21: "-1", 22: "", 23: "", 24: "", 25: "-1", 26: "", 27: "", 28: "-1", 29: "0",
    30: "0", 31: "0", 32: "", 33: "0", 34: "0", 35: "100", 36: "100", 37: "0",
    38: "0", 39: "0", 40: "0", 41: "3", 42: "0", 43: "0", 44: "", 45: "1", 46: "0",
    47: "N",
}

# EAN/UPC geometry: X 0.33 mm at 100 %, 80 % to 200 %, bar height 22.85 mm
# (EAN-13, UPC-A) and 18.23 mm (EAN-8).
EAN13 = {
    10: "22.85", 11: "0", 12: "13", 13: "13", 15: "0", 16: "0", 20: "0", 21: "0",
    22: "Mod10_1", 25: "0", 31: "37.29", 33: "0.33", 34: "22.85", 35: "80",
    36: "200", 37: "0.264", 38: "0.66", 39: "0.33", 41: "5", 45: "1", 47: "N",
}
EAN8 = upd(EAN13, {10: "18.23", 12: "8", 13: "8", 31: "26.73", 34: "18.23", 45: "2"})

# Add-on symbols drawn on their own in the add-on pass: family 1, sub-types 5
# (two digits) and 6 (five digits).  Hidden from the selection window (-1 in
# column 30).  Bars 21.90 mm at 100 %.
ADDON2 = upd(EAN13, {10: "21.9", 11: "-1", 12: "2", 13: "2", 15: "-1", 16: "-1",
                        20: "-1", 21: "-1", 22: "", 25: "-1", 30: "-1", 31: "6.6",
                        34: "21.9", 45: "5"})
ADDON5 = upd(ADDON2, {12: "5", 13: "5", 31: "15.51", 45: "6"})


def with_addon(base, digits, addon_name, addon_family=1, addon_sub=None,
               sub=None, offset="0"):
    row = dict(base)
    row.update({17: "0", 29: str(digits), 30: str(digits), 40: offset,
                43: str(addon_family), 44: addon_name})
    if addon_sub is None:
        addon_sub = 5 if digits == 2 else 6
    row[46] = str(addon_sub)
    if sub is not None:
        row[45] = str(sub)
    return row


# ISBN: the data is the printed ISBN.  ISBN-13 with its four hyphens is 17
# characters, ISBN-10 with three hyphens 13; the free-form rows take the 13
# digits and hyphenate them from the range lists.
ISBN13 = upd(EAN13, {12: "17", 13: "17", 45: "1"})
ISBN13_FREE = upd(ISBN13, {12: "13", 13: "13"})
ISBN10 = upd(EAN13, {12: "13", 13: "13", 22: "Mod11_2", 45: "1"})

UPCA = upd(EAN13, {12: "12", 13: "12", 15: "-1", 31: "37.29", 45: "1"})
UPCE = upd(UPCA, {12: "7", 13: "7", 31: "22.11", 45: "4"})

# ITF: the table's X is the ITF-14 nominal 1.016 mm, so 100 % is ITF-14 at
# full size; ITF-14 may go down to 0.495 mm (48.7 %).  Ratio 2.5.
ITF14 = {
    7: "2", 8: "2.5", 10: "32", 11: "0", 12: "14", 13: "14", 15: "0", 20: "2", 21: "0",
    22: "Mod10_1", 31: "152.4", 33: "1.016", 34: "32", 35: "48.7", 36: "100",
    37: "0.495", 38: "1.016", 39: "1.016", 41: "5", 45: "1", 47: "N",
}
ITFVAR = upd(ITF14, {10: "15", 11: "-1", 12: "80", 13: "2", 20: "0", 22: "",
                        31: "0", 34: "15", 35: "18.7", 37: "0.19"})
ITFADDON = upd(ITF14, {11: "-1", 15: "-1", 20: "-1", 21: "-1", 22: "", 30: "-1", 31: "0"})

# Code 39: X 0.25 mm at 100 % (its pattern table), 0.19 mm to 1.0 mm, ratio 3.
CODE39 = {
    7: "2", 8: "3", 10: "10", 12: "43", 13: "1", 14: "1", 20: "0", 21: "0",
    33: "0.25", 34: "10", 35: "76", 36: "400", 37: "0.19", 38: "1.0", 39: "0.25",
    41: "3", 45: "1", 47: "A",
}
# Codabar's pattern table is drawn at X 0.5 mm.
CODABAR = upd(CODE39, {12: "40", 13: "3", 14: "-1", 33: "0.5", 35: "38", 36: "200",
                       39: "0.5"})

# Code 128: its pattern table counts modules of 1 mm, so 100 % is a 1 mm
# module; 19 % to 100 % covers 0.19 mm to 1.0 mm.  Column 28 is Minimize
# Length: offered off for plain Code 128, on for the GS1-128 types (their digit
# runs go into code set C), not offered for Subset A (-1).
CODE128 = {
    9: "1", 10: "15", 12: "48", 13: "1", 20: "0", 21: "0", 28: "0", 33: "1.0", 34: "15",
    35: "19", 36: "100", 37: "0.19", 38: "1.0", 39: "1.0", 41: "3", 45: "1", 47: "a",
}
GS1_128 = upd(CODE128, {10: "32", 28: "1", 34: "32", 35: "49.5", 37: "0.495", 45: "2", 47: "n"})

ISSN = upd(EAN13, {12: "11", 13: "11", 18: "1", 19: "OCR-B", 22: "Mod11_4", 45: "1"})

INTELLIGENT_MAIL = {
    5: "0", 9: "-1", 10: "3.175", 12: "31", 13: "20", 33: "0.508", 34: "3.175",
    35: "100", 36: "100", 37: "0.508", 38: "0.508", 39: "0.508", 45: "1", 47: "N",
}
POSTAL_ADDON = upd(INTELLIGENT_MAIL, {30: "-1"})
RM4SCC = upd(INTELLIGENT_MAIL, {10: "5.22", 12: "20", 13: "1", 33: "0.5", 34: "5.22",
                                   37: "0.5", 38: "0.5", 39: "0.5", 47: "A"})

# QR Code and Data Matrix: a 1 mm module at 100 %; the height follows from the
# symbol size, so there is no bar height to set.
QR = {
    7: "0", 9: "0", 12: "2953", 13: "1", 20: "1", 33: "1.0", 35: "25", 36: "200",
    37: "0.25", 38: "2.0", 39: "1.0", 45: "1", 47: "a",
}
DATAMATRIX = upd(QR, {12: "2335", 20: "-1"})

DATABAR = {
    10: "10.89", 11: "0", 12: "14", 13: "14", 20: "0", 21: "0", 22: "Mod10_1",
    33: "0.33", 34: "10.89", 35: "80", 36: "200", 37: "0.264", 38: "0.66", 39: "0.33",
    41: "3", 47: "N",
}

# ---------------------------------------------------------------------------
# Human-readable text.  A piece is (start, length, literal, origin, x, y,
# pitch, font, size): x and y in tenths of an inch at 100 % (y is the
# baseline, below the bar bottom for origins 0 and 1, below the bar top -
# negative means above - for origins 2 to 4), pitch in points per character,
# size x 2.54 = points.


def mod(n, x_mm=0.33):
    """n modules of x_mm, in tenths of an inch."""
    return round(n * x_mm / MM_PER_TENTH_INCH, 4)


def pitch_pt(modules, x_mm=0.33):
    return round(modules * x_mm * PT_PER_MM, 4)


OCRB = "OCR-B"
HELV = "Helvetica"
# The digits of the EAN family were measured on drawn symbols (OCR-B from the
# face map): at DIGIT size a digit is 2.7 mm high at 100 %, about the 2.75 mm
# the standard asks for, and its ink spans 0.95 to 6.2 modules of its 7-module
# cell, so a cell starts 0.6 module before the symbol character it names to put
# the digit in the middle of it.  At SMALL size the ink spans 0.74 to 4.75
# modules of the cell.
DIGIT = 3.9        # OCR-B digits under EAN/UPC bars, 9.9 pt at 100 %
SMALL = 2.8        # UPC outer digits and the text above ISBN/ISSN symbols
# Baseline of the digits under the bars: the digits' tops stand one module
# (0.33 mm) below the ordinary bars and their feet 3.08 mm below them, the
# 25.93 mm symbol height of an EAN-13 at 100 % (22.85 mm bars).  Nearer, the
# digits touch the bars wherever ink spreads.
BELOW = 1.21
ABOVE = -0.4       # baseline of a line of text above the bars
ABOVE2 = -1.55     # baseline of the upper of two lines above the bars
ABOVE_PITCH = 4.2  # OCR-B at SMALL size
CELL = -0.1        # start of a digit cell, in modules, from its symbol character
OUTER_GAP = 2      # modules between a small outer UPC digit and its guard


def P(start, length, literal, origin, x, y, pitch, font, size):
    return (start, length, literal, origin, x, y, pitch, font, size)


def digits_at(start, length, module, size=DIGIT, pitch_modules=7):
    """A run of digits whose first symbol character starts at `module`."""
    return P(start, length, "", 0, mod(module + CELL), BELOW, pitch_pt(pitch_modules), OCRB, size)


def small_left(start, length, literal=""):
    # The ink ends OUTER_GAP modules before the left guard.
    return P(start, length, literal, 0, mod(-OUTER_GAP - 4.75), BELOW, pitch_pt(7), OCRB, SMALL)


def small_right(start, guard_end):
    # The ink starts OUTER_GAP modules after the right guard.
    return P(start, 1, "", 0, mod(guard_end + OUTER_GAP - 0.74), BELOW, pitch_pt(7), OCRB, SMALL)


def ean13_digits(first):
    """Leading digit in the left quiet zone, two groups of six under the bars;
    `first` is the position of the 13 EAN digits in the text."""
    return [P(first, 1, "", 0, mod(-8), BELOW, pitch_pt(7), OCRB, DIGIT),
            digits_at(first + 1, 6, 3),
            digits_at(first + 7, 6, 50)]


def ean8_digits():
    return [digits_at(1, 4, 3), digits_at(5, 4, 36)]


def upca_digits():
    # The first and last symbol characters have guard-length bars; their
    # digits stand small outside the guards.
    return [small_left(1, 1),
            digits_at(2, 5, 10),
            digits_at(7, 5, 50),
            small_right(12, 95)]


def upce_digits():
    # UPC-E data is the six encoded digits and the check digit; the number
    # system 0 is printed in front of the bars, the check digit after the
    # six-module right guard.
    return [small_left(0, 0, "0"),
            digits_at(1, 6, 3),
            small_right(7, 51)]


OCRB_ADVANCE = 0.723   # OCR-B's advance (all digits alike), in em


def addon_digits(count, above=True):
    """Add-on characters stand 9 modules apart, the first 4 modules in.  The
    renderer spreads a piece's characters so that the last one ends at the
    piece's right edge: with n digits of advance a, a pitch p puts them
    p + (p - a) / (n - 1) apart, so the pitch that puts them 9 modules apart
    depends on the count.  Above the bars the digits stand in the middle of
    the add-on's 3.41 mm text room: one module from its top and from the bars
    (nearer the top they were cut off)."""
    advance = OCRB_ADVANCE * DIGIT * MM_PER_TENTH_INCH / (0.33 * PT_PER_MM)   # modules
    pitch = (9 * (count - 1) + advance) / count
    y = -0.22 if above else BELOW
    return [P(1, count, "", 2 if above else 0, mod(4 + CELL), y, pitch_pt(pitch), OCRB, DIGIT)]


def label_line(label, text_start, text_len, y, font=OCRB, x0=-4):
    """A literal label and a slice of the text on one line above the bars."""
    x = mod(x0)
    return [P(0, 0, label, 2, x, y, ABOVE_PITCH, font, SMALL),
            P(text_start, text_len, "", 2, round(x + (len(label) + 1) * ABOVE_PITCH / 7.2, 4),
              y, ABOVE_PITCH, font, SMALL)]


def isbn_pieces(isbn_len, dual):
    """The ISBN maker's text: the ISBN as printed, for the dual layouts the
    ISBN-10 body and its check character, then the 13 EAN digits."""
    if not dual:
        return label_line("ISBN", 1, isbn_len, ABOVE) + ean13_digits(isbn_len + 1)
    upper = label_line("ISBN", 1, isbn_len, ABOVE2)
    x = mod(-4)
    body_x = round(x + 9 * ABOVE_PITCH / 7.2, 4)
    check_x = round(body_x + 12 * ABOVE_PITCH / 7.2, 4)
    lower = [P(0, 0, "ISBN-10:", 2, x, ABOVE, ABOVE_PITCH, OCRB, SMALL),
             P(isbn_len + 1, 12, "", 2, body_x, ABOVE, ABOVE_PITCH, OCRB, SMALL),
             P(isbn_len + 13, 1, "", 2, check_x, ABOVE, ABOVE_PITCH, OCRB, SMALL)]
    return upper + lower + ean13_digits(isbn_len + 14)


def issn_pieces():
    # Pieces 0 and 1 are the label "ISSN 1234-5679" above the bars, drawn in
    # the label font; the text is the 11-character ISSN entry + 13 EAN digits.
    return label_line("ISSN", 1, 9, ABOVE) + ean13_digits(12)


def below_y(size):
    """Baseline under the bars for a size: the cap height and 1.5 pt."""
    return round((0.8 * size * 2.54 + 1.5) / 7.2, 4)


def centred_line(size, pitch, font=HELV, start=1, length=99, y=None, x=0):
    """One line under the bars, centred on them (header alignment 1)."""
    if y is None:
        y = below_y(size)
    return [P(start, length, "", 0, x, y, pitch, font, size)]


def prefixed_line(prefix, size, pitch, length):
    """A literal prefix and the entry after it, on one centred line."""
    x = round((len(prefix) + 1) * pitch / 7.2, 4)
    return ([P(0, 0, prefix, 0, 0, below_y(size), pitch, HELV, size)]
            + centred_line(size, pitch, length=length, x=x))


NO_TEXT = [P(0, 0, "", 0, 0, 0, 0, HELV, 0)]


class H:
    """Header settings of a text record."""

    def __init__(self, pieces, align="0", flags="0", lo="", hi="", lmi="0", fixed=""):
        self.pieces, self.align, self.flags = pieces, align, flags
        self.lo, self.hi, self.lmi, self.fixed = lo, hi, lmi, fixed


def ean_h(pieces, lmi="1"):
    return H(pieces, lmi=lmi)


# ---------------------------------------------------------------------------
# The rows.  (family, name, columns, text record, information text)
ROWS = []


def row(family, name, cols, hrc, info):
    ROWS.append((family, name, cols, hrc, info))


# Family 1 - EAN
E13 = ean_h(ean13_digits(1))
E13A = ean_h(ean13_digits(1), lmi="0")   # the right margin mark goes with the add-on
E8 = ean_h(ean8_digits(), lmi="2")
row(1, "EAN-13", EAN13, E13, "EAN-13: 13 digits including the check digit.")
row(1, "EAN-13 Alternative", EAN13, E13, "EAN-13 with 13 digits including the check digit.")
row(1, "EAN-13 v2", EAN13, E13, "EAN-13 with the larger light margin indicator.")
row(1, "EAN-8", EAN8, E8, "EAN-8: 8 digits including the check digit.")
row(1, "EAN-8 v2", EAN8, E8, "EAN-8 with the larger light margin indicator.")
row(1, "EAN-13 + 2", with_addon(EAN13, 2, "EAN-Addon 2", sub=3), E13A,
    "EAN-13 with a 2-digit add-on.")
row(1, "EAN-13 + 2(B)", with_addon(EAN13, 2, "EAN-Addon 2 (B)", sub=3), E13A,
    "EAN-13 with a 2-digit add-on, add-on digits under its bars.")
row(1, "EAN-13 + 5", with_addon(EAN13, 5, "EAN-Addon 5", sub=4), E13A,
    "EAN-13 with a 5-digit add-on.")
row(1, "EAN13 - Fenwold", upd(EAN13, {20: "2"}), E13, "EAN-13 with enclosing bearer bars.")
row(1, "EAN8 - Fenwold", upd(EAN8, {20: "2"}), E8, "EAN-8 with enclosing bearer bars.")
row(1, "EAN13 - Ostrel", upd(EAN13, {20: "2"}), E13, "EAN-13 with 3 mm enclosing bearer bars.")
row(1, "Telmor7a", upd(EAN8, {20: "2"}), E8, "EAN-8 with enclosing bearer bars.")
row(1, "Telmor7b", upd(EAN8, {20: "2"}), E8, "EAN-8 with enclosing bearer bars.")
row(1, "Telmor8a", upd(EAN8, {20: "2"}), E8, "EAN-8 with enclosing bearer bars.")
row(1, "Quastel 7", upd(EAN8, {20: "1"}), E8, "EAN-8 with 2.1 mm abutting bearer bars.")
row(1, "EAN-Addon 2", ADDON2, ean_h(addon_digits(2), lmi="3"), "2-digit add-on.")
row(1, "EAN-Addon 5", ADDON5, ean_h(addon_digits(5), lmi="3"), "5-digit add-on.")
row(1, "EAN-Addon 2 (B)", ADDON2, ean_h(addon_digits(2, above=False), lmi="1"),
    "2-digit add-on, digits under the bars.")
row(1, "EAN-Addon 5 (B)", ADDON5, ean_h(addon_digits(5, above=False), lmi="1"),
    "5-digit add-on, digits under the bars.")

# Family 2 - ITF.  ITF-14 text keeps its 62.5 % size above that magnification.
ITF14_H = H(centred_line(4.0, 12.0, y=1.6), align="1", flags="1", lo="2.25", hi="3")
ITFVAR_H = H(centred_line(4.0, 10.0), align="1", lo="2", hi="3")
ITFADD_H = H(centred_line(4.0, 12.0, y=1.6), align="1", flags="1", lo="2.25", hi="3")


def itf_addon(base, digits, name, offset="0"):
    return with_addon(upd(base, {45: "2"}), digits, name, addon_family=2, addon_sub=1,
                      offset=offset)


row(2, "ITF-14", ITF14, ITF14_H, "ITF-14: 14 digits including the check digit.")
row(2, "ITF-14 Merrow Pashby", ITF14, ITF14_H, "ITF-14 with 12X quiet zones.")
row(2, "ITF-Variable", ITFVAR, ITFVAR_H, "Interleaved 2 of 5: an even number of digits.")
row(2, "ITF-Variable v2", ITFVAR, ITFVAR_H,
    "Interleaved 2 of 5 with the smaller light margin indicator.")
row(2, "ITF-Variable + 6", itf_addon(ITFVAR, 6, "ITF-Addon 6"), ITFVAR_H,
    "Interleaved 2 of 5 with a 6-digit add-on.")
row(2, "ITF-14 + 6", itf_addon(ITF14, 6, "ITF-Addon 6"), ITF14_H, "ITF-14 with a 6-digit add-on.")
row(2, "ITF-14 + 6 US", itf_addon(ITF14, 6, "ITF-Addon 6"), ITF14_H,
    "ITF-14 with a 6-digit add-on.")
row(2, "ITF-14 + 6 Wide", itf_addon(ITF14, 6, "ITF-Addon 6 Wide"), ITF14_H,
    "ITF-14 with a 6-digit add-on inside wide bearer bars.")
row(2, "ITF-14 + 4 Corvash", itf_addon(ITF14, 4, "ITF-Addon 4"), ITF14_H,
    "ITF-14 with a 4-digit add-on.")
row(2, "ITF-Addon 2", upd(ITFADDON, {12: "2", 13: "2"}), ITFADD_H, "2-digit ITF add-on.")
row(2, "ITF-Addon 4", upd(ITFADDON, {12: "4", 13: "4"}), ITFADD_H, "4-digit ITF add-on.")
row(2, "ITF-Addon 6", upd(ITFADDON, {12: "6", 13: "6"}), ITFADD_H, "6-digit ITF add-on.")
row(2, "ITF-Addon 6 Wide", upd(ITFADDON, {12: "6", 13: "6"}), ITFADD_H,
    "6-digit ITF add-on inside the main symbol's bearer bars.")

# Family 3 - ISBN.  Sub-types 1 (no add-on), 2 (2-digit) and 3 (5-digit,
# checked against the add-on list).
I13 = ean_h(isbn_pieces(17, False))
I13A = ean_h(isbn_pieces(17, False), lmi="0")
I13D = ean_h(isbn_pieces(17, True), lmi="0")
I10 = ean_h(isbn_pieces(13, False))
I10A = ean_h(isbn_pieces(13, False), lmi="0")


def fixed_font(h, font):
    pieces = [p[:7] + (font,) + p[8:] for p in h.pieces]
    return H(pieces, h.align, h.flags, h.lo, h.hi, h.lmi, "Yes")


def isbn2(base=ISBN13, name="EAN-Addon 2"):
    return with_addon(base, 2, name, sub=2)


def isbn5(base=ISBN13, offset="0"):
    return with_addon(base, 5, "EAN-Addon 5", sub=3, offset=offset)


STRIP = "3"  # extra gap (mm at 100 %) that lets a strippable add-on be cut off
row(3, "ISBN 13", ISBN13, I13, "ISBN-13 as printed: 978 or 979 and four hyphens.")
row(3, "ISBN 13 v2", ISBN13, I13, "ISBN-13 with the raised light margin indicator.")
row(3, "ISBN 13 Freeform", ISBN13_FREE, I13, "ISBN-13 entered as 13 digits, hyphenated for you.")
row(3, "ISBN 13 Lindqvel", ISBN13, I13, "ISBN-13.")
row(3, "ISBN 10", ISBN10, I10, "ISBN-10 as printed: three hyphens, X allowed as check.")
row(3, "ISBN 13 + 2", isbn2(), I13A, "ISBN-13 with a 2-digit add-on.")
row(3, "ISBN 13 + 2 Alternative", isbn2(), I13A, "ISBN-13 with a 2-digit add-on.")
row(3, "ISBN 13 + 2 Dual", isbn2(), I13D, "ISBN-13 and ISBN-10 with a 2-digit add-on.")
row(3, "ISBN 13 + 2 Dual + Flag", isbn2(), I13D, "ISBN-13 and ISBN-10 with a 2-digit add-on.")
row(3, "ISBN 13 + 2 Full Height", isbn2(), I13A, "ISBN-13 with a full-height 2-digit add-on.")
row(3, "ISBN 13 + 2 Freeform", isbn2(ISBN13_FREE), I13A,
    "ISBN-13 entered as 13 digits, with a 2-digit add-on.")
row(3, "ISBN 10 + 2", isbn2(ISBN10), I10A, "ISBN-10 with a 2-digit add-on.")
row(3, "ISBN 13 + 5", isbn5(), I13A, "ISBN-13 with a 5-digit add-on.")
row(3, "ISBN 13 + 5 Alternative", isbn5(), I13A, "ISBN-13 with a 5-digit add-on.")
row(3, "ISBN 13 + 5 Full Width", isbn5(), I13A, "ISBN-13 with a 5-digit add-on.")
row(3, "ISBN 13 + 5 Freeform", isbn5(ISBN13_FREE), I13A,
    "ISBN-13 entered as 13 digits, with a 5-digit add-on.")
row(3, "ISBN 10 + 5", isbn5(ISBN10), I10A, "ISBN-10 with a 5-digit add-on.")
row(3, "ISBN 10 + 5 DW", isbn5(ISBN10), I10A, "ISBN-10 with a 5-digit add-on.")
row(3, "RG - ISBN + 5", isbn5(ISBN10), I10A, "ISBN-10 with a 5-digit add-on.")
row(3, "RG - ISBN + 5 (Alt)", isbn5(ISBN10), I10A, "ISBN-10 with a 5-digit add-on.")
for name, info in [
        ("ISBN 13 + 5 Dual", "ISBN-13 and ISBN-10 with a 5-digit add-on."),
        ("ISBN 13 + 5 Dual (QD)", "ISBN-13 and ISBN-10 with a 5-digit add-on."),
        ("ISBN 13 + 5 Dual (JW)", "ISBN-13 and ISBN-10 with a 5-digit add-on."),
        ("ISBN 13 + 5 Dual WQB", "ISBN-13 and ISBN-10 with a 5-digit add-on."),
        ("ISBN 13 + 5 Dual + Flag", "ISBN-13 and ISBN-10 with a 5-digit add-on."),
        ("ISBN 13 + 5 Dual {Halden}", "ISBN-13 and ISBN-10 (NSBN-10 for 979) with a 5-digit add-on."),
        ("ISBN 13 + 5 Dual Flag {Halden}", "ISBN-13 and ISBN-10 (NSBN-10 for 979) with a 5-digit add-on."),
        ("ISBN 13 + 5 Dual Flag {Orwick}", "ISBN-13 and ISBN-10 (NSBN-10 for 979) with a 5-digit add-on.")]:
    row(3, name, isbn5(), I13D, info)
row(3, "ISBN 13 + 5 Dual {Arial}", isbn5(), fixed_font(I13D, "Arial"),
    "ISBN-13 and ISBN-10 in Arial with a 5-digit add-on.")
row(3, "ISBN 13 + 5 Dual {Courier}", isbn5(), fixed_font(I13D, "Courier New"),
    "ISBN-13 and ISBN-10 in Courier with a 5-digit add-on.")
row(3, "ISBN 13 + 5 {Halden}", isbn5(), I13A, "ISBN-13 with a 5-digit add-on.")
row(3, "ISBN 13 + 5 Flag {Halden}", isbn5(), I13A, "ISBN-13 with a 5-digit add-on.")
for name, dual, strippable in [
        ("ISBN 13 + 5 Dual Non-Strippable (QD)", True, False),
        ("ISBN 13 + 5 Dual Strippable (QD)", True, True),
        ("ISBN 13 + 5 Dual Non-Strippable {Halden}", True, False),
        ("ISBN 13 + 5 Dual Strippable {Halden}", True, True),
        ("ISBN 13 + 5 Dual Non-Strippable {Orwick}", True, False),
        ("ISBN 13 + 5 Non-Strippable {Halden}", False, False),
        ("ISBN 13 + 5 Strippable {Halden}", False, True),
        ("ISBN 13 + 5 Non-Strippable - A", False, False),
        ("ISBN 13 + 5 Non-Strippable - B", False, False),
        ("ISBN 13 + 5 Non-Strippable M7", False, False),
        ("ISBN 13 + 5 Strippable - A", False, True),
        ("ISBN 13 + 5 Strippable - B", False, True),
        ("ISBN 13 + 5 Strippable M7", False, True)]:
    what = "a strippable" if strippable else "a fixed"
    row(3, name, isbn5(offset=STRIP if strippable else "0"), I13D if dual else I13A,
        ("ISBN-13 and ISBN-10" if dual else "ISBN-13") + " with " + what + " 5-digit add-on.")

# Family 4 - UPC
UA = H(upca_digits(), lmi="0")
UE = H(upce_digits(), lmi="0")
row(4, "UPC-A", UPCA, UA, "UPC-A: 12 digits including the check digit.")
row(4, "UPC-A + 2", with_addon(UPCA, 2, "EAN-Addon 2", sub=2), UA, "UPC-A with a 2-digit add-on.")
row(4, "UPC-A + 2 (B)", with_addon(UPCA, 2, "EAN-Addon 2 (B)", sub=2), UA,
    "UPC-A with a 2-digit add-on, add-on digits under its bars.")
row(4, "UPC-A + 5", with_addon(UPCA, 5, "EAN-Addon 5", sub=3), UA, "UPC-A with a 5-digit add-on.")
row(4, "U Non-Strippable - A", with_addon(UPCA, 5, "EAN-Addon 5", sub=3), UA,
    "UPC-A with a fixed 5-digit add-on.")
row(4, "U Non-Strippable - B", with_addon(UPCA, 5, "EAN-Addon 5", sub=3), UA,
    "UPC-A with a fixed 5-digit add-on.")
row(4, "U Strippable - A", with_addon(UPCA, 5, "EAN-Addon 5", sub=3, offset=STRIP), UA,
    "UPC-A with a strippable 5-digit add-on.")
row(4, "U Strippable - B", with_addon(UPCA, 5, "EAN-Addon 5", sub=3, offset=STRIP), UA,
    "UPC-A with a strippable 5-digit add-on.")
row(4, "UPC-E", UPCE, UE, "UPC-E: the 6 encoded digits and the check digit (number system 0).")
row(4, "UPC-E + 2", with_addon(UPCE, 2, "EAN-Addon 2", sub=5), UE, "UPC-E with a 2-digit add-on.")
row(4, "UPC-E + 5", with_addon(UPCE, 5, "EAN-Addon 5", sub=6), UE, "UPC-E with a 5-digit add-on.")

# Family 5 - Code 39.  The asterisks come from the start/stop option.
C39_H = H(centred_line(3.2, 5.2), align="1", lo="2", hi="3")
PHARMA = upd(CODE39, {12: "9", 13: "9", 14: "-1", 23: "0123456789", 47: "N"})
row(5, "Code 39", CODE39, C39_H, "Code 39: digits, capital letters and - . space $ / + %.")
row(5, "Code 39  - Full ASCII A", upd(CODE39, {12: "30"}), C39_H,
    "Code 39 Full ASCII: any ASCII character.")
row(5, "Code 39  - Full ASCII N", upd(CODE39, {12: "30", 47: "N"}), C39_H,
    "Code 39 Full ASCII for digits and commas.")
row(5, "Code 39  -  Stavely", CODE39, C39_H, "Code 39.")
row(5, "Code 39 - Felgate", upd(CODE39, {11: "0", 12: "20", 13: "2", 22: "Mod10_1", 47: "n"}),
    C39_H, "Code 39 with a modulo 10 check digit.")
row(5, "vesk 39", upd(CODE39, {14: "-1"}), C39_H, "Code 39 with asterisks around the text.")
row(5, "Code 32", PHARMA, H(centred_line(3.2, 5.2, start=1, length=9), align="1", lo="2", hi="3"),
    "Code 32 (Italian pharmacy code): 9 digits, encoded in base 32.")
row(5, "Italian Pharmacode", PHARMA,
    H(prefixed_line("A", 3.2, 5.2, 9), align="1", lo="2", hi="3"),
    "Italian pharmacy code: 9 digits, printed with a leading A.")
row(5, "IMH", PHARMA, H(centred_line(3.2, 5.2, length=9), align="1", lo="2", hi="3"),
    "IMH: 9 digits, encoded in base 32.")
PZN_H = H(prefixed_line("PZN", 3.2, 5.2, 9), align="1", lo="2", hi="3")
# The check covers the digits after the leading hyphen (positions 2 to the end).
# PZN data begins with a hyphen: the fixed alphanumeric kind takes the row's own
# set "0123456789-" (the numeric kind would allow digits only).
row(5, "PZN", upd(CODE39, {11: "0", 12: "9", 13: "9", 14: "-1", 22: "Mod11_3b",
                              23: "0123456789-", 24: "2-9", 47: "A"}), PZN_H,
    "PZN: a hyphen, 7 digits and the check digit.")
row(5, "PZN7", upd(CODE39, {11: "0", 12: "8", 13: "8", 14: "-1", 22: "Mod11_3",
                               23: "0123456789-", 24: "2-8", 47: "A"}), PZN_H,
    "PZN (old form): a hyphen, 6 digits and the check digit.")

# Family 6 - Intelligent Mail.  PLANET and POSTNET are add-on rows; the POSTNET
# row is not called "Intelligent Mail", or the add-on pass would load the
# four-state row's lengths and limits in its place.
row(6, "Intelligent Mail", INTELLIGENT_MAIL, H(NO_TEXT),
    "Intelligent Mail: 20-digit tracking code and a 0, 5, 9 or 11-digit ZIP code.")
row(6, "PLANET", upd(POSTAL_ADDON, {12: "13", 13: "11"}), H(NO_TEXT), "PLANET add-on.")
row(6, "POSTNET", upd(POSTAL_ADDON, {12: "11", 13: "5"}), H(NO_TEXT), "POSTNET add-on.")

# Family 7 - Code 128.  Sizes are for 100 %, a 1 mm module.
C128_H = H(centred_line(12.6, 20.8), align="1")
SSCC = upd(GS1_128, {11: "0", 12: "20", 13: "20", 22: "Mod10_1", 24: "3-20", 47: "N"})
row(7, "Code 128", CODE128, C128_H, "Code 128: any ASCII text.")
row(7, "Code 128 Subset A", upd(CODE128, {28: "-1", 47: "A"}), C128_H,
    "Code 128 subset A from the on-screen keyboard.")
row(7, "GS1-128", GS1_128, C128_H, "GS1-128: element strings, FNC1 first.")
row(7, "GS1-128 Freeform", GS1_128, C128_H, "GS1-128 element strings with AIs in brackets.")
row(7, "GS1-128 Kaldor 1", SSCC, C128_H, "GS1-128 SSCC: 00 and 18 digits.")
row(7, "GS1-128 Kaldor 2", upd(SSCC, {12: "16", 13: "16", 24: "3-16"}), C128_H,
    "GS1-128 GTIN: 01 and 14 digits.")
row(7, "GS1-128 Kaldor 3", GS1_128, C128_H, "GS1-128 element strings.")
row(7, "GS1-128 Kaldor T1", GS1_128, C128_H, "GS1-128 element strings.")
row(7, "Brovik SSCC-18 C2", upd(SSCC, {20: "2"}), C128_H,
    "GS1-128 SSCC with 1.2 mm bearer bars.")
row(7, "AI (2)14(2)n  -  Varnick", upd(SSCC, {12: "26", 13: "19", 24: "3-16"}), C128_H,
    "GS1-128: AI 02, 14 digits, AI 37 and the count, 15 mm quiet zones.")

# Family 8 - ISSN
ISSN_H = ean_h(issn_pieces())
ISSN_HA = ean_h(issn_pieces(), lmi="0")
row(8, "ISSN", ISSN, ISSN_H, "ISSN: 1234-5679 and the 2-digit issue variant.")
row(8, "ISSN + 2", with_addon(ISSN, 2, "EAN-Addon 2", sub=2), ISSN_HA,
    "ISSN with a 2-digit issue add-on.")
row(8, "ISSN-L + 2", with_addon(ISSN, 2, "EAN-Addon 2", sub=2), ISSN_HA,
    "ISSN-L with a 2-digit issue add-on.")
row(8, "ISSN + 2 Lindqvel", with_addon(ISSN, 2, "EAN-Addon 2", sub=2), ISSN_HA,
    "ISSN with a 2-digit issue add-on.")
row(8, "ISSN + 5", with_addon(ISSN, 5, "EAN-Addon 5", sub=3), ISSN_HA,
    "ISSN with a 5-digit add-on.")
row(8, "ISSN-L + 5", with_addon(ISSN, 5, "EAN-Addon 5", sub=3), ISSN_HA,
    "ISSN-L with a 5-digit add-on.")
row(8, "ISSN + 5 v2", with_addon(ISSN, 5, "EAN-Addon 5", sub=3), ISSN_HA,
    "ISSN with a 5-digit add-on and the raised light margin indicator.")

# Family 9 - Codabar: the whole entry, start and stop letters included.
row(9, "Codabar", CODABAR, H(centred_line(3.2, 5.2), align="1", lo="2", hi="3"),
    "Codabar: A, B, C or D, then digits and - $ : / . +, then A, B, C or D.")

# Family 10 - 4-state customer code
row(10, "Royal Mail 4-State", RM4SCC, H(NO_TEXT),
    "4-state customer code: postcode and delivery point; the check character is added.")

# Family 11 - QR Code
row(11, "QR Code", QR, H(NO_TEXT), "QR Code.")

# Family 12 - GS1 DataBar (sub-types 1 to 7)
DB_H = H(centred_line(3.2, 5.2), align="1")
row(12, "GS1-Databar Omnidirectional", upd(DATABAR, {45: "1"}), DB_H,
    "GS1 DataBar Omnidirectional: GTIN-14 including the check digit.")
row(12, "GS1-Databar Truncated", upd(DATABAR, {10: "4.29", 34: "4.29", 45: "2"}), DB_H,
    "GS1 DataBar Truncated: GTIN-14 including the check digit.")
row(12, "GS1-Databar Stacked", upd(DATABAR, {10: "4.29", 34: "4.29", 45: "3"}), DB_H,
    "GS1 DataBar Stacked: GTIN-14 including the check digit.")
row(12, "GS1-Databar Stacked Omnidirectional",
    upd(DATABAR, {10: "22.77", 34: "22.77", 45: "4"}), DB_H,
    "GS1 DataBar Stacked Omnidirectional: GTIN-14 including the check digit.")
row(12, "GS1-Databar Limited", upd(DATABAR, {10: "3.3", 34: "3.3", 45: "5"}), DB_H,
    "GS1 DataBar Limited: GTIN-14 beginning with 0 or 1.")
EXPANDED = upd(DATABAR, {11: "-1", 12: "74", 13: "2", 22: "", 10: "11.22", 34: "11.22",
                            47: "A"})
row(12, "GS1-Databar Expanded", upd(EXPANDED, {45: "6"}), DB_H,
    "GS1 DataBar Expanded: element strings with AIs in brackets.")
ES_H = H(centred_line(3.2, 5.2), align="1", lo="2", hi="20")
row(12, "GS1-Databar Expanded Stacked", upd(EXPANDED, {7: "0", 8: "4", 45: "7"}), ES_H,
    "GS1 DataBar Expanded Stacked: element strings, 2 to 20 segments per row.")
row(12, "GS1-Databar US Coupon", upd(EXPANDED, {7: "0", 8: "4", 45: "7", 47: "N"}), ES_H,
    "GS1 DataBar Expanded Stacked for US coupons.")

# Family 13 - Data Matrix
row(13, "Data Matrix", DATAMATRIX, H(NO_TEXT), "Data Matrix ECC 200.")
row(13, "GS1-Datamatrix", upd(DATAMATRIX, {45: "2", 47: "A"}), H(NO_TEXT),
    "GS1 Data Matrix: element strings with AIs in brackets.")


# ---------------------------------------------------------------------------
def fmt(v):
    if isinstance(v, float):
        s = ("%.4f" % v).rstrip("0").rstrip(".")
        return "0" if s in ("-0", "") else s
    return str(v)


def code_record(family, name, cols, info):
    fields = dict(COMMON)
    fields.update(cols)
    fields[1] = str(family)
    fields[2] = name
    fields[3] = info
    fields.setdefault(4, "")
    # Column 10 is the height a variant starts with whatever the
    # magnification (and it locks the recommended-height box), so only the
    # fixed-height variants give one; the others start at the recommended
    # height, column 34 scaled by the magnification.
    if fields[9] != "-1":
        fields[10] = "0"
    out = [fields[c] for c in range(1, 48)]
    for f in out:
        if TAB in f or CR in f or "\n" in f:
            raise ValueError("separator inside a field of " + name)
    return TAB.join(out)


def hrc_record(family, name, h):
    if len(h.pieces) > 17:
        raise ValueError("more than 17 pieces in " + name)
    head = [str(family), "", "", name, "", "", h.align, h.flags, str(len(h.pieces)),
            h.lo, h.hi, h.lmi, h.fixed]
    body = []
    for p in list(h.pieces) + [None] * (17 - len(h.pieces)):
        if p is None:
            body += ["0", "0", "", "0", "0", "0", "0", "", "0"]
        else:
            body += [fmt(x) for x in p]
    rec = head + body
    assert len(rec) == 166
    return TAB.join(rec)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    res = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "Resources")
    # Each family of the rows has its line of characters, and each line a family:
    # without one, a code type would keep the characters of the one before.
    row_families = sorted({r[0] for r in ROWS})
    if row_families != [f for f, _ in VALID_CHARS]:
        sys.exit("the families of the rows %s and of VALID_CHARS %s differ"
                 % (row_families, [f for f, _ in VALID_CHARS]))
    names = [r[1].lower() for r in ROWS]
    dup = {n for n in names if names.count(n) > 1}
    if dup:
        sys.exit("duplicate names: " + ", ".join(sorted(dup)))
    code = "".join(code_record(f, n, c, i) + CR for f, n, c, _, i in ROWS)
    hrc = "".join(hrc_record(f, n, h) + CR for f, n, _, h, _ in ROWS)
    valid = CR.join(str(f) + TAB + chars for f, chars in VALID_CHARS)
    for fname, text in (("CodeDat.txt", code), ("theHRCDa.txt", hrc), ("validCha.txt", valid)):
        path = os.path.join(res, fname)
        tmp = path + ".tmp"
        with open(tmp, "wb") as fh:
            fh.write(text.encode("utf-8"))
        os.replace(tmp, path)
    print("%d code types written" % len(ROWS))


if __name__ == "__main__":
    main()
