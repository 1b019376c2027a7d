#!/usr/bin/env python3
"""The game's one look: palette, rounded buttons and panels, the icon set.

Every shape is white to grey so that an image's colour tints it: the code that
turns a button green or grey at run time still does, and the palette lives in
the layouts' colours. docs/art-direction.md says what the pieces are for.

tools/art/paint_layouts.py uses it: it names these sprites in the layouts and
draws the ones named into frameworkdependencies/frameworkdependencies/ui.spriteatlas,
the bundle loaded at start-up and kept, so every screen can show them.
"""

import math
import os
import random
import struct
import zlib

from make_art import ROOT, polygon

ATLAS = os.path.join(ROOT, "frameworkdependencies", "frameworkdependencies", "ui.spriteatlas")

# ---------------------------------------------------------------- palette

PALETTE = {
    "night": "#1B2A4A",      # screen backdrops, dark panels
    "deep": "#121C33",       # masks, bars behind numbers
    "cream": "#FFF4DE",      # light panels and cards
    "sand": "#E9D6B0",       # card rims, quiet rows
    "ink": "#3A2412",        # text on cream and gold
    "white": "#FFFFFF",      # text on buttons and night
    "green": "#2E8B3A",      # go, claim, confirm
    "blue": "#2A63C9",       # secondary actions, tabs
    "purple": "#6B45C2",     # events, ranks
    "red": "#C62F3B",        # close, hard, warnings
    "orange": "#B34A0A",     # offers, festival
    "gold": "#F5C030",       # coins, stars, banners (with ink text)
    "pink": "#C23A7E",       # gifts
    "slate": "#56657F",      # disabled, grey buttons
}

# Layout units per sprite pixel: sprites are drawn at half the canvas's size and
# stretched, so their corners stay round at the size they are shown.
SHAPE_PIXELS = 96
ASPECTS = [0.2, 0.25, 0.33, 0.4, 0.5, 0.67, 0.8, 1, 1.25, 1.5, 2, 2.5, 3, 3.5, 4, 5, 6, 7, 8,
           10, 12]
# Corner radius as a share of the shorter side, for panels of every size.
PANEL_RADII = [0.04, 0.08, 0.16, 0.3]


def nearest(values, v):
    return min(values, key=lambda a: abs(math.log(a / v)))


def shape_name(kind, w, h):
    """The sprite that draws a rounded `kind` ("btn" or "panel") of w by h units."""
    aspect = nearest(ASPECTS, max(w, 1) / max(h, 1))
    tag = ("%g" % aspect).replace(".", "p")
    if kind == "btn":
        return "ui_btn_" + tag
    radius = nearest(PANEL_RADII, min(0.3, max(0.04, 32 / max(1, min(w, h)))))
    return "ui_panel_%s_r%d" % (tag, int(radius * 100))


# ---------------------------------------------------------------- drawing

def clamp(v):
    return max(0.0, min(1.0, v))


def rounded(x, y, w, h, r):
    """Signed distance to a rounded box filling 0..w by 0..h."""
    qx = abs(x - w / 2) - w / 2 + r
    qy = abs(y - h / 2) - h / 2 + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def png(w, h, pixel):
    """PNG bytes of a w by h picture; pixel(x, y) gives straight r, g, b, a in 0..1."""
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows += bytes(int(clamp(v) * 255 + 0.5) for v in pixel(x + 0.5, y + 0.5))

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def button_face(w, h, r):
    """The grey button's pixels: a face over a darker lip, tinted by whoever shows it."""
    lip = 0.1 * h

    def pixel(x, y):
        d = rounded(x, y, w, h, r)
        if d > 0.5:
            return (0, 0, 0, 0)
        a = clamp(0.5 - d)
        face = rounded(x, y, w, h - lip, r)
        if face > 0 or d > -2.0:
            g = 0.55  # the lip and the outline: the button's own colour, darker
        else:
            t = y / max(1, h - lip)
            g = 1.0 - 0.2 * t
            if face > -3.0:
                g = min(1.0, g + 0.12)  # a light edge round the face
        return (g, g, g, a)
    return pixel


def draw_shape(kind, aspect, radius):
    """A rounded button (a face over a darker lip) or a panel (a face in a rim)."""
    # Small corners get more pixels, so that they stay round when stretched.
    short = max(SHAPE_PIXELS, int(12 / radius))
    if aspect >= 1:
        h = short
        w = int(round(h * aspect))
    else:
        w = short
        h = int(round(w / aspect))
    r = radius * min(w, h)
    if kind == "btn":
        return png(w, h, button_face(w, h, r))

    def pixel(x, y):
        d = rounded(x, y, w, h, r)
        if d > 0.5:
            return (0, 0, 0, 0)
        a = clamp(0.5 - d)
        g = 1.0 - 0.05 * y / h
        if d > -3.0:
            g = 0.78  # the rim
        return (g, g, g, a)
    return png(w, h, pixel)


def draw_coloured_button(colour, aspect):
    """A rounded button already in a palette colour, for the faces the code swaps
    in by name (a start button's played and spent looks): shown untinted."""
    h = SHAPE_PIXELS
    w = int(round(h * aspect))
    face = button_face(w, h, 0.3 * h)
    tint = hexc(PALETTE[colour])

    def pixel(x, y):
        g = face(x, y)
        return (tint[0] * g[0], tint[1] * g[0], tint[2] * g[0], g[3])
    return png(w, h, pixel)


def draw_icon_button(colour, icon, place):
    """A square button of a palette colour with a white icon: in the middle, or in
    its upper part ("top") over a label the layout writes at its foot."""
    size = 128
    face = button_face(size, size, 0.3 * size)
    tint = hexc(PALETTE[colour])
    k, oy = (0.5, 0.36) if place == "top" else (0.7, 0.46)
    shape = ICONS[icon]()

    def pixel(x, y):
        g = face(x, y)
        if g[3] <= 0:
            return g
        c = [tint[i] * g[0] for i in range(3)]
        # The icon's 64-unit box, scaled to k of the button, centred at (0.5, oy).
        ix = (x - size * 0.5) / (size * k) * 64 + 32
        iy = (y - size * oy) / (size * k) * 64 + 32
        d = shape(ix, iy) * size * k / 64
        shadow = clamp(0.5 - shape(ix, iy - 2.5) * size * k / 64) * 0.35
        c = [v * (1 - shadow) for v in c]
        a = clamp(0.5 - d)
        c = [v + (1 - v) * a for v in c]
        return (c[0], c[1], c[2], g[3])
    return png(size, size, pixel)


def hexc(h):
    return tuple(int(h[i:i + 2], 16) / 255 for i in (1, 3, 5))


def draw_backdrop():
    """The screens' night backdrop, not tinted: a gradient with soft light spots."""
    w, h = 108, 192
    top, bottom = (0x2B, 0x44, 0x70), (0x14, 0x1F, 0x36)
    spots = [(20, 30, 40, 0.06), (90, 80, 50, 0.05), (40, 150, 45, 0.04)]

    def pixel(x, y):
        t = y / h
        c = [(top[i] + (bottom[i] - top[i]) * t) / 255 for i in range(3)]
        for cx, cy, rad, a in spots:
            k = clamp(1 - math.hypot(x - cx, y - cy) / rad) * a
            c = [v + (1 - v) * k for v in c]
        return (c[0], c[1], c[2], 1)
    return png(w, h, pixel)


# ---------------------------------------------------------------- icons
# Icons are white shapes on a soft shadow, drawn in a 64 by 64 box; an image's
# colour tints them.

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hw, hh, r=0):
    return lambda x, y: rounded(x - cx + hw, y - cy + hh, 2 * hw, 2 * hh, r)


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def cut(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def ring(f, width):
    return lambda x, y: abs(f(x, y) + width / 2) - width / 2


def star(cx, cy, r, inner=0.45, points=5):
    pts = []
    for i in range(points * 2):
        a = -math.pi / 2 + i * math.pi / points
        k = r if i % 2 == 0 else r * inner
        pts.append((cx + k * math.cos(a), cy + k * math.sin(a)))
    return polygon(pts)


def segment(ax, ay, bx, by, r):
    def f(x, y):
        ex, ey = bx - ax, by - ay
        t = max(0, min(1, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
        return math.hypot(x - ax - t * ex, y - ay - t * ey) - r
    return f


def spinner_arc():
    """A loading ring of 290 degrees with round ends, open just behind its head at the top."""
    cx, cy, r, w = 32, 32, 20, 3.5
    head, span = -math.pi / 2, math.radians(290)

    def f(x, y):
        a = (math.atan2(y - cy, x - cx) - head) % (2 * math.pi)
        if a <= span:
            return abs(math.hypot(x - cx, y - cy) - r) - w
        ends = [head, head + span]
        return min(math.hypot(x - cx - r * math.cos(e), y - cy - r * math.sin(e))
                   for e in ends) - w
    return f


def gear():
    teeth = [box(32, 32, 5, 25, 2)]
    spokes = [lambda x, y, k=k: box(0, 0, 5, 25, 2)(
        (x - 32) * math.cos(k) - (y - 32) * math.sin(k),
        (x - 32) * math.sin(k) + (y - 32) * math.cos(k)) for k in
        [i * math.pi / 4 for i in range(4)]]
    return cut(union(circle(32, 32, 19), *teeth, *spokes), circle(32, 32, 8))


def question():
    hook = cut(ring(circle(32, 24, 14), 8), box(18, 30, 14, 6))
    return union(hook, box(32, 40, 4, 6, 2), circle(32, 53, 5))


ICONS = {
    "gear": gear,
    "question": question,
    "coin": lambda: union(cut(circle(32, 32, 26), ring(circle(32, 32, 19), 3)),
                          box(32, 32, 4, 11, 2)),
    "star": lambda: star(32, 34, 28),
    "close": lambda: union(segment(16, 16, 48, 48, 6), segment(48, 16, 16, 48, 6)),
    "plus": lambda: union(box(32, 32, 6, 24, 3), box(32, 32, 24, 6, 3)),
    "play": lambda: polygon([(20, 12), (54, 32), (20, 52)]),
    "home": lambda: union(polygon([(32, 8), (58, 32), (6, 32)]),
                          cut(box(32, 44, 18, 14), box(32, 50, 6, 9))),
    "cart": lambda: union(polygon([(8, 14), (56, 18), (50, 40), (16, 40)]),
                          segment(4, 10, 12, 12, 3), circle(20, 52, 6), circle(46, 52, 6)),
    "gift": lambda: union(box(32, 42, 22, 16, 3), box(32, 24, 26, 6, 3),
                          circle(23, 13, 7), circle(41, 13, 7)),
    "trophy": lambda: union(cut(circle(32, 20, 18), box(32, 6, 20, 8)),
                            box(32, 40, 4, 8), box(32, 52, 14, 5, 2),
                            ring(circle(14, 22, 8), 4), ring(circle(50, 22, 8), 4)),
    "lock": lambda: union(box(32, 40, 20, 16, 4), ring(box(32, 22, 13, 14, 12), 6)),
    "calendar": lambda: cut(union(box(32, 36, 24, 22, 5), box(20, 12, 4, 7, 2),
                                  box(44, 12, 4, 7, 2)),
                            union(box(24, 40, 5, 5), box(40, 40, 5, 5))),
    "wheel": lambda: union(ring(circle(32, 32, 26), 6), circle(32, 32, 7),
                           *[segment(32, 32, 32 + 22 * math.cos(k), 32 + 22 * math.sin(k), 3)
                             for k in [i * math.pi / 3 for i in range(6)]]),
    "crown": lambda: polygon([(6, 50), (10, 18), (22, 32), (32, 10), (42, 32), (54, 18),
                              (58, 50)]),
    "video": lambda: union(box(26, 32, 20, 15, 4), polygon([(44, 32), (60, 20), (60, 44)])),
    "back": lambda: union(polygon([(8, 32), (30, 12), (30, 52)]), box(40, 32, 18, 7, 3)),
    "music": lambda: union(circle(20, 48, 9), box(27, 28, 3, 22), polygon([(27, 6), (50, 14),
                                                                           (50, 24), (27, 16)])),
    "flag": lambda: union(box(14, 34, 3, 26), polygon([(17, 10), (54, 20), (17, 32)])),
    "cloud": lambda: union(circle(22, 38, 12), circle(36, 28, 16), circle(48, 40, 10),
                           box(34, 44, 20, 6)),
    "person": lambda: union(circle(32, 20, 12), cut(circle(32, 60, 26), box(32, 62, 30, 6))),
    "hint": lambda: union(circle(32, 26, 18), box(32, 48, 9, 7, 2)),
    "bottle": lambda: union(box(32, 40, 15, 19, 7), box(32, 17, 7, 8, 2), box(32, 8, 9, 3, 1.5)),
    "picture": lambda: union(cut(box(32, 32, 26, 20, 4), box(32, 32, 21, 15, 2)),
                             polygon([(14, 46), (26, 28), (36, 40), (42, 34), (50, 46)]),
                             circle(44, 24, 4)),
    "spinner": lambda: spinner_arc(),
    "tick": lambda: union(segment(14, 34, 27, 47, 6), segment(27, 47, 51, 19, 6)),
    "infinity": lambda: union(ring(circle(20, 32, 13), 7), ring(circle(44, 32, 13), 7),
                              segment(26, 24, 38, 40, 3.5), segment(26, 40, 38, 24, 3.5)),
    "flame": lambda: union(polygon([(32, 4), (48, 26), (52, 42), (12, 42), (16, 26)]),
                           circle(32, 42, 20)),
    "globe": lambda: union(ring(circle(32, 32, 25), 5), box(32, 32, 25, 2.5),
                           ring(lambda x, y: math.hypot((x - 32) * 2.2, y - 32) - 25, 5)),
}


def draw_plate(top, bottom, rim):
    """The level plate: a night plate in a gold rim, for a light title and number."""
    w, h = 480, 130
    r = 40
    top, bottom, rim = hexc(top), hexc(bottom), hexc(rim)

    def pixel(x, y):
        d = rounded(x, y, w, h, r)
        if d > 0.5:
            return (0, 0, 0, 0)
        a = clamp(0.5 - d)
        if d > -7:
            k = 0.75 + 0.25 * (1 - y / h)
            return (rim[0] * k, rim[1] * k, rim[2] * k, a)
        t = y / h
        c = [top[i] + (bottom[i] - top[i]) * t for i in range(3)]
        if d > -10:
            c = [v * 0.7 for v in c]  # a dark line inside the rim
        return (c[0], c[1], c[2], a)
    return png(w, h, pixel)


# The level plates: the code picks "level" for the first background, "level_theme2" for the others.
PLATES = {"level": ("#2E4677", "#16223F", "#F5C030"),
          "level_theme2": ("#4B3380", "#241640", "#D9DEE8")}
PLATE_ATLASES = [os.path.join(ROOT, "general", "general", "general.spriteatlas"),
                 os.path.join(ROOT, "settlementbetalayer", "settlementbetalayer",
                              "settlementbetalayer.spriteatlas")]


def write_plates():
    for name, colours in PLATES.items():
        data = draw_plate(*colours)
        for atlas in PLATE_ATLASES:
            with open(os.path.join(atlas, name + ".png"), "wb") as f:
                f.write(data)
    with open(os.path.join(PLATE_ATLASES[1], "celebration.png"), "wb") as f:
        f.write(draw_celebration())
    with open(os.path.join(PLATE_ATLASES[1], "celebration_confetti.png"), "wb") as f:
        f.write(draw_confetti())


def confetti_pieces(w, h, count, seed):
    """Confetti in lightened palette colours: (x, y, angle, shape, colour)."""
    rnd = random.Random(seed)
    # Lighter than the palette's buttons, to sparkle on the night backdrop.
    colours = [tuple(v + (1 - v) * 0.35 for v in hexc(PALETTE[k]))
               for k in ("gold", "pink", "blue", "green", "purple", "orange")]
    return [(rnd.uniform(6, w - 6), rnd.uniform(0, h), rnd.uniform(0, math.pi), rnd.random(),
             colours[i % len(colours)]) for i in range(count)]


def piece_distance(px, py, piece):
    x, y, angle, shape, _ = piece
    dx, dy = px - x, py - y
    u = dx * math.cos(angle) + dy * math.sin(angle)
    v = -dx * math.sin(angle) + dy * math.cos(angle)
    if shape < 0.55:  # a strip
        return rounded(u + 4.5, v + 1.6, 9, 3.2, 1)
    if shape < 0.8:  # a dot
        return math.hypot(dx, dy) - 2.4
    return star(0, 0, 4.5)(u, v)


def draw_celebration():
    """The won level's light over the level end's backdrop: soft rays and a glow from
    the banner, stretched over the screen (a quarter of the canvas's size). Its
    confetti falls over it (`celebration_confetti`)."""
    w, h = 270, 480
    cx, cy = 135, 70  # the banner's middle
    rays = 14

    def pixel(x, y):
        dx, dy = x - cx, y - cy
        dist = math.hypot(dx, dy)
        a = math.atan2(dy, dx)
        ray = 0.5 + 0.5 * math.cos(a * rays)
        fade = clamp(1 - dist / 330)
        glow = clamp(1 - dist / 150) ** 2
        alpha = 0.10 * ray * fade * clamp((dist - 20) / 40) + 0.22 * glow
        return (1.0, 0.93, 0.72, alpha)
    return png(w, h, pixel)


def draw_confetti():
    """The level end's falling confetti: a strip down the middle three fifths of the
    screen (a quarter of its 648 x 1920 units), clear of the side columns' words, that
    joins its own top to its foot, so a copy above it falls on without a seam."""
    w, h = 162, 480
    pieces = confetti_pieces(w, h, 44, 7)

    def pixel(x, y):
        c, alpha = (0.0, 0.0, 0.0), 0.0
        for p in pieces:
            if abs(x - p[0]) > 6:
                continue
            for shift in (-h, 0, h):  # the seam: a piece past the foot shows at the top
                q = (p[0], p[1] + shift) + p[2:]
                if abs(y - q[1]) > 6:
                    continue
                k = clamp(0.5 - piece_distance(x, y, q))
                if k > 0:
                    c = tuple(c[i] * (1 - k) + p[4][i] * k for i in range(3))
                    alpha = alpha * (1 - k) + 0.95 * k
        return (c[0], c[1], c[2], alpha)
    return png(w, h, pixel)


def draw_icon(name):
    shape = ICONS[name]()

    def pixel(x, y):
        d = shape(x, y)
        a = clamp(0.5 - d)
        if a >= 1:
            return (1, 1, 1, 1)
        s = clamp(0.5 - shape(x, y - 2.5) + 0.5) * 0.35  # shadow below
        out = a + s * (1 - a)
        if out <= 0:
            return (0, 0, 0, 0)
        g = a / out
        return (g, g, g, out)
    return png(64, 64, pixel)


def draw_garland():
    """A leafy garland hanging from a screen's top edge: a rope that sags between
    three hooks and leaves along it in two greens, for a shop's header."""
    w, h = 540, 64
    green, light = hexc(PALETTE["green"]), tuple(v + (1 - v) * 0.3 for v in hexc(PALETTE["green"]))

    def rope_y(x):
        t = (x % 180) / 180
        return 10 + 22 * math.sin(math.pi * t)

    leaves = []
    for i in range(36):
        x = 8 + i * 15
        y = rope_y(x)
        side = 1 if i % 2 else -1
        leaves.append((x, y + 7 * side, 0.9 * side + 0.4, light if i % 3 else green))

    def pixel(x, y):
        c, a = (0, 0, 0), 0.0
        d = abs(y - rope_y(x)) - 1.6
        k = clamp(0.5 - d)
        if k > 0:
            c, a = (0.35, 0.25, 0.12), k
        for lx, ly, angle, colour in leaves:
            if abs(x - lx) > 12 or abs(y - ly) > 12:
                continue
            u = (x - lx) * math.cos(angle) + (y - ly) * math.sin(angle)
            v = -(x - lx) * math.sin(angle) + (y - ly) * math.cos(angle)
            dl = math.hypot(u / 9, v / 4.5) - 1
            k = clamp(0.5 - dl * 4)
            if k > 0:
                shade = 0.85 + 0.15 * (v < 0)
                c = tuple(c[i] * (1 - k) + colour[i] * shade * k for i in range(3))
                a = a + (1 - a) * k
        return (c[0], c[1], c[2], a)
    return png(w, h, pixel)


def draw_glow():
    """A soft round light spot, white, fading to nothing at its rim: the backdrop's
    light spots, for a screen's decorations."""
    size = 64

    def pixel(x, y):
        t = clamp(1 - math.hypot(x - size / 2, y - size / 2) / (size / 2))
        return (1, 1, 1, t * t * (3 - 2 * t))
    return png(size, size, pixel)


def draw_fade():
    """A vertical fade, whole over its upper half and clearing to its foot: the edge
    of a list fading into what lies behind it."""
    h = 64

    def pixel(x, y):
        t = clamp(2 - 2 * y / h)
        return (1, 1, 1, t * t * (3 - 2 * t))
    return png(4, h, pixel)


def draw_badge(colour, icon):
    """A round badge already in a palette colour: a disc with a white rim and a soft
    shade, and a white icon in it ("dot": none), shown untinted."""
    size = 64
    tint = hexc(PALETTE[colour])
    shape = ICONS[icon]() if icon != "dot" else None

    def pixel(x, y):
        d = math.hypot(x - 32, y - 32) - 29
        if d > 0.5:
            return (0, 0, 0, 0)
        a = clamp(0.5 - d)
        if d > -4.5:
            return (1, 1, 1, a)  # the rim
        k = 1.0 - 0.18 * (y / size)
        c = [tint[i] * k for i in range(3)]
        if shape:
            ix, iy = (x - 32) / 0.62 + 32, (y - 32) / 0.62 + 32
            t = clamp(0.5 - shape(ix, iy) * 0.62)
            c = [v + (1 - v) * t for v in c]
        return (c[0], c[1], c[2], a)
    return png(size, size, pixel)


def draw_tab(icon, count):
    """A tab pinned on a button's top edge: a rounded strip with a light upper half
    and a darker rim, and `count` icons in the middle in a dark shade of the tab's
    colour (ink on gold when tinted gold)."""
    w, h = 220, 70
    r = 0.5 * h
    shape = ICONS[icon]()
    k = 0.62 * h / 64  # the icon's 64-unit box, in tab pixels
    gap = 0.72 * h
    centres = [w / 2 + (i - (count - 1) / 2) * gap for i in range(count)]

    def pixel(x, y):
        d = rounded(x, y, w, h, r)
        if d > 0.5:
            return (0, 0, 0, 0)
        a = clamp(0.5 - d)
        g = 1.0 if y < h * 0.45 else 0.9
        if d > -4.0:
            g = 0.62
        for cx in centres:
            ix, iy = (x - cx) / k + 32, (y - h / 2) / k + 32
            if 0 <= ix <= 64 and 0 <= iy <= 64:
                t = clamp(0.5 - shape(ix, iy) * k)
                g = g * (1 - t) + 0.3 * t
        return (g, g, g, a)
    return png(w, h, pixel)


def draw_rim(aspect):
    """A lit ring round a button of that aspect (corner 30 % of its short side),
    laid over it in the button's rect to mark it: tinted by its colour."""
    h = SHAPE_PIXELS
    w = int(round(h * aspect))
    r = 0.3 * h
    width = 0.09 * h

    def pixel(x, y):
        d = rounded(x, y, w, h, r)
        if d > 0.5 or d < -width - 0.5:
            return (0, 0, 0, 0)
        a = clamp(0.5 - d) * clamp(0.5 + d + width)
        g = 1.0 if d > -width * 0.55 else 0.8  # brighter outside, a shade within
        return (g, g, g, a)
    return png(w, h, pixel)


def shelf_scene(w, h, bottles, shelf, stars=0, seed=7):
    """PNG bytes of a scene of the game's bottles on a shelf, on clear ground: soft
    light behind them, a few stars above, each bottle a glass with a rim, a light
    streak, a cork and its liquid in bands of the palette. `bottles` are (centre x,
    foot y, width, height, colours from the foot up); `shelf` is (y, left, right)."""
    rng = random.Random(seed)
    dots = [(rng.uniform(0, w), rng.uniform(0, h * 0.55), rng.uniform(0.6, 1.4),
             rng.uniform(0.25, 0.7)) for _ in range(stars)]
    sy, sx0, sx1 = shelf
    glow_c = ((sx0 + sx1) / 2, sy - h * 0.12, (sx1 - sx0) * 0.6, h * 0.22)
    wood_top, wood_low = hexc("#C98B3C"), hexc("#7A4A1C")
    cork = hexc("#B07A45")

    def over(c, a, colour, k):
        """`colour` laid over (c, a) at coverage k (straight alpha)."""
        if k <= 0:
            return c, a
        out = a + k * (1 - a)
        mixk = k / out
        return tuple(c[i] * (1 - mixk) + colour[i] * mixk for i in range(3)), out

    def pixel(x, y):
        c, a = (0.0, 0.0, 0.0), 0.0
        gx, gy, grx, gry = glow_c
        t = clamp(1 - math.hypot((x - gx) / grx, (y - gy) / gry))
        c, a = over(c, a, (1, 0.95, 0.8), 0.22 * t * t)
        for dx, dy, r, k in dots:
            if abs(x - dx) < 3 and abs(y - dy) < 3:
                c, a = over(c, a, (1, 1, 1), k * clamp(r - math.hypot(x - dx, y - dy)))
        for cx, foot, bw, bh, colours in bottles:
            if abs(x - cx) > bw or y < foot - bh - bw or y > foot + 2:
                continue
            neck_w, neck_h = bw * 0.28, bh * 0.16
            body_top = foot - bh + neck_h
            body = rounded(x - (cx - bw / 2), y - body_top, bw, foot - body_top, bw * 0.32)
            neck = rounded(x - (cx - neck_w), y - (foot - bh), neck_w * 2, neck_h + bw * 0.3,
                           neck_w * 0.4)
            lip = rounded(x - (cx - neck_w - 2), y - (foot - bh - 1), neck_w * 2 + 4, 4, 2)
            glass = min(body, neck, lip)
            if glass > 1:
                continue
            # Cork above the lip.
            ck = rounded(x - (cx - neck_w + 1), y - (foot - bh - bw * 0.3),
                         neck_w * 2 - 2, bw * 0.3, 2)
            c, a = over(c, a, cork[:3], clamp(0.5 - ck))
            # Glass and liquid.
            c, a = over(c, a, (0.8, 0.9, 1.0), 0.22 * clamp(0.5 - glass))
            inner = rounded(x - (cx - bw / 2 + 3), y - (body_top + bh * 0.12), bw - 6,
                            foot - 3 - (body_top + bh * 0.12), bw * 0.26)
            if inner < 0.5:
                band = int((foot - 3 - y) / max(1, (foot - 3 - (body_top + bh * 0.12)) / len(colours)))
                band = max(0, min(len(colours) - 1, band))
                col = hexc(colours[band])
                shade = 0.85 + 0.15 * clamp((x - (cx - bw / 2)) / bw)
                c, a = over(c, a, tuple(v * shade for v in col[:3]), clamp(0.5 - inner))
            c, a = over(c, a, (1, 1, 1), 0.65 * clamp(0.5 - abs(glass + 1) + 0.5))
            streak = rounded(x - (cx - bw / 2 + 5), y - (body_top + bh * 0.2), 3,
                             (foot - body_top) * 0.6, 1.5)
            c, a = over(c, a, (1, 1, 1), 0.35 * clamp(0.5 - streak))
        # The shelf: a plank with a light top edge and a shadow under it.
        plank = rounded(x - sx0, y - sy, sx1 - sx0, 10, 3)
        if plank < 6 and y > sy + 6:
            c, a = over(c, a, (0, 0, 0), 0.25 * clamp(1 - (y - sy - 10) / 8))
        if plank < 0.5:
            tt = clamp((y - sy) / 10)
            col = tuple(wood_top[i] + (wood_low[i] - wood_top[i]) * tt for i in range(3))
            if y - sy < 2:
                col = tuple(min(1, v * 1.25) for v in col)
            c, a = over(c, a, col, clamp(0.5 - plank))
        return (c[0], c[1], c[2], a)
    return png(w, h, pixel)


BOTTLE_SETS = [["#2A63C9", "#F5C030", "#C62F3B", "#2E8B3A"],
               ["#C23A7E", "#2A63C9", "#2E8B3A", "#F5C030"],
               ["#F5C030", "#F5C030", "#F5C030", "#F5C030"],
               ["#2E8B3A", "#C62F3B", "#6B45C2", "#2A63C9"],
               ["#B34A0A", "#6B45C2", "#F5C030", "#C23A7E"]]


def draw_home_scene():
    """Home's field (a quarter of the canvas, stretched over it): a shelf of the
    game's bottles between the level plate and the play button, the middle one
    sorted and brightest, under a night sky's stars."""
    w, h = 270, 480
    # Clear of the side entries (shown in events), which stand beside the shelf.
    xs = [79, 107, 135, 163, 191]
    heights = [56, 64, 78, 64, 56]
    bottles = [(x, 292, 24 if i != 2 else 28, heights[i], BOTTLE_SETS[i])
               for i, x in enumerate(xs)]
    return shelf_scene(w, h, bottles, (292, 60, 210), stars=46)


def draw_loading_scene():
    """The loading screen's foot (a quarter of its 1080 x 560 units): a long shelf
    of small bottles in a warm light, under the progress bar and above the banner's strip."""
    w, h = 270, 140
    bottles = [(22 + i * 32, 100, 18, 38 + (i % 3) * 5, BOTTLE_SETS[i % len(BOTTLE_SETS)])
               for i in range(8)]
    return shelf_scene(w, h, bottles, (100, 0, 270), stars=0, seed=3)


def draw(name):
    """PNG bytes of the shared sprite `name` (a name shape_name or the icon set gives)."""
    if name == "ui_backdrop":
        return draw_backdrop()
    if name == "ui_glow":
        return draw_glow()
    if name == "ui_fade":
        return draw_fade()
    if name == "ui_garland":
        return draw_garland()
    if name == "ui_scene_home":
        return draw_home_scene()
    if name == "ui_scene_loading":
        return draw_loading_scene()
    if name.startswith("ui_icon_"):
        return draw_icon(name[len("ui_icon_"):])
    if name.startswith("ui_badge_"):
        colour, icon = name[len("ui_badge_"):].split("_")
        return draw_badge(colour, icon)
    if name.startswith("ui_tab_"):
        icon, count = name[len("ui_tab_"):].split("_")
        return draw_tab(icon, int(count))
    if name.startswith("ui_rim_"):
        return draw_rim(float(name[len("ui_rim_"):].replace("p", ".")))
    if name.startswith("ui_iconbtn_"):
        colour, icon, place = name[len("ui_iconbtn_"):].split("_")
        return draw_icon_button(colour, icon, place)
    parts = name.split("_")
    aspect = float(parts[2].replace("p", "."))
    if parts[1] == "btn":
        return draw_shape("btn", aspect, 0.3)
    return draw_shape("panel", aspect, int(parts[3][1:]) / 100)


def write_atlas(names):
    """Draws the sprites `names` into the shared atlas and removes the ones no layout uses."""
    os.makedirs(ATLAS, exist_ok=True)
    for old in os.listdir(ATLAS):
        if old.endswith(".png") and old[:-4] not in names:
            os.remove(os.path.join(ATLAS, old))
    for name in sorted(names):
        data = draw(name)
        path = os.path.join(ATLAS, name + ".png")
        if not os.path.exists(path) or open(path, "rb").read() != data:
            with open(path, "wb") as f:
                f.write(data)
