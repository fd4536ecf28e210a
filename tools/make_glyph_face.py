#!/usr/bin/env python3
"""Draws the program's Code 128 control-code face "Quellby" into Resources/ as a
TrueType file.

The Code 128 keyboard enters the subset A control characters (NUL to US, the
function characters and SHIFT) as ordinary printable characters, "1", "0", "2"
to "L", "N" to "R", "S", "V" and "W"; this face draws each of them as a framed
box holding the control character's name, so the keyboard's data area shows
"NUL", "FNC1" ... where those characters stand. The face is this program's own
artwork: square-pixel letters from a small bitmap alphabet, built here.
Run:  tools/make_glyph_face.py [Resources folder]   (default: ../Resources)
Only the standard library is used."""
import os
import struct
import sys

FAMILY = "Quellby"
UPM = 1000
ASCENT, DESCENT = 800, -200

# The character each control character is entered as, and its name.
CONTROL_GLYPHS = {
    "1": "NUL", "0": "SOH", "2": "STX", "3": "ETX", "4": "EOT", "5": "ENQ", "6": "ACK",
    "7": "BEL", "8": "BS", "9": "HT", ":": "LF", ";": "VT", "<": "FF", "=": "CR",
    ">": "SO", "?": "SI", "@": "DLE", "A": "DC1", "B": "DC2", "C": "DC3", "D": "DC4",
    "E": "NAK", "F": "SYN", "G": "ETB", "H": "CAN", "I": "EM", "J": "SUB", "K": "ESC",
    "L": "FS", "N": "GS", "O": "RS", "P": "US", "Q": "FNC3", "R": "FNC2", "V": "FNC4",
    "W": "FNC1", "S": "SHIFT",
}

# A five-row bitmap alphabet, just the letters and digits the names use.
LETTERS = {
    "A": ["010", "101", "111", "101", "101"], "B": ["110", "101", "110", "101", "110"],
    "C": ["011", "100", "100", "100", "011"], "D": ["110", "101", "101", "101", "110"],
    "E": ["111", "100", "110", "100", "111"], "F": ["111", "100", "110", "100", "100"],
    "G": ["011", "100", "101", "101", "011"], "H": ["101", "101", "111", "101", "101"],
    "I": ["111", "010", "010", "010", "111"], "K": ["101", "101", "110", "101", "101"],
    "L": ["100", "100", "100", "100", "111"], "M": ["10001", "11011", "10101", "10001", "10001"],
    "N": ["1001", "1101", "1011", "1001", "1001"], "O": ["111", "101", "101", "101", "111"],
    "P": ["110", "101", "110", "100", "100"], "Q": ["0110", "1001", "1001", "1011", "0111"],
    "R": ["110", "101", "110", "101", "101"], "S": ["011", "100", "010", "001", "110"],
    "T": ["111", "010", "010", "010", "010"], "U": ["101", "101", "101", "101", "111"],
    "V": ["101", "101", "101", "101", "010"], "X": ["101", "101", "010", "101", "101"],
    "Y": ["101", "101", "010", "010", "010"], "1": ["010", "110", "010", "010", "111"],
    "2": ["110", "001", "010", "100", "111"], "3": ["110", "001", "010", "001", "110"],
    "4": ["101", "101", "111", "001", "001"],
}

PIXEL = 80          # one bitmap pixel in font units
FRAME = 40          # the box's line
PAD = 60            # between the box and the letters
SIDE = 40           # side bearing outside the box
BOX_BOTTOM = 0
BOX_TOP = BOX_BOTTOM + 2 * (FRAME + PAD) + 5 * PIXEL


def rect(x0, y0, x1, y1, clockwise=True):
    """A rectangle contour; clockwise (y up) fills, counter-clockwise cuts."""
    pts = [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]
    return pts if clockwise else list(reversed(pts))


def control_glyph(name):
    """Contours and advance of the framed name."""
    letters_w = sum(len(LETTERS[c][0]) for c in name) * PIXEL + (len(name) - 1) * PIXEL
    box_w = 2 * (FRAME + PAD) + letters_w
    x0 = SIDE
    contours = [rect(x0, BOX_BOTTOM, x0 + box_w, BOX_TOP),
                rect(x0 + FRAME, BOX_BOTTOM + FRAME, x0 + box_w - FRAME, BOX_TOP - FRAME, clockwise=False)]
    x = x0 + FRAME + PAD
    for c in name:
        rows = LETTERS[c]
        for r, bits in enumerate(rows):
            y_top = BOX_TOP - FRAME - PAD - r * PIXEL
            col = 0
            while col < len(bits):      # one rectangle per run of lit pixels
                if bits[col] != "1":
                    col += 1
                    continue
                start = col
                while col < len(bits) and bits[col] == "1":
                    col += 1
                contours.append(rect(x + start * PIXEL, y_top - PIXEL, x + col * PIXEL, y_top))
        x += (len(rows[0]) + 1) * PIXEL
    return contours, box_w + 2 * SIDE


def notdef_glyph():
    return [rect(50, 0, 450, 700), rect(100, 50, 400, 650, clockwise=False)], 500


def glyf_entry(contours):
    if not contours:
        return b""
    xs = [p[0] for c in contours for p in c]
    ys = [p[1] for c in contours for p in c]
    out = struct.pack(">hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
    end = -1
    for c in contours:
        end += len(c)
        out += struct.pack(">H", end)
    out += struct.pack(">H", 0)                     # no instructions
    pts = [p for c in contours for p in c]
    out += bytes([0x01] * len(pts))                 # every point on the curve, long deltas
    px = py = 0
    for x, _ in pts:
        out += struct.pack(">h", x - px)
        px = x
    for _, y in pts:
        out += struct.pack(">h", y - py)
        py = y
    return out


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dL" % (len(data) // 4), data)) & 0xFFFFFFFF


def cmap_table(char_to_glyph):
    codes = sorted(char_to_glyph)
    segs = []                                       # (start, end, delta)
    for c in codes:
        d = (char_to_glyph[c] - c) & 0xFFFF
        if segs and segs[-1][1] == c - 1 and segs[-1][2] == d:
            segs[-1] = (segs[-1][0], c, d)
        else:
            segs.append((c, c, d))
    segs.append((0xFFFF, 0xFFFF, 1))
    n = len(segs)
    search = 1
    while search * 2 <= n:
        search *= 2
    entry = search.bit_length() - 1
    sub = struct.pack(">HHHHHHH", 4, 0, 0, n * 2, search * 2, entry, n * 2 - search * 2)
    sub += b"".join(struct.pack(">H", s[1]) for s in segs) + struct.pack(">H", 0)
    sub += b"".join(struct.pack(">H", s[0]) for s in segs)
    sub += b"".join(struct.pack(">H", s[2]) for s in segs)
    sub += b"".join(struct.pack(">H", 0) for _ in segs)
    sub = sub[:2] + struct.pack(">H", len(sub)) + sub[4:]
    return struct.pack(">HHHHL", 0, 1, 3, 1, 12) + sub


def name_table():
    names = {1: FAMILY, 2: "Regular", 3: FAMILY + " Regular 1.0", 4: FAMILY, 5: "Version 1.000", 6: FAMILY}
    records, strings = [], b""
    for pid, eid, lid, enc in ((1, 0, 0, "mac_roman"), (3, 1, 0x409, "utf-16-be")):
        for nid, text in names.items():
            raw = text.encode(enc)
            records.append(struct.pack(">HHHHHH", pid, eid, lid, nid, len(raw), len(strings)))
            strings += raw
    header = struct.pack(">HHH", 0, len(records), 6 + 12 * len(records))
    return header + b"".join(records) + strings


def build():
    glyphs = [(".notdef",) + notdef_glyph(), ("space", [], 400)]
    char_to_glyph = {32: 1}
    for ch in sorted(CONTROL_GLYPHS, key=ord):
        contours, adv = control_glyph(CONTROL_GLYPHS[ch])
        char_to_glyph[ord(ch)] = len(glyphs)
        glyphs.append((CONTROL_GLYPHS[ch], contours, adv))

    glyf, loca = b"", []
    for _, contours, _ in glyphs:
        loca.append(len(glyf))
        g = glyf_entry(contours)
        glyf += g + b"\0" * (-len(g) % 4)
    loca.append(len(glyf))

    all_pts = [p for _, cs, _ in glyphs for c in cs for p in c]
    x_min = min(p[0] for p in all_pts)
    y_min = min(p[1] for p in all_pts)
    x_max = max(p[0] for p in all_pts)
    y_max = max(p[1] for p in all_pts)
    adv_max = max(a for _, _, a in glyphs)
    max_pts = max(sum(len(c) for c in cs) for _, cs, _ in glyphs)
    max_contours = max(len(cs) for _, cs, _ in glyphs)
    num = len(glyphs)

    tables = {}
    tables[b"head"] = struct.pack(">LLLLHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B, UPM,
                                  0, 0, x_min, y_min, x_max, y_max, 0, 8, 2, 1, 0)
    tables[b"hhea"] = struct.pack(">LhhhHhhhhhhhhhhhH", 0x00010000, ASCENT, DESCENT, 0, adv_max, 0, 0,
                                  x_max, 1, 0, 0, 0, 0, 0, 0, 0, num)
    tables[b"maxp"] = struct.pack(">LHHHHHHHHHHHHHH", 0x00010000, num, max_pts, max_contours, 0, 0, 2, 0, 0, 0,
                                  0, 0, 0, 0, 0)
    os2 = struct.pack(">HhHHHhhhhhhhhhhh", 3, 600, 400, 5, 0, 500, 500, 0, 100, 500, 500, 0, 300, 50, 250, 0)
    os2 += bytes(10)                                # panose
    os2 += struct.pack(">LLLL", 1, 0, 0, 0)        # Basic Latin
    os2 += b"VRX "
    os2 += struct.pack(">HHH", 0x0040, 32, 87)      # regular; first and last character
    os2 += struct.pack(">hhhHH", ASCENT, DESCENT, 0, ASCENT, -DESCENT)
    os2 += struct.pack(">LL", 1, 0)                 # code page 1252
    os2 += struct.pack(">hhHHH", 0, BOX_TOP, 0, 32, 0)
    tables[b"OS/2"] = os2
    tables[b"hmtx"] = b"".join(struct.pack(">Hh", a, (min(p[0] for c in cs for p in c) if cs else 0))
                               for _, cs, a in glyphs)
    tables[b"cmap"] = cmap_table(char_to_glyph)
    tables[b"loca"] = b"".join(struct.pack(">L", o) for o in loca)
    tables[b"glyf"] = glyf
    tables[b"name"] = name_table()
    tables[b"post"] = struct.pack(">LLhhLLLLL", 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0)

    tags = sorted(tables)
    n = len(tags)
    search = 1
    while search * 2 <= n:
        search *= 2
    header = struct.pack(">LHHHH", 0x00010000, n, search * 16, search.bit_length() - 1, n * 16 - search * 16)
    offset = 12 + 16 * n
    directory, body = b"", b""
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sLLL", tag, checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    font = bytearray(header + directory + body)
    head_at = offset + sum(len(tables[t]) + (-len(tables[t]) % 4) for t in tags[:tags.index(b"head")])
    adjust = (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF
    font[head_at + 8:head_at + 12] = struct.pack(">L", adjust)
    return bytes(font)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "Resources")
    path = os.path.join(folder, FAMILY + ".ttf")
    with open(path, "wb") as f:
        f.write(build())
    print(path)


if __name__ == "__main__":
    main()
