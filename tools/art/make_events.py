#!/usr/bin/env python3
"""Writes the daily challenge's pop-up calendar (layout and medals) and its
confirmation dialog (the recurring festival's screens: tools/cyclical/make_cyclical_layouts.py).

    python3 tools/art/make_events.py

- dailychallengelayer/dailychallengelayer/DailyChallengeLayer.json: the node tree;
  the code finds its elements by these names (the grid's seven rows by index);
- dailychallengelayer/dailychallengelayer/DailyChallengeRes.spriteatlas: Medal1 to
  Medal12, one per month;
- showroomlayer/showroomlayer/ShowroomLayer.json: the trophy room, its two tabs and
  lists with their templates (the medals come from the calendar's atlas).
"""

import json
import math
import os

from make_art import FULL, Picture, ROOT, edge, ellipse, hexc, image, node, rect, ring, text
import style

# The daily start button's faces, which the calendar, home's calendar page and the
# festival's play screen swap in by name: to play (green), and played or over (slate).
START_FACES = [("general", "ty_paly", "green"), ("general", "ty_paly_gray", "slate"),
               ("homeguidebarlayer", "ty_paly_clear", "slate")]

FOLDER = os.path.join(ROOT, "dailychallengelayer", "dailychallengelayer")

MONTH_COLOURS = ["E57373", "F06292", "BA68C8", "7986CB", "4FC3F7", "4DB6AC",
                 "81C784", "DCE775", "FFD54F", "FFB74D", "A1887F", "90A4AE"]




def button(name, r, colour, label=None, size=44, key=None, children=None, active=True,
           sprite=None):
    kids = list(children or [])
    if label is not None:
        kids.append(node(name + "Label", FULL, text(label, size, key=key)))
    img = {"type": "Image", "color": colour}
    if sprite:
        img["sprite"] = sprite
    return node(name, r, [img, {"type": "Button"}], kids, active)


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
            # Its face is one of the start faces (START_FACES), shown untinted.
            button("StartDaliyChallengesBt", rect(0, -420, 520, 150), "#FFFFFF",
                   sprite="ty_paly", children=[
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
        button("DisplayBtn", rect(-380, 700, 150, 110), "#C98B5A", "Trophies", 40, "daily_trophies"),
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


def showroom_list(name, item, null_image=False):
    # A recycling list: the title, line and item templates sit in its content.
    if item == "DailyItem":
        cell = node(item, rect(0, 0, 300, 330), [image("#FFF6E6")], [
            node("Title", rect(0, 130, 280, 60), text("", 40, "#5B352A")),
            node("Medal", rect(0, 10, 170, 170), children=[
                node("LockImg", FULL, [image("#FFFFFF60", "Medal1")]),
                node("UnlockImg", FULL, [image("#FFFFFF", "Medal1")], active=False)]),
            node("Bottom", rect(0, -120, 220, 60), [image("#E9D3B0")], [
                node("Text", FULL, text("0/31", 36, "#5B352A"))])])
    else:
        cell = node(item, rect(0, 0, 300, 330), [image("#FFF6E6")], [
            node("Icon", rect(0, 25, 200, 200), [image("#FFFFFF")], [
                node("Num", rect(0, -60, 90, 50), [image("#FFFFFF")])]),
            node("TextPart", rect(0, -125, 260, 56), [image("#E9D3B0")], [
                node("Text", FULL, text("", 34, "#5B352A"))])])
    content = node("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                               "size": [0, 0]}, children=[
        node("Title", rect(0, 0, 1000, 100), [image("#C98B5A")], [
            node("Text", FULL, text("", 56))]),
        node("Content", rect(0, 0, 1000, 330), children=[node("VNSubItemRoot", FULL)]),
        cell])
    # The list opens with half a line of room over the current year's title: what
    # shows there fades into the backdrop under the screen's title.
    fade = node("TopFade", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                            "size": [0, 200]},
                [{"type": "Image", "color": "#173553", "sprite": "ui_fade",
                  "raycastTarget": False}])
    kids = [node("Viewport", FULL, [{"type": "RectMask"}], [content]), fade]
    if null_image:
        kids.append(node("NullImage", rect(0, 200, 600, 300), [image("#E9D3B0")], [
            node("Text", FULL, text("No medals yet", 48, "#5B352A", "showroom_no_medals"))], active=False))
    return node(name, rect(0, -175, 1000, 1470),
                [{"type": "Image", "color": "#00000000", "raycastTarget": True},
                 {"type": "ScrollView", "content": "Viewport/Content", "viewport": "Viewport",
                  "horizontal": False, "vertical": True},
                 {"type": "VNLoopListView"}], kids)


def showroom_layout():
    def tab(name, x, label, key):
        return button(name, rect(x, 0, 390, 110), "#E9D3B0", children=[
            node("Back", FULL, [image("#C98B5A")]),
            node("Text", FULL, text(label, 44, "#FFFFFF", key))])
    tabs = node("TabBar", rect(0, 680, 800, 120), children=[
        tab("DailyBtn", -200, "Daily", "daily_guide"), tab("RewardBtn", 200, "Events", "showroom_events")])
    root = node("Root", rect(0, 0, 1080, 1920), children=[
        node("Title", rect(0, 830, 700, 110), text("Trophy room", 64, "#FFFFFF", "b250")),
        button("CloseBtn", rect(450, 830, 110, 110), "#C8553D", "X", 56),
        tabs,
        showroom_list("DailyListView", "DailyItem"),
        showroom_list("RewardListView", "RewardItem", null_image=True),
    ])
    return node("ShowroomLayer", FULL,
                [{"type": "ShowroomLayerCtrl", "CLayerPriority": "PriorityMainForSystem_20"},
                 {"type": "Canvas"}],
                [node("Background", FULL, [{"type": "Image", "color": "#6B4A36",
                                            "raycastTarget": True}]), root])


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
    room = os.path.join(ROOT, "showroomlayer", "showroomlayer")
    os.makedirs(room, exist_ok=True)
    with open(os.path.join(room, "ShowroomLayer.json"), "w") as f:
        json.dump(showroom_layout(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    with open(os.path.join(room, "bundle.json"), "w") as f:
        f.write('{ "dependencies": [] }\n')
    for bundle, name, colour in START_FACES:
        path = os.path.join(ROOT, bundle, bundle, bundle + ".spriteatlas", name + ".png")
        with open(path, "wb") as f:
            f.write(style.draw_coloured_button(colour, 3.4))
    atlas = os.path.join(FOLDER, "DailyChallengeRes.spriteatlas")
    for month in range(1, 13):
        draw_medal(month).save(os.path.join(atlas, "Medal%d.png" % month))


if __name__ == "__main__":
    main()
