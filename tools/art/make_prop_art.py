#!/usr/bin/env python3
"""Makes the prop art: the play screen's prop buttons and their badges, the
general atlas's large reward icons ("*_big") and the medal pictures, the icon
templates of the item fly (one bundle per item in the group "item"). The growing
bottle's four layouts (bundle "bottle"/"dynamic") are kept as they are: they were
cut down from an older default skin, whose parts have changed since, and
make_art.py draws their glass for each height.

Shapes are signed distance fields, shaded with a one-pixel soft edge, written
as PNG with the Python standard library only. The files are committed; run
this again after changing a picture:

    python3 tools/art/make_prop_art.py
"""

import json
import math
import os
import struct
import zlib

import style

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "bundles")


# ---------------------------------------------------------------- PNG

def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) floats 0..1, top row first."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((int(r * 255 + 0.5), int(g * 255 + 0.5), int(b * 255 + 0.5),
                          int(a * 255 + 0.5)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        out.write(chunk(b"IEND", b""))


# ---------------------------------------------------------------- shapes
# Each shape is a function (x, y) -> signed distance in pixels (negative inside),
# in a unit box: coordinates 0..1 scaled by the image size when drawn.

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, w):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - w / 2


def rounded_rect(x0, y0, x1, y1, radius):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2

    def d(x, y):
        qx, qy = abs(x - cx) - hx + radius, abs(y - cy) - hy + radius
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
    return d


def capsule(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        h = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * h, py - vy * h) - r
    return d


def polygon(points):
    n = len(points)

    def d(x, y):
        best = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            vx, vy, px, py = bx - ax, by - ay, x - ax, y - ay
            h = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(px - vx * h, py - vy * h))
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return -best if inside else best
    return d


def arc(cx, cy, r, w, start, end):
    """A ring between two angles (degrees, counter-clockwise from +x, y down flipped)."""
    a0, a1 = math.radians(start), math.radians(end)

    def d(x, y):
        ang = math.atan2(-(y - cy), x - cx)
        span = (a1 - a0) % (2 * math.pi)
        rel = (ang - a0) % (2 * math.pi)
        if rel <= span:
            return abs(math.hypot(x - cx, y - cy) - r) - w / 2
        ends = [(cx + r * math.cos(a), cy - r * math.sin(a)) for a in (a0, a1)]
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - w / 2
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


# ---------------------------------------------------------------- painting

def hexcolor(text, alpha=1.0):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255 for i in (0, 2, 4)) + (alpha,)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def paint(size, layers):
    """layers: (shape, colour or function (x, y) -> colour), drawn in order."""
    w, h = size
    rows = []
    for j in range(h):
        row = []
        for i in range(w):
            x, y = (i + 0.5) / w, (j + 0.5) / h
            r = g = b = a = 0.0
            for shape, colour in layers:
                cov = max(0.0, min(1.0, 0.5 - shape(x, y) * w))
                if cov <= 0:
                    continue
                c = colour(x, y) if callable(colour) else colour
                sa = c[3] * cov
                na = sa + a * (1 - sa)
                if na > 0:
                    r = (c[0] * sa + r * a * (1 - sa)) / na
                    g = (c[1] * sa + g * a * (1 - sa)) / na
                    b = (c[2] * sa + b * a * (1 - sa)) / na
                a = na
            row.append((r, g, b, a))
        rows.append(row)
    return rows


def vertical(top, bottom):
    return lambda x, y: mix(top, bottom, y)


WHITE = (1, 1, 1, 1)
SHADOW = (0, 0, 0, 0.25)


# ---------------------------------------------------------------- glyphs (white, in a 0..1 box)

def glyph_undo():
    return union(arc(0.52, 0.55, 0.2, 0.085, -90, 150),
                 polygon([(0.2, 0.33), (0.42, 0.25), (0.36, 0.5)]))


def glyph_add():
    body = subtract(rounded_rect(0.26, 0.3, 0.56, 0.82, 0.09), rounded_rect(0.33, 0.37, 0.49, 0.75, 0.05))
    neck = rounded_rect(0.33, 0.18, 0.49, 0.27, 0.025)
    plus = union(capsule(0.74, 0.2, 0.74, 0.44, 0.045), capsule(0.62, 0.32, 0.86, 0.32, 0.045))
    return union(body, neck, plus)


def glyph_hint():
    bulb = ring(0.5, 0.42, 0.17, 0.07)
    base = union(capsule(0.42, 0.68, 0.58, 0.68, 0.035), capsule(0.44, 0.77, 0.56, 0.77, 0.035))
    stem = union(capsule(0.43, 0.56, 0.43, 0.64, 0.03), capsule(0.57, 0.56, 0.57, 0.64, 0.03))
    rays = union(capsule(0.5, 0.1, 0.5, 0.15, 0.025), capsule(0.2, 0.3, 0.25, 0.33, 0.025),
                 capsule(0.8, 0.3, 0.75, 0.33, 0.025))
    return union(bulb, base, stem, rays)


def glyph_shuffle():
    a = union(capsule(0.2, 0.32, 0.36, 0.32, 0.04), capsule(0.36, 0.32, 0.62, 0.68, 0.04),
              capsule(0.62, 0.68, 0.72, 0.68, 0.04), polygon([(0.7, 0.58), (0.84, 0.68), (0.7, 0.78)]))
    b = union(capsule(0.2, 0.68, 0.36, 0.68, 0.04), capsule(0.36, 0.68, 0.62, 0.32, 0.04),
              capsule(0.62, 0.32, 0.72, 0.32, 0.04), polygon([(0.7, 0.22), (0.84, 0.32), (0.7, 0.42)]))
    return union(a, b)


def glyph_faucet():
    pipe = rounded_rect(0.18, 0.34, 0.66, 0.48, 0.05)
    spout = rounded_rect(0.54, 0.34, 0.68, 0.62, 0.05)
    valve = union(capsule(0.38, 0.22, 0.38, 0.34, 0.035), capsule(0.28, 0.2, 0.48, 0.2, 0.035))
    drop = union(circle(0.61, 0.76, 0.06), polygon([(0.61, 0.62), (0.56, 0.74), (0.66, 0.74)]))
    return union(pipe, spout, valve, drop)


def glyph_coin():
    return union(ring(0.5, 0.5, 0.2, 0.05), capsule(0.5, 0.38, 0.5, 0.62, 0.045))


def glyph_play():
    return polygon([(0.38, 0.28), (0.38, 0.72), (0.74, 0.5)])


def glyph_infinite():
    return union(ring(0.35, 0.5, 0.13, 0.07), ring(0.65, 0.5, 0.13, 0.07))


def glyph_medal():
    return union(polygon([(0.36, 0.08), (0.48, 0.08), (0.56, 0.38), (0.44, 0.38)]),
                 polygon([(0.64, 0.08), (0.52, 0.08), (0.44, 0.38), (0.56, 0.38)]))


def glyph_spin():
    """A wheel: rim, hub and four spokes, with the pointer on top."""
    spokes = union(capsule(0.5, 0.3, 0.5, 0.7, 0.03), capsule(0.3, 0.5, 0.7, 0.5, 0.03),
                   capsule(0.36, 0.36, 0.64, 0.64, 0.03), capsule(0.36, 0.64, 0.64, 0.36, 0.03))
    pointer = polygon([(0.42, 0.12), (0.58, 0.12), (0.5, 0.26)])
    return union(ring(0.5, 0.5, 0.22, 0.06), circle(0.5, 0.5, 0.07), spokes, pointer)


GLYPHS = {
    "Undo": glyph_undo, "Add": glyph_add, "Hint": glyph_hint, "Shuffle": glyph_shuffle,
    "Faucet": glyph_faucet,
}
COLOURS = {
    "Undo": ("#4FA3F7", "#2F6FD1"), "Add": ("#5BD17A", "#2E9A4E"), "Hint": ("#FFC94A", "#E29A16"),
    "Shuffle": ("#B07CF2", "#7A48C9"), "Faucet": ("#3FD0D4", "#1F96A8"),
}
GREY = ("#A9AEB8", "#7B808A")


def button(name, colours):
    top, bottom = hexcolor(colours[0]), hexcolor(colours[1])
    return paint((150, 150), [
        (rounded_rect(0.05, 0.08, 0.95, 0.98, 0.2), SHADOW),
        (rounded_rect(0.04, 0.03, 0.96, 0.93, 0.2), vertical(top, bottom)),
        (rounded_rect(0.1, 0.08, 0.9, 0.4, 0.14), (1, 1, 1, 0.14)),
        (GLYPHS[name](), WHITE),
    ])


def disc_icon(size, glyph, colours, rim="#FFFFFF"):
    top, bottom = hexcolor(colours[0]), hexcolor(colours[1])
    return paint((size, size), [
        (circle(0.5, 0.53, 0.46), SHADOW),
        (circle(0.5, 0.5, 0.46), hexcolor(rim)),
        (circle(0.5, 0.5, 0.41), vertical(top, bottom)),
        (glyph, WHITE),
    ])


def coin(size):
    gold, deep = hexcolor("#FFD54A"), hexcolor("#E0A019")
    return paint((size, size), [
        (circle(0.5, 0.54, 0.44), SHADOW),
        (circle(0.5, 0.5, 0.44), hexcolor("#C98512")),
        (circle(0.5, 0.5, 0.38), vertical(gold, deep)),
        (glyph_coin(), hexcolor("#FFF3C4")),
        (circle(0.36, 0.34, 0.06), (1, 1, 1, 0.6)),
    ])


def medal(size, colours):
    top, bottom = hexcolor(colours[0]), hexcolor(colours[1])
    return paint((size, size), [
        (glyph_medal(), hexcolor("#E24B4B")),
        (circle(0.5, 0.62, 0.3), SHADOW),
        (circle(0.5, 0.6, 0.3), vertical(top, bottom)),
        (ring(0.5, 0.6, 0.22, 0.04), (1, 1, 1, 0.7)),
    ])


def pill(size, colours, glyph=None):
    w, h = size
    top, bottom = hexcolor(colours[0]), hexcolor(colours[1])
    r = 0.45 * h / w
    layers = [(rounded_rect(0.02, 0.06, 0.98, 0.94, r), vertical(top, bottom))]
    if glyph:
        layers.append((glyph, WHITE))
    return paint(size, layers)


def save(folder, name, pixels):
    write_png(os.path.join(ROOT, folder, name + ".png"), len(pixels[0]), len(pixels), pixels)


# ---------------------------------------------------------------- item templates

def item_template(name, sprite):
    """The icon template of the item fly: a canvas, a child named like the kind
    (made clear while flying) and the child "Image" with the icon, drawn last so
    that it is the face of the flying piece."""
    face = {"name": "Image", "rect": {"size": [120, 120]},
            "components": [{"type": "Image", "sprite": sprite, "raycastTarget": False}]}
    node = {
        "name": name,
        "rect": {"size": [140, 140]},
        "components": [{"type": "Canvas", "overrideSorting": True}],
        "children": [
            {"name": name, "rect": {"size": [140, 140]},
             "components": [{"type": "Image", "sprite": sprite, "raycastTarget": False}]},
            face,
        ],
    }
    if name == "metal":
        # The medal's face is its level's medal with the step on "Num", hidden until the
        # fly sets its picture (named here so that the layout painter leaves it
        # untinted); the halo sits behind it.
        face["children"] = [{"name": "Num", "active": False, "rect": {"size": [60, 60]},
                             "components": [{"type": "Image", "sprite": "huizhang_tong1",
                                             "raycastTarget": False}]}]
        node["children"].insert(0, {"name": "HaloCtrl", "rect": {"size": [180, 180]},
                                    "components": [{"type": "Image", "color": "#FFF2A866",
                                                    "raycastTarget": False}]})
    path = os.path.join(ROOT, "item", name, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(node, out, indent=1)
        out.write("\n")


def main():
    atlas = os.path.join("gamelayer", "gamelayer", "gamelayer.spriteatlas")
    for name, colours in COLOURS.items():
        save(atlas, name + "Btn", button(name, colours))
    save(atlas, "AddBtnOff", button("Add", GREY))
    save(atlas, "FaucetBtnOff", button("Faucet", GREY))
    save(atlas, "prop_times", paint((64, 64), [(circle(0.5, 0.5, 0.46), hexcolor("#FFFFFF")),
                                               (circle(0.5, 0.5, 0.4), hexcolor("#E8463C"))]))
    save(atlas, "prop_video", pill((96, 56), ("#5BD17A", "#2E9A4E"), glyph_play()))
    save(atlas, "prop_price", pill((120, 52), ("#3A2E5C", "#241B3F")))
    save(atlas, "prop_coin", coin(44))
    save(atlas, "prop_infinite", disc_icon(64, glyph_infinite(), ("#B07CF2", "#7A48C9")))
    save(atlas, "prop_time", pill((120, 44), ("#1E2A44", "#141C30")))

    # The level end's two bars each end in a slot showing the gift they fill toward
    # (the stage gift pink, the card gift purple, an opened one slate).
    end = os.path.join(ROOT, "settlementbetalayer", "settlementbetalayer",
                       "settlementbetalayer.spriteatlas")
    for name, colour in (("reward_vice", "pink"), ("reward_main", "purple"),
                         ("Reward_Main_Opened", "slate")):
        with open(os.path.join(end, name + ".png"), "wb") as f:
            f.write(style.draw_icon_button(colour, "gift", "mid"))

    general = os.path.join("general", "general", "general.spriteatlas")
    for name in ("Undo", "Add", "Hint", "Shuffle", "Faucet"):
        save(general, name.lower() + "_big", disc_icon(200, GLYPHS[name](), COLOURS[name]))
    save(general, "coins_big", coin(200))
    save(general, "spin_big", disc_icon(200, glyph_spin(), ("#FF8FB1", "#D14A7A")))
    # The plate behind a bottle skin won as a stage gift.
    save(general, "sd_gd", paint((200, 200), [(circle(0.5, 0.53, 0.47), SHADOW),
                                              (circle(0.5, 0.5, 0.47), hexcolor("#FFE9A8")),
                                              (circle(0.5, 0.5, 0.42), vertical(hexcolor("#FFF6D8"), hexcolor("#F2C45A")))]))
    save(general, "metal_big", medal(200, ("#FFE082", "#E0A019")))
    medals = os.path.join("general", "general", "General.spriteatlas")
    for name, colours in (("tong", ("#E6A26B", "#A8622E")), ("yin", ("#E8EDF2", "#9AA4AE")),
                          ("jin", ("#FFE082", "#E0A019")), ("jiazai", ("#C7CCD4", "#8C939E"))):
        save(medals, "huizhang_" + name, medal(160, colours))
        if name == "jiazai":
            continue
        for step in range(1, 6):  # the step of a local medal: that many dots
            dots = [circle(0.5 + (k - (step - 1) / 2) * 0.17, 0.5, 0.07) for k in range(step)]
            save(medals, "huizhang_%s%d" % (name, step),
                 paint((64, 64), [(rounded_rect(0, 0.25, 1, 0.75, 0.2), hexcolor(colours[1])),
                                  (union(*dots), WHITE)]))

    for name, sprite in (("faucet", "faucet_item"), ("undo", "undo_item"), ("add", "add_item"),
                         ("coins", "coins_item"), ("metal", "metal_item")):
        folder = os.path.join("item", name)
        if name == "coins":
            save(folder, sprite, coin(120))
        elif name == "metal":
            save(folder, sprite, medal(120, ("#FFE082", "#E0A019")))
        else:
            key = name.capitalize()
            save(folder, sprite, disc_icon(120, GLYPHS[key](), COLOURS[key]))
        item_template(name, sprite)


if __name__ == "__main__":
    main()
