#!/usr/bin/env python3
"""Draws the program's small window pictures into Resources/ as PNG files.

The pictures are this program's own artwork, drawn here from simple shapes:
keyboard key faces, help buttons, rotate buttons, text-origin marks, colour-kind
icons, dimension-line arrowheads, the application icon, the About backdrop and
the code families' pictures of the code-type selection window.
Run:  tools/make_pictures.py [Resources folder]   (default: ../Resources)
      tools/make_pictures.py --icon SIZE FILE      (the desktop icon, as the build does)
Only the standard library is used (zlib for the PNG stream)."""
import math
import os
import struct
import sys
import zlib


class Img:
    def __init__(self, w, h, bg=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[bg for _ in range(w)] for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.px[y][x] = c

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1):
            self.set(x, y0, c)
            self.set(x, y1 - 1, c)
        for y in range(y0, y1):
            self.set(x0, y, c)
            self.set(x1 - 1, y, c)

    def vgrad(self, x0, y0, x1, y1, top, bottom):
        n = max(1, y1 - y0 - 1)
        for y in range(y0, y1):
            t = (y - y0) / n
            c = tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,)
            self.rect(x0, y, x1, y + 1, c)

    def disc(self, cx, cy, r, c):
        for y in range(self.h):
            for x in range(self.w):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.px[y][x] = c

    def ring(self, cx, cy, r0, r1, c, a0=0, a1=360):
        for y in range(self.h):
            for x in range(self.w):
                dx, dy = x + 0.5 - cx, y + 0.5 - cy
                d = math.hypot(dx, dy)
                ang = math.degrees(math.atan2(-dy, dx)) % 360
                if r0 <= d <= r1 and a0 <= ang <= a1:
                    self.px[y][x] = c

    def poly(self, pts, c):
        for y in range(self.h):
            for x in range(self.w):
                px, py = x + 0.5, y + 0.5
                inside = False
                j = len(pts) - 1
                for i in range(len(pts)):
                    xi, yi = pts[i]
                    xj, yj = pts[j]
                    if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                        inside = not inside
                    j = i
                if inside:
                    self.px[y][x] = c

    def glyph(self, rows, x0, y0, c, scale=1):
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch == "#":
                    self.rect(x0 + i * scale, y0 + j * scale, x0 + (i + 1) * scale, y0 + (j + 1) * scale, c)

    def png(self, path):
        raw = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *p) for p in row) for row in self.px)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(data)


BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
EDGE = (110, 110, 118, 255)
BLUE = (40, 90, 190, 255)

QUESTION = [".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."]
LOCK_BODY = (200, 160, 40, 255)


def key(pressed, delete=False):
    im = Img(42, 20)
    top, bottom = ((150, 150, 158), (200, 200, 208)) if pressed else ((250, 250, 252), (205, 205, 212))
    im.vgrad(1, 1, 41, 19, top, bottom)
    im.frame(0, 0, 42, 20, EDGE)
    for x, y in ((0, 0), (41, 0), (0, 19), (41, 19)):
        im.set(x, y, (0, 0, 0, 0))
    if delete:
        ink = (60, 60, 60, 255)
        im.poly([(13, 10), (18, 5), (29, 5), (29, 15), (18, 15)], ink)
        im.poly([(14.5, 10), (18.5, 6.2), (27.8, 6.2), (27.8, 13.8), (18.5, 13.8)], WHITE if not pressed else (215, 215, 220, 255))
        for d in range(-3, 4):
            im.set(23 + d, 10 + d, ink)
            im.set(23 + d, 10 - d, ink)
    return im


def help_button(dark):
    im = Img(24, 23)
    im.disc(12, 11.5, 10.5, (90, 90, 100, 255) if dark else (150, 150, 160, 255))
    im.disc(12, 11.5, 9.5, (60, 90, 160, 255) if dark else (235, 238, 245, 255))
    im.glyph(QUESTION, 7, 5, WHITE if dark else BLUE, scale=2) if False else im.glyph(QUESTION, 10, 8, WHITE if dark else BLUE)
    return im


def rotate(pressed):
    im = Img(23, 23)
    im.disc(11.5, 11.5, 11, (170, 170, 178, 255) if pressed else (240, 240, 245, 255))
    im.ring(11.5, 11.5, 10.3, 11.2, EDGE)
    ink = (40, 40, 40, 255)
    im.ring(11.5, 11.5, 4.5, 6.5, ink, 60, 360)
    im.poly([(15, 2.5), (19.5, 6.5), (13.5, 9)], ink)
    return im


def origin(w, h, corner):
    im = Img(w, h)
    x0, y0, x1, y1 = 10, 5, w - 10, h - 5
    im.rect(x0, y0, x1, y1, (230, 230, 235, 255))
    for x in range(x0 + 3, x1 - 3, 3):
        im.rect(x, y0 + 3, x + 1 + (x // 3) % 2, y1 - 3, BLACK)
    im.frame(x0, y0, x1, y1, EDGE)
    cx = x0 if "left" in corner else x1 - 1
    cy = y0 if "top" in corner else y1 - 1
    im.disc(cx + 0.5, cy + 0.5, 3.2, (200, 30, 30, 255))
    return im


def icon16(kind):
    im = Img(16, 16)
    if kind == "locked":
        im.ring(8, 6, 3, 4.5, EDGE, 0, 180)
        im.rect(5, 6, 6, 8, EDGE)
        im.rect(10, 6, 11, 8, EDGE)
        im.rect(3, 8, 13, 15, LOCK_BODY)
        im.frame(3, 8, 13, 15, (130, 100, 20, 255))
        im.rect(7, 10, 9, 13, (90, 70, 10, 255))
    elif kind == "NoWrite":
        im.poly([(3, 12), (11, 4), (13, 6), (5, 14)], (230, 190, 60, 255))
        im.poly([(2, 15), (3, 12), (5, 14)], (60, 60, 60, 255))
        im.ring(8, 8, 6, 7.5, (200, 30, 30, 255))
        for d in range(-5, 6):
            im.rect(8 + d, 8 + d, 9 + d, 10 + d, (200, 30, 30, 255))
    elif kind == "rgbpict":
        for i, c in enumerate(((220, 40, 40, 255), (40, 170, 60, 255), (40, 80, 220, 255))):
            im.rect(2 + 4 * i, 2, 6 + 4 * i, 14, c)
        im.frame(1, 1, 15, 15, EDGE)
    else:
        for i, c in enumerate(((0, 170, 230, 255), (230, 0, 140, 255), (250, 230, 0, 255), (30, 30, 30, 255))):
            im.rect(1 + 3 * i + (1 if i else 0), 2, 4 + 3 * i + (1 if i else 0) + (1 if i == 3 else 0), 14, c)
        im.frame(1, 1, 15, 15, EDGE)
    return im


def arrow(direction):
    if direction in ("left", "right"):
        im = Img(7, 9)
        pts = [(7, 0), (0, 4.5), (7, 9)] if direction == "left" else [(0, 0), (7, 4.5), (0, 9)]
    else:
        im = Img(9, 7)
        pts = [(0, 7), (4.5, 0), (9, 7)] if direction == "up" else [(0, 0), (4.5, 7), (9, 0)]
    im.poly(pts, BLACK)
    return im


def bars(im, x0, y0, x1, y1, seed=7, module=1):
    x = x0
    widths = [1, 2, 1, 3, 1, 1, 2, 1, 4, 1, 2, 2, 1, 3, 1, 1, 2, 3]
    i = seed
    while x < x1:
        w = widths[i % len(widths)] * module
        if i % 2 == 0:
            im.rect(x, y0, min(x1, x + w), y1, BLACK)
        x += w
        i += 1


def app_icon(size=64):
    """The card with its blue band and bars, SIZE pixels square: drawn at 64
    for the windows, at the desktop's icon sizes for the menu (the band, the
    bars' module and the edge grow with it)."""
    scale = size / 64

    def at(v):
        return int(round(v * scale))

    im = Img(size, size)
    im.rect(at(4), at(4), at(60), at(60), WHITE)
    im.vgrad(at(4), at(4), at(60), at(14), (60, 110, 200), (40, 80, 170))
    bars(im, at(10), at(18), at(54), at(52), module=max(1, at(1)))
    for i in range(max(1, at(1))):
        im.frame(at(4) + i, at(4) + i, at(60) - i, at(60) - i, EDGE)
    return im


# ---- the code-type selection window: one picture per code family (64 x 64),
# the family's look drawn small on the application icon's card.

GREY = (150, 150, 156, 255)


def card():
    im = Img(64, 64)
    im.rect(4, 4, 60, 60, WHITE)
    im.frame(4, 4, 60, 60, EDGE)
    return im


def modules(seed):
    """Deterministic dark/light choices for data modules."""
    state = seed
    while True:
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        yield (state >> 16) & 1


def run_bars(im, x, y0, y1, widths, dark_first=True):
    """Draws alternating bar and space widths from x; returns where they end."""
    dark = dark_first
    for w in widths:
        if dark:
            im.rect(x, y0, x + w, y1, BLACK)
        x += w
        dark = not dark
    return x


def text_line(im, x0, x1, y, step=4):
    """A row of grey dashes standing for human-readable digits."""
    for x in range(x0, x1 - 2, step):
        im.rect(x, y, x + 3, y + 4, GREY)


def ean_like(im, x, y0, y1, digits_each_half, seed):
    """Guard, digits, centre guard, digits, guard; the guards reach lower."""
    g = modules(seed)
    x = run_bars(im, x, y0, y1 + 5, [1, 1, 1])
    for _ in range(digits_each_half):
        x = run_bars(im, x, y0, y1, [1 + next(g), 1, 1 + next(g), 1], dark_first=False)
    x = run_bars(im, x, y0, y1 + 5, [1, 1, 1, 1, 1], dark_first=False)
    for _ in range(digits_each_half):
        x = run_bars(im, x, y0, y1, [1 + next(g), 1, 1 + next(g), 1])
    return run_bars(im, x, y0, y1 + 5, [1, 1, 1])


def family_ean():
    im = card()
    text_line(im, 7, 12, 47)
    end = ean_like(im, 14, 12, 45, 3, 11)
    text_line(im, 17, end - 2, 47)
    return im


def family_upc():
    im = card()
    g = modules(4)
    x = run_bars(im, 10, 12, 50, [1, 1, 1, 1, 2, 2, 1], dark_first=True)   # guard and first digit, long
    for _ in range(2):
        x = run_bars(im, x, 12, 45, [1 + next(g), 1, 1 + next(g), 1], dark_first=False)
    x = run_bars(im, x, 12, 50, [1, 1, 1, 1, 1], dark_first=False)
    for _ in range(2):
        x = run_bars(im, x, 12, 45, [1 + next(g), 1, 1 + next(g), 1])
    x = run_bars(im, x, 12, 50, [2, 1, 2, 1, 1, 1, 1])
    text_line(im, 5, 9, 44)
    text_line(im, x + 1, x + 5, 44)
    return im


def family_isbn():
    im = card()
    text_line(im, 9, 44, 8)
    end = ean_like(im, 8, 14, 46, 2, 21)
    g = modules(5)
    x = end + 3
    while x < 56:   # the price add-on, shorter, beside the main symbol
        x = run_bars(im, x, 20, 51, [1 + next(g), 1])
    text_line(im, end + 3, 56, 15)
    return im


def family_issn():
    im = card()
    text_line(im, 9, 40, 8)
    end = ean_like(im, 8, 14, 46, 2, 31)
    g = modules(6)
    x = end + 3
    for _ in range(4):   # the 2-digit issue add-on
        x = run_bars(im, x, 20, 51, [1 + next(g), 1])
    text_line(im, end + 3, x, 15)
    return im


def family_itf():
    im = card()
    im.rect(8, 12, 56, 15, BLACK)    # the bearer bars round the symbol
    im.rect(8, 43, 56, 46, BLACK)
    im.rect(8, 12, 11, 46, BLACK)
    im.rect(53, 12, 56, 46, BLACK)
    g = modules(8)
    x = 14
    while x < 50:
        x = run_bars(im, x, 15, 43, [1 + 2 * next(g), 1 + 2 * next(g)])
    text_line(im, 12, 52, 49)
    return im


def two_widths(im, y0, y1, seed, gap_every=0):
    g = modules(seed)
    x, n = 9, 0
    while x < 53:
        w = 3 if next(g) else 1
        if n % 2 == 0:
            im.rect(x, y0, x + w, y1, BLACK)
        x += w
        n += 1
        if gap_every and n % gap_every == 0:
            x += 2
            n += 1 if n % 2 else 0


def family_code39():
    im = card()
    two_widths(im, 12, 44, 39)
    text_line(im, 14, 50, 48)
    return im


def family_code128():
    im = card()
    g = modules(128)
    x = 9
    while x < 54:
        x = run_bars(im, x, 12, 44, [1 + next(g) + next(g), 1 + next(g)])
    text_line(im, 12, 52, 48)
    return im


def family_codabar():
    im = card()
    two_widths(im, 12, 44, 9, gap_every=7)
    text_line(im, 14, 50, 48)
    return im


def four_state(im, x0, x1, step, width, seed):
    g = modules(seed)
    for x in range(x0, x1, step):
        up, down = next(g), next(g)
        im.rect(x, 22 if up else 28, x + width, 42 if down else 36, BLACK)


def family_intelligent_mail():
    im = card()
    four_state(im, 8, 56, 2, 1, 65)
    text_line(im, 10, 54, 47)
    return im


def family_royal_mail():
    im = card()
    four_state(im, 9, 55, 4, 2, 4)
    return im


def matrix(im, x0, y0, size, scale, finder, seed):
    g = modules(seed)
    for j in range(size):
        for i in range(size):
            dark = finder(i, j)
            if dark is None:
                dark = next(g)
            if dark:
                im.rect(x0 + i * scale, y0 + j * scale, x0 + (i + 1) * scale, y0 + (j + 1) * scale, BLACK)


def family_qr():
    im = card()
    n = 21

    def finder(i, j):
        for fx, fy in ((0, 0), (n - 7, 0), (0, n - 7)):
            if fx - 1 <= i <= fx + 7 and fy - 1 <= j <= fy + 7:
                di, dj = i - fx, j - fy
                if not (0 <= di <= 6 and 0 <= dj <= 6):
                    return 0   # the light ring round each finder
                ring = max(abs(di - 3), abs(dj - 3))
                return 1 if ring != 2 else 0
        if i == 6 or j == 6:
            return (i + j + 1) % 2   # the timing patterns
        return None

    matrix(im, 11, 11, n, 2, finder, 11)
    return im


def family_databar():
    im = card()
    g = modules(12)
    for y0, y1 in ((12, 29), (32, 49)):   # two stacked rows with a separator between
        x = 9
        x = run_bars(im, x, y0, y1, [1, 1])
        while x < 54:
            x = run_bars(im, x, y0, y1, [1 + next(g) + next(g), 1 + next(g)])
    for x in range(9, 55, 2):
        im.rect(x, 30, x + 1, 31, BLACK)
    return im


def family_datamatrix():
    im = card()
    n = 16

    def finder(i, j):
        if i == 0 or j == n - 1:
            return 1   # the solid L
        if j == 0:
            return i % 2 == 0   # the clock tracks
        if i == n - 1:
            return (n - 1 - j) % 2 == 1
        return None

    matrix(im, 8, 8, n, 3, finder, 13)
    return im


FAMILY_PICTURES = {
    1: family_ean, 2: family_itf, 3: family_isbn, 4: family_upc, 5: family_code39, 6: family_intelligent_mail,
    7: family_code128, 8: family_issn, 9: family_codabar, 10: family_royal_mail, 11: family_qr,
    12: family_databar, 13: family_datamatrix,
}


def about():
    # The version number and the start-up's status line are written at the top
    # in dark text, so the top stays white and the blue band comes under them.
    im = Img(338, 283, WHITE)
    im.vgrad(0, 66, 338, 126, (40, 80, 170), (90, 140, 220))
    bars(im, 59, 150, 279, 240, seed=3)
    for x in range(59, 279):
        im.set(x, 250, EDGE)
    return im


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--icon":
        # The build's desktop icons: tools/make_pictures.py --icon SIZE FILE.
        app_icon(int(sys.argv[2])).png(sys.argv[3])
        return
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Resources")
    pictures = {
        "KeyUp": key(False), "Keydown": key(True),
        "DelKeyUp.png": key(False, True), "DelKeydown": key(True, True),
        "QMbutton.png": help_button(False), "QMbuttonDk.png": help_button(True),
        "rotateicon.png": rotate(False), "rotateicondown.png": rotate(True),
        "topleft": origin(50, 24, "topleft"), "botleftt": origin(50, 24, "botleft"),
        "toprightt": origin(50, 24, "topright"), "botrightt": origin(50, 24, "botright"),
        "toplef.png": origin(51, 29, "topleft"), "botleft.png": origin(51, 29, "botleft"),
        "topright.png": origin(51, 29, "topright"), "botright.png": origin(51, 29, "botright"),
        "locked": icon16("locked"), "NoWrite": icon16("NoWrite"),
        "rgbpict": icon16("rgbpict"), "cmykpict": icon16("cmykpict"),
        "LeftArr": arrow("left"), "RightArr": arrow("right"), "UpArr": arrow("up"), "DownArr": arrow("down"),
        "VRX41": app_icon(), "AboutVRX4": about(),
    }
    for family, draw in FAMILY_PICTURES.items():
        pictures["Family%d.png" % family] = draw()
    for name, im in pictures.items():
        im.png(os.path.join(out, name))


if __name__ == "__main__":
    main()
