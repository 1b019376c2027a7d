#!/usr/bin/env python3
"""Writes the daily challenge's pop-up calendar (layout and medals) and its
confirmation dialog (the recurring festival's screens: tools/cyclical/make_cyclical_layouts.py).

    python3 tools/art/make_events.py

- dailychallengelayer/dailychallengelayer/DailyChallengeLayer.json: the node tree;
  the code finds its elements by these names (the grid's seven rows by index);
- dailychallengelayer/dailychallengelayer/DailyChallengeRes.spriteatlas: Medal1 to
  Medal12, one per month.
"""

import json
import math
import os

from make_art import FULL, Picture, ROOT, edge, ellipse, hexc, image, node, rect, ring, text

FOLDER = os.path.join(ROOT, "dailychallengelayer", "dailychallengelayer")

MONTH_COLOURS = ["E57373", "F06292", "BA68C8", "7986CB", "4FC3F7", "4DB6AC",
                 "81C784", "DCE775", "FFD54F", "FFB74D", "A1887F", "90A4AE"]




def button(name, r, colour, label=None, size=44, key=None, children=None, active=True):
    kids = list(children or [])
    if label is not None:
        kids.append(node(name + "Label", FULL, text(label, size, key=key)))
    return node(name, r, [{"type": "Image", "color": colour}, {"type": "Button"}], kids, active)


def day_cell():
    return node("BaseDatePrefab", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                   "pivot": [0, 0.5], "size": [128, 86]},
                [{"type": "Image", "color": "#F3E3C8"}, {"type": "Button"}],
                [node("Selected", FULL, [image("#F2994A")], active=False),
                 node("Cleared", rect(38, 22, 34, 34), [image("#62D26F")], active=False),
                 node("DayText", FULL, text("", 40, "#5B352A"))])


def layout():
    rows = [node("Row%d" % r, rect(0, 0, 896, 86)) for r in range(7)]
    grid = node("DetailWeekData", rect(0, 90, 896, 660), [
        {"type": "GridLayout", "cellSize": [896, 86], "spacing": [0, 8],
         "constraint": "FixedColumnCount", "constraintCount": 1}], rows)
    calendar = node("CalenderRoot", FULL, children=[
        node("CalendarBody", FULL, children=[grid]),
        node("StartArea", FULL, children=[
            button("StartDaliyChallengesBt", rect(0, -420, 520, 150), "#62A8F2", children=[
                node("StartText", FULL, text("Play", 56, key="b136")),
                node("VideoImage_DC", rect(200, 0, 70, 70), [image("#F2C94C")], active=False),
                node("VideoLoadingImage_DC", rect(200, 0, 60, 60), [image("#FFFFFF80")],
                     active=False)])]),
        node("TitleDate", rect(0, 500, 600, 100), text("January 2026", 56, "#5B352A")),
        button("LastMonthBt", rect(-380, 500, 110, 110), "#C98B5A", "<", 60),
        button("NextMonthBt", rect(380, 500, 110, 110), "#C98B5A", ">", 60),
        node("Progress", rect(0, -300, 300, 70), text("0/31", 44, "#5B352A")),
        node("LockObj_DC", rect(0, 90, 860, 300), [image("#5B352AE0")], [
            node("Text", FULL, text("", 48, key="b135"))], active=False),
        day_cell(),
    ])
    medal = node("MedalsRoot", rect(330, -290, 140, 140), children=[
        node("LockImg", FULL, [dict(image("#FFFFFF80", "Medal1"))]),
        node("UnlockImg", FULL, [image("#FFFFFF", "Medal1")], active=False),
        node("mrtz", rect(0, 0, 200, 200), [image("#FFF2A880")], active=False),
    ])
    star = node("StarPage", FULL, [{"type": "Image", "color": "#00000000", "raycastTarget": False}], [
        node("Star", rect(0, 0, 120, 120), children=[
            node("Image", rect(0, 0, 120, 120), [image("#FFD54F")]),
            node("LockEffectStr", rect(0, 0, 220, 220), [image("#FFF2A860")], active=False),
            node("LockEffectStr1", rect(0, 0, 160, 160), [image("#FFF2A8A0")], active=False),
        ])], active=False)
    panel = node("Root", rect(0, 0, 980, 1500), [image("#FFF6E6")], [
        node("ActivTitle", rect(0, 660, 700, 110), text("Daily challenge", 64, "#5B352A", "b134")),
        calendar,
        medal,
        button("CloseBtn", rect(430, 700, 110, 110), "#C8553D", "X", 56),
        button("DisplayBtn", rect(-380, 700, 150, 110), "#C98B5A", "Room", 40),
        button("TestBtn", rect(0, -620, 300, 90), "#8E2A3A", "Test", 40, active=False),
    ])
    return node("DailyChallengeLayer", FULL,
                [{"type": "DailyChallengeLayerCtrl", "CLayerPriority": "PriorityMainForSystem_20"},
                 {"type": "Canvas"}],
                [node("Shade", FULL, [{"type": "Image", "color": "#0D1B2ACC",
                                       "raycastTarget": True}]), panel, star])


def confirmation_layout():
    back = node("Back", rect(0, 0, 860, 620), [image("#FFF6E6")], [
        node("ContentText", rect(0, 120, 760, 260), text("Leave the daily challenge?", 48,
                                                         "#5B352A", "b248")),
        button("CloseBtn", rect(340, 240, 100, 100), "#C8553D", "X", 52),
        button("SureBtn", rect(0, -180, 460, 140), "#62A8F2", children=[
            node("SureText", FULL, text("Leave", 52, key="b249"))]),
    ])
    return node("ConfirmationLayer", FULL,
                [{"type": "ConfirmationLayerCtrl", "CLayerPriority": "PriorityMainForSystem_20"},
                 {"type": "Canvas"}],
                [node("Shade", FULL, [{"type": "Image", "color": "#0D1B2ACC",
                                       "raycastTarget": True}]),
                 node("Root", rect(0, 0, 860, 620), children=[back])])


def draw_medal(month):
    p = Picture(160, 160)
    colour = hexc(MONTH_COLOURS[month - 1])
    p.paint(lambda x, y: edge(ellipse(80, 80, 70, 70)(x, y)), colour)
    p.paint(lambda x, y: edge(ring(ellipse(80, 80, 70, 70), 8)(x, y)), hexc("FFFFFF", 0.8))
    # A star of five points in the middle.
    def star(x, y):
        a = math.atan2(y - 80, x - 80)
        r = math.hypot(x - 80, y - 80)
        k = 0.5 + 0.5 * math.cos(5 * (a + math.pi / 2))
        return r - (22 + 20 * k)
    p.paint(lambda x, y: edge(star(x, y)), hexc("FFFFFF"))
    return p


def main():
    os.makedirs(FOLDER, exist_ok=True)
    with open(os.path.join(FOLDER, "DailyChallengeLayer.json"), "w") as f:
        json.dump(layout(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    with open(os.path.join(FOLDER, "bundle.json"), "w") as f:
        f.write('{ "dependencies": [] }\n')
    confirm = os.path.join(ROOT, "confirmationlayer", "confirmationlayer")
    os.makedirs(confirm, exist_ok=True)
    with open(os.path.join(confirm, "ConfirmationLayer.json"), "w") as f:
        json.dump(confirmation_layout(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    with open(os.path.join(confirm, "bundle.json"), "w") as f:
        f.write('{ "dependencies": [] }\n')
    atlas = os.path.join(FOLDER, "DailyChallengeRes.spriteatlas")
    for month in range(1, 13):
        draw_medal(month).save(os.path.join(atlas, "Medal%d.png" % month))


if __name__ == "__main__":
    main()
