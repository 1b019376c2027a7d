#!/usr/bin/env python3
"""Writes the layouts of the shops and the small pop-ups, with their few pictures.

    python3 tools/art/make_shops.py

One folder per screen bundle under assets/bundles (<bundle>/<bundle>/<View>.json);
the code finds the elements by these names (some by child index, as noted).
Pictures: the skin shop's tab faces, background thumbnails and page dots
("btnBg", "btnBg2", "background0".."background5" and their "_gold" variants,
"page_dot", "page_dot_on") and the follow pop-up's icons ("facebook",
"facebook_coin").
"""

import json
import os

from make_art import FULL, Picture, ROOT, box, edge, ellipse, hexc, image, node, rect, ring, text
import style

BG_COLOURS = ["#8FD3F4", "#F6C28B", "#B9E4A5", "#C9B6F2", "#F4A6B8", "#9FB4C7"]




def label(name, value, size, r=None, colour="#FFFFFF", key=None, data=None):
    return node(name, r or FULL, text(value, size, colour, key, data=data))


def button(name, r, colour, caption=None, size=44, key=None, children=None, active=True,
           sprite=None):
    kids = list(children or [])
    if caption is not None:
        kids.append(label(name + "Label", caption, size, key=key))
    img = {"type": "Image", "color": colour}
    if sprite:
        img["sprite"] = sprite
    return node(name, r, [img, {"type": "Button"}], kids, active)


def coin_bar(r, add=True):
    """A coin bar as the coin manager reads it."""
    return node("Image_Coin_Bg", r, [image("#1B2436D0")], [
        node("Image_Bg", rect(0, 0, 300, 90), [image("#1B2436A0")]),
        node("Image_Icon", rect(-120, 0, 70, 70), [image("#F2C94C")]),
        label("Text_Count", "0", 44, rect(20, 0, 180, 80)),
        label("Text_CountNeed", "0", 44, rect(20, 0, 180, 80), "#FFFFFF00"),
        button("Button_AddCoin", rect(140, 0, 64, 64), "#62D26F", "+", 44, active=add)])


# The stack draws by priority: pop-ups sit above the home and play screens (10),
# the shops on the shop layer.
def screen(name, ctrl, children, extra=None, priority="PriorityMainForSystem_20", back=False):
    settings = {"type": ctrl, "CLayerPriority": priority}
    if back:
        settings["IsCanKeyBack"] = True
    comps = [settings, {"type": "Canvas"}] + (extra or [])
    return node(name, FULL, comps, children)


def shade(alpha="B4"):
    return node("Shade", FULL, [{"type": "Image", "color": "#000000" + alpha, "raycastTarget": True}])


def panel(name, w, h, children, colour="#F3E9DC"):
    return node(name, rect(0, 0, w, h, [0.5, 0.5]),
                [{"type": "Image", "color": colour, "raycastTarget": True}], children)


def write(bundle, view, tree, deps=None):
    folder = os.path.join(ROOT, bundle, bundle)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, view + ".json"), "w") as f:
        json.dump(tree, f, indent=1, ensure_ascii=False)
        f.write("\n")
    with open(os.path.join(folder, "bundle.json"), "w") as f:
        f.write('{ "dependencies": %s }\n' % json.dumps(deps or []))
    return folder


# ---------------------------------------------------------------- coin shop

# The coin shop's cards fill the view under its title: three rows of cards as
# tall as the view allows, with a margin above and below, so that no part of the
# screen is an empty field. The view is the screen less the 300 of the top bar.
SHOP_VIEW_H = 1920 - 300
CARD_H = 400
ROW_GAP = 44
CARDS_H = 3 * CARD_H + 2 * ROW_GAP


def card(name, title, info, colour, keys, children=None, width=480, data=None, icon=None):
    """A card: its title and info line with their language keys (`keys`), the
    values that fill the info's key (`data`), and under them the icon of what it
    tells of, in the title's ink (the video card has its button there instead)."""
    top = CARD_H / 2
    kids = [label("Title", title, 44, rect(0, top - 90, width - 40, 80), "#5A3311", keys[0]),
            label("Info", info, 32, rect(0, top - 185, width - 40, 90), "#7A5230", keys[1],
                  data)] + list(children or [])
    if icon:
        kids.append(node("CardIcon", rect(0, -top + 100, 120, 120),
                         [{"type": "Image", "color": "#5A3311", "raycastTarget": False,
                           "sprite": "ui_icon_" + icon}]))
    return node(name, rect(0, 0, width, CARD_H), [image(colour)], kids)


def row(name, index, cards):
    return node(name, rect(0, -index * (CARD_H + ROW_GAP), 1000, CARD_H, [0.5, 1], [0.5, 1]),
                [{"type": "HorizontalLayout", "spacing": 20, "childAlignment": "MiddleCenter",
                  "childForceExpandWidth": False, "childForceExpandHeight": False}], cards)


def game_shop():
    video = card("Card_Video", "Free coins", "Watch a video: +50", "#FFF4C2",
                 ("shop_free_coins", "shop_free_coins_info"), [
        # Wide enough that the longest word for "Watch" stays clear of the icon.
        button("Button_SeeVideo", rect(0, -CARD_H / 2 + 95, 380, 90), "#62D26F", children=[
            label("Text_SeeVideo", "Watch", 40, key="shop_watch"),
            node("Image_VideoIcon1", rect(-150, 0, 56, 56), [image("#FFFFFF")]),
            node("Image_VideoLoading", rect(0, 0, 60, 60), [image("#FFFFFF")], active=False)])],
        data=["50"])
    margin = (SHOP_VIEW_H - CARDS_H) / 2
    groups = node("Groups", rect(0, -margin, 1000, CARDS_H, [0.5, 1], [0.5, 1]), children=[
        row("Group_1", 0, [card("Card_1", "Win levels", "Every level won pays coins", "#FBE3C8",
                                ("shop_win_levels", "shop_win_levels_info"), icon="trophy"),
                           card("Card_2", "Spin", "The wheel turns once a day", "#FBE3C8",
                                ("spin_wheel", "shop_spin_info"), icon="wheel")]),
        row("Group_Video", 1, [video, card("Card_4", "Daily challenge", "Calendar rewards",
                                           "#FBE3C8", ("b134", "shop_daily_info"),
                                           icon="calendar")]),
        row("Group_2", 2, [card("Card_5", "Festivals", "Event rewards", "#FBE3C8",
                                ("shop_festivals", "shop_festivals_info"), width=310, icon="flag"),
                           card("Card_6", "Progress", "Bars fill up", "#FBE3C8",
                                ("shop_progress", "shop_progress_info"), width=310, icon="star"),
                           card("Card_7", "Gifts", "Pick a gift", "#FBE3C8",
                                ("shop_gifts", "shop_gifts_info"), width=310, icon="gift")])])
    content = node("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                               "size": [0, SHOP_VIEW_H]}, children=[groups])
    scroll = node("ScrollView_Info", {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, -300],
                                      "position": [0, -150]},
                  [{"type": "RectMask"},
                   {"type": "ScrollView", "content": "Content", "horizontal": False,
                    "vertical": True, "movementType": "Clamped"}], [content])
    top = node("Top", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                       "size": [0, 200]}, children=[
        button("Button_Close", rect(-440, -100, 110, 110, [0.5, 1]), "#C0392B", "X", 52),
        coin_bar(rect(280, -100, 360, 100, [0.5, 1]), add=False)])
    return screen("GameShopLayer", "GameShopLayerCtrl", [
        node("AnimeFadeBg", FULL, [{"type": "Image", "color": "#00000099", "raycastTarget": True}]),
        node("Image_Bg", FULL, [image("#FFFFFF", "0")]),
        node("Obj_TopWeed", rect(0, -60, 1080, 120, [0.5, 1], [0.5, 1]), [image("#6BAF5C")]),
        scroll,
        node("Image_Tiltle", rect(0, -230, 700, 110, [0.5, 1]), [image("#FFFFFF00")],
             [label("TitleText", "Coin shop", 64, key="b139")]),
        top,
        node("UpAnchor", rect(0, 200, 10, 10, [0.5, 1]))],
        [{"type": "CanvasGroup"}], "PriorityShop_30")


# ---------------------------------------------------------------- skin shop

def skin_item():
    return node("BaseItem", rect(0, 0, 278, 404), [{"type": "Image", "color": "#FFFFFF00"},
                                                   {"type": "Button"}, {"type": "ShopItemCtrl"}], [
        node("BgImg", rect(0, 0, 250, 380), [image("#FFFFFFB0")]),
        # The in-use frame lies behind the bottle it frames.
        node("SelectGlodImage", rect(0, 0, 260, 390), [image("#FFFFFF")], active=False),
        node("ItemImg", rect(0, 0, 200, 320), [image("#FFFFFF")]),
        node("ItemDefaultImg", rect(0, 0, 160, 260), [image("#D8D8D8")], active=False),
        node("SelectImage", rect(0, -170, 80, 80), [image("#FFFFFF", "ui_badge_green_tick")],
             active=False),
        node("LockImg", rect(0, 0, 90, 90), [image("#5A5A5A")], active=False),
        node("RemindImage", rect(110, 180, 40, 40), [image("#FFFFFF", "ui_badge_red_dot")],
             active=False)])


def pages(count, grid_cols):
    kids = []
    for i in range(1, 6):
        kids.append(node("Page%d" % i, rect(0, 0, 900, 830),
                         [{"type": "GridLayout", "cellSize": [278, 404], "spacing": [10, 10],
                           "childAlignment": "MiddleCenter", "constraint": "FixedColumnCount",
                           "constraintCount": grid_cols}], active=i <= count))
    return kids


def skin_shop():
    tube_content = node("TubeScrollContentObj", {"anchorMin": [0, 0], "anchorMax": [0, 1],
                                                 "pivot": [0, 0.5], "size": [3600, 0]},
                        [{"type": "GridLayout", "cellSize": [900, 830],
                          "constraint": "FixedRowCount", "constraintCount": 1}], pages(2, 3))
    bg_content = node("BgScrollContentObj", {"anchorMin": [0, 0], "anchorMax": [0, 1],
                                             "pivot": [0, 0.5], "size": [900, 0]},
                      [{"type": "GridLayout", "cellSize": [900, 830],
                        "constraint": "FixedRowCount", "constraintCount": 1}], pages(1, 3))
    tube = node("TubeSkinScrollPage", rect(0, -40, 900, 830),
                [{"type": "RectMask"},
                 {"type": "CustomScrollRect", "content": "TubeScrollContentObj",
                  "horizontal": True, "vertical": False, "movementType": "Clamped"},
                 {"type": "PageViewShopCtrl", "LeftBt": "/AnimeBox/LeftBt",
                  "RightBt": "/AnimeBox/RightBt", "PageLabel": "/AnimeBox/PageLabel",
                  "PageLabelContent": "/AnimeBox/PageLabelContent",
                  "LockText": "/AnimeBox/LockRemindTxt"}], [tube_content])
    bg = node("BgSkinScrollPage", rect(0, -40, 900, 830),
              [{"type": "RectMask"},
               {"type": "CustomScrollRect", "content": "BgScrollContentObj", "horizontal": False,
                "vertical": False}], [bg_content])

    def tab(name, x, logo, caption, key):
        return button(name, rect(x, 560, 420, 120), "#FFFFFF", sprite="btnBg", children=[
            node(logo, rect(0, 0, 80, 80, [0, 0.5], [0, 0.5]), [image("#8A5A2B")]),
            node(name.replace("Bt", "Text").replace("BgImageSkin", "BgSkin"),
                 rect(0, 0, 220, 80, [0, 0.5], [0, 0.5]),
                 text(caption, 44, "#E8CEBC") +
                 [{"type": "SizeFitter", "horizontalFit": "PreferredSize"},
                  {"type": "LocalizationCtrl", "Key": key, "myFontSize": 44}]),
            node("RemindImg", rect(190, 50, 36, 36), [image("#FFFFFF", "ui_badge_red_dot")],
                 active=False)])

    # The page arrows flank the page dots under the grid, inside the box in
    # every language: the margins beside the theme picture are narrower than a
    # button that can be tapped.
    box_ = node("AnimeBox", rect(0, 0, 1040, 1500), [image("#F3E9DC")], [
        node("BGArea", rect(0, -40, 920, 880), [image("#FFFFFF", "0")]),
        tab("TubeSkinBt", -220, "TubeSkinLogo", "Bottles", "shop_bottles"),
        tab("BgImageSkinBt", 220, "BgSkinLogo", "Themes", "shop_themes"),
        button("CloseBt", rect(440, 700, 100, 100), "#C0392B", "X", 48),
        tube, bg,
        button("LeftBt", rect(-300, -545, 120, 96), "#8A5A2B", "<", 48),
        button("RightBt", rect(300, -545, 120, 96), "#8A5A2B", ">", 48),
        node("PageLabelContent", rect(0, -545, 400, 40),
             [{"type": "HorizontalLayout", "spacing": 16, "childAlignment": "MiddleCenter",
               "childForceExpandWidth": False}]),
        # A page's dot is tan on the cream box; its "Label", which the pager tints
        # white on the page shown and clear on the others, is a larger dark dot.
        node("PageLabel", rect(0, 0, 30, 30), [image("#9C7248", "page_dot")],
             [node("Label", FULL, [image("#FFFFFF", "page_dot_on")])]),
        label("LockRemindTxt", "Unlock more skins as you play", 38,
              rect(0, -655, 900, 80), "#5A3311", "b55"),
        skin_item()])
    return screen("ShopLayer", "ShopLayerCtrl", [shade(), box_], priority="PriorityShop_30",
                  back=True)


def cover(f):
    return lambda x, y: edge(f(x, y))


def draw_tab(fill):
    p = Picture(96, 48)
    p.paint(cover(box(48, 24, 46, 22, 18)), hexc(fill.lstrip("#")))
    return p


def draw_dot(radius, colour):
    p = Picture(60, 60)
    p.paint(cover(ellipse(30, 30, radius, radius)), hexc(colour.lstrip("#")))
    return p


def draw_thumb(colour, gold):
    p = Picture(64, 96)
    p.paint(cover(box(32, 48, 30, 46, 8)), hexc(colour.lstrip("#")))
    p.paint(cover(ellipse(32, 70, 18, 10)), hexc("FFFFFF", 0.5))
    if gold:
        p.paint(cover(ring(box(32, 48, 30, 46, 8), 4)), hexc("F2C94C"))
    return p


# ---------------------------------------------------------------- bubble pop-up

def option(i):
    def look(name, active, icon):
        return node(name, FULL, children=[
            node("Image_Icon", rect(0, 40, 160, 160), [image("#FFFFFF", icon)]),
            label("Text_Info", "", 36, rect(0, -70, 290, 70), "#5A3311")], active=active)
    return node("Options_%d" % i, rect((i - 1) * 320, 0, 300, 460),
                [{"type": "CanvasGroup"}], [
        look("Type_Coin", False, "coins_big"), look("Type_Prop", False, "undo_big"),
        look("Type_Free", False, "undo_big"),
        label("Text_Title", "", 40, rect(0, 190, 280, 60), "#5A3311"),
        button("Button", rect(0, -180, 260, 90), "#62D26F", children=[
            node("Image_Video", rect(0, 0, 70, 50), [image("#FFFFFF")]),
            node("Image_Load", rect(0, 0, 60, 60), [image("#FFFFFF")], active=False),
            label("Text_Free", "Free", 40, key="flypack_free")])])


def fly_pack():
    root = node("Root", rect(0, 0, 1000, 800), children=[
        node("Back", rect(0, 0, 1000, 800), [image("#F3E9DC"), {"type": "CanvasGroup"}]),
        node("Bubble", rect(0, 330, 200, 200), [image("#9ED8F5"),
                                                {"type": "Skeleton", "skeleton": "bubble",
                                                 "animations": {"idle": 1},
                                                 "animation": "idle", "loop": True}]),
        option(0), option(1), option(2),
        button("Button_Close", rect(450, 350, 90, 90), "#C0392B", "X", 44)])
    return screen("GameFlyPackLayer", "GameFlyPackLayerCtrl", [
        node("RootPanel", FULL, [{"type": "Image", "color": "#000000CC", "raycastTarget": True}]),
        node("ScreenRoot", FULL, children=[root]),
        node("Panel_Lock", FULL, [{"type": "Image", "color": "#00000000", "raycastTarget": True}],
             active=False)])


# ---------------------------------------------------------------- small pop-ups

def newbie_gift():
    bg = panel("Bg", 900, 900, [
        label("Title", "A gift for you", 60, rect(0, 330, 800, 100), "#5A3311", "newbie_title"),
        node("Image_Prefab", rect(0, 60, 140, 140), [image("#FFFFFF", "coins_big")]),
        label("Amount", "2000", 72, rect(0, -90, 600, 100), "#5A3311"),
        button("Button_Get", rect(0, -300, 380, 130), "#62D26F", "Get", 52, "newbie_get")])
    return screen("NewPlayerPackLayer", "NewPlayerPackLayerCtrl", [
        node("Blackbg", FULL, [{"type": "Image", "color": "#000000B4", "raycastTarget": True}]),
        bg, coin_bar(rect(280, -120, 360, 100, [0.5, 1]))])


def coin_to_item():
    return screen("CoinToItemLayer", "CoinToItemLayerCtrl", [shade(), panel("Panel", 900, 900, [
        label("Title", "Coins become props", 56, rect(0, 320, 800, 100), "#5A3311",
              "cointoitem_title"),
        node("UndoIcon", rect(-180, 60, 150, 150), [image("#FFFFFF", "undo_big")]),
        label("UndoNumText", "0", 60, rect(-180, -70, 200, 80), "#5A3311"),
        node("FaucetIcon", rect(180, 60, 150, 150), [image("#FFFFFF", "faucet_big")]),
        label("FaucetNumText", "0", 60, rect(180, -70, 200, 80), "#5A3311"),
        button("OkBtn", rect(0, -300, 380, 130), "#62D26F", "OK", 52, "b49")])])


def anr_board():
    return screen("AnrBoardLayer", "AnrBoardLayerCtrl", [shade(), panel("Panel", 900, 800, [
        label("Text", "The game stopped responding last time. Sorry!", 44,
              rect(0, 200, 800, 200), "#5A3311", "anr_text"),
        button("IsNeedNoticeBtn", rect(-250, -60, 80, 80), "#FFFFFF", children=[
            node("NoticeIcon", rect(0, 0, 60, 60), [image("#62D26F")], active=False)]),
        label("NoticeIconText", "Do not show again", 38, rect(60, -60, 500, 80), "#5A3311",
              "anr_do_not_show"),
        button("AcceptBtn", rect(0, -270, 380, 130), "#62D26F", "OK", 52, "b49")])])


def follow_fb():
    follow = button("FollowBtn", rect(0, -260, 420, 130), "#3B5998", children=[
        node("BtnIconRoot", FULL, children=[label("FollowText", "Follow", 48,
                                                   key="followfb_follow")]),
        # The coins the follow pays (FollowFBLayer::Coins).
        node("BtnCoinIconRoot", FULL, children=[
            label("FollowText", "Follow +100", 44, rect(-30, 0, 360, 100),
                  key="followfb_follow_coins", data=["100"]),
            node("CoinIcon", rect(160, 0, 56, 56), [image("#F2C94C")])])])
    return screen("FollowFBLayer", "FollowFBLayerCtrl", [shade(), panel("Panel", 900, 900, [
        node("FacebookIcon", rect(0, 160, 240, 240), [image("#FFFFFF", "facebook")]),
        label("Text", "Follow our page for news and gifts", 44, rect(0, -40, 800, 120),
              "#5A3311", "followfb_text"),
        follow,
        button("CloseBtn", rect(400, 400, 90, 90), "#C0392B", "X", 44)])])


def general_error():
    def p(code, message, key):
        return node("Code_%d_Panel" % code, rect(0, 0, 900, 700),
                    [{"type": "Image", "color": "#F3E9DC", "raycastTarget": True}], [
            label("Code_%d_Text" % code, message, 46, rect(0, 120, 800, 240), "#5A3311", key),
            button("Code_%d_ConfirmBt" % code, rect(0, -220, 380, 130), "#62D26F", "OK", 52,
                   "b49")],
            active=False)
    return screen("GeneralErrorLayer", "GeneralErrorLayerCtrl", [
        shade(),
        p(1, "The rewards could not be loaded. Please try again later.",
          "error_rewards_not_loaded"),
        p(2, "This level is not open right now.", "error_level_not_open")])


def extra_reward():
    return screen("ExtraRewardLayer", "ExtraRewardLayerCtrl", [shade(), panel("Panel", 900, 700, [
        node("DescribeTxt", rect(0, 100, 800, 260),
             text("Extra reward at level {0}", 48, "#5A3311", "extra_reward_text")),
        button("ShowExtraRewardBtn", rect(0, -220, 380, 130), "#62D26F", "OK", 52, "b49")])])


def guide_mask():
    return screen("GuideMaskLayer", "GuideMaskLayerCtrl",
                  [node("Mask", FULL, [{"type": "Image", "color": "#00000000"}])])


def draw_facebook(coin):
    p = Picture(120, 120)
    p.paint(cover(box(60, 60, 56, 56, 18)), hexc("3B5998"))
    p.paint(cover(box(66, 70, 8, 42, 3)), hexc("FFFFFF"))
    p.paint(cover(box(64, 52, 20, 6, 2)), hexc("FFFFFF"))
    p.paint(cover(box(78, 30, 12, 6, 3)), hexc("FFFFFF"))
    if coin:
        p.paint(cover(ellipse(96, 96, 20, 20)), hexc("F2C94C"))
    return p


def main():
    write("gameshoplayer", "GameShopLayer", game_shop())
    folder = write("shoplayer", "ShopLayer", skin_shop())
    atlas = os.path.join(folder, "shoplayer.spriteatlas")
    draw_tab("#F6D6A8").save(os.path.join(atlas, "btnBg.png"))
    draw_tab("#8A5A2B").save(os.path.join(atlas, "btnBg2.png"))
    draw_dot(24, "#FFFFFF").save(os.path.join(atlas, "page_dot.png"))
    draw_dot(29, style.PALETTE["ink"]).save(os.path.join(atlas, "page_dot_on.png"))
    for i, c in enumerate(BG_COLOURS):
        draw_thumb(c, False).save(os.path.join(atlas, "background%d.png" % i))
        draw_thumb(c, True).save(os.path.join(atlas, "background%d_gold.png" % i))
    write("gameflypacklayer", "GameFlyPackLayer", fly_pack())
    write("newplayerpacklayer", "NewPlayerPackLayer", newbie_gift())
    write("cointoitemlayer", "CoinToItemLayer", coin_to_item())
    write("anrboardlayer", "AnrBoardLayer", anr_board())
    folder = write("followfblayer", "FollowFBLayer", follow_fb())
    atlas = os.path.join(folder, "followfblayer.spriteatlas")
    draw_facebook(False).save(os.path.join(atlas, "facebook.png"))
    draw_facebook(True).save(os.path.join(atlas, "facebook_coin.png"))
    write("generalerrorlayer", "GeneralErrorLayer", general_error())
    write("extrarewardlayer", "ExtraRewardLayer", extra_reward())
    write("guidemasklayer", "GuideMaskLayer", guide_mask())


if __name__ == "__main__":
    main()
