#!/usr/bin/env python3
"""Writes the recurring festival's screen layouts.

    python3 tools/cyclical/make_cyclical_layouts.py

- cyclicalfestivalerrorlayer, cyclicalfestivalnoticelayer: the error and
  ending-soon pop-ups (one layout);
- cyclicalfestivalpreparelayer: the announcement;
- cyclicalfestivalplaylayer: the board, with its path list and the path cell
  template "item".
The code finds the elements by these names. The week's own sprites come from
its downloaded atlas (make_cyclical.py); without it the flat colours show.
"""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
from make_art import FULL, ROOT, image, node, rect, text  # noqa: E402

SHADE = {"type": "Image", "color": "#0D1B2ACC", "raycastTarget": True}
# Straight cells are 400 high; bent ones are resized to 200 by the code.
CELL = (1080, 400)
# The festival's name on the ribbon, in the player's language.
TITLE_TEXT = node("TitleText", FULL, text("Weekly Festival", 56, key="cyclical_title"))


def button(name, r, colour, label=None, size=44, key=None, children=None, active=True,
           sprite=None):
    kids = list(children or [])
    if label is not None:
        kids.append(node(name + "Label", FULL, text(label, size, key=key)))
    img = {"type": "Image", "color": colour}
    if sprite:
        img["sprite"] = sprite
    return node(name, r, [img, {"type": "Button"}], kids, active)


def write(folder_name, name, layout):
    folder = os.path.join(ROOT, folder_name, folder_name)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".json"), "w") as f:
        json.dump(layout, f, indent=1, ensure_ascii=False)
        f.write("\n")
    with open(os.path.join(folder, "bundle.json"), "w") as f:
        f.write('{ "dependencies": [] }\n')


def festival_popup(name, notice):
    # The error and ending-soon pop-ups share one layout.
    kids = [
        node("PanelBgImg", FULL, [image("#FFFFFF", "fanchuantanchuang")]),
        node("TitleBgImg", rect(0, 300, 700, 140), [image("#FFFFFF", "biaoti")], [
            node("TitleImg", rect(0, 0, 520, 100), [image("#FFFFFF", "title")], [TITLE_TEXT])]),
        node("TimePanel", rect(0, 150, 600, 90), children=[
            node("TimeImg", FULL, [image("#FFFFFF", "shijiandiban")]),
            node("TimeText", FULL, text("", 44, key="b223" if notice else None))],
             active=notice),
        node("DescribePanel", rect(0, -20, 700, 200), children=[
            node("DescribeText", FULL, text("", 44, "#2A3A4A", "b222" if notice else None))]),
        button("ConfirmBtn", rect(0, -250, 420, 130), "#62D26F", "OK", 52, "b49"),
    ]
    return node(name, FULL,
                [{"type": "CyclicalFestivalPopUpCtrl", "CLayerPriority": "PriorityMainForSystem_20"},
                 {"type": "Canvas"}],
                [node("Shade", FULL, [SHADE]), node("Panel", rect(0, 0, 820, 760), children=kids)])


def prepare_layout():
    kids = [
        node("PanelBgImg", FULL, [image("#FFFFFF", "fanchuantanchuang")]),
        node("TitleBgImg", rect(0, 400, 760, 150), [image("#FFFFFF", "biaoti")], [
            node("TitleImg", rect(0, 0, 560, 110), [image("#FFFFFF", "title")], [TITLE_TEXT])]),
        node("TimePanel", rect(0, 250, 600, 90), children=[
            node("TimeImg", FULL, [image("#FFFFFF", "shijiandiban")]),
            node("TimeText", FULL, text("--:--:--", 44, "#2A3A4A"))]),
        node("IconImg", rect(0, 40, 280, 280), [image("#FFFFFF", "yugao")]),
        node("DescribePanel", rect(0, -200, 720, 170), children=[
            node("DescribeText", FULL, text("", 42, "#2A3A4A"))]),
        button("PlayBtn", rect(0, -380, 460, 140), "#62D26F", children=[
            node("PlayText", FULL, text("Play", 56, key="b136"))]),
    ]
    return node("CyclicalFestivalPrepareLayer", FULL,
                [{"type": "CyclicalFestivalPrepareLayerCtrl",
                  "CLayerPriority": "PriorityMainForSystem_20"},
                 {"type": "Canvas"}],
                [node("Shade", FULL, [SHADE]), node("Panel", rect(0, 0, 860, 980), children=kids)])


def bubble(name, x, y):
    # A chest's contents: the background grows from the left with the count.
    slots = [node("Slot%d" % i, rect(-300 + 150 * i, 6, 140, 120), children=[
        node("Icon", rect(0, 12, 80, 80), [image("#FFFFFF")]),
        node("Text", rect(0, -44, 140, 40), text("x 1", 32, "#2A3A4A"))]) for i in range(4)]
    return node(name, rect(x, y, 750, 140), children=[
        node("Slot_Bg", rect(-375, 0, 750, 140, pivot=[0, 0.5]), [image("#FFF6E6F0")]),
        node("Slot_Text", rect(0, 90, 750, 40), text("", 30, "#FFFFFF"))] + slots, active=False)


def path_cell():
    w, h = CELL
    fill = {"imageType": "Filled", "fillMethod": "Vertical", "fillOrigin": 0}
    # From this level's circle down to the one before, between the two circles,
    # so that no cell's stretch lies over its neighbour's level.
    straight = node("PathStraight", rect(0, -h / 2, 28, h - 200), children=[
        node("PathLock", FULL, [image("#C8C8C8", "xian")]),
        node("PathClear", FULL, [dict(image("#7FD1F0", "xian1"), **fill)])])
    # Four bent stretches not walked, then the same four walked (filled from
    # their far end), one per place a bent cell sits in.
    places = [("Left", -175), ("LeftMid", -175), ("RightMid", 175), ("Right", 175)]
    flat = {"imageType": "Filled", "fillMethod": "Horizontal"}
    bends = [node("Bend%sPath" % p, rect(x, -50, 380, 24), [image("#C8C8C8")], active=False)
             for p, x in places]
    bends += [node("Bend%sPathClear" % p, rect(x, -50, 380, 24),
                   [dict(image("#7FD1F0"), **flat, fillOrigin=0 if x < 0 else 1)], active=False)
              for p, x in places]
    bend = node("PathBend", FULL, children=bends, active=False)
    halo = node("HaloCtrl", rect(0, 0, 300, 300), [{"type": "CanvasGroup"}], [
        node("Halo1", FULL, [image("#FFE08A70", "dangqian")]),
        node("Halo2", rect(0, 0, 250, 250), [image("#FFFFFF50", "dangqian")])], active=False)
    level = node("LevelPanel", rect(0, 0, 200, 200), children=[
        node("CurImg", FULL, [image("#4F8FD6", "dangqian")], active=False),
        node("LockImg", FULL, [image("#9AA5B1", "weiwancheng")], active=False),
        node("ClearImg", FULL, [image("#62D26F", "yiwancheng")], active=False),
        node("LevelText", FULL, text("1", 72, "#FFFFFF"))])
    chest = node("RewardPanel", rect(0, 0, 240, 200), children=[
        node("RewardBoxAnim", rect(0, 0, 220, 170),
             [{"type": "Skeleton", "skeleton": "hdrk1_cyclical_SkeletonData",
               "animations": {"idle": 1.0}}, image("#C9883A")],
             [node("Lid", rect(0, 50, 220, 60), [image("#E0A54E")])]),
        node("CheckRewardBtn", FULL, [{"type": "Image", "color": "#00000000"}, {"type": "Button"}])],
        active=False)
    root = node("Root", FULL, children=[
        node("RefreshBtn", FULL, [{"type": "Image", "color": "#00000000"}, {"type": "Button"}]),
        straight, bend, halo, level, chest,
        bubble("RewardDetailUp", 0, 250), bubble("RewardDetailDown", 0, -250),
        bubble("RewardDetailLeftUp", -160, 250), bubble("RewardDetailLeftDown", -160, -250),
        bubble("RewardDetailRightUp", 160, 250), bubble("RewardDetailRightDown", 160, -250)])
    return node("item", {"anchor": [0.5, 1], "size": [w, h]}, children=[
        node("ShowIndexText", rect(-420, 0, 200, 50), text("", 28, "#FFFFFF80"), active=False),
        root], active=False)


def board_layout():
    top = node("TopArea", rect(0, 820, 1080, 200, [0.5, 0.5]), children=[
        # Level with the close button and the coins, clear of the top level on the path.
        node("TimeObj", rect(0, 50, 340, 90), [image("#FFFFFF", "shijiandiban")], [
            node("TimeText", FULL, text("--:--:--", 44, "#2A3A4A"))]),
        node("CoinBarObj", rect(330, 60, 300, 80), [image("#1B2436C0")], [
            node("CoinText", FULL, text("0", 40)),
            button("Button_AddCoin", rect(125, 0, 60, 60), "#F2B632", "+", 44)]),
        button("CloseBt", rect(-450, 60, 110, 110), "#C8553D", "X", 52),
    ])
    content = node("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                               "size": [0, 0]})
    # Between the top bar and the play button, so the current level is never under it.
    scroll = node("CustomScrollRect", rect(0, 30, 1080, 1380),
                  [{"type": "Image", "color": "#00000000"},
                   {"type": "ScrollView", "content": "Viewport/Content", "viewport": "Viewport",
                    "horizontal": False, "vertical": True}],
                  [node("Viewport", FULL, [{"type": "RectMask"}], [content])])
    # Above the ad banner at the foot of the screen.
    # Its face is the daily start button's, which the screen greys when the festival ends.
    play = button("PlayBtn", rect(0, -690, 520, 160), "#FFFFFF", sprite="ty_paly", children=[
        node("PlayText", FULL, text("1", 60))])
    dev = [node("TestInputerLevel", rect(-200, -900, 300, 90),
                [{"type": "Image", "color": "#FFFFFF"}, {"type": "InputField"}],
                [node("Text", FULL, text("", 40, "#2A3A4A"))], active=False),
           button("TestClearBtn", rect(200, -900, 300, 90), "#8E2A3A", "Set level", 36,
                  active=False)]
    return node("CyclicalFestivalPlayLayer", FULL,
                [{"type": "CyclicalFestivalPlayLayerCtrl", "CLayerPriority": "PriorityMain_10"},
                 {"type": "Canvas"}],
                [node("BGArea", FULL, [image("#27456B", "beijin")]), scroll,
                 node("Benchmark", rect(0, 0, 10, 10)),
                 node("BannerArea", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                                     "pivot": [0.5, 1], "size": [1080, 0]}, [image("#1B2436")]),
                 node("UpAnchor", rect(0, 1200, 10, 10)), top, play] + dev +
                [node("LockImg", FULL, [{"type": "Image", "color": "#00000040",
                                         "raycastTarget": True}], active=False),
                 path_cell()])


def main():
    for name, notice in (("CyclicalFestivalErrorLayer", False),
                         ("CyclicalFestivalNoticeLayer", True)):
        write(name.lower(), name, festival_popup(name, notice))
    write("cyclicalfestivalpreparelayer", "CyclicalFestivalPrepareLayer", prepare_layout())
    write("cyclicalfestivalplaylayer", "CyclicalFestivalPlayLayer", board_layout())


if __name__ == "__main__":
    main()
