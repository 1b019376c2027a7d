#!/usr/bin/env python3
"""Draws the leaderboard event's pictures and gives its screens their colours.

    python3 tools/art/make_leaderboard_art.py
    python3 tools/art/paint_layouts.py          # then: the texts' ink

Writes assets/leaderboard/leaderboard/leaderboard/mainTex.spriteatlas:
- head1 to head10: the players' heads (the local race's faces);
- rank1 to rank3: gold, silver and bronze medals, dark in the middle, where the
  layout writes the rank in white;
- box0 to box4: the chests of the reward ranges, gold for the top range down to green;
- pro0 to pro5: the reward kinds in the records' order: hint, undo, shuffle, a
  bottle more, a spin of the wheel, a ticket;
- rankdiban, rankdiban2: a row of the board and the player's own row;
- guang: the light that turns behind the header's buttons, the medal and the rewards.
In the event's layouts, the images that show these pictures are drawn in the
pictures' own colours (white tint), and the turning lights show "guang". The
layouts are laid out by hand: only those values change. The files are committed.
"""

import json
import os

import make_arena_art
import make_localrank
import make_prop_art
import make_rewardbox_art
import style

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets",
                      "leaderboard", "leaderboard", "leaderboard")
ATLAS = os.path.join(FOLDER, "mainTex.spriteatlas")

# Outer metal (light, dark) and the middle the rank is written on.
MEDALS = {1: (("FFE27A", "D49A1C"), ("7A520C", "5A3A06")),
          2: (("F1F3F6", "9AA3AE"), ("4E5868", "363D49")),
          3: (("F6C08E", "B0622C"), ("74401C", "522814"))}
# Body, lid and trim of the chests, from the top range down.
CHESTS = [(("FFE9A8", "D9A441"), ("FFF4CC", "E7B653"), "8A5A1E"),
          (("E3ECF7", "8FA6C4"), ("F4F8FD", "A9BDD6"), "3E5573"),
          (("F6C89A", "C0713A"), ("FBDDBE", "D48A50"), "6E3A17"),
          (("E2D2FF", "8E68D6"), ("F0E6FF", "A583E3"), "4A2C86"),
          (("CDEFC8", "5FAE58"), ("E2F7DE", "7BC274"), "2F6A2A")]
ROWS = {"rankdiban": ("2C4272", "1E2E52", ("8FA8D8", 0.55)),
        "rankdiban2": ("5A3BA8", "3F2880", ("F5C030", 0.95))}
# The turning lights, by node name, and their tints.
LIGHTS = {"guang1": "#FFE9A8A0", "guang2": "#FFF4DE70", "light1": "#FFE9A8A0",
          "light2": "#FFF4DE70", "ring": "#F5C030A0"}


def from_icon(name, share=0.62):
    """An icon of the shared set (a 64-unit box) as a glyph of the prop art's unit box,
    `share` of it wide and centred."""
    shape = style.ICONS[name]()
    o = (1 - share) / 2
    return lambda x, y: shape((x - o) / share * 64, (y - o) / share * 64) * share / 64


def glyph_ticket():
    """A ticket with notched ends, a star on its stub and a perforation."""
    body = make_prop_art.rounded_rect(0.2, 0.33, 0.8, 0.67, 0.05)
    notches = make_prop_art.union(make_prop_art.circle(0.2, 0.5, 0.06),
                                  make_prop_art.circle(0.8, 0.5, 0.06))
    holes = make_prop_art.union(*[make_prop_art.circle(0.62, 0.37 + 0.065 * k, 0.018)
                                  for k in range(5)])
    cut = make_prop_art.union(notches, holes, style.star(0.42, 0.51, 0.11))
    return make_prop_art.subtract(body, cut)


# The reward kinds in RewardType order: glyph and disc colours.
PROPS = [(make_prop_art.GLYPHS["Hint"], make_prop_art.COLOURS["Hint"]),
         (make_prop_art.GLYPHS["Undo"], make_prop_art.COLOURS["Undo"]),
         (make_prop_art.GLYPHS["Shuffle"], make_prop_art.COLOURS["Shuffle"]),
         (make_prop_art.GLYPHS["Add"], make_prop_art.COLOURS["Add"]),
         (lambda: from_icon("wheel"), ("#FF8FB8", "#C23A7E")),
         (glyph_ticket, ("#FFB45A", "#D9701A"))]


def draw():
    os.makedirs(ATLAS, exist_ok=True)
    path = lambda name: os.path.join(ATLAS, name + ".png")
    for n, colours in enumerate(make_localrank.HEADS, 1):
        make_localrank.draw_head(*colours).save(path("head%d" % n))
    for n, (outer, inner) in MEDALS.items():
        make_arena_art.draw_medal(*outer, inner=inner).save(path("rank%d" % n))
    for n, (body, lid, trim) in enumerate(CHESTS):
        make_rewardbox_art.draw_chest(body, lid, trim, height=300).save(path("box%d" % n))
    for n, (glyph, colours) in enumerate(PROPS):
        pixels = make_prop_art.disc_icon(200, glyph(), colours)
        make_prop_art.write_png(path("pro%d" % n), 200, 200, pixels)
    for name, (top, bottom, rim) in ROWS.items():
        make_arena_art.draw_row(top, bottom, 770, 100, rim).save(path(name))
    make_rewardbox_art.draw_burst(start=0.5, core=False).save(path("guang"))


def paint(node, pictures):
    for c in node.get("components", []):
        if c.get("type") != "Image":
            continue
        if node["name"] in LIGHTS:
            c["sprite"], c["color"] = "guang", LIGHTS[node["name"]]
        elif c.get("sprite") in pictures:
            c["color"] = "#FFFFFF"
    for child in node.get("children", []):
        paint(child, pictures)


def main():
    draw()
    pictures = {f[:-4] for f in os.listdir(ATLAS) if f.endswith(".png")}
    for name in sorted(os.listdir(FOLDER)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(FOLDER, name), encoding="utf-8") as f:
            tree = json.load(f)
        paint(tree, pictures)
        with open(os.path.join(FOLDER, name), "w", encoding="utf-8") as f:
            json.dump(tree, f, indent=1, ensure_ascii=False)


if __name__ == "__main__":
    main()
