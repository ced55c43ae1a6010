#!/usr/bin/env python3
"""Draws Vlor's button pictures, logo and icon and writes them as XPM files beside this script.

Run it after changing a picture; the .xpm files it writes are what the program is built from.
Every picture uses colours of the classic 16-colour palette, button faces are light grey with a
raised bevel, and pressed faces have a sunken edge with their picture moved by one pixel.
"""

import math
from pathlib import Path

PALETTE = {
    ".": "#C0C0C0",  # button face
    "#": "#000000",
    "w": "#FFFFFF",
    "g": "#808080",
    "r": "#FF0000",
    "R": "#800000",
    "y": "#FFFF00",
    "o": "#808000",
    "b": "#0000FF",
    "n": "#000080",
    "c": "#00FFFF",
    "t": "#008080",
    "G": "#00FF00",
    "d": "#008000",
    "m": "#FF00FF",
    "p": "#800080",
    " ": "None",
}


class Canvas:
    def __init__(self, width, height, fill="."):
        self.width = width
        self.height = height
        self.rows = [[fill] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = colour

    def get(self, x, y):
        return self.rows[y][x]

    def fill(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def hline(self, x0, x1, y, colour):
        self.fill(x0, y, x1, y, colour)

    def vline(self, x, y0, y1, colour):
        self.fill(x, y0, x, y1, colour)

    def frame(self, x0, y0, x1, y1, colour):
        self.hline(x0, x1, y0, colour)
        self.hline(x0, x1, y1, colour)
        self.vline(x0, y0, y1, colour)
        self.vline(x1, y0, y1, colour)

    def line(self, x0, y0, x1, y1, colour):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.put(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def polygon(self, points, colour):
        """Fills the polygon by the even-odd rule, sampling pixel centres."""
        ys = [p[1] for p in points]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            cy = y + 0.5
            xs = []
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay <= cy < by) or (by <= cy < ay):
                    xs.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for left, right in zip(xs[::2], xs[1::2]):
                for x in range(int(left + 0.5), int(right + 0.5)):
                    self.put(x, y, colour)

    def art(self, x0, y0, lines, mapping=None):
        """Copies character art; blanks are left alone, other characters name palette colours."""
        for dy, row in enumerate(lines):
            for dx, ch in enumerate(row):
                if ch == " ":
                    continue
                self.put(x0 + dx, y0 + dy, mapping.get(ch, ch) if mapping else ch)

    def xpm(self, name):
        used = sorted({c for row in self.rows for c in row}, key=list(PALETTE).index)
        assert len(used) <= 16, name
        out = ["/* XPM */", f"static const char* const {name}[] = {{"]
        out.append(f'    "{self.width} {self.height} {len(used)} 1",')
        out += [f'    "{c} c {PALETTE[c]}",' for c in used]
        out += ['    "' + "".join(row) + '",' for row in self.rows]
        out[-1] = out[-1].rstrip(",")
        out.append("};")
        return "\n".join(out) + "\n"


def raised_face(width, height):
    """A button face: black outline, two pixels of light on the top and left, two of shade on the
    bottom and right."""
    c = Canvas(width, height)
    c.frame(0, 0, width - 1, height - 1, "#")
    for i in (1, 2):
        c.hline(1, width - 1 - i, i, "w")
        c.vline(i, 1, height - 1 - i, "w")
        c.hline(i, width - 2, height - 1 - i, "g")
        c.vline(width - 1 - i, i, height - 2, "g")
    return c


def sunken_face(width, height):
    """The same face held down: the shade runs along the top and left only."""
    c = Canvas(width, height)
    c.frame(0, 0, width - 1, height - 1, "#")
    c.hline(1, width - 2, 1, "g")
    c.vline(1, 1, height - 2, "g")
    return c


def button(width, height, draw, pressed=False, focused=False):
    """A face with its picture; a pressed picture sits one pixel lower and further right."""
    face = sunken_face(width, height) if pressed else raised_face(width, height)
    shift = 1 if pressed else 0
    picture = Canvas(width, height, " ")
    draw(picture)
    for y in range(height):
        for x in range(width):
            colour = picture.get(x, y)
            if colour != " ":
                face.put(x + shift, y + shift, colour)
    # Keep the outline whole where a shifted picture would run over it.
    face.frame(0, 0, width - 1, height - 1, "#")
    if focused:
        for x in range(3, width - 3, 2):
            face.put(x, 3, "#")
            face.put(x, height - 4, "#")
        for y in range(3, height - 3, 2):
            face.put(3, y, "#")
            face.put(width - 4, y, "#")
    return face


PIPS = {
    1: [(1, 1)],
    2: [(0, 0), (2, 2)],
    3: [(0, 0), (1, 1), (2, 2)],
    4: [(0, 0), (2, 0), (0, 2), (2, 2)],
    5: [(0, 0), (2, 0), (1, 1), (0, 2), (2, 2)],
    6: [(0, 0), (2, 0), (0, 1), (2, 1), (0, 2), (2, 2)],
}


def die(c, x, y, size, depth, face_value):
    """A red die seen from the front and a little from above right: front face, top and side."""
    # Top and right sides in dark red, drawn as slanted bands behind the front face.
    for i in range(1, depth + 1):
        c.hline(x + i, x + size - 1 + i, y - i, "R")
        c.vline(x + size - 1 + i, y - i, y + size - 1 - i, "R")
    # The top side catches more light than the right one.
    for i in range(1, depth + 1):
        c.hline(x + i + 1, x + size - 2 + i, y - i, "r" if i < depth else "R")
    c.line(x, y, x + depth, y - depth, "#")
    c.line(x + size - 1, y, x + size - 1 + depth, y - depth, "#")
    c.line(x + size - 1, y + size - 1, x + size - 1 + depth, y + size - 1 - depth, "#")
    c.hline(x + depth, x + size - 1 + depth, y - depth, "#")
    c.vline(x + size - 1 + depth, y - depth, y + size - 1 - depth, "#")
    # The front face, lit from the top left.
    c.fill(x, y, x + size - 1, y + size - 1, "r")
    c.frame(x, y, x + size - 1, y + size - 1, "#")
    c.hline(x + 1, x + size - 3, y + 1, "w")
    c.vline(x + 1, y + 1, y + size - 3, "w")
    c.hline(x + 2, x + size - 2, y + size - 2, "R")
    c.vline(x + size - 2, y + 2, y + size - 2, "R")
    step = (size - 4) // 3
    for col, row in PIPS[face_value]:
        px = x + 3 + step * col
        py = y + 3 + step * row
        c.fill(px, py, px + 3, py + 3, "w")
        for cx, cy in ((px, py), (px + 3, py), (px, py + 3)):
            c.put(cx, cy, "r")
        c.put(px + 3, py + 3, "R")


def draw_dice(c):
    die(c, 6, 9, 22, 4, 5)
    die(c, 33, 12, 22, 4, 3)


def draw_delete(c):
    # Two crossed red bars, outlined in black, with a dark red edge on their lower right.
    bars = union(polygon_shape([(6, 8), (8, 6), (25, 23), (23, 25)]),
                 polygon_shape([(23, 6), (25, 8), (8, 25), (6, 23)]))
    shape = mask(lambda x, y: bars(x - 0.5, y - 0.5), 31, 31)
    for y, row in enumerate(shape):
        for x, ch in enumerate(row):
            if ch == "#":
                below_right = y + 1 < 31 and x + 1 < 31 and shape[y + 1][x + 1] == "#"
                c.put(x, y, "r" if below_right else "R")
    for y in range(31):
        for x in range(31):
            if shape[y][x] != "#" and any(0 <= y + dy < 31 and 0 <= x + dx < 31
                                          and shape[y + dy][x + dx] == "#"
                                          for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                c.put(x, y, "#")


def draw_replace(c):
    # The cabinet: a red box with a window of three reels showing sevens, and a tray below.
    x0, y0, x1, y1 = 4, 8, 21, 26
    c.fill(x0, y0, x1, y1, "r")
    c.frame(x0, y0, x1, y1, "#")
    c.hline(x0 + 1, x1 - 1, y1 - 1, "R")
    c.vline(x1 - 1, y0 + 1, y1 - 1, "R")
    c.hline(x0 + 1, x1 - 2, y0 + 1, "w")
    c.vline(x0 + 1, y0 + 1, y1 - 2, "w")
    # A yellow sign on top.
    c.fill(x0 + 2, y0 - 3, x1 - 2, y0 - 1, "y")
    c.frame(x0 + 2, y0 - 4, x1 - 2, y0, "#")
    c.hline(x0 + 3, x1 - 3, y0 - 1, "o")
    # Three reels of four by seven pixels behind black bars.
    c.fill(x0 + 2, y0 + 3, x1 - 2, y0 + 11, "#")
    seven = ["bbbb", "   b", "  b ", "  b ", " b  ", " b  "]
    for rx in (x0 + 3, x0 + 8, x0 + 13):
        c.fill(rx, y0 + 4, rx + 3, y0 + 10, "w")
        c.art(rx, y0 + 4, seven)
    # Pay-out tray.
    c.fill(x0 + 4, y1 - 5, x1 - 4, y1 - 3, "#")
    c.hline(x0 + 5, x1 - 5, y1 - 4, "y")
    # The lever on the right with its red knob.
    c.fill(x1 + 1, y0 + 9, x1 + 2, y0 + 12, "g")
    c.frame(x1 + 1, y0 + 8, x1 + 2, y0 + 13, "#")
    c.fill(x1 + 3, y0 - 1, x1 + 4, y0 + 10, "g")
    c.vline(x1 + 3, y0 - 1, y0 + 10, "w")
    c.vline(x1 + 5, y0, y0 + 10, "#")
    c.fill(x1 + 2, y0 - 5, x1 + 5, y0 - 2, "r")
    c.frame(x1 + 2, y0 - 5, x1 + 5, y0 - 2, "#")
    c.put(x1 + 3, y0 - 4, "w")


def draw_copy(c):
    # A brown board with a sheet of paper, a metal clip and a red arrow pointing into it.
    x0, y0, x1, y1 = 9, 6, 25, 26
    c.fill(x0, y0, x1, y1, "o")
    c.frame(x0, y0, x1, y1, "#")
    c.fill(x0 + 2, y0 + 3, x1 - 2, y1 - 2, "w")
    c.frame(x0 + 2, y0 + 3, x1 - 2, y1 - 2, "g")
    for ly in range(y0 + 7, y1 - 3, 2):
        c.hline(x0 + 4, x1 - 4, ly, "g")
    c.fill(x0 + 5, y0 - 2, x1 - 5, y0 + 2, "g")
    c.frame(x0 + 5, y0 - 2, x1 - 5, y0 + 2, "#")
    c.hline(x0 + 6, x1 - 6, y0 - 1, "w")
    c.fill(x0 + 7, y0 - 3, x1 - 7, y0 - 3, "#")
    # The arrow: a shaft from the left and a head over the paper.
    ay = 16
    c.fill(4, ay - 1, 13, ay + 1, "r")
    c.hline(4, 13, ay - 2, "#")
    c.hline(4, 13, ay + 2, "#")
    c.vline(3, ay - 2, ay + 2, "#")
    for i in range(6):
        c.vline(14 + i, ay - 5 + i, ay + 5 - i, "r")
        c.put(14 + i, ay - 6 + i, "#")
        c.put(14 + i, ay + 6 - i, "#")
    c.vline(14, ay - 6, ay + 6, "#")
    c.put(20, ay, "#")
    c.hline(5, 12, ay + 1, "R")
    for i in range(6):
        c.put(14 + i, ay + 5 - i, "R")


def polygon_shape(points):
    def inside(x, y):
        crossings = 0
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay <= y < by) or (by <= y < ay):
                if x < ax + (y - ay) * (bx - ax) / (by - ay):
                    crossings += 1
        return crossings % 2 == 1
    return inside


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def ring(cx, cy, rx, ry, thickness, keep=lambda angle: True):
    def inside(x, y):
        outer = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1
        inner = ((x - cx) / (rx - thickness)) ** 2 + ((y - cy) / (ry - thickness)) ** 2 <= 1
        return outer and not inner and keep(math.degrees(math.atan2(cy - y, x - cx)))
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def mask(shape, width, height):
    """Samples a shape four by four times a pixel; a pixel is set when half its samples are in."""
    rows = []
    for y in range(height):
        row = ""
        for x in range(width):
            hits = sum(shape(x + (i + 0.5) / 4, y + (j + 0.5) / 4) for i in range(4) for j in range(4))
            row += "#" if hits >= 8 else " "
        rows.append(row)
    return rows


# The word of the logo in a heavy upright face: cap height 22, x-height 15, strokes 5 wide.
LOGO_TOP, LOGO_BASE, LOGO_XTOP = 4, 26, 11
LOGO_LETTERS = {
    "V": (18, polygon_shape([(0, LOGO_TOP), (5.5, LOGO_TOP), (9, LOGO_BASE - 8), (12.5, LOGO_TOP),
                             (18, LOGO_TOP), (11.6, LOGO_BASE), (6.4, LOGO_BASE)])),
    "l": (5, box(0, LOGO_TOP, 5, LOGO_BASE)),
    "o": (15, ring(7.5, (LOGO_XTOP + LOGO_BASE) / 2, 7.5, (LOGO_BASE - LOGO_XTOP) / 2, 4.6)),
    "r": (12, union(box(0, LOGO_XTOP, 5, LOGO_BASE),
                    ring(10, LOGO_XTOP + 7.5, 10, 7.5, 4.6, lambda a: 35 <= a <= 150))),
}


def gem(c, x, y, size):
    """A cut gem seen from the side: a crown of facets over a pointed pavilion, in blues."""
    s = size
    table_l, table_r = x + s * 0.30, x + s * 0.70
    top, girdle, tip = y + s * 0.10, y + s * 0.38, y + s * 0.95
    left, right, mid = x + s * 0.02, x + s * 0.98, x + s * 0.50
    # Crown facets.
    c.polygon([(table_l, top), (table_r, top), (mid, girdle)], "c")
    c.polygon([(left, girdle), (table_l, top), (mid, girdle)], "w")
    c.polygon([(table_r, top), (right, girdle), (mid, girdle)], "b")
    c.polygon([(left, girdle), (table_l, top), (x + s * 0.18, girdle)], "c")
    c.polygon([(table_r, top), (right, girdle), (x + s * 0.82, girdle)], "n")
    # Pavilion facets.
    c.polygon([(left, girdle), (x + s * 0.30, girdle), (mid, tip)], "c")
    c.polygon([(x + s * 0.30, girdle), (mid, girdle), (mid, tip)], "b")
    c.polygon([(mid, girdle), (x + s * 0.70, girdle), (mid, tip)], "t")
    c.polygon([(x + s * 0.70, girdle), (right, girdle), (mid, tip)], "n")
    # Outline.
    pts = [(left, girdle), (table_l, top), (table_r, top), (right, girdle), (mid, tip)]
    ip = [(int(round(px)), int(round(py))) for px, py in pts]
    for (ax, ay), (bx, by) in zip(ip, ip[1:] + ip[:1]):
        c.line(ax, ay, bx, by, "#")
    gl = int(round(girdle))
    c.line(ip[0][0], gl, ip[3][0], gl, "n")
    c.line(ip[0][0], ip[0][1], ip[3][0], ip[3][1], "#")


def sparkle(c, x, y):
    c.put(x, y, "w")
    for d in (1, 2):
        c.put(x - d, y, "w" if d == 1 else "c")
        c.put(x + d, y, "w" if d == 1 else "c")
        c.put(x, y - d, "w" if d == 1 else "c")
        c.put(x, y + d, "w" if d == 1 else "c")


def draw_logo():
    c = Canvas(96, 34)
    gem(c, 1, 3, 29)
    sparkle(c, 9, 8)
    x = 34
    for letter in "Vlor":
        width, shape = LOGO_LETTERS[letter]
        art = mask(shape, width + 1, 34)
        # Drop shadow first, then the letter in navy with a lighter edge along its tops.
        c.art(x + 1, 1, art, {"#": "g"})
        c.art(x, 0, art, {"#": "n"})
        for dy, row in enumerate(art):
            for dx, ch in enumerate(row):
                if ch == "#" and all(art[above][dx] != "#" for above in range(dy)):
                    c.put(x + dx, dy, "b")
                    if dy + 1 < len(art) and art[dy + 1][dx] == "#":
                        c.put(x + dx, dy + 1, "b")
        x += width + 3
    return c


def draw_icon():
    c = Canvas(32, 32, " ")
    gem(c, 0, 1, 31)
    sparkle(c, 9, 6)
    return c


def main():
    here = Path(__file__).resolve().parent
    pictures = {
        "bitmap_1506": draw_logo(),
        "bitmap_1508": button(63, 39, draw_dice),
        "bitmap_3508": button(63, 39, draw_dice, pressed=True),
        "bitmap_5508": button(63, 39, draw_dice, focused=True),
        "bitmap_1512": button(31, 31, draw_replace),
        "bitmap_3512": button(31, 31, draw_replace, pressed=True),
        "bitmap_1513": button(31, 31, draw_delete),
        "bitmap_3513": button(31, 31, draw_delete, pressed=True),
        "bitmap_1514": button(31, 31, draw_copy),
        "bitmap_3514": button(31, 31, draw_copy, pressed=True),
        "icon_1": draw_icon(),
    }
    for name, canvas in pictures.items():
        (here / f"{name}.xpm").write_text(canvas.xpm(name))


if __name__ == "__main__":
    main()
