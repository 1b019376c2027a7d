#!/usr/bin/env python3
"""Draws the arena rank screen's sprites.

    python3 tools/art/make_arena_art.py

Writes assets/bundles/arenaranklayer/arenaranklayer/arenaranklayer.spriteatlas:
the row backgrounds "paiminglv" (the player's own row) and "paiminghuang", the
medals "1" to "3" and the chests "libao1" to "libao4". The shapes come from
make_art.py; the files are committed.
"""

import os

from make_art import ROOT, Picture, box, edge, ellipse, hexc, mix, ring, star_shape

ATLAS = os.path.join(ROOT, "arenaranklayer", "arenaranklayer", "arenaranklayer.spriteatlas")

MEDALS = {1: ("FFE27A", "D49A1C"), 2: ("F1F3F6", "9AA3AE"), 3: ("F6C08E", "B0622C")}
CHESTS = {1: ("FFE9A8", "D9A441"), 2: ("D6E4FF", "6C8FD9"), 3: ("D8F5D0", "58A64A"),
          4: ("F1DDFF", "9A62D0")}


def draw_row(top, bottom, w=360, h=120, rim=("FFFFFF", 0.7)):
    """A rounded row of w by h pixels, shaded from `top` to `bottom`, in a rim."""
    p = Picture(w, h)
    shape = box(w / 2, h / 2, w / 2 - 10, h / 2 - 8, 24)
    p.paint(lambda x, y: edge(shape(x, y)), lambda x, y: mix(hexc(top), hexc(bottom), y / h))
    p.paint(lambda x, y: edge(ring(shape, 4)(x, y)), hexc(*rim))
    return p


def draw_medal(light, dark, inner=None):
    """A medal with a white star; with `inner` (light, dark) the star is faint on a
    darker middle, where a number written over it reads in white."""
    p = Picture(120, 120)
    disc = ellipse(60, 60, 52, 52)
    p.paint(lambda x, y: edge(disc(x, y)), lambda x, y: mix(hexc(light), hexc(dark), y / 120))
    p.paint(lambda x, y: edge(ring(disc, 5)(x, y)), hexc(dark))
    star = star_shape(60, 60, 30)
    if inner:
        middle = ellipse(60, 60, 43, 43)
        p.paint(lambda x, y: edge(middle(x, y)),
                lambda x, y: mix(hexc(inner[0]), hexc(inner[1]), (y - 17) / 86))
        p.paint(lambda x, y: edge(ring(middle, 2)(x, y)), hexc("FFFFFF", 0.45))
        p.paint(lambda x, y: edge(star(x, y)), hexc("FFFFFF", 0.14))
    else:
        p.paint(lambda x, y: edge(star(x, y)), hexc("FFFFFF", 0.9))
    return p


def draw_chest(light, dark):
    p = Picture(160, 140)
    body = box(80, 90, 66, 40, 10)
    lid = box(80, 44, 70, 26, 16)
    p.paint(lambda x, y: edge(body(x, y)), lambda x, y: mix(hexc(light), hexc(dark), y / 140))
    p.paint(lambda x, y: edge(lid(x, y)), lambda x, y: mix(hexc("FFFFFF"), hexc(light), y / 70))
    for f in (body, lid):
        p.paint(lambda x, y, f=f: edge(ring(f, 4)(x, y)), hexc(dark))
    lock = box(80, 70, 12, 16, 4)
    p.paint(lambda x, y: edge(lock(x, y)), hexc("FFFFFF"))
    return p


def main():
    os.makedirs(ATLAS, exist_ok=True)
    draw_row("B9F2A6", "63C24B").save(os.path.join(ATLAS, "paiminglv.png"))
    draw_row("FFE7A3", "F2B544").save(os.path.join(ATLAS, "paiminghuang.png"))
    for n, (light, dark) in MEDALS.items():
        draw_medal(light, dark).save(os.path.join(ATLAS, f"{n}.png"))
    for n, (light, dark) in CHESTS.items():
        draw_chest(light, dark).save(os.path.join(ATLAS, f"libao{n}.png"))


if __name__ == "__main__":
    main()
