#!/usr/bin/env python3
"""Draws the spin wheel's and the pick-a-gift screen's pictures and writes their layouts.

    python3 tools/art/make_spin_art.py

Writes:
- spinlayer/spinlayer/: SpinLayer.json (every element SpinLayerCtrl looks up,
  the slot templates with their seven children in order, the odds row, the
  wheel's skeleton with its animations and the exchange event "chux", the two
  exchange effects that report "effectEnd") and spinlayer.spriteatlas (the
  slots' wedges "free_color_N" and "pay_color_N", the select mark, the rim, the
  lamps, the start buttons, the cover, the board);
- gamesleltcedgiftlayer/gamesleltcedgiftlayer/: GameSleltcedGiftLayer.json (the
  four boxes "Pack_1" to "Pack_4" with their skeletons, items, halos and covers,
  the buttons, the lock and the coin bar) and its atlas (box, lid, halo, button);
- general/general/general.spriteatlas: "upgradeSpin_big", "upgradeReward_big"
  and the plain "undo" icon the gift boxes show.
The shapes come from make_art.py; the files are committed.
"""

import json
import math
import os

from make_art import ROOT, Picture, box, edge, ellipse, hexc, mix, node, polygon, ring, star_shape

SPIN = os.path.join(ROOT, "spinlayer", "spinlayer")
SPIN_ATLAS = os.path.join(SPIN, "spinlayer.spriteatlas")
GIFT = os.path.join(ROOT, "gamesleltcedgiftlayer", "gamesleltcedgiftlayer")
GIFT_ATLAS = os.path.join(GIFT, "gamesleltcedgiftlayer.spriteatlas")
GENERAL_ATLAS = os.path.join(ROOT, "general", "general", "general.spriteatlas")

FREE_COLOURS = ["FF8A65", "FFD54F", "81C784", "4FC3F7", "BA68C8", "F06292", "AED581", "64B5F6"]
PAY_COLOURS = ["FFD700", "B388FF", "FFB74D", "80DEEA", "F48FB1", "C5E1A5"]


# ---------------------------------------------------------------- pictures

def wedge(colour, degrees, size=240):
    """A slice of the wheel pointing up from the picture's centre."""
    p = Picture(size, size)
    c = size / 2
    half = math.radians(degrees / 2)
    outer = c - 3

    def dist(x, y):
        dx, dy = x - c, c - y
        r = math.hypot(dx, dy)
        a = abs(math.atan2(dx, dy))
        side = (a - half) * max(r, 1)
        return max(r - outer, side)

    p.paint(lambda x, y: edge(dist(x, y)),
            lambda x, y: mix(hexc(colour), hexc("FFFFFF"), max(0, 0.45 - math.hypot(x - c, y - c) / outer * 0.45)))
    p.paint(lambda x, y: edge(abs(dist(x, y) + 1.5) - 1.5), hexc("FFFFFF", 0.9))
    return p


def select_mark(degrees, size=240):
    p = Picture(size, size)
    c = size / 2
    half = math.radians(degrees / 2)
    outer = c - 3

    def dist(x, y):
        dx, dy = x - c, c - y
        r = math.hypot(dx, dy)
        a = abs(math.atan2(dx, dy))
        return max(r - outer, (a - half) * max(r, 1))

    p.paint(lambda x, y: edge(abs(dist(x, y) + 4) - 4), hexc("FFF59D"))
    p.paint(lambda x, y: edge(dist(x, y)), hexc("FFF59D", 0.25))
    return p


def rim():
    p = Picture(300, 300)
    outer = ellipse(150, 150, 146, 146)
    p.paint(lambda x, y: edge(ring(outer, 18)(x, y)),
            lambda x, y: mix(hexc("FFE082"), hexc("C77800"), y / 300))
    hub = ellipse(150, 150, 22, 22)
    p.paint(lambda x, y: edge(hub(x, y)), hexc("FFF3C4"))
    p.paint(lambda x, y: edge(ring(hub, 4)(x, y)), hexc("C77800"))
    return p


def pointer():
    p = Picture(80, 100)
    tri = polygon([(10, 8), (70, 8), (40, 94)])
    p.paint(lambda x, y: edge(tri(x, y)), lambda x, y: mix(hexc("FF5252"), hexc("B71C1C"), y / 100))
    p.paint(lambda x, y: edge(ring(tri, 4)(x, y)), hexc("FFFFFF"))
    return p


def disc(colour, size=64, glow=False):
    p = Picture(size, size)
    c = size / 2
    d = ellipse(c, c, c - 2, c - 2)
    if glow:
        # Fades out before the picture's edge, so no square shows around it.
        p.paint(lambda x, y: max(0.0, 1 - math.hypot(x - c, y - c) / (c - 2)) ** 1.5,
                hexc(colour, 0.9))
    else:
        p.paint(lambda x, y: edge(d(x, y)), lambda x, y: mix(hexc("FFFFFF"), hexc(colour), math.hypot(x - c * 0.8, y - c * 0.8) / c))
    return p


def cover(size=240):
    """The wheel at rest until tomorrow: its eight slices in night blues under a veil,
    dark enough for the light countdown on it."""
    p = Picture(size, size)
    c = size / 2
    outer = c - 2
    shades = [hexc("2E4677"), hexc("22355C")]

    def colour(x, y):
        a = math.degrees(math.atan2(x - c, c - y)) % 360
        k = shades[int((a + 22.5) // 45) % 2]
        return mix(k, hexc("121C33"), min(1.0, math.hypot(x - c, y - c) / outer) * 0.4)
    d = ellipse(c, c, outer, outer)
    p.paint(lambda x, y: edge(d(x, y)), colour)
    for i in range(8):
        a = math.radians(22.5 + 45 * i)
        line = polygon([(c, c), (c + outer * math.sin(a) - 1, c - outer * math.cos(a)),
                        (c + outer * math.sin(a) + 1, c - outer * math.cos(a))])
        p.paint(lambda x, y, f=line: edge(f(x, y) - 0.6), hexc("FFFFFF", 0.18))
    return p


def button(top, bottom, w=420, h=150):
    p = Picture(w, h)
    b = box(w / 2, h / 2, w / 2 - 6, h / 2 - 8, h / 2 - 10)
    p.paint(lambda x, y: edge(b(x, y)), lambda x, y: mix(hexc(top), hexc(bottom), y / h))
    p.paint(lambda x, y: edge(ring(b, 5)(x, y)), hexc("FFFFFF", 0.8))
    shine = box(w / 2, h * 0.28, w / 2 - 40, 10, 10)
    p.paint(lambda x, y: edge(shine(x, y)), (1, 1, 1, 0.35))
    return p


def panel(fill, line, w=300, h=300, r=40):
    p = Picture(w, h)
    b = box(w / 2, h / 2, w / 2 - 4, h / 2 - 4, r)
    p.paint(lambda x, y: edge(b(x, y)), hexc(fill))
    p.paint(lambda x, y: edge(ring(b, 6)(x, y)), hexc(line))
    return p


def spinner():
    p = Picture(80, 80)

    def arc(x, y):
        dx, dy = x - 40, y - 40
        r = math.hypot(dx, dy)
        a = math.atan2(dy, dx)
        return max(abs(r - 30) - 6, -a * 30 if a < 0 else -1)

    p.paint(lambda x, y: edge(arc(x, y)), hexc("FFFFFF"))
    return p


def video_mark():
    p = Picture(80, 60)
    b = box(34, 30, 30, 24, 8)
    p.paint(lambda x, y: edge(b(x, y)), hexc("FFFFFF"))
    tri = polygon([(26, 18), (26, 42), (46, 30)])
    p.paint(lambda x, y: edge(tri(x, y)), hexc("E53935"))
    return p


def arrow_up_icon(colour):
    """The upgrade-spin icon: a star with an arrow."""
    p = Picture(160, 160)
    s = star_shape(80, 86, 66)
    p.paint(lambda x, y: edge(s(x, y)), lambda x, y: mix(hexc("FFF176"), hexc(colour), y / 160))
    p.paint(lambda x, y: edge(ring(s, 5)(x, y)), hexc("FFFFFF"))
    arrow = polygon([(80, 40), (108, 78), (92, 78), (92, 116), (68, 116), (68, 78), (52, 78)])
    p.paint(lambda x, y: edge(arrow(x, y)), hexc("FFFFFF"))
    return p


def double_arrow_icon():
    """The upgrade-reward icon: two arrows on a green disc."""
    p = Picture(160, 160)
    d = ellipse(80, 80, 72, 72)
    p.paint(lambda x, y: edge(d(x, y)), lambda x, y: mix(hexc("A5D6A7"), hexc("2E7D32"), y / 160))
    for dy in (0, 36):
        a = polygon([(80, 26 + dy), (116, 62 + dy), (100, 62 + dy), (80, 42 + dy), (60, 62 + dy), (44, 62 + dy)])
        p.paint(lambda x, y, a=a: edge(a(x, y)), hexc("FFFFFF"))
    return p


def undo_icon():
    p = Picture(120, 120)
    d = ellipse(60, 60, 56, 56)
    p.paint(lambda x, y: edge(d(x, y)), lambda x, y: mix(hexc("90CAF9"), hexc("1565C0"), y / 120))

    def hook(x, y):
        dx, dy = x - 64, y - 64
        r = math.hypot(dx, dy)
        a = math.atan2(dy, dx)
        return max(abs(r - 26) - 7, -(a + 0.3) * 26 if a < -0.3 else -1) if not (dx < 0 and dy < 0) else abs(r - 26) - 7

    p.paint(lambda x, y: edge(hook(x, y)), hexc("FFFFFF"))
    head = polygon([(22, 52), (54, 52), (38, 28)])
    p.paint(lambda x, y: edge(head(x, y)), hexc("FFFFFF"))
    return p


def gift_box():
    p = Picture(240, 240)
    body = box(120, 150, 92, 78, 14)
    lid = box(120, 70, 106, 26, 12)
    p.paint(lambda x, y: edge(body(x, y)), lambda x, y: mix(hexc("EF5350"), hexc("B71C1C"), y / 240))
    p.paint(lambda x, y: edge(lid(x, y)), lambda x, y: mix(hexc("FF8A80"), hexc("D32F2F"), y / 120))
    ribbon = union_all([box(120, 150, 14, 78, 2), box(120, 70, 16, 26, 2)])
    p.paint(lambda x, y: edge(ribbon(x, y)), hexc("FFD54F"))
    bow_l = ellipse(92, 36, 26, 14)
    bow_r = ellipse(148, 36, 26, 14)
    for b in (bow_l, bow_r):
        p.paint(lambda x, y, b=b: edge(b(x, y)), hexc("FFD54F"))
        p.paint(lambda x, y, b=b: edge(ring(b, 4)(x, y)), hexc("F9A825"))
    return p


def gift_front():
    """The box's front, drawn over the item while it is out."""
    p = Picture(240, 120)
    body = box(120, 60, 92, 54, 14)
    p.paint(lambda x, y: edge(body(x, y)), lambda x, y: mix(hexc("E53935"), hexc("B71C1C"), y / 120))
    ribbon = box(120, 60, 14, 54, 2)
    p.paint(lambda x, y: edge(ribbon(x, y)), hexc("FFD54F"))
    return p


def union_all(fs):
    return lambda x, y: min(f(x, y) for f in fs)


# ---------------------------------------------------------------- layout helpers

FULL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}


def img(colour="#FFFFFF", sprite=None, raycast=False):
    c = {"type": "Image", "color": colour, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    return c


def text(value, size, colour="#FFFFFF"):
    return {"type": "Text", "text": value, "fontSize": size, "color": colour,
            "alignment": "MiddleCenter", "fontStyle": "Bold", "raycastTarget": False}


def loc(key, size=None):
    c = {"type": "LocalizationCtrl", "Key": key}
    if size:
        c["myFontSize"] = size
    return c


def btn(name, pos, size, sprite, colour="#FFFFFF", children=None, active=True):
    return node(name, {"position": pos, "size": size},
                [img(colour, sprite, True), {"type": "Button"}], children, active)


def coin_bar(name, pos):
    return node(name, {"position": pos, "size": [300, 96]},
                [img("#00000066")],
                [node("Image_Icon", {"position": [-104, 0], "size": [80, 80]}, [img("#FFFFFF", "coins_big")]),
                 node("Text_Count", {"position": [20, 0], "size": [170, 80]}, [text("0", 44, "#FFE082")]),
                 btn("Button_AddCoin", [126, 0], [60, 60], None, "#F2B632",
                     [node("Label", FULL, [text("+", 44)])])])


# ---------------------------------------------------------------- spin layout

def slot_template(kind, degrees):
    """A slot: background, select mark, icon, text, block, fly target, halo, in this order."""
    up = 250
    return node(kind.capitalize() + "BaseItem", {"size": [720, 720]}, None, [
        node(kind + "_bg", {"size": [720, 720]}, [img("#FFFFFF", kind + "_color_0")]),
        node(kind + "_seclect", {"size": [720, 720]}, [img("#FFFFFF", "select_" + kind)], active=False),
        node(kind + "_icon", {"position": [0, up], "size": [110, 110]}, [img("#FFFFFF", "coins_big")]),
        node(kind + "_text", {"position": [0, up - 82], "size": [170, 56]}, [text("", 40, "#5D2E00")]),
        node(kind + "_block", {"position": [0, up], "size": [120, 120]}, [img("#00000080")], active=False),
        node(kind + "_fly_target", {"position": [0, up], "size": [10, 10]}),
        node(kind + "_halo_effect", {"position": [0, up], "size": [200, 200]},
             [img("#FFF59D00"), {"type": "Skeleton", "skeleton": "spinhalo",
                                 "animations": {"xuanzhong": 0.8}}]),
    ], active=False)


def lamps(name, count, radius, active=True):
    children = []
    for i in range(count):
        a = math.radians(90 - 360 * i / count)
        children.append(node("Led" + str(i), {"position": [round(radius * math.cos(a), 1), round(radius * math.sin(a), 1)],
                                               "size": [40, 40]}, [img("#FFFFFF", "spin_lamp")], active=False))
    return node(name, {"size": [10, 10]}, None, children, active)


def effect(name):
    return node(name, {"size": [700, 700]},
                [img("#FFFFFF", "spin_burst"), {"type": "Canvas"},
                 {"type": "Particles", "duration": 1.4, "playOnEnable": True}, {"type": "EffectStateCtrl"}],
                [node("Sparkle", {"size": [500, 500]}, [img("#FFF59DAA", "spin_burst"), {"type": "Canvas"}])],
                active=False)


def spin_layout():
    wheel_anims = {"putong": 1.0, "gaoji": 1.0, "xuanzhong": 0.8,
                   "zhuanhuan": {"duration": 1.2, "events": {"chux": 0.6}},
                   "un_zhuanhuan": {"duration": 1.2, "events": {"chux": 0.6}},
                   "zhedang1": 0.6, "zhedang2": 0.6, "zhedang3": 0.6, "zhedang4": 0.6}
    anima = node("SpinAnima", {"size": [820, 820]}, [{"type": "Canvas"}], [
        node("Rim", {"size": [820, 820]}, [img("#FFFFFF", "spin_rim")]),
        node("Wheel", {"size": [820, 820]},
             [img("#FFFFFF00"), {"type": "Skeleton", "skeleton": "spinwheel", "animations": wheel_anims},
              {"type": "SpinCtrl"}]),
        lamps("FreeLeds", 16, 392),
        lamps("PayLeds", 12, 392),
        node("Pointer", {"position": [0, 392], "size": [80, 100]}, [img("#FFFFFF", "spin_pointer")]),
    ])
    free_group = node("FreeStart", {"position": [0, -560], "size": [440, 160]}, [{"type": "CanvasGroup"}], [
        btn("StartBtFree", [0, 0], [420, 150], "free_btn", children=[
            node("Label", FULL, [text("SPIN", 46), loc("b67")]),
            node("Loading", {"size": [70, 70]}, [img("#FFFFFF", "spin_loading")], active=False),
            node("Video", {"position": [160, 44], "size": [80, 60]}, [img("#FFFFFF", "spin_video")], active=False)]),
    ])
    pay_group = node("PayStart", {"position": [0, -560], "size": [440, 160]}, [{"type": "CanvasGroup"}], [
        btn("StartBtPay", [0, 0], [420, 150], "pay_btn", children=[
            node("Label", FULL, [text("SPIN", 60), loc("b67")]),
            node("Extra", {"size": [10, 10]}, active=False)]),
    ], active=False)
    odds_row = node("PeobBaseItem", {"size": [640, 96]}, [img("#FFFFFF22")], [
        node("Icon", {"position": [-240, 0], "size": [80, 80]}, [img("#FFFFFF", "coins_big")]),
        node("Amount", {"position": [-40, 0], "size": [220, 80]}, [text("0", 44, "#6B4A12")]),
        node("Chance", {"position": [210, 0], "size": [200, 80]}, [text("0%", 44, "#6B4A12")]),
    ], active=False)
    board = node("ProbabilityInfo", FULL, [img("#00000099", None, True), {"type": "Canvas"}], [
        node("Board", {"size": [760, 900]}, [img("#FFFFFF", "spin_board")], [
            node("Title", {"position": [0, 370], "size": [700, 100]},
                 [text("Premium prizes", 56, "#6B4A12"), loc("spin_premium_prizes")]),
            node("ProbBoardList", {"position": [0, -20], "size": [660, 620]},
                 [{"type": "VerticalLayout", "spacing": 8, "childForceExpandHeight": False,
                   "childForceExpandWidth": False, "childAlignment": "UpperCenter"}]),
            btn("CloseInfoBt", [320, 400], [90, 90], None, "#E57373", [node("X", FULL, [text("X", 48)])]),
        ]),
    ], active=False)
    center = node("CenterArea", FULL, None, [
        node("FreeSpinList", {"size": [720, 720]}, [{"type": "Canvas"}]),
        node("PaySpinList", {"size": [720, 720]}, [{"type": "Canvas"}]),
        # The code lays a dimmed copy of the free ring under the plate of the countdown.
        node("RunoutChanceSpin_Bg", {"size": [740, 740]}, [img("#FFFFFF", "spin_cover"), {"type": "Canvas"}],
             [node("CountdownPlate", {"position": [0, -150], "size": [540, 150]},
                   [img("#121C33D8")])], active=False),
        node("RunoutChanceSpin", {"position": [0, -150], "size": [600, 140]},
             [text("00:00:00", 88, "#FFFFFF"), {"type": "Canvas"}],
             active=False),
        anima,
        slot_template("free", 45),
        slot_template("pay", 60),
        node("UpgradeBaseEffect", {"size": [120, 120]}, [img("#FFF59D", "spin_halo"), {"type": "Canvas"}], active=False),
        node("SpinUpgradeEffect", {"size": [10, 10]}, None, [effect("ToPremium"), effect("ToFree")], active=False),
        node("ButtonEffect", {"position": [0, -560], "size": [200, 200]}, [img("#FFFFFFAA", "spin_halo")], active=False),
        free_group,
        pay_group,
        node("SpinChanceText", {"position": [0, -680], "size": [800, 70]},
             [text("Spins left: 0", 44), loc("b68")]),
        node("FreeChanceLedList", {"position": [0, -750], "size": [420, 60]},
             [{"type": "HorizontalLayout", "spacing": 14, "childForceExpandWidth": False,
               "childAlignment": "MiddleCenter"}],
             [node("Chance" + str(i), {"size": [56, 56]}, None,
                   [node("Off", {"size": [56, 56]}, [img("#FFFFFF55", "spin_lamp")]),
                    node("On", {"size": [56, 56]}, [img("#FFD54F", "spin_lamp")])]) for i in range(6)]),
        odds_row,
    ])
    top = node("TopArea", {"position": [0, 820], "size": [1080, 200]}, None, [
        node("CoinArea", {"position": [-300, 0], "size": [320, 100]}, None, [coin_bar("CoinBar", [0, 0])]),
        node("Title", {"position": [0, -120], "size": [700, 100]},
             [text("Lucky Wheel", 72, "#FFE082"), loc("spin_title")]),
        btn("InfoBt", [300, 0], [96, 96], None, "#64B5F6", [node("I", FULL, [text("i", 56)])], active=False),
        btn("CloseBt", [440, 0], [96, 96], None, "#E57373", [node("X", FULL, [text("X", 52)])]),
    ])
    test = node("TestArea", {"position": [0, -900], "size": [10, 10]}, None, [
        node("TestInputerIndex", {"position": [-300, 0], "size": [200, 70]},
             [img("#FFFFFF", None, True), {"type": "InputField", "contentType": "IntegerNumber"}]),
        btn("TestSpinButton", [0, 0], [200, 70], None, "#888888"),
        btn("TestOnedayButton", [300, 0], [200, 70], None, "#888888"),
    ], active=False)
    return node("SpinLayer", FULL, [{"type": "SpinLayerCtrl", "CLayerPriority": "PriorityMain_10"}, {"type": "Canvas"}], [
        node("BgArea", FULL, [img("#1A0F33E6", None, True)]),
        center, top, board, test,
    ])


# ---------------------------------------------------------------- gift layout

def gift_box_node(i, x, y):
    return node("Pack_%d" % i, {"position": [x, y], "size": [260, 260]}, [{"type": "Guang"}], [
        node("BoxSkeleton", {"size": [240, 240]},
             [img("#FFFFFF", "giftbox"),
              {"type": "Skeleton", "skeleton": "giftbox",
               "animations": {"daiji": 0.6, "dakai": 0.5, "gaishang_daiji": 0.4, "gaishang": 0.4}}]),
        node("Image_Item", {"size": [150, 150]}, [img("#FFFFFF", "coins_big")], [
            node("Halo", {"size": [2.4, 2.4]}, [img("#FFF59DCC", "gift_halo"), {"type": "Canvas"}]),
            node("Text_Count", {"position": [0, -100], "size": [220, 64]}, [text("", 46)]),
        ]),
        node("Image_Fg", {"position": [0, -60], "size": [240, 120]}, [img("#FFFFFF", "giftfront")], active=False),
        node("Image_Pack_1", {"size": [260, 260]}, [img("#FFFFFF00", None, True), {"type": "Button"}]),
    ], )


def gift_layout():
    packs = node("Packs", {"position": [0, 60], "size": [900, 800]}, None,
                 [gift_box_node(1, -200, 190), gift_box_node(2, 200, 190),
                  gift_box_node(3, -200, -230), gift_box_node(4, 200, -230)])
    root = node("Root", FULL, None, [
        node("Title", {"position": [0, 640], "size": [900, 120]},
             [text("Pick a gift!", 76, "#FFE082"), loc("gift_title")]),
        packs,
        node("Text_PickOne", {"position": [0, -380], "size": [900, 90]},
             [text("Tap a box to open it", 52), loc("gift_tip")]),
        btn("Button_OenMore", [-230, -560], [420, 150], "giftbutton_video", children=[
            node("Text_SeeVideo", FULL, [text("One more", 52), loc("gift_one_more")]),
            node("Image_VideoLoading", {"size": [70, 70]}, [img("#FFFFFF", "giftspinner")], active=False)]),
        btn("Button_GetAll", [230, -560], [420, 150], "giftbutton", children=[
            node("Label", FULL, [text("Collect", 56), loc("b58")])]),
    ])
    return node("GameSleltcedGiftLayer", FULL,
                [{"type": "GameSleltcedGiftLayerCtrl", "CLayerPriority": "PriorityMain_10"},
                 {"type": "Canvas"}],
                [node("Image_Bg", FULL, [img("#000000C8", None, True)]),
                 root,
                 node("Image_Coin_Bg", {"position": [-300, 840], "size": [300, 96]},
                      [img("#00000066")],
                      [node("Image_Icon", {"position": [-104, 0], "size": [80, 80]}, [img("#FFFFFF", "coins_big")]),
                       node("Text_Count", {"position": [20, 0], "size": [170, 80]}, [text("0", 44, "#FFE082")]),
                       btn("Button_AddCoin", [126, 0], [60, 60], None, "#F2B632",
                           [node("Label", FULL, [text("+", 44)])])]),
                 node("Image_Lock", FULL, [img("#00000000", None, True)], active=False)])


# ---------------------------------------------------------------- main

def write(path, tree):
    with open(path, "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")


def main():
    os.makedirs(SPIN_ATLAS, exist_ok=True)
    for i, c in enumerate(FREE_COLOURS):
        wedge(c, 45).save(os.path.join(SPIN_ATLAS, "free_color_%d.png" % i))
    for i, c in enumerate(PAY_COLOURS):
        wedge(c, 60).save(os.path.join(SPIN_ATLAS, "pay_color_%d.png" % i))
    select_mark(45).save(os.path.join(SPIN_ATLAS, "select_free.png"))
    select_mark(60).save(os.path.join(SPIN_ATLAS, "select_pay.png"))
    rim().save(os.path.join(SPIN_ATLAS, "spin_rim.png"))
    pointer().save(os.path.join(SPIN_ATLAS, "spin_pointer.png"))
    disc("FFD54F", 48).save(os.path.join(SPIN_ATLAS, "spin_lamp.png"))
    disc("FFF59D", 160, glow=True).save(os.path.join(SPIN_ATLAS, "spin_halo.png"))
    disc("FFF59D", 200, glow=True).save(os.path.join(SPIN_ATLAS, "spin_burst.png"))
    cover().save(os.path.join(SPIN_ATLAS, "spin_cover.png"))
    button("7BE37B", "2E9E3E").save(os.path.join(SPIN_ATLAS, "free_btn.png"))
    button("BDBDBD", "757575").save(os.path.join(SPIN_ATLAS, "free_btn_runout.png"))
    button("FFD54F", "FF8F00").save(os.path.join(SPIN_ATLAS, "pay_btn.png"))
    button("E0C080", "A08040").save(os.path.join(SPIN_ATLAS, "pay_btn_spining.png"))
    panel("FFF6E5", "D9A441").save(os.path.join(SPIN_ATLAS, "spin_board.png"))
    spinner().save(os.path.join(SPIN_ATLAS, "spin_loading.png"))
    video_mark().save(os.path.join(SPIN_ATLAS, "spin_video.png"))
    write(os.path.join(SPIN, "SpinLayer.json"), spin_layout())
    with open(os.path.join(SPIN, "bundle.json"), "w") as f:
        f.write('{ "dependencies": ["general/general"] }\n')

    os.makedirs(GIFT_ATLAS, exist_ok=True)
    gift_box().save(os.path.join(GIFT_ATLAS, "giftbox.png"))
    gift_front().save(os.path.join(GIFT_ATLAS, "giftfront.png"))
    disc("FFF59D", 160, glow=True).save(os.path.join(GIFT_ATLAS, "gift_halo.png"))
    button("7BE37B", "2E9E3E").save(os.path.join(GIFT_ATLAS, "giftbutton.png"))
    button("64B5F6", "1565C0").save(os.path.join(GIFT_ATLAS, "giftbutton_video.png"))
    spinner().save(os.path.join(GIFT_ATLAS, "giftspinner.png"))
    write(os.path.join(GIFT, "GameSleltcedGiftLayer.json"), gift_layout())
    with open(os.path.join(GIFT, "bundle.json"), "w") as f:
        f.write('{ "dependencies": ["general/general"] }\n')

    arrow_up_icon("FF8F00").save(os.path.join(GENERAL_ATLAS, "upgradeSpin_big.png"))
    double_arrow_icon().save(os.path.join(GENERAL_ATLAS, "upgradeReward_big.png"))
    undo_icon().save(os.path.join(GENERAL_ATLAS, "undo.png"))


if __name__ == "__main__":
    main()
