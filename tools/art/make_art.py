#!/usr/bin/env python3
"""Draws the game's art as PNG files, with the bottle skins' layouts.

Every picture is made from a few shapes (rounded boxes, ellipses, gradients)
measured as signed distances, so edges are smooth at any size. Writes into
assets/bundles, using only the Python standard library. The files are
committed; run this again after changing a look:

    python3 tools/art/make_art.py          # everything
    python3 tools/art/make_art.py 3 7      # only those bottle skins
    python3 tools/art/make_art.py looks    # only the play screen's and the layer's looks

What it writes:
- bottle/N/N.json: the layout of bottle skin N (0 to 20), and bottle/N/N.spriteatlas
  with the skin's shop pictures "bottleN", "bottle_festival_N", "bottle_festival_big_N";
- gamelayer/gamelayer/bottleskins.spriteatlas: what the bottles draw with (glass,
  highlight, cork, shadow of every skin, the growing bottle's glass and highlight of
  one to four slots), in the play screen's bundle, which stays loaded while bottles are shown;
- gamelayer/gamelayer/gamelayer.spriteatlas: the stream, surface and click-tip marks,
  the level-complete banner and the play screen's background;
- broadcastlayer/broadcastlayer: the tutorial finger and the toast's panel.
"""

import json
import sys
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "bundles")


# ---------------------------------------------------------------- pictures

class Picture:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]  # premultiplied

    def paint(self, coverage, colour):
        """Lays `colour` (r, g, b, a in 0..1, or a function of x, y) where coverage(x, y) > 0."""
        for y in range(self.h):
            for x in range(self.w):
                c = coverage(x + 0.5, y + 0.5)
                if c <= 0:
                    continue
                r, g, b, a = colour(x + 0.5, y + 0.5) if callable(colour) else colour
                a *= min(1.0, c)
                p = self.px[y * self.w + x]
                k = 1 - a
                p[0] = r * a + p[0] * k
                p[1] = g * a + p[1] * k
                p[2] = b * a + p[2] * k
                p[3] = a + p[3] * k

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        rows = bytearray()
        for y in range(self.h):
            rows.append(0)
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                if a > 1e-6:
                    r, g, b = r / a, g / a, b / a
                rows += bytes(int(max(0, min(1, v)) * 255 + 0.5) for v in (r, g, b, a))
        def chunk(kind, data):
            c = kind + data
            return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def edge(d, soft=1.0):
    """Coverage from a signed distance (negative inside), smoothed over `soft` pixels."""
    return max(0.0, min(1.0, 0.5 - d / soft))


def box(cx, cy, hw, hh, r):
    """Signed distance to a rounded box centred at (cx, cy)."""
    def f(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return f


def ellipse(cx, cy, rx, ry):
    def f(x, y):
        k = math.hypot((x - cx) / rx, (y - cy) / ry)
        return (k - 1) * min(rx, ry)
    return f


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def ring(f, width):
    return lambda x, y: abs(f(x, y) + width / 2) - width / 2


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def hexc(h, a=1.0):
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, a)


# ---------------------------------------------------------------- bottle skins

W, H = 130, 420          # the bottle's rectangle in layout units
CONTENT = (100, 340, 22)  # the liquid's box: width, height, bottom

GLASS_TINTS = ["CFE8FF", "D8F5E6", "FFE3C7", "E8DCFF", "FFD6E2", "D6F0F5", "F5F0C8",
               "E0E0E0", "C8E6FF", "FFE0F0", "DDF7D0", "FFD9B3", "D0D8FF", "F0D0FF",
               "C8F0E8", "FFF0C0", "E0F0FF", "FFE8E0", "E8FFE0", "F0E8FF", "D8E8F8"]
CORKS = [("cork", "B07A45"), ("cap", "9AA7B8"), ("stopper", "C8553D"), ("cork", "8A5A32"),
         ("cap", "D4AF37"), ("stopper", "3E7CB1"), ("wax", "A12A3A")]


def skin_shape(n):
    """Outline of skin n: body half-width, base radius, shoulder, neck half-width and
    the shoulder's curve height. Four families: round shoulders, square shoulders,
    a tall narrow neck, a wide mouth."""
    family = n % 4
    body = 58 + (n * 3) % 6            # 58 .. 63
    base = 18 + (n * 7) % 20           # 18 .. 37: keeps the liquid box inside
    neck = (30, 34, 24, 42)[family] + (n * 5) % 5
    shoulder = (366, 370, 360, 374)[family] + (n * 11) % 6
    curve = (22, 7, 26, 12)[family]
    return body, base, neck, shoulder, curve


def glass_outline(n, s=1.0):
    """Signed distance of skin n's glass, in picture pixels (y down), at scale s."""
    body, base, neck, shoulder, curve = skin_shape(n)
    top = 412
    bottom = 8
    body_box = box(W / 2 * s, (H - (bottom + shoulder) / 2) * s, body * s,
                   (shoulder - bottom) / 2 * s, base * s)
    neck_box = box(W / 2 * s, (H - (shoulder + top) / 2 + 6) * s, neck * s,
                   ((top - shoulder) / 2 + 6) * s, 8 * s)
    lip = box(W / 2 * s, (H - top + 4) * s, (neck + 5) * s, 5 * s, 4 * s)
    # Square upper corners under the shoulder's curve, so the two meet without a step.
    upper = box(W / 2 * s, (H - shoulder + base / 2) * s, body * s, base / 2 * s, 0.01)
    shoulders = ellipse(W / 2 * s, (H - shoulder) * s, body * s, curve * s)
    return union(body_box, upper, neck_box, lip, shoulders)


DECOR_COLOURS = ["F2B632", "E85D75", "5FC2E8", "8BD16B", "B58BEA", "FFFFFF", "F28C50"]


def draw_decoration(p, n):
    """What sets skin n apart above the liquid: a band, dots, stars or stripes."""
    kind = n % 5
    c = hexc(DECOR_COLOURS[n % len(DECOR_COLOURS)])
    body, base, neck, shoulder, curve = skin_shape(n)
    f = glass_outline(n)
    y0 = H - 362  # just above the highest liquid
    if kind == 1:
        band = box(W / 2, y0 - 4, body, 5, 0.01)
        p.paint(lambda x, y: edge(max(band(x, y), f(x, y) + 2)), c[:3] + (0.85,))
    elif kind == 2:
        for i in range(5):
            dot = ellipse(W / 2 - 40 + i * 20, y0 - 6 - (i % 2) * 8, 4, 4)
            p.paint(lambda x, y: edge(dot(x, y)), c[:3] + (0.8,))
    elif kind == 3:
        star = star_shape(W / 2 + 24, y0 - 10, 12)
        p.paint(lambda x, y: edge(star(x, y)), c[:3] + (0.9,))
    elif kind == 4:
        for i in range(4):
            stripe = lambda x, y, i=i: abs((x - y) - (i * 22 - 10 - y0 + W / 2 - 40)) / 1.41 - 3
            clip = box(W / 2, y0 - 8, body - 6, 8, 0.01)
            p.paint(lambda x, y, st=stripe: edge(max(st(x, y), clip(x, y))), c[:3] + (0.7,))


def draw_glass_back(n):
    p = Picture(W, H)
    f = glass_outline(n)
    tint = hexc(GLASS_TINTS[n % len(GLASS_TINTS)])
    p.paint(lambda x, y: edge(f(x, y)), (tint[0], tint[1], tint[2], 0.24))
    p.paint(lambda x, y: edge(ring(f, 3)(x, y)), (tint[0] * 0.8, tint[1] * 0.85, tint[2] * 0.9, 0.8))
    return p


def draw_glass_front(n):
    p = Picture(W, H)
    f = glass_outline(n)
    body, base, neck, shoulder, curve = skin_shape(n)
    # A highlight down the left side, brightest in the middle of its height.
    streak = box(W / 2 - body + 16, H / 2 + 10, 6, 150, 6)
    p.paint(lambda x, y: edge(max(streak(x, y), f(x, y) + 4), 2.5),
            lambda x, y: (1, 1, 1, 0.42 * (1 - abs((y - H / 2 - 10) / 160))))
    dot = ellipse(W / 2 - body + 16, H - 90, 5, 9)
    p.paint(lambda x, y: edge(dot(x, y), 1.5), (1, 1, 1, 0.35))
    p.paint(lambda x, y: edge(ring(f, 2)(x, y)), (1, 1, 1, 0.30))
    draw_decoration(p, n)
    return p


def short_glass_outline(slots):
    """The growing bottle's glass with `slots` of four slots: skin 0's neck and foot
    with the body shortened by the missing slots, in the layout's 116 x (84 + 80 slots)."""
    cut = (4 - slots) * 80
    f = glass_outline(0)
    split = 90  # below the shoulder's curve, where the walls run straight

    def short(x, y):
        y0 = y + 8
        return f(x + 7, y0 if y0 < split else y0 + cut)
    return short, 116, 84 + 80 * slots


def draw_short_glass(slots):
    """What lies behind the growing bottle's liquid, as a skin's back picture."""
    short, w, h = short_glass_outline(slots)
    p = Picture(w, h)
    tint = hexc(GLASS_TINTS[0])
    p.paint(lambda x, y: edge(short(x, y)), (tint[0], tint[1], tint[2], 0.24))
    p.paint(lambda x, y: edge(ring(short, 3)(x, y)), (tint[0] * 0.8, tint[1] * 0.85, tint[2] * 0.9, 0.8))
    return p


def draw_short_glass_front(slots):
    """What lies over the growing bottle's liquid, as a skin's front picture: its
    highlight and the glass's light rim."""
    short, w, h = short_glass_outline(slots)
    p = Picture(w, h)
    body = skin_shape(0)[0]
    streak = box(w / 2 - body + 16, h / 2 + 20, 6, h / 2 - 50, 6)
    p.paint(lambda x, y: edge(max(streak(x, y), short(x, y) + 4), 2.5), (1, 1, 1, 0.3))
    p.paint(lambda x, y: edge(ring(short, 2)(x, y)), (1, 1, 1, 0.30))
    return p


def draw_cork(n):
    style, colour = CORKS[n % len(CORKS)]
    c = hexc(colour)
    dark = tuple(v * 0.7 for v in c[:3]) + (1,)
    p = Picture(64, 44)
    if style == "cap":
        shape = box(32, 22, 31, 21, 7)
        p.paint(lambda x, y: edge(shape(x, y)), lambda x, y: mix(c, (1, 1, 1, 1), 0.35 * (1 - y / 44)))
        for i in range(1, 8):
            groove = box(i * 8, 22, 0.8, 17, 0.8)
            p.paint(lambda x, y: edge(groove(x, y)), dark[:3] + (0.5,))
    elif style == "stopper":
        shape = union(box(32, 28, 24, 16, 6), box(32, 9, 31, 8, 6))
        p.paint(lambda x, y: edge(shape(x, y)), lambda x, y: mix(c, (1, 1, 1, 1), 0.25 * (1 - y / 44)))
    elif style == "wax":
        shape = union(box(32, 24, 26, 19, 9), ellipse(14, 38, 8, 6), ellipse(46, 36, 6, 7))
        p.paint(lambda x, y: edge(shape(x, y)), lambda x, y: mix(c, (1, 1, 1, 1), 0.2 * (1 - y / 44)))
    else:
        # Cork: a slight taper and a few pores.
        def shape(x, y):
            hw = 24 + 6 * (1 - y / 44)
            return box(32, 22, hw, 21, 6)(x, y)
        p.paint(lambda x, y: edge(shape(x, y)), lambda x, y: mix(c, (1, 0.95, 0.85, 1), 0.25 * (1 - y / 44)))
        for (px, py) in [(18, 12), (40, 18), (28, 30), (46, 34), (22, 38), (34, 8)]:
            pore = ellipse(px, py, 2.2, 1.6)
            p.paint(lambda x, y: edge(pore(x, y)), dark[:3] + (0.7,))
    rim = box(32, 22, 31, 21, 7)
    p.paint(lambda x, y: edge(max(ring(rim, 2)(x, y), shape(x, y) if callable(shape) else 0)), dark[:3] + (0.35,))
    return p


def draw_shadow():
    p = Picture(140, 24)
    e = ellipse(70, 12, 66, 10)
    p.paint(lambda x, y: edge(e(x, y), 8), (0, 0, 0, 0.45))
    return p


def draw_icon(n, scale, liquids):
    """A shop picture of skin n: the glass with a few layers in it, and its cork."""
    w, h = int(W * scale), int(H * scale + 40 * scale)
    p = Picture(w, h)
    off = 40 * scale
    f0 = glass_outline(n, scale)
    f = lambda x, y: f0(x, y - off)
    cw, ch, cb = CONTENT
    for i, colour in enumerate(liquids):
        y1 = h - (cb + 80 * i) * scale
        y0 = y1 - 80 * scale
        band = box(w / 2, (y0 + y1) / 2, cw / 2 * scale, 40 * scale, 0.01)
        p.paint(lambda x, y: edge(max(band(x, y), f(x, y) + 4 * scale)), hexc(colour))
    back = draw_glass_back(n)
    tint = hexc(GLASS_TINTS[n % len(GLASS_TINTS)])
    p.paint(lambda x, y: edge(f(x, y)), (tint[0], tint[1], tint[2], 0.24))
    p.paint(lambda x, y: edge(ring(f, 3 * scale)(x, y)), (tint[0] * 0.8, tint[1] * 0.85, tint[2] * 0.9, 0.9))
    front = draw_glass_front(n)
    def front_at(x, y):
        u, v = int(x / scale), int((y - off) / scale)
        return front.px[v * W + u] if 0 <= u < W and 0 <= v < H else None
    p.paint(lambda x, y: (front_at(x, y) or (0, 0, 0, 0))[3],
            lambda x, y: (lambda q: (q[0] / q[3], q[1] / q[3], q[2] / q[3], 1) if q and q[3] > 0
                          else (0, 0, 0, 0))(front_at(x, y)))
    cork = draw_cork(n)
    cx0 = w / 2 - 32 * scale
    cy0 = off + (H - 442) * scale
    def cork_at(x, y):
        u, v = int((x - cx0) / scale), int((y - cy0) / scale)
        if 0 <= u < 64 and 0 <= v < 44:
            return cork.px[v * 64 + u]
        return None
    def cov(x, y):
        q = cork_at(x, y)
        return q[3] if q else 0
    def col(x, y):
        q = cork_at(x, y)
        return (q[0] / q[3], q[1] / q[3], q[2] / q[3], 1) if q and q[3] > 0 else (0, 0, 0, 0)
    p.paint(cov, col)
    del back
    return p


# The whole of the parent's rectangle.
FULL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}


def rect(x, y, w, h, anchor=None, pivot=None):
    r = {"position": [x, y], "size": [w, h]}
    if anchor:
        r["anchor"] = anchor
    if pivot:
        r["pivot"] = pivot
    return r


def text(value, size, colour="#FFFFFF", key=None, align="MiddleCenter", data=None):
    """A text's components: the text, and its language key when it has one, with the
    values (`data`) that fill the key's {0}, {1}..."""
    c = [{"type": "Text", "text": value, "fontSize": size, "color": colour,
          "alignment": align, "raycastTarget": False}]
    if key:
        c.append({"type": "LocalizationCtrl", "Key": key})
        if data:
            c[-1]["UserData"] = list(data)
    return c


def node(name, rect, components=None, children=None, active=True):
    n = {"name": name, "rect": rect}
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def image(colour, sprite=None):
    c = {"type": "Image", "color": colour, "raycastTarget": False}
    if sprite:
        c["sprite"] = sprite
    return c


def bottle_layout(name, slots, glass, sprites):
    """A bottle template of `slots` slots in a glass of `glass` (width, height) units,
    drawn by the sprites back, front, cork and shadow; every template has the four
    slot objects the view may colour, however many the glass holds."""
    cw, ch, cb = CONTENT
    cut = (4 - slots) * 80
    height, ch = H - cut, ch - cut
    slot = lambda i: node(str(i), {"anchor": [0.5, 0], "pivot": [0.5, 0], "size": [cw, 80]},
                          [image("#FFFFFF")],
                          [node("Up", {"anchor": [0.5, 0], "size": [cw, 8]}, [image("#FFFFFF")]),
                           node("Down", {"anchor": [0.5, 0], "size": [cw, 0]}, [image("#FFFFFF")])])
    column = lambda name, y, w, h: node(name, {"anchor": [0.5, 0], "pivot": [0.5, 0], "position": [0, y],
                                               "size": [w, h]}, [image("#FFFFFF")], active=False)
    back, front, cork, shadow = sprites
    return node(name, {"size": [W, height]}, [{"type": "BottleCtrl"}], [
        node("Shadow", {"anchor": [0.5, 0], "position": [0, -6], "size": [140, 24]},
             [image("#FFFFFF", shadow)]),
        node("Glass", {"position": [0, 0], "size": list(glass)}, [image("#FFFFFF", back)]),
        node("Content", {"anchor": [0.5, 0], "pivot": [0.5, 0], "position": [0, cb], "size": [cw, ch]},
             [{"type": "RectMask"}],
             [slot(i) for i in range(4)] + [
                 node("Baffle", {"anchor": [0.5, 0], "size": [112, 14]}, [image("#E8E8E8")], active=False),
                 node("Baffle1", {"anchor": [0.5, 0], "size": [44, 36]}, [image("#E8E8E8")], active=False),
                 node("IceCube", {"anchor": [0.5, 0], "position": [0, 40], "size": [90, 70]},
                      [image("#BFE9FFB0")], active=False),
                 node("Duck", {"size": [100, 80], "scale": 0.6}, [image("#FFD23F")], active=False)]),
        node("Highlight", {"position": [0, 0], "size": list(glass)}, [image("#FFFFFF", front)]),
        column("WaterColumnTop", height, 16, 150),
        column("WaterColumnBottom", cb, 16, height - cb),
        column("WaterColumnTopFaucet", height, 22, 150),
        column("WaterColumnBottomFaucet", cb, 22, height - cb),
        node("Cork", {"anchor": [0.5, 0], "pivot": [0.5, 0], "position": [0, height - 22], "size": [64, 44]},
             [image("#FFFFFF", cork)], active=False),
        node("Faucet", {"anchor": [0.5, 0], "position": [0, -28], "size": [60, 36]},
             [image("#9AA4AE")], active=False),
        node("FireWork", {"position": [0, 120], "size": [200, 200]},
             [{"type": "Particles"}], active=False),
        node("ClickImage", {"size": [W, height]}, [{"type": "Image", "color": "#FFFFFF00"}]),
    ])


def skin_layout(n):
    s = "skin%d_" % n
    return bottle_layout(str(n), 4, (W, H), (s + "back", s + "front", s + "cork", s + "shadow"))


# The special levels' templates (label and capacity levels, whatever skin is worn):
# skin 0's glass cut to their slots, as the growing bottle's, with its cork and shadow.
SPECIAL_TEMPLATES = {"label": 4, "short0": 4, "short1": 3}


def special_layout(name):
    slots = SPECIAL_TEMPLATES[name]
    _, w, h = short_glass_outline(slots)
    return bottle_layout(name, slots, (w, h), ("dynamic_glass_%d" % slots, "dynamic_front_%d" % slots,
                                               "skin0_cork", "skin0_shadow"))


# ---------------------------------------------------------------- play screen looks

def draw_stream():
    p = Picture(16, 64)
    b = box(8, 32, 6, 40, 6)
    p.paint(lambda x, y: edge(b(x, y), 1.5), lambda x, y: (1, 1, 1, 0.78 + 0.22 * (1 - abs(x - 8) / 8)))
    return p


def draw_surface():
    p = Picture(64, 8)
    p.paint(lambda x, y: 1, lambda x, y: (1, 1, 1, 0.95 - 0.6 * y / 8))
    return p


def draw_mark(ok):
    p = Picture(64, 64)
    disc = ellipse(32, 32, 28, 28)
    p.paint(lambda x, y: edge(disc(x, y), 6), (1, 1, 1, 0.55))
    p.paint(lambda x, y: edge(disc(x, y) + 6, 1.5), (1, 1, 1, 0.9))
    if ok:
        def tick(x, y):
            def seg(ax, ay, bx, by):
                t = max(0, min(1, ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)))
                return math.hypot(x - ax - t * (bx - ax), y - ay - t * (by - ay)) - 3.5
            return min(seg(20, 33, 29, 42), seg(29, 42, 45, 23))
        p.paint(lambda x, y: edge(tick(x, y)), (0.2, 0.25, 0.3, 0.85))
    else:
        def cross(x, y):
            u, v = x - 32, y - 32
            return min(abs(u - v), abs(u + v)) / math.sqrt(2) - 3 if max(abs(u), abs(v)) < 11 else 99
        p.paint(lambda x, y: edge(cross(x, y)), (0.2, 0.25, 0.3, 0.85))
    return p


def polygon(points):
    """Signed distance to a closed polygon (negative inside)."""
    def f(x, y):
        d = 1e9
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            t = max(0, min(1, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
            d = min(d, math.hypot(x - ax - t * ex, y - ay - t * ey))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -d if inside else d
    return f


def star_shape(cx, cy, r):
    """A five-pointed star, point up."""
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        k = r if i % 2 == 0 else r * 0.45
        pts.append((cx + k * math.cos(a), cy + k * math.sin(a)))
    return polygon(pts)


def draw_banner():
    p = Picture(820, 320)
    gold, light, dark = hexc("F2B632"), hexc("FFE08A"), hexc("B37A12")
    # Ribbon tails behind the plate.
    for sx in (-1, 1):
        tail = box(410 + sx * 330, 230, 70, 46, 10)
        p.paint(lambda x, y, t=tail: edge(t(x, y)), hexc("D9912A"))
    plate = box(410, 170, 330, 90, 36)
    p.paint(lambda x, y: edge(plate(x, y) - 6, 10), (0, 0, 0, 0.25))
    p.paint(lambda x, y: edge(plate(x, y)), lambda x, y: mix(light, gold, (y - 80) / 180))
    p.paint(lambda x, y: edge(ring(plate, 6)(x, y)), dark[:3] + (0.95,))
    inner = box(410, 170, 304, 66, 24)
    p.paint(lambda x, y: edge(ring(inner, 3)(x, y)), (1, 1, 1, 0.6))
    for cx, cy, r in [(410, 58, 46), (300, 74, 30), (520, 74, 30)]:
        st = star_shape(cx, cy, r)
        p.paint(lambda x, y, f=st: edge(f(x, y) - 4), dark[:3] + (0.9,))
        p.paint(lambda x, y, f=st: edge(f(x, y)), lambda x, y: mix(hexc("FFF6CF"), hexc("FFD34D"), (y - 20) / 80))
    return p


def draw_background():
    """A calm vertical gradient with soft light spots: no band behind the bottles."""
    p = Picture(108, 192)
    top, bottom = hexc("2B4470"), hexc("141F36")
    p.paint(lambda x, y: 1, lambda x, y: mix(top, bottom, y / 192))
    for (cx, cy, r, a) in [(20, 30, 40, 0.06), (90, 80, 50, 0.05), (40, 150, 45, 0.04)]:
        spot = ellipse(cx, cy, r, r)
        p.paint(lambda x, y: edge(spot(x, y), r), (1, 1, 1, a))
    return p


def draw_finger():
    p = Picture(120, 150)
    hand = union(box(52, 40, 13, 38, 13), box(64, 100, 36, 40, 20), box(88, 82, 10, 20, 10),
                 box(100, 90, 9, 18, 9), box(30, 92, 10, 22, 10))
    p.paint(lambda x, y: edge(hand(x, y) - 5, 2), (0.15, 0.2, 0.3, 0.6))
    p.paint(lambda x, y: edge(hand(x, y)), lambda x, y: mix(hexc("FFFFFF"), hexc("F4E1D2"), y / 150))
    p.paint(lambda x, y: edge(ring(hand, 3)(x, y)), hexc("5A4A44", 0.9))
    nail = box(52, 14, 7, 8, 6)
    p.paint(lambda x, y: edge(ring(nail, 2)(x, y)), hexc("C9A99A", 0.8))
    return p


def draw_panel():
    p = Picture(120, 120)
    b = box(60, 60, 56, 56, 26)
    p.paint(lambda x, y: edge(b(x, y)), (0.08, 0.1, 0.16, 0.88))
    p.paint(lambda x, y: edge(ring(b, 2)(x, y)), (1, 1, 1, 0.25))
    return p


def main():
    skins_atlas = os.path.join(ROOT, "gamelayer", "gamelayer", "bottleskins.spriteatlas")
    shadow = draw_shadow()
    liquids = ["F26B38", "3FA7F2", "62D26F"]
    looks_only = sys.argv[1:] == ["looks"]
    only = [] if looks_only else [int(a) for a in sys.argv[1:]]
    for n in ([] if looks_only else only or range(21)):
        s = "skin%d_" % n
        draw_glass_back(n).save(os.path.join(skins_atlas, s + "back.png"))
        draw_glass_front(n).save(os.path.join(skins_atlas, s + "front.png"))
        draw_cork(n).save(os.path.join(skins_atlas, s + "cork.png"))
        shadow.save(os.path.join(skins_atlas, s + "shadow.png"))
        folder = os.path.join(ROOT, "bottle", str(n))
        with open(os.path.join(folder, "%d.json" % n), "w") as f:
            json.dump(skin_layout(n), f, indent=1)
            f.write("\n")
        atlas = os.path.join(folder, "%d.spriteatlas" % n)
        icon = draw_icon(n, 0.5, liquids)
        icon.save(os.path.join(atlas, "bottle%d.png" % n))
        icon.save(os.path.join(atlas, "bottle_festival_%d.png" % n))
        draw_icon(n, 1.0, liquids).save(os.path.join(atlas, "bottle_festival_big_%d.png" % n))
        print("skin", n)
    if only:
        return
    play = os.path.join(ROOT, "gamelayer", "gamelayer", "gamelayer.spriteatlas")
    stream = draw_stream()
    for name in ("1", "2", "4"):
        stream.save(os.path.join(play, name + ".png"))
    draw_surface().save(os.path.join(play, "3.png"))
    draw_mark(True).save(os.path.join(play, "Right.png"))
    draw_mark(False).save(os.path.join(play, "Wrong.png"))
    draw_banner().save(os.path.join(play, "banner.png"))
    draw_background().save(os.path.join(play, "play_background.png"))
    for slots in range(1, 5):
        draw_short_glass(slots).save(os.path.join(skins_atlas, "dynamic_glass_%d.png" % slots))
        draw_short_glass_front(slots).save(os.path.join(skins_atlas, "dynamic_front_%d.png" % slots))
    for name in SPECIAL_TEMPLATES:
        with open(os.path.join(ROOT, "bottle", name, name + ".json"), "w") as f:
            json.dump(special_layout(name), f, indent=1)
            f.write("\n")
    broadcast = os.path.join(ROOT, "broadcastlayer", "broadcastlayer", "broadcastlayer.spriteatlas")
    draw_finger().save(os.path.join(broadcast, "finger.png"))
    draw_panel().save(os.path.join(broadcast, "toast.png"))


if __name__ == "__main__":
    main()
