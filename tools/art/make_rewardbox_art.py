#!/usr/bin/env python3
"""Draws the reward box's pictures and writes its layout.

    python3 tools/art/make_rewardbox_art.py

Writes assets/bundles/generalrewardboxlayer/generalrewardboxlayer/:
- GeneralRewardBoxLayer.json: the screen's layout, with every element its code
  looks up by name (the eight box animations with their skins and animations,
  the eight fireworks, the cell templates, the collect buttons, the check board);
- generalrewardboxlayer.spriteatlas: a chest, a firework burst, the cell's
  panel, a halo, the button and the board.
The shapes come from make_art.py; the files are committed.
"""

import json
import math
import os

from make_art import ROOT, Picture, box, edge, ellipse, hexc, image, mix, node, ring, union

FOLDER = os.path.join(ROOT, "generalrewardboxlayer", "generalrewardboxlayer")
ATLAS = os.path.join(FOLDER, "generalrewardboxlayer.spriteatlas")


# ---------------------------------------------------------------- pictures

def draw_chest(body_colours=("FFE9A8", "D9A441"), lid_colours=("FFF4CC", "E7B653"),
               trim="8A5A1E", height=260):
    """A closed chest, white-gold by default so that each box's colour tints it; other
    colours (light, dark) for a chest that carries its own. A `height` over 260
    leaves room above and below, for a square picture."""
    p = Picture(300, height)
    dy = (height - 260) / 2
    body = box(150, 170 + dy, 130, 80, 18)
    lid = box(150, 78 + dy, 138, 52, 30)
    wood = lambda x, y: mix(hexc(body_colours[0]), hexc(body_colours[1]), (y - dy) / 260)
    p.paint(lambda x, y: edge(body(x, y)), wood)
    p.paint(lambda x, y: edge(lid(x, y)),
            lambda x, y: mix(hexc(lid_colours[0]), hexc(lid_colours[1]), (y - dy) / 140))
    for f in (body, lid):
        p.paint(lambda x, y, f=f: edge(ring(f, 6)(x, y)), hexc(trim))
    band = box(150, 120 + dy, 140, 10, 4)
    p.paint(lambda x, y: edge(band(x, y)), hexc(trim))
    lock = box(150, 132 + dy, 24, 30, 8)
    p.paint(lambda x, y: edge(lock(x, y)), hexc("FFFFFF"))
    p.paint(lambda x, y: edge(ring(lock, 4)(x, y)), hexc(trim))
    hole = ellipse(150, 130 + dy, 6, 8)
    p.paint(lambda x, y: edge(hole(x, y)), hexc("5A3A10"))
    shine = box(95, 62 + dy, 50, 8, 8)
    p.paint(lambda x, y: edge(shine(x, y)), (1, 1, 1, 0.55))
    return p


def draw_burst(start=0, core=True):
    """Twelve rays and a soft core; rays that `start` further out (a share of their
    length, fading in) and no core leave the middle clear for what lies over it."""
    p = Picture(360, 360)
    c = 180

    def rays(x, y):
        dx, dy = x - c, y - c
        r = math.hypot(dx, dy)
        if r < 1 or r > 170:
            return 0
        a = math.atan2(dy, dx) * 12 / (2 * math.pi)
        width = abs(a - round(a))
        fade_in = min(1.0, max(0.0, (r / 170 - start) / 0.15)) / (1 - start) if start else 1
        return max(0.0, 1 - width * 6) * (1 - r / 170) * fade_in

    p.paint(rays, hexc("FFE36B", 0.9))
    if core:
        glow = ellipse(c, c, 70, 70)
        p.paint(lambda x, y: edge(glow(x, y), 50), hexc("FFF7D0", 0.85))
    return p


def draw_halo():
    p = Picture(220, 220)
    glow = ellipse(110, 110, 104, 104)
    p.paint(lambda x, y: edge(glow(x, y), 80), hexc("FFF1A8", 0.8))
    return p


def draw_cell():
    p = Picture(180, 180)
    b = box(90, 90, 86, 86, 30)
    p.paint(lambda x, y: edge(b(x, y)), lambda x, y: mix(hexc("4C6FD8", 0.95), hexc("2E3F8F", 0.95), y / 180))
    p.paint(lambda x, y: edge(ring(b, 4)(x, y)), hexc("FFFFFF", 0.7))
    return p


def draw_button():
    """The collect button: a green deep enough for its white word."""
    p = Picture(420, 140)
    b = box(210, 70, 204, 62, 44)
    p.paint(lambda x, y: edge(b(x, y)), lambda x, y: mix(hexc("2F9440"), hexc("17602A"), y / 140))
    p.paint(lambda x, y: edge(ring(b, 5)(x, y)), hexc("124A1F"))
    shine = box(210, 30, 170, 10, 10)
    p.paint(lambda x, y: edge(shine(x, y)), (1, 1, 1, 0.3))
    return p


def draw_board():
    p = Picture(200, 200)
    b = box(100, 100, 96, 96, 36)
    p.paint(lambda x, y: edge(b(x, y)), hexc("FFF6E5"))
    p.paint(lambda x, y: edge(ring(b, 6)(x, y)), hexc("D9A441"))
    return p


# ---------------------------------------------------------------- layout

FULL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}

# Each box: its name, tint, skin, and animations (name to seconds or to a
# duration with events). Every box has "CX"; the daily box opens with "daiji",
# the rank box enters with "ruchang" and opens with "kai", the thanksgiving box
# enters with "CX" and opens with "Open", whose event "Open" goes to the bus.
BOXES = [
    ("DcBoxAnime", "#FFD36B", "1", {"daiji": 1.0, "CX": 0.8}),
    ("RankBoxAnime", "#9FD0FF", "", {"ruchang": 0.8, "kai": 0.8, "CX": 0.8}),
    ("TanksGivingBoxAnime", "#FFB070", "gold",
     {"CX": 0.8, "Open": {"duration": 0.8, "events": {"Open": 0.3}}}),
    ("DeepLinkBoxAnime", "#C9A0FF", "", {"CX": 0.8}),
    ("FestivalGen2BoxAnime", "#FF9FC0", "", {"CX": 0.8}),
    ("CyclicalBoxAnime", "#8FE3C8", "", {"CX": 0.8}),
    ("ArenaBoxAnime", "#FFE08F", "1", {"CX": 0.8}),
    ("ExtraRewardBoxAnime", "#FFFFFF", "", {"CX": 0.8}),
]
FIREWORKS = ["DCFirework", "RankFirework", "ThinksGivingFirework", "FestivalGen2FireworK",
             "DeepLinkFireworK", "CyclicalFireworK", "ArenaFireworK", "ExtraRewardFireworK"]


def text(value, size, colour="#FFFFFF", key=None):
    """A text's components: the text, and its language key when it has one."""
    c = [{"type": "Text", "text": value, "fontSize": size, "color": colour,
          "alignment": "MiddleCenter", "fontStyle": "Bold", "raycastTarget": False}]
    if key:
        c.append({"type": "LocalizationCtrl", "Key": key})
    return c


def box_node(name, tint, skin, animations):
    skeleton = {"type": "Skeleton", "skeleton": "rewardbox", "skin": skin,
                "animations": animations}
    components = [image(tint, "chest"), skeleton]
    if name == "TanksGivingBoxAnime":
        components.append({"type": "SkeletonEventCtrl", "ExchangeEventName": ["Open"]})
    position = [0, 100] if name in ("RankBoxAnime", "TanksGivingBoxAnime") else [0, 150]
    return node(name, {"position": position, "size": [300, 260]}, components, active=False)


def button_node(name, position, label, key):
    return node(name, {"position": position, "size": [420, 140]},
                [{"type": "Image", "sprite": "button", "color": "#FFFFFF"},
                 {"type": "Button", "interactable": False}],
                [node("Label", FULL, text(label, 56, key=key))])


def cell_template():
    return node("BaseItem", {"size": [180, 180]},
                [image("#FFFFFF", "cell"), {"type": "CanvasGroup"}],
                [node("HaloCtrl", {"size": [220, 220]}, [image("#FFFFFF", "halo")], active=False),
                 node("Image", {"size": [150, 150]}, [image("#FFFFFF")]),
                 node("FestivalGen2Metal", {"size": [150, 150]}, [image("#FFFFFF")],
                      [node("Num", {"size": [80, 80]}, [image("#FFFFFF")])], active=False),
                 node("Text", {"position": [0, -120], "size": [240, 70]}, text("X 1", 50))],
                active=False)


def skin_template():
    return node("BaseSkinItem", {"size": [180, 180]},
                [image("#FFFFFF", "cell"), {"type": "CanvasGroup"}],
                [node("SkinImage", {"size": [90, 170]}, [image("#FFFFFF")])], active=False)


def layout():
    single = node("FestivalGen2BoxObj", {"position": [0, 150], "size": [220, 220]},
                  [{"type": "CanvasGroup"}],
                  [node("Content", {"size": [220, 220]}, [{"type": "CanvasGroup"}],
                        [node("HaloCtrl", {"size": [220, 220]}, [image("#FFFFFF", "halo")]),
                         node("Image", {"size": [160, 160]}, [image("#FFFFFF")],
                              [node("Text", {"position": [0, -130], "size": [240, 70]},
                                    text("X 1", 50)),
                               node("Num", {"size": [80, 80]}, [image("#FFFFFF")],
                                    active=False)])])], active=False)
    single_skin = node("FestivalGen2SkinItemObj", {"position": [0, 150], "size": [180, 220]},
                       [{"type": "CanvasGroup"}],
                       [node("Content", {"size": [180, 220]}, [{"type": "CanvasGroup"}],
                             [node("SkinImage", {"size": [110, 200]}, [image("#FFFFFF")])])],
                       active=False)
    panel = node("RewardPanel", FULL, None, [
        node("RewardList", {"size": [1000, 1000]}),
        cell_template(),
        skin_template(),
        button_node("CollectBt", [0, -560], "Collect", "b58"),
        button_node("TopToCollectBt", [0, -300], "Collect", "b58"),
    ])
    board = node("FestivalRewardCheckBoard_Gen2", {"size": [820, 700]},
                 [{"type": "Image", "sprite": "board", "color": "#FFFFFF"}],
                 [node("Title", {"position": [0, 220], "size": [760, 120]},
                       text("Rewards you earned", 60, "#6B4A12", "rewardbox_festival_title")),
                  node("Body", {"position": [0, 40], "size": [720, 200]},
                       text("The festival has ended. Here is what you had not collected yet.",
                            42, "#6B4A12", "rewardbox_festival_body")),
                  button_node("FestivalRewardBoard_Confirm_Bt_Gen2", [0, -220], "OK", "b49")],
                 active=False)
    children = [node("BgImage", FULL, [{"type": "Image", "color": "#00000000"}]),
                node("TargetObj", {"position": [0, 150], "size": [10, 10]})]
    children += [node(name, {"position": [0, 150], "size": [360, 360]},
                      [image("#FFFFFF", "burst"),
                       {"type": "Particles", "duration": 1.2, "playOnEnable": True}],
                      active=False) for name in FIREWORKS]
    children += [box_node(*b) for b in BOXES]
    children += [single, single_skin, panel,
                 node("OpenRankBoxBt", {"position": [0, -300], "size": [300, 260]},
                      [image("#00000000"), {"type": "Button"}], active=False),
                 board]
    # Over every screen that opens it (the festivals' at 20, the coin shop's at 30,
    # opened before it), under the coin bar it lifts to 50 for the rewards' flights.
    return node("GeneralRewardBoxLayer", FULL,
                [{"type": "GeneralRewardBoxLayerCtrl", "CLayerPriority": "PriorityShop_30"},
                 {"type": "Canvas"}], children)


def main():
    os.makedirs(ATLAS, exist_ok=True)
    draw_chest().save(os.path.join(ATLAS, "chest.png"))
    draw_burst().save(os.path.join(ATLAS, "burst.png"))
    draw_halo().save(os.path.join(ATLAS, "halo.png"))
    draw_cell().save(os.path.join(ATLAS, "cell.png"))
    draw_button().save(os.path.join(ATLAS, "button.png"))
    draw_board().save(os.path.join(ATLAS, "board.png"))
    with open(os.path.join(FOLDER, "GeneralRewardBoxLayer.json"), "w") as f:
        json.dump(layout(), f, indent=1)
        f.write("\n")
    with open(os.path.join(FOLDER, "bundle.json"), "w") as f:
        f.write('{ "dependencies": ["general/general"] }\n')


if __name__ == "__main__":
    main()
