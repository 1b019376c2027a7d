#!/usr/bin/env python3
"""Draws the seasonal festival's art and writes its layouts and shipped configuration.

Uses the shapes of make_art.py (signed distances, smooth edges) and only the
Python standard library. The files are committed; run this again after changing
a look or the shipped festival:

    python3 tools/art/make_festival_art.py

What it writes, under assets/bundles/festivalgen2layer/:
- festivalgen2layer/FestivalGen2Layer.json: the second-generation festival screen,
  drawn in plain colours until the festival bundle's atlas arrives;
- festivalgen2layer/GotoFestivalGen2Bt.json: the festival button a home screen hosts;
- myfestivalres/: the festival bundle itself, its configuration text
  "GameFestivalConfigRemoteJson" and its atlas "FestivalGen2Layer" (the same file
  is what the content server hands out and what the test tool loads).
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import Picture, box, edge, ellipse, hexc, mix, node, polygon, ring, union  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "bundles",
                    "festivalgen2layer")

SPRING = hexc("FF8FB1")
LEAF = hexc("4CC38A")
GOLD = hexc("F6C343")
NIGHT = hexc("2B2350")
CREAM = hexc("FFF4E6")
GREY = hexc("9AA0AE")


# ---------------------------------------------------------------- pictures

def rounded(w, h, r, top, bottom, outline=None):
    p = Picture(w, h)
    b = box(w / 2, h / 2, w / 2 - 2, h / 2 - 2, r)
    p.paint(lambda x, y: edge(b(x, y)), lambda x, y: mix(top, bottom, y / h))
    if outline:
        p.paint(lambda x, y: edge(ring(b, 3)(x, y)), outline)
    return p


def disc(size, colour, outline=None):
    p = Picture(size, size)
    e = ellipse(size / 2, size / 2, size / 2 - 2, size / 2 - 2)
    p.paint(lambda x, y: edge(e(x, y)), colour)
    if outline:
        p.paint(lambda x, y: edge(ring(e, 4)(x, y)), outline)
    return p


def tick(size, colour):
    p = Picture(size, size)
    s = size / 64

    def f(x, y):
        # two strokes of a check mark as capsules
        def seg(ax, ay, bx, by, r):
            dx, dy = bx - ax, by - ay
            t = max(0, min(1, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            return ((x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2) ** 0.5 - r
        return min(seg(14 * s, 34 * s, 27 * s, 47 * s, 5 * s), seg(27 * s, 47 * s, 51 * s, 18 * s, 5 * s))
    p.paint(lambda x, y: edge(f(x, y)), colour)
    return p


def padlock(size):
    p = Picture(size, size)
    body = box(size / 2, size * 0.62, size * 0.3, size * 0.22, size * 0.06)
    shackle = ring(ellipse(size / 2, size * 0.4, size * 0.18, size * 0.2), size * 0.07)
    p.paint(lambda x, y: edge(shackle(x, y)) if y < size * 0.45 else 0, GREY)
    p.paint(lambda x, y: edge(body(x, y)), hexc("7C8290"))
    return p


def coin(size):
    p = disc(size, GOLD, hexc("C8911E"))
    inner = ellipse(size / 2, size / 2, size * 0.22, size * 0.22)
    p.paint(lambda x, y: edge(ring(inner, 3)(x, y)), hexc("FFE9A8"))
    return p


def blossom(size, colour):
    p = Picture(size, size)
    c = size / 2
    petals = [ellipse(c + dx * size * 0.2, c + dy * size * 0.2, size * 0.2, size * 0.2)
              for dx, dy in ((0, -1), (0.95, -0.31), (0.59, 0.81), (-0.59, 0.81), (-0.95, -0.31))]
    p.paint(lambda x, y: edge(union(*petals)(x, y)), colour)
    p.paint(lambda x, y: edge(ellipse(c, c, size * 0.12, size * 0.12)(x, y)), GOLD)
    return p


def festival_medal(size):
    """The festival's own medal, given for levels from 16: a gold disc with the
    festival's blossom on it."""
    p = disc(size, GOLD, hexc("FFFFFF"))
    c = size / 2
    petals = [ellipse(c + dx * size * 0.13, c + dy * size * 0.13, size * 0.13, size * 0.13)
              for dx, dy in ((0, -1), (0.95, -0.31), (0.59, 0.81), (-0.59, 0.81), (-0.95, -0.31))]
    p.paint(lambda x, y: edge(union(*petals)(x, y)), SPRING)
    p.paint(lambda x, y: edge(ellipse(c, c, size * 0.08, size * 0.08)(x, y)), hexc("FFFFFF"))
    return p


def undo_arrow(size):
    p = Picture(size, size)
    c = size / 2
    arc = ring(ellipse(c, c * 1.05, size * 0.3, size * 0.3), size * 0.11)
    p.paint(lambda x, y: edge(arc(x, y)) if not (x < c and y < c) else 0, hexc("3E7CB1"))

    head = polygon([(c - size * 0.46, c * 0.62), (c - size * 0.12, c * 0.62), (c - size * 0.29, c * 0.95)])
    p.paint(lambda x, y: edge(head(x, y)), hexc("3E7CB1"))
    return p


def faucet(size):
    p = Picture(size, size)
    body = union(box(size * 0.45, size * 0.38, size * 0.3, size * 0.1, size * 0.05),
                 box(size * 0.68, size * 0.55, size * 0.08, size * 0.18, size * 0.04),
                 box(size * 0.3, size * 0.22, size * 0.05, size * 0.12, size * 0.03))
    p.paint(lambda x, y: edge(body(x, y)), hexc("9AA7B8"))
    drop = ellipse(size * 0.68, size * 0.86, size * 0.07, size * 0.1)
    p.paint(lambda x, y: edge(drop(x, y)), hexc("4FA3E0"))
    return p


def atlas():
    return {
        "rukou": blossom(120, SPRING),
        "rukou1": disc(120, hexc("FFFFFF", 0.9)),
        "complete": disc(48, hexc("E5484D"), hexc("FFFFFF")),
        "bg": rounded(160, 200, 40, hexc("FFE1EC"), hexc("FFC2D6"), hexc("FFFFFF", 0.8)),
        "bg1": blossom(96, hexc("FFB3CA")),
        "biaoti": rounded(200, 64, 32, SPRING, hexc("E9678F")),
        "title": rounded(160, 40, 20, hexc("FFFFFF", 0.0), hexc("FFFFFF", 0.0)),
        "diban": rounded(120, 60, 24, hexc("FFFFFF", 0.85), hexc("FFF0F5", 0.85)),
        "renwuwuping": disc(72, LEAF, hexc("FFFFFF")),
        "jindu": rounded(120, 40, 18, hexc("FFFFFF", 0.35), hexc("FFFFFF", 0.0)),
        "jindudiban": rounded(160, 48, 22, hexc("6B4A7A"), hexc("4F3560")),
        "jindu1": rounded(160, 40, 18, hexc("7BE0A8"), LEAF),
        "play": rounded(200, 80, 36, hexc("6FD48F"), hexc("2FA862"), hexc("FFFFFF", 0.6)),
        "time": rounded(160, 48, 24, hexc("3A2F66", 0.9), NIGHT),
        "close": disc(72, hexc("E5484D"), hexc("FFFFFF")),
        "progress_2_bg": rounded(24, 120, 10, hexc("D9C6E6"), hexc("C7AEDB")),
        "progress_2": rounded(24, 120, 10, hexc("7BE0A8"), LEAF),
        "gou": tick(64, LEAF),
        "lock": padlock(64),
        "zhezhao": rounded(120, 120, 0, hexc("FFC2D6", 0.0), hexc("FFC2D6", 1.0)),
        "coins_festival": coin(96),
        "undo_festival": undo_arrow(96),
        "faucet_festival": faucet(96),
        "current": disc(72, SPRING, hexc("FFFFFF")),
        "weiwancheng": disc(72, GREY, hexc("FFFFFF")),
        "jiangping": rounded(140, 140, 36, hexc("E8F7EE"), hexc("C9EDD7")),
        "jiangping1": rounded(140, 140, 36, hexc("FFF4C7"), hexc("FFE08A"), GOLD),
        "jiangping2": rounded(140, 140, 36, hexc("ECE8F2"), hexc("D6D0E0")),
        "huizhang_huodong": festival_medal(160),
    }


# ---------------------------------------------------------------- layouts

def rect(size, position=(0, 0), anchor=None, **more):
    r = {"size": list(size), "position": list(position)}
    if anchor:
        r["anchor"] = list(anchor)
    r.update(more)
    return r


def img(colour, sprite=None, raycast=False, **more):
    c = {"type": "Image", "color": colour, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    c.update(more)
    return c


def text(value, size, colour="#FFFFFF", **more):
    c = {"type": "Text", "text": value, "fontSize": size, "color": colour,
         "alignment": "MiddleCenter", "raycastTarget": False}
    c.update(more)
    return c


def button(name, size, position, colour, label=None, sprite=None, label_size=44):
    children = [node("Text", rect(size), [text(label, label_size)])] if label is not None else None
    return node(name, rect(size, position), [img(colour, sprite, True), {"type": "Button"}], children)


def reward_icon(name, size, position):
    """Child 0 a single reward with "Text" and "Num", child 1 the chest, child 2 the cleared mark."""
    single = node("Single", rect(size), [img("#FFFFFF00")], [
        node("Icon", rect((size[0] * 0.5, size[0] * 0.5), (0, 14)), [img("#F6C343", "coins_festival")]),
        node("Text", rect((size[0], 50), (0, -size[1] / 2 + 10)), [text("x 1", 40, "#6B3A57", fontStyle="Bold")]),
        node("Num", rect((size[0], 50), (0, -size[1] / 2 + 10)), [text("", 40, "#6B3A57")], active=False),
    ])
    chest = node("Chest", rect(size), [
        {"type": "Skeleton", "skeleton": "hdlibao__gen2_SkeletonData",
         "animations": {"daiji": 1.2, "open": 0.6}, "animation": "daiji", "loop": True},
        img("#C9883A")], [node("Lid", rect((size[0], size[1] * 0.3), (0, size[1] * 0.2)), [img("#E0A54E")])],
        active=False)
    cleared = node("Cleared", rect((size[1] * 0.8, size[1] * 0.8)), [img("#4CC38A", "gou")],
                   active=False)
    return node(name, rect(size, position), [img("#FFFFFF00")], [single, chest, cleared])


def reward_detail(name, position, pointer_y, pointer_x):
    """The reward pop-up: up to four slots packed in a background that shrinks
    towards its right edge (a fifth of the width per reward kind), or one line."""
    def slot(j):
        return node("Slot_%d" % j, rect((120, 120)), [img("#F6C343", "coins_festival", preserveAspect=True)], [
            node("Text_Count", rect((150, 40), (0, -58)), [text("x 1", 32, "#6B3A57", fontStyle="Bold")]),
            node("Metal", rect((120, 120)), [img("#FFFFFF")], [
                node("Num", rect((60, 60), (0, -10)), [img("#FFFFFF")], active=False)], active=False)])
    stretch = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}
    return node(name, rect((750, 140), position), None, [
        node("Image_RewardPopNeed", rect((44, 30), (pointer_x, pointer_y)), [img("#FFFFFFEE")]),
        node("Slot_Bg", rect((750, 140), (375, 0), pivot=[1, 0.5]), [img("#FFFFFFEE", "diban")], [
            node("Slots", stretch, [{"type": "HorizontalLayout", "spacing": 30, "childAlignment": "MiddleCenter",
                                     "childForceExpandWidth": False, "childForceExpandHeight": False}],
                 [slot(j) for j in range(4)])]),
        node("Slot_Text", rect((700, 120)), [text("", 40, "#6B3A57")]),
    ], active=False)


def with_child(tree, child):
    tree.setdefault("children", []).append(child)
    return tree


PATH_ROW = 220  # the height of one target on the path


def path_cell():
    """One target on the path: columns below and above, node, reward, states."""
    column = lambda n, y, fill: node(n, rect((24, 66), (-120, y)), [img("#D9C6E6", "progress_2_bg")], [
        node("ColumnFill", rect((24, 66)), [img("#4CC38A", "progress_2", imageType="Filled",
                                                 fillMethod="Vertical", fillOrigin=fill)])])
    return node("SecItem", rect((860, PATH_ROW)), [img("#FFFFFF00")], [
        column("StateColumnDown", -77, 0),
        column("StateColumnUp", 77, 0),
        node("StateRewardBg", rect((200, 200), (120, 0)), [img("#ECE8F2", "jiangping2")]),
        node("Halo", rect((220, 220), (120, 0)), [img("#FFE08A80")], active=False),
        node("StateIndexIcon", rect((90, 90), (-120, 0)), [img("#9AA0AE", "weiwancheng")], [
            node("IndexText", rect((90, 90)), [text("1", 44, fontStyle="Bold")])]),
        node("StateRewardIconImg", rect((300, 180), (120, 0)),
             [img("#F6C343", "coins_festival", preserveAspect=True)], [
            # Beside the reward's tile, clear of the picture (whose size the code sets).
            node("CountText", rect((180, 60), (205, 0)), [text("x 1", 40, "#6B3A57", fontStyle="Bold",
                                                                alignment="MiddleLeft")]),
            node("Num", rect((300, 50), (0, -72)), [text("", 40, "#6B3A57")], active=False)]),
        node("StateRewardChest", rect((150, 120), (120, 0)), [img("#C9883A")], active=False),
        node("StateRewardCollected", rect((90, 90), (170, -50)), [img("#4CC38A", "gou")], active=False),
        node("StateLockIcon", rect((70, 70), (200, 60)), [img("#7C8290", "lock")], active=False),
        node("CheckRewardBtn", rect((300, 200), (120, 0)), [img("#FFFFFF00", raycast=True), {"type": "Button"}]),
        reward_detail("RewardDetailUp", (0, 170), -82, 120),
        reward_detail("RewardDetailDown", (0, -170), 82, 120),
    ])


def screen_layout():
    full = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}
    first = node("FirPanel", rect((940, 1240), (0, 40)), [img("#FFC2D6", "bg"),
                                                           {"type": "CanvasGroup"}], [
        node("BgSpine", rect((940, 1240)), [{"type": "Skeleton", "skeleton": "hd_tc_gen2_SkeletonData",
                                              "animations": {"daiji": 2.0}, "animation": "daiji",
                                              "loop": True}]),
        node("ResPanelIcon", rect((260, 260), (-110, 330)), [img("#FFB3CA", "bg1")]),
        node("ResTitle", rect((620, 130), (0, 560)), [img("#FF8FB1", "biaoti")], [
            node("ResTitleWord", rect((560, 110)), [img("#FFFFFF00", "title")], [
                node("Text", rect((560, 110)), [text("Spring Festival", 60, fontStyle="Bold")])])]),
        button("RewardBtn", (240, 240), (-110, 300), "#FFFFFF00"),
        with_child(reward_icon("RewardIcon", (210, 210), (-110, 300)),
                   reward_detail("RewardDetailGen2Up", (75, 115), -27.2, 0)),
        node("PrgSliderRoot", rect((760, 70), (0, 0)), [img("#4F3560", "jindudiban"),
                                                         {"type": "CanvasGroup"}], [
            node("PrgSlider", rect((720, 44)), [{"type": "Slider", "interactable": False,
                                                 "fillRect": "Fill Area/Fill"}], [
                node("Fill Area", rect((720, 44)), children=[
                    node("Fill", {"anchorMin": [0, 0], "anchorMax": [0, 1], "size": [0, 0], "pivot": [0, 0.5]},
                         [img("#4CC38A", "jindu1")])])]),
            node("ResPrgStartIcon", rect((96, 96), (-390, 0)), [img("#4CC38A", "renwuwuping")]),
            node("PrgText", rect((400, 60)), [text("0/10", 42, fontStyle="Bold")])]),
        node("DescribePanel", rect((780, 170), (0, -140)), [img("#FFFFFFD9", "diban"),
                                                           {"type": "CanvasGroup"}], [
            node("DescribeText", rect((740, 150)), [text("", 40, "#6B3A57")])]),
        node("CollectBtn", rect((420, 150), (0, -340)), [img("#2FA862", "play", True),
                                                         {"type": "Button"}, {"type": "CanvasGroup"}], [
            node("Text", rect((400, 130)), [text("", 54, fontStyle="Bold")])]),
        node("TimePanel", rect((440, 80), (0, -500)), [img("#2B2350E6", "time"),
                                                       {"type": "CanvasGroup"}], [
            node("Text_Time", rect((420, 70)), [text("", 36)])]),
        button("CloseBtn", (110, 110), (420, 580), "#E5484D", "X", "close"),
        # Beside the reward, where the lesson's finger (shown at a fixed place) taps it,
        # above the bar, which lies below the finger.
        button("OpenSecondPanelBtn", (150, 110), (130, 230), "#8E6BBF", "...", label_size=56),
    ])
    # The path's panel: its top, title and close where the first panel has them (so
    # the close stays clear of home's top bar), and a list five rows high exactly:
    # wherever it opens (a row at its top or its bottom), every row shows whole.
    second = node("SecPanel", rect((940, 1430), (0, -55)), [img("#FFC2D6", "bg")], [
        node("ResTitle_2", rect((620, 130), (0, 655)), [img("#FF8FB1", "biaoti")], [
            node("ResTitleWord_2", rect((560, 110)), [img("#FFFFFF00", "title")], [
                node("Text", rect((560, 110)), [text("Spring Festival", 60, fontStyle="Bold")])])]),
        node("SecScrollRect", rect((900, 5 * PATH_ROW), (0, 20)), [
            img("#FFFFFF00", raycast=True), {"type": "RectMask"},
            {"type": "ScrollView", "content": "SecScrollRectContent", "horizontal": False,
             "movementType": "Clamped"}], [
            node("SecScrollRectContent", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                          "size": [0, 2200]})]),
        node("SecBenchmark", rect((10, 10), (0, 20))),
        node("ResBgBottomMask_2", rect((900, 60), (0, -560)), [img("#FFC2D6", "zhezhao")]),
        node("SecTimePanel", rect((440, 80), (0, -635)), [img("#2B2350E6", "time")], [
            node("SecCText_Time", rect((420, 70)), [text("", 36)])]),
        button("SecondCloseBtn", (110, 110), (420, 675), "#E5484D", "X", "close"),
        path_cell(),
    ], active=False)
    return node("FestivalGen2Layer", full, [
        {"type": "FestivalGen2LayerCtrl", "CLayerPriority": "PriorityMainForSystem_20",
         "IsCanKeyBack": False},
        {"type": "Canvas"}], [
        node("Bg", full, [img("#140F2ACC", raycast=True)]),
        first, second])


def entrance_layout():
    """The festival button a home screen or settlement hosts (FestivalEntrance's parts)."""
    return node("GotoFestivalGen2Bt", rect((170, 190)), [img("#FFFFFF00", raycast=True), {"type": "Button"}], [
        node("Image_Bg", rect((150, 150), (0, 15)), [img("#FF8FB1", "rukou")]),
        node("Image_Jd", rect((150, 150), (0, 15)), [img("#FFFFFF66", "rukou1", imageType="Filled",
                                                         fillMethod="Radial360", fillAmount=0)]),
        node("Spine_Entrance", rect((120, 120), (0, 15)), [{"type": "Skeleton", "skeleton": "hdrk_default",
                                                            "animations": {"daiji": 1.5, "jiafen": 1.0,
                                                                           "wancheng": {"duration": 0.8,
                                                                                        "events": {"jinqu": 0.5}}},
                                                            "animation": "daiji", "loop": True}]),
        node("Image_Count", rect((54, 54), (60, 75)), [img("#E5484D", "complete")], [
            node("Text_Count", rect((54, 54)), [text("1", 32, fontStyle="Bold")])], active=False),
        node("TimeText", rect((190, 44), (0, -80)), [img("#2B2350CC"), text("", 28)]),
    ])


def test_tool_layout():
    """The developer tool: points, the five times (year, month, day, hour, minute) and its buttons."""
    full = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}

    def field(name, size, position, value=""):
        return node(name, rect(size, position), [img("#FFFFFF", raycast=True),
                                                {"type": "InputField", "text": value,
                                                 "contentType": "IntegerNumber", "textComponent": "Text"}],
                    [node("Text", rect(size), [text(value, 34, "#222222")])])

    groups = []
    for i, name in enumerate(["Time_Standby", "Time_Start", "Time_End", "Time_Close", "Time_AbandonReward"]):
        y = 330 - i * 120
        groups.append(node(name, rect((900, 100), (0, y)), [img("#FFFFFF22")], [
            node("Label", rect((300, 90), (-300, 0)), [text(name[5:], 30)])] +
            [field("InputField (%d)" % (k + 1), (100 if k else 130, 70), (-100 + k * 120, 0)) for k in range(5)]))
    panel = node("Image_Bg", rect((960, 1200)), [img("#2B2350F2")], [
        node("Title", rect((900, 90), (0, 530)), [text("Festival test tool", 48, fontStyle="Bold")]),
        field("InputField_AddScore", (300, 80), (-200, 430)),
        button("Button_AddScore", (300, 90), (200, 430), "#2FA862", "Add score", label_size=36),
        *groups,
        button("Button_Reset", (400, 100), (-220, -330), "#E9678F", "Reset festival", label_size=34),
        button("Button_Reset_Net", (400, 100), (220, -330), "#3E7CB1", "Network on", label_size=34),
        button("Button_Close", (400, 100), (0, -470), "#E5484D", "Close", label_size=36),
    ])
    return node("FestivalTestToolLayer", full, [
        {"type": "FestivalTestToolLayerCtrl", "CLayerPriority": "PriorityCommonMessageBoxTips_50",
         "IsCanKeyBack": False}, {"type": "Canvas"}], [
        node("Mask", full, [img("#00000088", raycast=True)]), panel])


def first_generation_layout():
    """The older festival screen: a bar with three gifts, their pop-ups, collect and close."""
    full = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}
    gifts = []
    for i in range(3):
        x = -250 + i * 250
        gifts.append(button("Image_Point_%d" % i, (120, 120), (x, 40), "#F6C343"))
        gifts.append(node("Image_RewardPop_%d" % (i + 1), rect((360, 200), (x, 220)), [img("#FFFFFFEE")],
                          [node("Text", rect((340, 180)), [
                              text("Gift %d" % (i + 1), 40, "#6B3A57"),
                              {"type": "LocalizationCtrl", "Key": "festival_gift", "UserData": [str(i + 1)]}])],
                          active=False))
        gifts.append(node("LockPanel_%d" % (i + 1), rect((360, 200), (x, 220)),
                          [img("#FFFFFF00", raycast=True), {"type": "Button"}]))
    panel = node("Image_Bg", rect((940, 1000)), [img("#FFC2D6")], [
        node("Spine_Festival", rect((260, 260), (0, 300)), [img("#E9678F"), {
            "type": "Skeleton", "skeleton": "festival_character",
            "animations": {"tan": 0.8, "daiji": 2.0, "end": 0.5}, "animation": "tan"}]),
        node("Slider_Score", rect((760, 50), (0, 40)), [img("#4F3560"), {"type": "Slider", "interactable": False,
                                                                         "fillRect": "Fill"}], [
            node("Fill", {"anchorMin": [0, 0], "anchorMax": [0, 1], "size": [0, 0], "pivot": [0, 0.5]},
                 [img("#4CC38A")])]),
        *gifts,
        node("Text_Info2", rect((800, 120), (0, -130)), [text("", 40, "#6B3A57")]),
        node("Button_Collect", rect((420, 140), (0, -300)), [img("#2FA862", raycast=True), {"type": "Button"}],
             [node("Text_Collect", rect((400, 120)), [text("", 50, fontStyle="Bold")])]),
        node("Text_Time", rect((440, 70), (0, -420)), [text("", 36, "#6B3A57")]),
        button("Button_Close", (110, 110), (420, 440), "#E5484D", "X"),
    ])
    return node("GameFestivalLayer", full, [
        {"type": "GameFestivalLayerCtrl", "CLayerPriority": "PriorityMainForSystem_20", "IsCanKeyBack": False},
        {"type": "Canvas"}], [node("Mask", full, [img("#140F2ACC", raycast=True)]), panel])


# ---------------------------------------------------------------- configuration

LANGS = ["EN", "DE", "ES", "FR", "JP", "KR", "PT", "ZH"]
TEXTS = [  # entry 0 the festival's name, then festival texts 1 to 8; one part per language
    ["Spring Festival", "Frühlingsfest", "Fiesta de primavera", "Fête du printemps", "春まつり",
     "봄 축제", "Festa da primavera", "春日祭"],
    ["{0} more points to the next gift", "Noch {0} Punkte bis zum nächsten Geschenk",
     "Faltan {0} puntos para el siguiente regalo", "Encore {0} points avant le prochain cadeau",
     "次のギフトまであと{0}ポイント", "다음 선물까지 {0}점", "Faltam {0} pontos para o próximo presente",
     "距离下一个礼物还差{0}分"],
    ["The festival is over. Collect what you have earned!", "Das Fest ist vorbei. Hol dir deine Belohnungen!",
     "La fiesta ha terminado. ¡Recoge tus premios!", "La fête est finie. Récupère tes récompenses !",
     "イベントは終了しました。報酬を受け取ろう！", "축제가 끝났어요. 보상을 받으세요!",
     "A festa acabou. Pegue suas recompensas!", "活动已结束，快领取奖励吧！"],
    ["Gift reached!", "Geschenk erreicht!", "¡Regalo conseguido!", "Cadeau atteint !",
     "ギフト達成！", "선물 달성!", "Presente alcançado!", "已达成礼物！"],
    ["All gifts collected!", "Alle Geschenke gesammelt!", "¡Todos los regalos recogidos!",
     "Tous les cadeaux récupérés !", "すべてのギフトを獲得！", "모든 선물 획득!", "Todos os presentes coletados!",
     "已领取全部礼物！"],
    ["Collect", "Abholen", "Recoger", "Récupérer", "受け取る", "받기", "Coletar", "领取"],
    ["Win levels to earn this gift", "Gewinne Level für dieses Geschenk", "Gana niveles para este regalo",
     "Gagne des niveaux pour ce cadeau", "レベルをクリアしてこのギフトを獲得", "레벨을 깨고 이 선물을 받으세요",
     "Vença níveis para ganhar este presente", "通关即可获得此礼物"],
    ["Play", "Spielen", "Jugar", "Jouer", "プレイ", "플레이", "Jogar", "开始"],
    ["Ends in {0}", "Endet in {0}", "Termina en {0}", "Fin dans {0}", "残り{0}", "{0} 후 종료",
     "Termina em {0}", "{0}后结束"],
]


def config():
    rec = {
        "ID": "spring_2027",
        "MaxVersion": 1, "MinVersion": 1, "MaxVersion_IOS": 1, "MinVersion_IOS": 1,
        "StandbyTime": "2026-12-01 00:00:00",
        "StartTime": "2026-12-01 00:00:00",
        "EndTime": "2027-02-28 00:00:00",
        "CloseTime": "2027-03-07 00:00:00",
        "AbandonRewardTime": "2027-03-14 00:00:00",
        "ScoreMultiplier": [10],
        "Targets": [10, 30, 60, 100, 150, 210, 280, 360, 450, 550],
        "BackUpRewards": ["0^1^0^0^0^0^1^300"],
        "Rewards": ["0^1", "0^0^0^0^0^0^0^50", "0^0^0^0^0^0^1", "0^2^0^0^0^0^0^100",
                    "0^0^0^0^0^0^0^0^0^3", "0^1^0^0^0^0^1^150", "0^0^0^0^0^0^0^200",
                    "0^3^0^0^0^0^2", "0^0^0^0^0^0^0^300^0^16", "0^0^0^0^0^0^0^0^20"],
        "LanguageTexts": ["^".join(t) for t in TEXTS],
    }
    return {"FestivalJsonUnitList": [rec]}


def plain(tree):
    """The layouts draw in flat colours; the festival atlas's sprites are set by the code."""
    for c in tree.get("components", []):
        c.pop("sprite", None)
    for child in tree.get("children", []):
        plain(child)
    return tree


# The festival bundle's skeleton data: the button's character, the screen's
# background and its reward chest (the names the code loads them by).
SKELETONS = {
    "hdrk_gen2_SkeletonData": {"skeleton": "hdrk_gen2",
                               "animations": {"daiji": 1.5, "jiafen": 1.0, "wancheng": 0.8}},
    "hd_tc_gen2_SkeletonData": {"skeleton": "hd_tc_gen2", "animations": {"daiji": 2.0}},
    "hdlibao__gen2_SkeletonData": {"skeleton": "hdlibao_gen2", "animations": {"daiji": 1.2, "open": 0.6}},
}


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    write_json(os.path.join(ROOT, "festivalgen2layer", "FestivalGen2Layer.json"), plain(screen_layout()))
    write_json(os.path.join(ROOT, "festivalgen2layer", "GotoFestivalGen2Bt.json"), plain(entrance_layout()))
    write_json(os.path.join(ROOT, "myfestivalres", "GameFestivalConfigRemoteJson.json"), config())
    for name, value in SKELETONS.items():
        write_json(os.path.join(ROOT, "myfestivalres", name + ".json"), value)
    first = os.path.join(ROOT, "..", "gamefestivallayer", "gamefestivallayer")
    write_json(os.path.join(first, "GameFestivalLayer.json"), first_generation_layout())
    with open(os.path.join(first, "GiftContents.txt"), "w", encoding="utf-8") as f:
        f.write("0^1^0^0^0^0^0^30\n0^1^0^0^0^0^1^60\n0^2^0^0^0^0^2^120\n")  # one bundle per gift
    write_json(os.path.join(ROOT, "..", "festivaltesttoollayer", "festivaltesttoollayer",
                            "FestivalTestToolLayer.json"), test_tool_layout())
    for name, picture in atlas().items():
        picture.save(os.path.join(ROOT, "myfestivalres", "FestivalGen2Layer.spriteatlas", name + ".png"))


if __name__ == "__main__":
    main()
