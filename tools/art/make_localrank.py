#!/usr/bin/env python3
"""Writes the local-rank event's screens and art, and the player's name screen.

    python3 tools/art/make_localrank.py

- localrankstartlayer, localranklayer, localrankoverlayer, gamechangenamelayer:
  each screen's layout (the code finds its elements by these names);
- general/general/general.spriteatlas: the heads "head0" to "head9", the
  first-place badge "LocalRank1" and its gift "LocalRankRewardBox1";
- csvconfig/rankname/name.csv: the opponents' name pool (id, name).
The files are committed; run this again after changing a look.
"""

import json
import math
import os

from make_art import (FULL, ROOT, Picture, box, edge, ellipse, hexc, image, mix, node, rect,
                      ring, star_shape, text)

GENERAL = os.path.join(ROOT, "general", "general", "general.spriteatlas")

# Background, skin, hair for each head.
HEADS = [("7FB3F5", "F6D2B0", "5B3A29"), ("F59FB8", "F1C7A0", "2E2E2E"),
         ("8FD694", "E7B98F", "B5651D"), ("F7C96B", "F6D2B0", "7A4B2A"),
         ("B59CF0", "D9A47C", "1F1F1F"), ("6FD3D0", "F6D8C0", "E0B040"),
         ("F58E6F", "C68A62", "3A2418"), ("A6C8FF", "F3CFB2", "9B2D30"),
         ("D8E37A", "E2B08A", "4A4A6A"), ("F2A7E3", "F6D2B0", "D87A2B")]

NAMES = ["Ava", "Liam", "Mia", "Noah", "Zoe", "Leo", "Ivy", "Max", "Nora", "Eli", "Lena", "Owen",
         "Ruby", "Finn", "Iris", "Hugo", "Luna", "Theo", "Emma", "Kai", "Mila", "Jonas", "Yuki",
         "Sofia", "Mateo", "Chloe", "Arjun", "Hana", "Lucas", "Amara", "Felix", "Clara", "Omar",
         "Elsa", "Ravi", "Aiko", "Marco", "Lea", "Sami", "Nina", "Pablo", "Jade", "Tariq",
         "Freya", "Diego", "Maya", "Oskar", "Lina", "Jin", "Alba"]


def draw_head(bg, skin, hair):
    p = Picture(128, 128)
    disc = ellipse(64, 64, 62, 62)
    p.paint(lambda x, y: edge(disc(x, y)), lambda x, y: mix(hexc(bg), hexc("FFFFFF"), 0.35 * (1 - y / 128)))
    p.paint(lambda x, y: edge(ring(disc, 4)(x, y)), hexc("FFFFFF", 0.9))
    shoulders = ellipse(64, 128, 46, 30)
    p.paint(lambda x, y: edge(max(shoulders(x, y), disc(x, y))), hexc(hair, 0.85))
    face = ellipse(64, 62, 30, 34)
    p.paint(lambda x, y: edge(face(x, y)), hexc(skin))
    fringe = ellipse(64, 40, 34, 20)
    p.paint(lambda x, y: edge(max(fringe(x, y), -(y - 44 + 6 * math.cos((x - 64) / 9)))), hexc(hair))
    for ex in (52, 76):
        eye = ellipse(ex, 64, 4, 5)
        p.paint(lambda x, y, eye=eye: edge(eye(x, y)), hexc("2A2A2A"))
    smile = ring(ellipse(64, 74, 10, 7), 2.5)
    p.paint(lambda x, y: edge(max(smile(x, y), 76 - y)), hexc("A0463C"))
    return p


def draw_badge():
    p = Picture(120, 120)
    disc = ellipse(60, 60, 52, 52)
    p.paint(lambda x, y: edge(disc(x, y)), lambda x, y: mix(hexc("FFE27A"), hexc("D49A1C"), y / 120))
    p.paint(lambda x, y: edge(ring(disc, 6)(x, y)), hexc("B07A10"))
    star = star_shape(60, 60, 30)
    p.paint(lambda x, y: edge(star(x, y)), hexc("FFFFFF", 0.95))
    return p


def draw_gift():
    p = Picture(140, 140)
    body = box(70, 88, 50, 38, 8)
    lid = box(70, 50, 58, 16, 8)
    p.paint(lambda x, y: edge(body(x, y)), lambda x, y: mix(hexc("FF8A80"), hexc("D8433A"), y / 140))
    p.paint(lambda x, y: edge(lid(x, y)), lambda x, y: mix(hexc("FFB0A8"), hexc("E85A50"), y / 70))
    ribbon = box(70, 80, 9, 48, 2)
    p.paint(lambda x, y: edge(ribbon(x, y)), hexc("FFE27A"))
    for cx in (52, 88):
        loop = ring(ellipse(cx, 28, 16, 11), 6)
        p.paint(lambda x, y, loop=loop: edge(loop(x, y)), hexc("FFE27A"))
    return p


# ---------------------------------------------------------------- layouts

def button(name, r, colour, label, key, size=52):
    return node(name, r, [{"type": "Image", "color": colour}, {"type": "Button"}],
                [node(name + "Label", FULL, text(label, size, key=key))])


def screen(name, ctrl, priority, kids):
    return node(name, FULL, [{"type": ctrl, "CLayerPriority": priority}, {"type": "Canvas"}],
                [node("Shade", FULL, [{"type": "Image", "color": "#0D1B2ACC",
                                       "raycastTarget": True}])] + kids)


def start_layout():
    users = []
    for i in range(5):
        users.append(node("User%d" % i, rect(-360 + 180 * i, 0, 140, 140), [image("#FFFFFF", "head0")],
                          [node("Name", rect(0, -100, 180, 50), text("", 26, "#5B352A"))]))
    panel = node("Image_Bg", rect(0, 0, 960, 1180), [image("#FFF6E6")], [
        node("Title", rect(0, 500, 860, 110), text("Race to the top", 64, "#5B352A", "localrank_title")),
        node("Users", rect(0, 260, 900, 260), children=users),
        node("TextInfoLevel2", rect(0, 20, 400, 160), text("0", 120, "#0D7A07")),
        node("Text_Info", rect(0, -170, 820, 200),
             text("", 44, "#5B352A", "localrank_info")),
        button("Button_Start", rect(0, -430, 520, 150), "#62D26F", "Start", "localrank_start"),
    ])
    return screen("LocalRankStartLayer", "LocalRankStartLayerCtrl", "PriorityMain_10", [panel])


def row(i):
    slider = node("Slider", rect(20, -18, 380, 40), [
        {"type": "Image", "color": "#E7D6BC", "raycastTarget": False},
        {"type": "Slider", "interactable": False, "fillRect": "Fill Area/Fill", "maxValue": 10}], [
        node("Fill Area", FULL, children=[
            node("Fill", {"anchorMin": [0, 0], "anchorMax": [0, 1], "size": [0, 0], "pivot": [0, 0.5]},
                 [image("#62A8F2")])])])
    return node(str(i), rect(0, 340 - 170 * i, 860, 150), [image("#F3E3C8")], [
        node("Image_Handle", rect(-340, 0, 130, 130), [image("#FFFFFF", "head0")]),
        node("Text_UserName", rect(20, 34, 380, 56), text("", 36, "#5B352A", align="MiddleLeft")),
        slider,
        node("Text_LevelCount", rect(260, -18, 80, 56), text("0", 40, "#5B352A")),
        node("Image_RankIcon", rect(-250, 48, 70, 70), [image("#FFFFFF", "LocalRank1")], active=False),
        node("Image_GiftIcon", rect(370, 0, 100, 100),
             [dict(image("#FFFFFF", "LocalRankRewardBox1"), raycastTarget=True), {"type": "Button"}],
             active=False),
    ])


def board_layout():
    slots = [node("Slot%d" % k, rect(0, 0, 120, 140), [image("#FFFFFF", "coins_big")],
                  [node("Text_Count", rect(0, -52, 120, 44), text("0", 34, "#5B352A"))],
                  active=False) for k in range(8)]
    pop = node("Image_RewardPop", rect(0, 0, 120, 182), [image("#FFFFFFF0")], [
        node("Button_CloseMask", rect(0, 0, 3000, 4000),
             [{"type": "Image", "color": "#00000000", "raycastTarget": True}, {"type": "Button"}]),
        node("Slots", FULL, [{"type": "GridLayout", "cellSize": [120, 140], "spacing": [34, 0],
                              "padding": [0, 0, 21, 21], "constraint": "FixedColumnCount",
                              "constraintCount": 4}], slots),
    ], active=False)
    panel = node("Image_Bg", rect(0, 0, 980, 1500), [image("#FFF6E6")], [
        node("Title", rect(0, 650, 760, 110), text("Race to the top", 64, "#5B352A", "localrank_title")),
        button("Button_Close", rect(420, 660, 110, 110), "#C8553D", "X", None, 56),
        node("Text_LocalRankTargetLevel1", rect(-150, 530, 300, 70),
             text("Target level", 40, "#5B352A", "localrank_target", "MiddleRight")),
        node("Text_LocalRankTargetLevel2", rect(80, 530, 160, 80), text("0", 60, "#0D7A07")),
        node("Text_Info", rect(0, 450, 880, 110), text("", 34, "#5B352A", "localrank_info")),
        node("Items", rect(0, -40, 880, 860), children=[row(i) for i in range(5)]),
        button("Button_Start", rect(0, -620, 480, 140), "#62D26F", "Play", "localrank_play"),
        pop,
    ])
    lock = node("Image_Lock", FULL, [{"type": "Image", "color": "#00000030", "raycastTarget": True}],
                active=False)
    return screen("LocalRankLayer", "LocalRankLayerCtrl", "PriorityMain_10", [panel, lock])


def over_layout():
    panel = node("Image_Bg", rect(0, 0, 860, 700), [image("#FFF6E6")], [
        node("Title", rect(0, 230, 760, 110), text("Race over", 60, "#5B352A", "localrank_overtitle")),
        node("Text", rect(0, 40, 760, 220), text("", 44, "#5B352A", "localrank_over")),
        button("Button_OK", rect(0, -230, 420, 140), "#62A8F2", "OK", "localrank_ok"),
    ])
    return screen("LocalRankOverLayer", "LocalRankOverLayerCtrl", "PriorityMain_10", [panel])


def name_layout():
    heads = []
    for i in range(10):
        heads.append(node("Head%d" % i, rect(0, 0, 150, 150), children=[
            node("Select", rect(0, 0, 150, 150), [image("#F2994A")], active=False),
            node("HeadIcon", rect(0, 0, 130, 130),
                 [dict(image("#FFFFFF", "head%d" % i), raycastTarget=True), {"type": "Button"}])]))
    field = node("NameInput", rect(0, 250, 760, 120),
                 [{"type": "Image", "color": "#FFFFFF"},
                  {"type": "InputField", "characterLimit": 12, "textComponent": "NameText",
                   "placeholder": "Placeholder"}],
                 [node("NameText", rect(0, 0, 720, 100), text("", 48, "#222222", align="MiddleLeft")),
                  node("Placeholder", rect(0, 0, 720, 100),
                       text("Type a name", 48, "#99999988", "changename_placeholder", "MiddleLeft"))])
    body = node("ChangeNameBG", rect(0, 0, 940, 1240), [image("#FFF6E6"), {"type": "CanvasGroup"}], [
        node("Title", rect(0, 540, 820, 100), text("Your name", 60, "#5B352A", "changename_title")),
        node("TipsText", rect(0, 440, 820, 80), text("", 36, "#7A5A48", "changename_tips")),
        node("ChangeTitle", rect(-300, 340, 200, 60), text("Name", 40, "#5B352A", "changename_name",
                                                           "MiddleLeft")),
        field,
        node("WarnInfo", rect(0, 150, 820, 70), text("", 32, "#B05209", "changename_warn")),
        node("HeadTitle", rect(0, 60, 820, 70), text("Picture", 40, "#5B352A", "changename_head")),
        node("HeadArea", rect(0, -170, 860, 340),
             [{"type": "GridLayout", "cellSize": [150, 150], "spacing": [20, 20],
               "childAlignment": "MiddleCenter", "constraint": "FixedColumnCount",
               "constraintCount": 5}], heads),
        node("ChangeButton", rect(200, -480, 340, 130), [{"type": "Image", "color": "#62D26F"},
                                                        {"type": "Button"}],
             [node("ChangeText", FULL, text("Save", 48, key="changename_ok"))]),
        node("CancelButton", rect(-200, -480, 340, 130), [{"type": "Image", "color": "#C98B5A"},
                                                         {"type": "Button"}],
             [node("CancelText", FULL, text("Later", 48, key="changename_cancel"))]),
    ])
    mask = node("PopMask", FULL, [{"type": "Image", "color": "#0D1B2ACC", "raycastTarget": True},
                                  {"type": "CanvasGroup"}])
    return node("GameChangeNameLayer", FULL,
                [{"type": "GameChangeNameLayerCtrl", "CLayerPriority": "PriorityMainForSystem_20"},
                 {"type": "Canvas"}], [mask, body])


def write_layout(name, tree):
    folder = os.path.join(ROOT, name.lower(), name.lower())
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".json"), "w") as f:
        json.dump(tree, f, indent=1, ensure_ascii=False)
        f.write("\n")
    with open(os.path.join(folder, "bundle.json"), "w") as f:
        f.write('{ "dependencies": ["general/general"] }\n')


def main():
    write_layout("LocalRankStartLayer", start_layout())
    write_layout("LocalRankLayer", board_layout())
    write_layout("LocalRankOverLayer", over_layout())
    write_layout("GameChangeNameLayer", name_layout())
    for n, (bg, skin, hair) in enumerate(HEADS):
        draw_head(bg, skin, hair).save(os.path.join(GENERAL, "head%d.png" % n))
    draw_badge().save(os.path.join(GENERAL, "LocalRank1.png"))
    draw_gift().save(os.path.join(GENERAL, "LocalRankRewardBox1.png"))
    names = os.path.join(ROOT, "csvconfig", "rankname")
    os.makedirs(names, exist_ok=True)
    with open(os.path.join(names, "name.csv"), "w") as f:
        f.write("id,name\n")
        for i, name in enumerate(NAMES, 1):
            f.write("%d,%s\n" % (i, name))


if __name__ == "__main__":
    main()
