#!/usr/bin/env python3
"""Writes the home screen's layout and its plain atlas.

    python3 tools/art/make_home.py

- homeguidebarlayer/homeguidebarlayer/HomeGuideBarLayer.json: the screen's node tree;
  the code finds its elements by these names and some by child index (the play
  button's eight children, the tab bar's four items, the three pages);
- homeguidebarlayer/homeguidebarlayer/homeguidebarlayer.spriteatlas: the tab icons
  and the play button's face, drawn from a few shapes;
- mapsnakelayer/mapsnakelayer: the level map's node tree with its cell template,
  and the level button and lock pictures.
"""

import json
import os

from make_art import FULL, Picture, ROOT, box, edge, ellipse, hexc, image, node, rect, ring, text

FOLDER = os.path.join(ROOT, "homeguidebarlayer", "homeguidebarlayer")




def button(name, r, colour, label=None, size=44, key=None, children=None, active=True,
           sprite=None):
    kids = list(children or [])
    if label is not None:
        kids.append(node(name + "Label", FULL, text(label, size, key=key)))
    img = {"type": "Image", "color": colour}
    if sprite:
        img["sprite"] = sprite
    return node(name, r, [img, {"type": "Button"}], kids, active)


def extra_reward_parts():
    # The entry's animation, its bar toward the next extra reward and the bar's text.
    fill = node("FillArea", {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                children=[node("Fill", {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                               [{"type": "Image", "color": "#66BB6A", "raycastTarget": False}])])
    return [
        node("ExtraRewardAnim", rect(0, 15, 130, 130),
             [{"type": "Image", "color": "#FFD54F", "raycastTarget": False},
              {"type": "Skeleton", "skeleton": "extrareward", "animations": {"daiji": 1}}]),
        node("Rate", rect(0, -70, 170, 24),
             [{"type": "Image", "color": "#0D3B66", "raycastTarget": False},
              {"type": "Slider", "interactable": False, "fillRect": "FillArea/Fill"}], [fill]),
        node("ValueTxt", rect(0, -70, 170, 28), text("", 22)),
    ]


def toggle_row(name, y, caption, key):
    """An on/off row: the caption and the switch the code finds at name/name."""
    parts = [node("ImageOff", rect(-50, 0, 200, 84), [{"type": "Image", "color": "#B9AFA3",
                                                        "raycastTarget": False}]),
             node("ImageOn", rect(-50, 0, 200, 84), [{"type": "Image", "color": "#58B368",
                                                       "raycastTarget": False}]),
             node("ImagePoint", rect(0, 0, 76, 76), [{"type": "Image", "color": "#FFFFFF",
                                                       "raycastTarget": False}]),
             node("Label", rect(0, 0, 76, 84), text("ON", 30, align="MiddleRight"))]
    switch = node(name, rect(280, 0, 300, 100),
                  [{"type": "Image", "color": "#00000000"}, {"type": "Button"}], parts)
    return node(name, rect(0, y, 860, 110), [{"type": "Image", "color": "#FFFFFF80",
                                                "raycastTarget": False}],
                [node("Caption", rect(-180, 0, 460, 100),
                      text(caption, 44, "#3A2E24", key, "MiddleLeft")), switch])


def row_button(name, x, y, w, colour, label, key, children=None):
    return node(name, rect(x, y, w, 104), [{"type": "Image", "color": colour}, {"type": "Button"}],
                [node("Label", FULL, text(label, 38, key=key))] + list(children or []))


def settings_panel():
    """The home page's settings: the settings screen's rows at the paths the
    panel's code looks them up by, in a scrolling list."""
    rows = [toggle_row(name, y, caption, key) for name, y, caption, key in [
        ("SetBGM", 590, "Music", "set_music"), ("SetClip", 470, "Sound", "set_sound"),
        ("SetVibrate", 350, "Vibration", "set_vibrate"),
        ("SetAchromatopsia", 230, "Colour-blind mode", "set_colorblind"),
        ("SetPlug", 110, "Bottle stoppers", "set_stoppers")]]
    rows += [row_button(name, x, y, w, colour, label, key) for name, x, y, w, colour, label, key in [
        ("SetLanguage", -220, -40, 410, "#58B368", "Language", "set_language"),
        ("SetRankName", 220, -40, 410, "#8A6CC4", "Rank name", "set_rankname"),
        ("Map", -220, -160, 410, "#8A6CC4", "Level map", "set_map"),
        ("Email", -220, -280, 410, "#7D8A99", "Contact us", "set_help"),
        ("HelpShift", 220, -280, 410, "#7D8A99", "Support chat", "set_chat"),
        ("Login", 0, -400, 850, "#E0A43A", "Log in", "c160"),
        ("PrivacyPolicy", -220, -520, 410, "#B9AFA3", "Privacy policy", "set_privacy"),
        ("TermsOfService", 220, -520, 410, "#B9AFA3", "Terms of service", "set_terms"),
        ("PrivacyWeb", 0, -640, 410, "#B9AFA3", "Privacy settings", "set_privacyweb")]]
    rows.append(row_button("FacebookLogin", 220, -160, 410, "#3B5998", "Follow us", "set_follow"))
    content = node("Content", rect(0, 0, 960, 1480), children=rows)
    viewport = node("Viewport", FULL, [{"type": "RectMask"}], [content])
    scroll = node("Scroll View", FULL, [{"type": "CustomScrollRect", "content": "Viewport/Content",
                                         "viewport": "Viewport", "horizontal": False,
                                         "vertical": True}], [viewport])
    panel = node("CenterArea", rect(0, -60, 960, 1480),
                 [{"type": "Image", "color": "#F4ECDF"}], [scroll])
    return [node("SetTitle", rect(0, -200, 900, 120, [0.5, 1]), text("Settings", 72, key="b245")),
            panel]


def shop_page():
    # The coin shop page (GameHomeShopLayer): its video offer and its own coin bar.
    video = node("VideoCard", rect(0, -420, 900, 300, [0.5, 1]), [image("#FFF4C2")], [
        node("VideoTitle", rect(0, 70, 800, 80), text("Free coins: watch a video, +50", 44,
                                                       "#5A3311", "homeshop_video_title",
                                                       data=["50"])),
        button("Button_SeeVideo", rect(0, -60, 360, 100), "#62D26F", children=[
            node("Text_SeeVideo", FULL, text("Watch", 44, key="shop_watch")),
            node("Image_VideoIcon1", rect(-140, 0, 56, 56), [image("#FFFFFF")]),
            node("Image_VideoLoading", rect(0, 0, 60, 60), [image("#FFFFFF")], active=False)])])
    content = node("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                               "size": [0, 2400]},
                   children=[node("ShopTitle", rect(0, -200, 900, 120, [0.5, 1]),
                                  text("Shop", 64, key="b139")), video])
    coins = node("Image_Coin_Bg", rect(280, -100, 360, 100, [0.5, 1]), [image("#1B2436D0")], [
        node("Image_Bg", rect(0, 0, 300, 90), [image("#1B2436A0")]),
        node("Image_Icon", rect(-120, 0, 70, 70), [image("#F2C94C")]),
        node("Text_Count", rect(20, 0, 180, 80), text("0", 44)),
        node("Text_CountNeed", rect(20, 0, 180, 80), text("0", 44, "#FFFFFF00")),
        button("Button_AddCoin", rect(140, 0, 64, 64), "#62D26F", "+", 44, active=False)])
    top = node("Top", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                       "size": [0, 200], "position": [0, -200]}, children=[
        button("Button_Close", rect(-440, -100, 100, 100, [0.5, 1]), "#C0392B", "X", 48),
        coins])
    shop = node("GameShopObj", FULL, [{"type": "GameHomeShopLayer"}], children=[
        node("GameShopRect", FULL, [{"type": "CustomScrollRect", "content": "Content",
                                     "horizontal": False, "vertical": True}], [content]),
        top], active=False)
    settings = node("SetObj", FULL, [{"type": "Image", "color": "#00000000",
                                      "raycastTarget": False}], settings_panel())
    return node("ShopPage", rect(0, 0, 1080, 1920), children=[shop, settings])


def play_button():
    # By index: 0 special badge, 1 plain face (its child 0 a glow), 2 the word Play,
    # 3 special frame, 4 hard frame, 5 very hard, 6 super hard, 7 label level.
    faces = [
        node("SpecialBadge", rect(0, 120, 220, 70), [image("#F5C030", "ui_tab_star_3")],
             active=False),
        node("Normal", FULL, [image("#2E8B3A", "ui_btn_3")],
             [node("Glow", rect(0, 0, 620, 260), [image("#FFFFFF40")], active=False)]),
        node("LevelText", rect(0, -10, 560, 120), text("Play", 64, key="b136")),
        node("SpecialFrame", FULL, [image("#F5C030", "ui_rim_3")], active=False),
        node("HardFrame", FULL, [image("#C62F3B", "ui_rim_3")], active=False),
        node("VeryHard", rect(0, 120, 260, 70), [image("#C62F3B", "ui_tab_flame_1")],
             active=False),
        node("SuperHard", rect(0, 120, 260, 70), [image("#8E2A3A", "ui_tab_flame_2")],
             active=False),
        node("LabelLevel", rect(0, 120, 260, 70), [image("#2A63C9", "ui_tab_question_1")],
             active=False),
    ]
    return node("StartGameBt", rect(0, -420, 560, 200),
                [{"type": "Image", "color": "#00000000"}, {"type": "Button"}], faces)


def home_page():
    logo = node("LogoObject", rect(0, 380, 640, 180),
                [{"type": "Image", "color": "#FFFFFF00", "raycastTarget": False},
                 {"type": "Text", "text": "Level {0}", "fontSize": 96, "color": "#f39250",
                  "alignment": "MiddleCenter", "raycastTarget": False},
                 {"type": "LocalizationCtrl", "Key": "b13", "myFontSize": 96}])
    side = [
        button("GotoInfinitModeHomeBt", rect(-380, -560, 200, 200), "#2E8B7A", "∞", 80,
               active=False),
        button("GotoFestivalGen2Bt", rect(380, 160, 180, 180), "#B05BC8", "", active=False),
        button("GotoCyclicalFestivalBt", rect(380, -40, 180, 180), "#C87A3D", "", active=False),
        button("GotoExtraRewardBt", rect(-380, 160, 180, 180), "#D4AF37", "",
               children=extra_reward_parts(), active=False),
        button("ShowroomBt", rect(-380, -40, 180, 180), "#4C6FB5", "", active=False),
    ]
    root = node("HomeRoot", FULL, children=[logo, play_button()] + side)
    # The home page's field: a scene of the game's bottles between the level and Play.
    scene = node("HomeScene", FULL, [image("#FFFFFF", "ui_scene_home")])
    return node("HomePage", rect(1080, 0, 1080, 1920), children=[scene, root])


def day_cell():
    return node("BaseDatePrefab", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                                   "size": [140, 86]},
                [{"type": "Image", "color": "#24344A"}, {"type": "Button"}],
                [node("Selected", FULL, [image("#62A8F2")], active=False),
                 node("Cleared", rect(40, 25, 34, 34), [image("#62D26F")], active=False),
                 node("DayText", FULL, text("", 40))])


def calendar_page():
    # Seven rows: row 0 holds the weekday names, rows 1 to 6 the days.
    rows = [node("Row%d" % r, rect(0, 0, 980, 86)) for r in range(7)]
    grid = node("DetailWeekData", rect(0, 130, 980, 660), [
        {"type": "GridLayout", "cellSize": [980, 86], "spacing": [0, 8],
         "constraint": "FixedColumnCount", "constraintCount": 1}], rows)
    items = []
    for i in range(1, 5):
        kids = [node("Tree", rect(0, 0, 120, 120), [image("#3C8C4A")], [
            node("TreeAnim", FULL, [{"type": "Skeleton", "skeleton": "tree",
                                     "animations": {"daiji": 1, "ruchang": 0.6}}])])]
        if i > 1:
            kids.append(node("Count", rect(0, -90, 120, 50), text(str((3, 10, 30)[i - 2]), 36)))
            kids.append(node("Bubble", rect(0, 120, 110, 110), [image("#FFFFFFC0")], [
                node("BubbleAnim", FULL, [{"type": "Skeleton", "skeleton": "bubble",
                                           "animations": {"daiji": 1}}])], active=False))
            kids.append(node("Item_Btn_%d" % i, rect(0, 120, 130, 130),
                             [{"type": "Image", "color": "#00000000"}, {"type": "Button"}]))
        x = -450 + 900 * (0, 0.28, 0.57, 1.0)[i - 1]
        items.append(node("Item%d" % i, rect(x, 0, 140, 140), children=kids))
    bar = node("PrgSlider_DC", rect(0, -260, 900, 30),
               [{"type": "Slider", "fillRect": "Fill", "interactable": False}],
               [node("Back", FULL, [image("#24344A")]),
                node("Fill", FULL, [image("#62D26F")])] + items)
    body = node("CalendarBody", FULL, children=[grid, bar])
    start = node("StartArea", FULL, children=[
        button("StartDaliyChallengesBt", rect(0, -520, 560, 170), "#FFFFFF", sprite="ty_paly",
               children=[
            node("StartText", FULL, text("Daily", 60, key="b136")),
            node("VideoImage_DC", rect(220, 0, 70, 70), [image("#F2C94C")], active=False),
            node("VideoLoadingImage_DC", rect(220, 0, 60, 60), [image("#FFFFFF80")],
                 active=False)])])
    root = node("CalenderRoot", FULL, children=[
        body, start,
        node("TitleDate", rect(0, 580, 700, 120), text("January 2026", 64)),
        button("LastMonthBt", rect(-420, 580, 120, 120), "#35506E", "<", 64),
        button("NextMonthBt", rect(420, 580, 120, 120), "#35506E", ">", 64),
        node("LockObj_DC", rect(0, 100, 900, 300), [image("#1B2436E0")], [
            node("Text", FULL, text("", 48, key="b135"))], active=False),
        node("PrgCount_DC", rect(0, -385, 200, 60), text("0", 40), active=False),
        day_cell(),
    ])
    return node("CalendarPage", rect(2160, 0, 1080, 1920), children=[root])


def pages():
    content = node("Content", {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                               "size": [3240, 0]},
                   children=[shop_page(), home_page(), calendar_page()])
    for i, page in enumerate(content["children"]):
        page["rect"] = {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                        "position": [1080 * i, 0], "size": [1080, 0]}
    viewport = node("Viewport", FULL, [{"type": "RectMask"}], [content])
    return node("SelectPages", FULL,
                [{"type": "Image", "color": "#00000000"},
                 {"type": "CustomScrollRect", "content": "Viewport/Content", "viewport": "Viewport",
                  "horizontal": True, "vertical": False, "movementType": "Clamped",
                  "inertia": False},
                 {"type": "PageViewCtrl", "speed": 6}], [viewport])


def tab(name, bt, icon, icon_name, label, key):
    return node(name, rect(0, 0, 360, 200), children=[
        node(bt, FULL, [{"type": "Image", "color": "#00000000"}, {"type": "Button"}]),
        # The code moves the icons to y 80 (selected) or 50 from this anchor.
        node(name + "Icon", rect(0, 50, 100, 100, [0.5, 0.25]), children=[
            node("Icon", FULL, [image("#FFFFFF", icon_name)])]),
        node(name + "Text", rect(0, 32, 340, 50, [0.5, 0]), text(label, 34, key=key)),
    ])


def tab_bar():
    bar = node("BarBg", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "size": [1080, 200],
                         "position": [0, 100]},
               [{"type": "LayoutElement", "ignoreLayout": True}],
               [node("Bg", rect(0, 0, 1080, 200), [image("#1B2436F0")]),
                node("MoveImage", rect(0, 0, 360, 200), [image("#35506E")])])
    shop = tab("GameShop", "GameShopBt", "GameShop", "sy_shop", "Shop", "b139")
    home = tab("Home", "HomeBt", "Home", "sy_home", "Home", "pause_home")
    daily = tab("DaliyChallenges", "DailyChallengesBt", "DaliyChallenges", "sy_dc", "Daily",
                "daily_guide")
    home["children"] += [node("PicketLeft", rect(-180, 0, 4, 120), [image("#FFFFFF30")]),
                         node("PicketRight", rect(180, 0, 4, 120), [image("#FFFFFF30")])]
    # The icons and texts the code looks up by these names.
    home["children"][1]["name"] = "HomeIcon"
    home["children"][2]["name"] = "HomeText"
    daily["children"][1]["name"] = "DaliyChallengesIcon"
    daily["children"][2]["name"] = "DailyChallengesText"
    return node("SeclectBtns", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                "size": [1080, 200]},
                [{"type": "GridLayout", "cellSize": [360, 200], "constraint": "FixedRowCount",
                  "constraintCount": 1}], [bar, shop, home, daily])


def top_area():
    coin = node("CoinBar", rect(0, 0, 360, 100), [image("#1B2436D0"), {"type": "Canvas"}], [
        node("CoinIcon", rect(-140, 0, 70, 70), [image("#F2C94C")]),
        node("Text_Count", rect(20, 0, 220, 80), text("0", 48)),
        button("Button_AddCoin", rect(150, 0, 70, 70), "#62D26F", "+", 48)])
    return node("TopArea", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                            "position": [0, -40], "size": [1080, 140]}, children=[
        button("GotoSetBt", rect(-450, -70, 120, 120), "#35506E", "⚙", 56),
        button("GotoShopBt", rect(450, -70, 120, 120), "#B05BC8", "Shop", 30, key="b139",
               children=[
            node("RemindImg", rect(45, 45, 36, 36), [image("#FFFFFF", "ui_badge_red_dot")],
                 active=False)]),
        button("GotoSpinBt", rect(450, -220, 120, 120), "#C87A3D", "", children=[
            node("RemingObj", rect(45, 45, 56, 56), [image("#E8453C")], [
                node("RemingTxt", FULL, text("0", 34))], active=False),
            node("TimeObj", rect(0, -80, 200, 50), [image("#1B2436C0")], [
                node("TimeTxt", FULL, text("00:00:00", 30))], active=False)]),
        coin,
        button("LoginBt", rect(-450, -220, 120, 120), "#4C6FB5", "", active=False),
        button("HelpBt", rect(-300, -70, 120, 120), "#35506E", "?", 56),
        button("GotoRankBt", rect(300, -70, 120, 120), "#35506E", "", active=False),
        button("GotoArenaHomeBt", rect(-300, -220, 120, 120), "#35506E", "", active=False),
    ])


def boards():
    cyc = node("CyclicalRewardCheckBoard", FULL, [image("#000000B4")], [
        node("Panel", rect(0, 0, 800, 600), [image("#24344A")]),
        button("CyclicalRewardBoard_Confirm_Bt", rect(0, -200, 400, 140), "#62D26F", "OK",
               key="b49")],
        active=False)
    fes = node("FestivalRewardBoard_Gen2", FULL, [image("#000000B4")], [
        node("Panel", rect(0, 0, 800, 600), [image("#24344A")]),
        button("FestivalRewardBoard_Confirm_Bt_Gen2", rect(0, -200, 400, 140), "#62D26F", "OK",
               key="b49")],
        active=False)
    return [cyc, fes]


def layout():
    root = node("HomeGuideBarLayer", FULL,
                [{"type": "Canvas"},
                 {"type": "HomeGuideBarLayerCtrl", "CLayerPriority": "PriorityMain_10",
                  "LayerStyle": "Main"}])
    root["children"] = [
        node("BGArea", FULL, [image("#2B3A55")], [node("BGDecor", FULL, [image("#FFFFFF08")])]),
        pages(),
        node("TopShopMask", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                             "size": [0, 125]}, [image("#FFFFFF00")]),
        top_area(),
        tab_bar(),
    ] + boards() + [
        node("LockObj", FULL, [{"type": "Image", "color": "#00000000"}], active=False)]
    return root


# The level map's cell: the trunk runs up its middle; an even level sits 270 to a
# side on a branch that leaves the trunk at the cell's top and comes back at its
# foot. Each branch piece runs from the level button's edge to the trunk.
BRANCH_W, BRANCH_H = 220, 185      # the piece's box, in layout units (one pixel each)
BRANCH_AT = (-90, 72.5)            # the upper left piece's centre in the cell
BRANCH_STROKE = 30


def map_cell():
    # One level on the snake path; the code moves LevelBt, ImgArr and the halo to
    # x -270, 0 or 270 and shows the connectors of pathImgNew by index (LeftUp,
    # LeftDown, RightUp, RightDown). The right pieces are the left ones turned half round.
    x, y = BRANCH_AT

    def piece(name, sprite, px, py, rot):
        return node(name, {"position": [px, py], "size": [BRANCH_W, BRANCH_H], "rotation": rot},
                    [{"type": "Image", "color": "#2A63C9", "raycastTarget": False,
                      "sprite": sprite}])
    connectors = node("pathImgNew", FULL, children=[
        piece("LeftUp", "map_branch_up", x, y, 0), piece("LeftDown", "map_branch_down", x, -y, 0),
        piece("RightUp", "map_branch_down", -x, y, 180),
        piece("RightDown", "map_branch_up", -x, -y, 180)])
    level = node("LevelBt", rect(0, 0, 170, 170),
                 [{"type": "Image", "color": "#FFFFFF", "sprite": "map_level"}, {"type": "Button"}],
                 [node("Text", FULL, text("1", 64)),
                  node("LockOBj", rect(55, -55, 60, 60), [image("#1B2436", "map_lock")],
                       active=False)])
    return node("Item", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "size": [1080, 300]}, children=[
        node("pathImg", rect(0, 0, 30, 300), [image("#35506E")]),
        connectors,
        node("CurlevelHalo", rect(0, 0, 240, 240), [image("#F5C030", "map_halo")], active=False),
        level,
        node("ImgArr", rect(0, 110, 60, 60), [image("#F2C94C00")]),
    ], active=False)


def map_layout():
    root = node("MapSnakeLayer", FULL,
                [{"type": "Canvas"},
                 {"type": "MapSnakeLayerCtrl", "CLayerPriority": "PriorityMainForSystem_20",
                  "IsCanKeyBack": True, "LayerStyle": "PopUp"}])
    content = node("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                               "size": [0, 0]})
    scroll = node("ScrollRect", FULL,
                  [{"type": "Image", "color": "#00000000"},
                   {"type": "ScrollView", "content": "Viewport/Content", "viewport": "Viewport",
                    "horizontal": False, "vertical": True}],
                  [node("Viewport", FULL, [{"type": "RectMask"}], [content])])
    # The button back to the player's level stands at the title bar's left end,
    # as the close button at its right: down by the path it would lie over the
    # current level's ring wherever that level stands.
    box = node("AnimeBox", FULL, children=[
        scroll,
        node("TopArea", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                         "position": [0, -40], "size": [1080, 160]}, [image("#1B2436D0")], [
            node("Title", FULL, text("Level map", 64, key="set_map")),
            button("CloseBt", rect(440, 0, 120, 120), "#C8553D", "×", 72)]),
        button("RelocaBt", {"anchorMin": [0, 1], "anchorMax": [0, 1], "position": [100, -120],
                            "size": [120, 120]}, "#62A8F2", "◎", 72),
    ])
    root["children"] = [
        node("BGArea", FULL, [image("#2B3A55")], [node("Decor1", FULL, [image("#FFFFFF06")]),
                                                  node("Decor2", FULL, [image("#FFFFFF04")])]),
        box,
        node("BannerArea", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                            "size": [1080, 0]}, [image("#1B2436")]),
        map_cell(),
    ]
    return root


def draw_level():
    p = Picture(170, 170)
    e = ellipse(85, 85, 80, 80)
    p.paint(lambda x, y: edge(e(x, y)), lambda x, y: hexc("62A8F2") if y > 85 else hexc("4C8FD8"))
    p.paint(lambda x, y: edge(ring(e, 5)(x, y)), (1, 1, 1, 0.4))
    return p


def draw_lock():
    p = Picture(60, 60)
    p.paint(lambda x, y: edge(box(30, 38, 20, 16, 4)(x, y)), hexc("C8D3E6"))
    p.paint(lambda x, y: edge(ring(ellipse(30, 22, 12, 12), 5)(x, y)) if y < 30 else 0, hexc("C8D3E6"))
    return p


def draw_icon(kind):
    p = Picture(140, 140)
    white = hexc("FFFFFF")
    if kind == "sy_home":
        p.paint(lambda x, y: edge(box(70, 86, 40, 30, 6)(x, y)), white)
        p.paint(lambda x, y: edge(max(abs(x - 70) - (y - 18), y - 60)), white)
    elif kind == "sy_shop":
        p.paint(lambda x, y: edge(box(70, 84, 44, 34, 8)(x, y)), white)
        p.paint(lambda x, y: edge(ring(ellipse(70, 48, 22, 22), 8)(x, y)) if y < 56 else 0, white)
    elif kind == "sy_set":
        p.paint(lambda x, y: edge(ring(ellipse(70, 70, 40, 40), 18)(x, y)), white)
        for dx, dy in ((0, -48), (0, 48), (-48, 0), (48, 0)):
            p.paint(lambda x, y, dx=dx, dy=dy: edge(box(70 + dx, 70 + dy, 10, 10, 3)(x, y)), white)
    else:  # sy_dc: a calendar sheet
        p.paint(lambda x, y: edge(box(70, 76, 46, 42, 8)(x, y)), white)
        p.paint(lambda x, y: edge(box(70, 58, 40, 6, 2)(x, y)), hexc("1B2436"))
    return p


def branch_curve():
    """Points along the upper left branch in its box's pixels (y down): from the
    level button's right edge, level, round to the trunk, upright."""
    x0, y0 = BRANCH_AT[0] - BRANCH_W / 2, BRANCH_AT[1] + BRANCH_H / 2  # the box's top left
    ends = [(-185, 0), (-95, 0), (0, 55), (0, 150)]  # cell units, y up
    pts = []
    for i in range(161):
        t = i / 160
        k = [(1 - t) ** 3, 3 * t * (1 - t) ** 2, 3 * t * t * (1 - t), t ** 3]
        pts.append((sum(k[j] * ends[j][0] for j in range(4)) - x0,
                    y0 - sum(k[j] * ends[j][1] for j in range(4))))
    return pts


def draw_branch(down):
    # A stroke as the trunk's panel is drawn: a light face in a darker rim, tinted
    # by the layout. The lower piece is the upper one upside down.
    pts = branch_curve()
    half = BRANCH_STROKE / 2
    p = Picture(BRANCH_W, BRANCH_H)

    def dist(x, y):
        if down:
            y = BRANCH_H - y
        return min((x - px) ** 2 + (y - py) ** 2 for px, py in pts) ** 0.5 - half
    cache = {}

    def d(x, y):
        if (x, y) not in cache:
            cache[(x, y)] = dist(x, y)
        return cache[(x, y)]
    p.paint(lambda x, y: edge(d(x, y)), (0.8, 0.8, 0.8, 1))
    p.paint(lambda x, y: edge(d(x, y) + 3), (1, 1, 1, 1))
    return p


def draw_halo():
    # The current level's mark: a ring round the level button with a soft glow
    # outside it, tinted gold by the layout.
    p = Picture(240, 240)
    e = ellipse(120, 120, 100, 100)
    glow = lambda x, y: max(0.0, 1 - abs(e(x, y)) / 18) ** 2
    p.paint(lambda x, y: glow(x, y), (1, 1, 1, 0.55))
    p.paint(lambda x, y: edge(ring(e, 7)(x, y)), (1, 1, 1, 1))
    return p


def main():
    with open(os.path.join(FOLDER, "HomeGuideBarLayer.json"), "w") as f:
        json.dump(layout(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    atlas = os.path.join(FOLDER, "homeguidebarlayer.spriteatlas")
    for name in ("sy_home", "sy_shop", "sy_set", "sy_dc"):
        draw_icon(name).save(os.path.join(atlas, name + ".png"))
    folder = os.path.join(ROOT, "mapsnakelayer", "mapsnakelayer")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "MapSnakeLayer.json"), "w") as f:
        json.dump(map_layout(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    with open(os.path.join(folder, "bundle.json"), "w") as f:
        f.write('{ "dependencies": [] }\n')
    draw_level().save(os.path.join(folder, "map_level.png"))
    draw_lock().save(os.path.join(folder, "map_lock.png"))
    draw_halo().save(os.path.join(folder, "map_halo.png"))
    draw_branch(False).save(os.path.join(folder, "map_branch_up.png"))
    draw_branch(True).save(os.path.join(folder, "map_branch_down.png"))


if __name__ == "__main__":
    main()
