#!/usr/bin/env python3
"""Paints every shipped layout in the game's one look, and makes its text readable.

    python3 tools/art/paint_layouts.py          # paint, then draw the sprites used
    python3 tools/art/paint_layouts.py --check  # only list the texts under 4.5:1

Run it after any make_*.py script that writes a layout. It changes paint only:
colours, sprites, font styles, and the size and place in its rect of a word put
under an icon. Names, rects, components and their order stay, and
each file keeps its own formatting, so a `git diff` shows the values changed.

- a flat button becomes a rounded button (style.shape_name), tinted from the palette;
- a flat panel or card becomes a rounded panel, tinted from the palette;
- a small flat picture named for a coin, star, lock and so on becomes that icon;
- the shared sprites the sources name whole (the desktop stand-ins' own panels,
  src/native/DesktopPanel.h) are drawn too;
- every text gets the ink (white or dark) that stands out most from what lies under
  it, and where neither reaches 4.5:1 the picture under it is darkened until white
  does. What lies under a text is measured as the game's contrast test does:
  tests/engine/LayoutContrastTest.cpp.
"""

import colorsys
import glob
import json
import math
import os
import re
import struct
import sys
import zlib

import style

ROOT = style.ROOT
# The leaderboard event's bundle is downloaded, not shipped, but its screens are the game's too.
ROOTS = [ROOT, os.path.join(ROOT, "..", "leaderboard")]
CANVAS = (1080.0, 1920.0)
MIN_CONTRAST = 4.5
# What the painter aims for: a little over the bar, so the test's own arithmetic
# (floats, rounding of sprite areas) never lands a painted text just under it.
AIM_CONTRAST = 4.8
WHITE, INK = "#FFFFFF", style.PALETTE["ink"]
# Layouts drawn by their own scripts in their own look: the bottles and the effects.
OWN_LOOK = ("bottle/", "effect/", "gamelayer/gamelayer/GameLayer.json", "sample/")
# Of these, only the buttons around the board take the shared look.
OWN_LOOK_BUT_BUTTONS = ("gamelayer/gamelayer/GameLayer.json",)

# ---------------------------------------------------------------- colours


def parse_colour(v):
    if isinstance(v, list):
        return tuple(list(map(float, v)) + [1.0] * (4 - len(v)))
    if isinstance(v, str) and v.startswith("#") and len(v) in (7, 9):
        a = int(v[7:9], 16) / 255 if len(v) == 9 else 1.0
        return (int(v[1:3], 16) / 255, int(v[3:5], 16) / 255, int(v[5:7], 16) / 255, a)
    return (1.0, 1.0, 1.0, 1.0)


def format_colour(c, like):
    """`c` written as `like` was: an array stays an array, alpha kept when it was there."""
    if isinstance(like, list):
        vals = [round(x, 3) for x in c[:len(like)]]
        return vals
    s = "#%02X%02X%02X" % tuple(int(style.clamp(x) * 255 + 0.5) for x in c[:3])
    if isinstance(like, str) and len(like) == 9:
        s += "%02X" % int(style.clamp(c[3]) * 255 + 0.5)
    return s


def luminance(c):
    def lin(v):
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    return 0.2126 * lin(c[0]) + 0.7152 * lin(c[1]) + 0.0722 * lin(c[2])


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def palette_of(c):
    """The palette colour that takes the place of a placeholder colour."""
    h, l, s = colorsys.rgb_to_hls(*c[:3])
    deg = h * 360
    if s < 0.18 or l > 0.93 or l < 0.06:
        if l > 0.75:
            name = "cream"
        elif l > 0.4:
            name = "slate"
        elif l > 0.12:
            name = "night"
        else:
            name = "deep"
    elif l > 0.82:
        name = "cream"
    elif deg < 15 or deg >= 345:
        name = "red"
    elif deg < 38:
        name = "orange" if l < 0.6 else "gold"
    elif deg < 66:
        name = "gold"
    elif deg < 170:
        name = "green"
    elif deg < 250:
        name = "blue" if l > 0.3 else "night"
    elif deg < 300:
        name = "purple"
    else:
        name = "pink"
    p = parse_colour(style.PALETTE[name])
    return (p[0], p[1], p[2], c[3])


# ---------------------------------------------------------------- sprites


def decode_png(data):
    """Straight RGBA rows of an 8-bit, non-interlaced RGB or RGBA PNG."""
    w, h, depth, kind = struct.unpack(">IIBB", data[16:26])
    pos, idat = 8, b""
    while pos < len(data):
        n = struct.unpack(">I", data[pos:pos + 4])[0]
        if data[pos + 4:pos + 8] == b"IDAT":
            idat += data[pos + 8:pos + 8 + n]
        pos += 12 + n
    raw = zlib.decompress(idat)
    bpp = 4 if kind == 6 else 3
    stride = w * bpp
    out, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pr) & 255
        prev = line
        if bpp == 3:
            row = bytearray()
            for x in range(w):
                row += line[x * 3:x * 3 + 3] + b"\xff"
            line = row
        out.append(bytes(line))
    return w, h, out


class Sprites:
    """Every sprite the bundles ship, by name, and its mean colour over a part of it.
    A bundle with art sets (atlases naming the same sprites) holds a name once per set."""

    def __init__(self):
        self.paths = {}
        for root, path in sorted((r, p) for r in ROOTS
                                 for p in glob.glob(os.path.join(r, "**", "*.png"), recursive=True)):
            rel = os.path.relpath(path, root).split(os.sep)
            self.paths.setdefault(os.path.splitext(rel[-1])[0], {}).setdefault(
                "/".join(rel[:2]), []).append(path)
        self.cache = {}

    def find(self, name, bundle, art_set=0):
        """The path of sprite `name` in art set `art_set` (the last when it has fewer),
        and how many sets it comes in."""
        where = self.paths.get(name)
        if not where:
            return None, 1
        sets = where[sorted(where)[0]]
        for key in (bundle, "frameworkdependencies/frameworkdependencies"):
            if key in where:
                sets = where[key]
                break
        return sets[min(art_set, len(sets) - 1)], len(sets)

    def mean(self, path, u0, v0, u1, v1):
        """Premultiplied mean r, g, b and mean alpha over the part u0..u1, v0..v1 (v up)."""
        if path not in self.cache:
            with open(path, "rb") as f:
                self.cache[path] = decode_png(f.read())
        w, h, rows = self.cache[path]
        def span(lo, hi, n):
            a = max(0, min(n - 1, int(lo * n)))
            return a, max(1, min(n, max(a + 1, math.floor(hi * n + 0.5))))
        x0, x1 = span(u0, u1, w)
        y0, y1 = span(1 - v1, 1 - v0, h)
        tot = [0.0, 0.0, 0.0, 0.0]
        n = 0
        for y in range(y0, y1):
            row = rows[y]
            for x in range(x0, x1):
                a = row[x * 4 + 3] / 255
                tot[0] += row[x * 4] / 255 * a
                tot[1] += row[x * 4 + 1] / 255 * a
                tot[2] += row[x * 4 + 2] / 255 * a
                tot[3] += a
                n += 1
        return [t / max(1, n) for t in tot]


# ---------------------------------------------------------------- layout geometry


def node_rect(node, parent):
    """The node's rectangle (x0, y0, x1, y1, y up) inside its parent's."""
    r = node.get("rect", {})
    amin = r.get("anchorMin", r.get("anchor", [0.5, 0.5]))
    amax = r.get("anchorMax", r.get("anchor", [0.5, 0.5]))
    pivot = r.get("pivot", [0.5, 0.5])
    pos = r.get("position", [0, 0])
    size = r.get("size", [100, 100])
    px0, py0, px1, py1 = parent
    pw, ph = px1 - px0, py1 - py0
    ax0, ax1 = px0 + amin[0] * pw, px0 + amax[0] * pw
    ay0, ay1 = py0 + amin[1] * ph, py0 + amax[1] * ph
    w, h = ax1 - ax0 + size[0], ay1 - ay0 + size[1]
    cx = ax0 + (ax1 - ax0) * pivot[0] + pos[0]
    cy = ay0 + (ay1 - ay0) * pivot[1] + pos[1]
    return (cx - pivot[0] * w, cy - pivot[1] * h, cx - pivot[0] * w + w, cy - pivot[1] * h + h)


def component(node, kind):
    for c in node.get("components", []):
        if c.get("type") == kind:
            return c
    return None


def walk(node, parent_rect, chain, out):
    """Every node in drawing order with its rect and its inactive ancestors (and itself)."""
    rect = node_rect(node, parent_rect)
    chain = chain + ([id(node)] if node.get("active", True) is False else [])
    out.append((node, rect, chain))
    for child in node.get("children", []):
        walk(child, rect, chain, out)


def drawn_images(order):
    """(index, node, image, rect, chain) of every image that draws something."""
    images = []
    for i, (node, rect, chain) in enumerate(order):
        img = component(node, "Image")
        if not img or img.get("enabled", True) is False:
            continue
        if img.get("imageType") == "Filled" and img.get("fillAmount", 1) <= 0:
            continue
        images.append((i, node, img, rect, chain))
    return images


def backdrop(sprites):
    path, _ = sprites.find("play_background", "gamelayer/gamelayer")
    m = sprites.mean(path, 0, 0, 1, 1)
    return tuple(m[k] / max(1e-6, m[3]) for k in range(3))


def intersect(a, b):
    r = (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))
    return r if r[0] < r[2] and r[1] < r[3] else None


ROWS = {"Upper": 0, "Middle": 1, "Lower": 2}


def advance(ch, size):
    """A character's width as the game lays text out without a font (engine/ui/TextMesh)."""
    if ch == " ":
        return size * 0.3
    return size * (1.0 if ord(ch) >= 0x2E80 else 0.5)


def line_band(t, rect):
    """The band (y0, y1) a text's lines take in its rect, laid out as the game does;
    an empty text (filled in at run time, or never) may fall anywhere in its rect."""
    size = float(t.get("fontSize", 14))
    chars = t.get("text", "")
    width = rect[2] - rect[0]
    lines, begin, blank, used, at_blank = [], 0, None, 0.0, 0.0
    for i, c in enumerate(chars):
        if c == "\n":
            lines.append((begin, i))
            begin, used, blank = i + 1, 0.0, None
            continue
        a = advance(c, size)
        if t.get("wrap", True) and used + a > width and i > begin:
            if blank is not None:
                lines.append((begin, blank))
                used -= at_blank + advance(" ", size)
                begin = blank + 1
            else:
                lines.append((begin, i))
                begin, used = i, 0.0
            blank = None
        if c == " ":
            blank, at_blank = i, used
        used += a
    lines.append((begin, len(chars)))
    inked = [k for k, (b, e) in enumerate(lines) if chars[b:e].strip(" \n")]
    if not inked:
        return rect[1], rect[3]
    line = size * 1.15 * t.get("lineSpacing", 1)
    block = line * len(lines)
    row = ROWS.get(next((k for k in ROWS if t.get("alignment", "UpperLeft").startswith(k))), 0)
    top = rect[3] - (rect[3] - rect[1] - block) / 2 if row == 1 else (
        rect[1] + block if row == 2 else rect[3])
    return top - line * (inked[-1] + 1), top - line * inked[0]


def text_area(text_index, order):
    """Where a text's glyphs fall: the band of its lines, cut to its rect and to its
    nearest ancestor's picture."""
    node, rect, _ = order[text_index]
    parents = {}
    for n, r, _ in order[:text_index + 1]:
        for c in n.get("children", []):
            parents[id(c)] = (n, r)
    own = rect
    p = parents.get(id(node))
    while p:
        img = component(p[0], "Image")
        if img and img.get("enabled", True) is not False:
            own = intersect(rect, p[1]) or rect
            break
        p = parents.get(id(p[0]))
    y0, y1 = line_band(component(node, "Text"), rect)
    return intersect(own, (rect[0], y0, rect[2], y1)) or own


def under(text_index, text_rect, text_chain, images, sprites, bundle, base, order, art_set=0):
    """The colour under a text with art set `art_set` of its pictures, the image that
    makes most of it, and how many sets the pictures come in. Each image counts by
    the share of the text's area it covers."""
    area = text_area(text_index, order)
    size = (area[2] - area[0]) * (area[3] - area[1])
    colour = list(base)
    top = None
    sets = 1
    for i, node, img, r, chain in images:
        if i >= text_index:
            break
        if any(c not in text_chain for c in chain):
            continue  # hidden, and not by what hides the text too
        part = intersect(area, r)
        if not part:
            continue
        cover = (part[2] - part[0]) * (part[3] - part[1]) / max(1e-6, size)
        tint = parse_colour(img.get("color", "#FFFFFF"))
        path = None
        if img.get("sprite"):
            path, n = sprites.find(img["sprite"], bundle, art_set)
            sets = max(sets, n)
        if path:
            w, h = max(1e-6, r[2] - r[0]), max(1e-6, r[3] - r[1])
            m = sprites.mean(path, (part[0] - r[0]) / w, (part[1] - r[1]) / h,
                             (part[2] - r[0]) / w, (part[3] - r[1]) / h)
        else:
            m = [1.0, 1.0, 1.0, 1.0]
        a = tint[3] * m[3] * cover
        if a <= 0:
            continue
        for k in range(3):
            colour[k] = tint[k] * tint[3] * m[k] * cover + colour[k] * (1 - a)
        if cover >= 0.5:
            top = img
    return tuple(colour), top, sets


def backgrounds(text_index, order, images, sprites, bundle, base):
    """What lies under a text on each art set of its pictures, and the image that
    makes most of it."""
    node, rect, chain = order[text_index]
    bgs, art_set, sets = [], 0, 1
    while art_set < sets:
        bg, top, sets = under(text_index, rect, chain, images, sprites, bundle, base, order,
                              art_set)
        bgs.append(bg)
        art_set += 1
    return bgs, top


def text_colour(text_c, bg):
    a = text_c[3]
    return tuple(text_c[k] * a + bg[k] * (1 - a) for k in range(3))


# ---------------------------------------------------------------- painting

ICON_WORDS = [("coin", "coin"), ("gold", "coin"), ("star", "star"), ("lock", "lock"),
              ("gift", "gift"), ("video", "video"), ("trophy", "trophy"), ("crown", "crown"),
              ("calendar", "calendar"), ("wheel", "wheel"), ("spin", "wheel")]


# Entry buttons that say what they open with an icon, by node name.
ICON_BUTTONS = {
    "GotoSetBt": "gear", "GotoShopBt": "cart", "GotoSpinBt": "wheel", "GotoTurntableBt": "wheel",
    "ShowroomBt": "trophy", "GotoRankBt": "crown", "GotoArenaHomeBt": "flag",
    "GotoFestivalBt": "star", "GotoFestivalGen2Bt": "star", "GotoCyclicalFestivalBt": "calendar",
    "GotoCyclicalFestival": "calendar", "GotoExtraRewardBt": "gift", "GotoExtraReward": "gift",
    "HelpBt": "question", "LoginBt": "person", "GuideToDaily": "calendar",
    "GotoInfinitModeHomeBt": "infinity",
}

# Paint that no rule gives, by layout and node: the level plates the code names, and
# badges for the pictures an animation stands in for.
OVERRIDES = {
    ("ShopLayer", "TubeSkinLogo"): {"Image": {"sprite": "ui_icon_bottle"}},
    ("ShopLayer", "BgSkinLogo"): {"Image": {"sprite": "ui_icon_picture"}},
    ("GameFlyPackLayer", "Bubble"): {"Image": {"color": "#FFFFFF",
                                               "sprite": "ui_iconbtn_blue_gift_mid"}},
    ("GameFestivalLayer", "Spine_Festival"): {"Image": {"color": "#FFFFFF",
                                                        "sprite": "ui_iconbtn_pink_star_mid"}},
    ("HomeGuideBarLayer", "LogoObject"): {"Image": {"color": "#FFFFFF", "sprite": "level"}},
    ("SettlementBetaLayer", "CongratulationObj"): {"Image": {"color": "#FFFFFF"}},
    ("GameLoadingLayer", "Image_Loading"): {"Image": {"color": "#FFF4DE",
                                                      "sprite": "ui_icon_spinner"}},
    ("GameLoadingLayer", "Dot"): {"Image": {"color": "#F5C030"}},
    ("GameShopLayer", "Obj_TopWeed"): {"Image": {"color": "#FFFFFF", "sprite": "ui_garland"}},
    ("SettlementBetaLayer", "Decor"): {"Image": {"color": "#FFFFFF", "sprite": "celebration"}},
}


def icon_button(node, rect, parents_img):
    """Gives an entry button its icon; answers whether it did."""
    icon = ICON_BUTTONS.get(node["name"])
    w, h = rect[2] - rect[0], rect[3] - rect[1]
    if not icon or not 0.8 <= w / max(1, h) <= 1.25:
        return False
    labels = [c for c in node.get("children", []) if component(c, "Text")]
    place = "mid"
    for c in labels:
        t = component(c, "Text")
        words = t.get("text", "")
        if words and not any(ch.isalnum() for ch in words):
            return False  # the label is a symbol already: it is the icon
        r = node_rect(c, rect)
        cx, cy = (r[0] + r[2]) / 2, (r[1] + r[3]) / 2
        if words and rect[0] <= cx <= rect[2] and rect[1] <= cy <= rect[3]:
            # A word on the button: the icon above it, the word at the foot.
            place = "top"
            t["alignment"] = "LowerCenter"
            t["fontSize"] = min(t.get("fontSize", 14), int(h * 0.24))
    img = parents_img
    colour = nearest_palette(parse_colour(img.get("color", "#FFFFFF")))
    img["sprite"] = "ui_iconbtn_%s_%s_%s" % (colour, icon, place)
    img["color"] = format_colour((1, 1, 1, 1), img.get("color", "#FFFFFF"))
    return True


def nearest_palette(c):
    """The name of the palette colour closest to `c`."""
    def dist(name):
        p = parse_colour(style.PALETTE[name])
        return sum((p[k] - c[k]) ** 2 for k in range(3))
    return min(["green", "blue", "purple", "red", "orange", "pink", "slate"], key=dist)


def icon_for(name, parent_name):
    low = (name + " " + parent_name).lower()
    for word, icon in ICON_WORDS:
        if word in low:
            return icon
    return None


def paint_images(order, is_button_node):
    parents = {}
    for node, _, _ in order:
        for c in node.get("children", []):
            parents[id(c)] = node
    for node, rect, _ in order:
        img = component(node, "Image")
        if not img:
            continue
        sprite = img.get("sprite", "")
        if is_button_node(node) and (not sprite or sprite.startswith("ui_btn_")):
            if icon_button(node, rect, img):
                continue
        if sprite:
            continue
        like = img.get("color", "#FFFFFF")
        c = parse_colour(like)
        if c[3] < 0.05 or img.get("imageType") == "Filled" or img.get("material"):
            continue
        w, h = rect[2] - rect[0], rect[3] - rect[1]
        if w <= 0 or h <= 0:
            continue
        if w >= CANVAS[0] - 1 and h >= CANVAS[1] - 1:
            if c[3] > 0.95:  # an opaque screen: the night backdrop
                img["sprite"] = "ui_backdrop"
                img["color"] = format_colour((1, 1, 1, 1), like)
            continue  # a mask over what is behind keeps its shade
        parent = parents.get(id(node), {})
        icon = icon_for(node["name"], parent.get("name", ""))
        if is_button_node(node):
            name = style.shape_name("btn", w, h)
        elif icon and w <= 140 and h <= 140 and not node.get("children"):
            name = "ui_icon_" + icon
        elif w >= 24 and h >= 24:
            name = style.shape_name("panel", w, h)
        else:
            img["color"] = format_colour(palette_of(c), like)
            continue
        img["sprite"] = name
        colour = palette_of(c)
        if name.startswith("ui_icon_"):
            colour = parse_colour(style.PALETTE["gold"] if icon in ("coin", "star", "crown",
                                                                    "trophy") else "#FFFFFF")
            colour = (colour[0], colour[1], colour[2], c[3])
        img["color"] = format_colour(colour, like)


def button_words(node, is_button_node):
    """The texts inside a button, however deep, but not those of a button inside it."""
    for child in node.get("children", []):
        if is_button_node(child):
            continue
        yield child
        yield from button_words(child, is_button_node)


def embolden(order, is_button_node):
    """Button words and titles are bold."""
    for node, _, _ in order:
        words = list(button_words(node, is_button_node)) if is_button_node(node) else []
        for child in [node] + words:
            t = component(child, "Text")
            if t and (child is not node or t.get("fontSize", 14) >= 56) and \
                    t.get("fontStyle", "Normal") == "Normal":
                t["fontStyle"] = "Bold"


def apply_overrides(tree, order):
    for node, _, _ in order:
        for kind, values in OVERRIDES.get((tree["name"], node["name"]), {}).items():
            c = component(node, kind)
            if c is not None:
                c.update(values)


def fix_texts(order, bundle, sprites, base, report):
    images = drawn_images(order)
    bad = []
    for i, (node, rect, chain) in enumerate(order):
        t = component(node, "Text")
        if not t:
            continue
        like = t.get("color", "#FFFFFF")
        tc = parse_colour(like)
        if tc[3] <= 0.02:
            continue  # never drawn: a text the code measures, not one a player reads
        bgs, top = backgrounds(i, order, images, sprites, bundle, base)
        ratio = min(contrast(text_colour(tc, bg), bg) for bg in bgs)
        if ratio >= (MIN_CONTRAST if report else AIM_CONTRAST):
            continue
        if report:
            bad.append((node["name"], round(ratio, 2)))
            continue
        for _ in range(40):
            white, ink = parse_colour(WHITE), parse_colour(INK)
            cw = min(contrast(white, bg) for bg in bgs)
            ci = min(contrast(ink, bg) for bg in bgs)
            if max(cw, ci) >= AIM_CONTRAST or top is None:
                pick = white if cw >= ci else ink
                t["color"] = format_colour((pick[0], pick[1], pick[2], 1.0), like)
                break
            # Neither ink reads: darken the picture under the text.
            c = parse_colour(top.get("color", "#FFFFFF"))
            top["color"] = format_colour((c[0] * 0.9, c[1] * 0.9, c[2] * 0.9, c[3]),
                                         top.get("color", "#FFFFFF"))
            images = drawn_images(order)
            bgs, top = backgrounds(i, order, images, sprites, bundle, base)
    return bad


def layouts():
    for root, path in sorted((r, p) for r in ROOTS
                             for p in glob.glob(os.path.join(r, "**", "*.json"), recursive=True)):
        rel = os.path.relpath(path, root).replace(os.sep, "/")
        if rel.endswith("bundle.json"):
            continue
        with open(path, encoding="utf-8") as f:
            source = f.read()
        try:
            tree = json.loads(source)
        except ValueError:
            continue
        if not isinstance(tree, dict) or "name" not in tree or "skeleton" in tree:
            continue
        yield path, rel, source, tree


def same_format(tree, source):
    """The json.dump settings that write `source` back byte for byte, or None."""
    for indent in (1, 2, 4):
        for ascii_only in (False, True):
            text = json.dumps(tree, indent=indent, ensure_ascii=ascii_only)
            for tail in ("", "\n"):
                if text + tail == source:
                    return indent, ascii_only, tail
    return None


def used_sprites(tree, out):
    for c in tree.get("components", []):
        if c.get("type") == "Image" and str(c.get("sprite", "")).startswith("ui_"):
            out.add(c["sprite"])
    for child in tree.get("children", []):
        used_sprites(child, out)


SOURCE_SPRITE = re.compile(r'"(ui_[a-z0-9_]+)"')


def source_sprites(out):
    """The shared sprites the game's code names whole, for the panels it builds
    without a layout (src/native/DesktopPanel.h)."""
    for path in glob.glob(os.path.join(ROOT, "..", "..", "src", "**", "*.h"), recursive=True):
        with open(path, encoding="utf-8") as f:
            out.update(SOURCE_SPRITE.findall(f.read()))


def components_of(tree):
    out = list(tree.get("components", []))
    for child in tree.get("children", []):
        out += components_of(child)
    return out


def rewritten(text, before, after):
    """A component's text with its changed values: on one line, the whole of it;
    over lines, each changed key on its own line and new keys after "type"."""
    if "\n" not in text:
        return "{ %s }" % json.dumps(after, ensure_ascii=False)[1:-1]
    if any(k not in after for k in before):
        return None
    for key, value in after.items():
        new = "%s: %s" % (json.dumps(key), json.dumps(value, ensure_ascii=False))
        if key in before:
            if before[key] == value:
                continue
            old = "%s: %s" % (json.dumps(key), json.dumps(before[key], ensure_ascii=False))
            if text.count(old) != 1:
                return None
            text = text.replace(old, new)
        else:
            at = text.find('"type"')
            line_start = text.rfind("\n", 0, at) + 1
            line_end = text.find("\n", at)
            indent = text[line_start:at]
            text = text[:line_end + 1] + indent + new + "," + text[line_end:]
            text = text.replace(",,\n", ",\n")
    return text if json.loads(text) == after else None


def patched(source, tree):
    """`source` with the components of `tree` written in place, for a layout laid out
    by hand: each component that changed must stand on one line there. None when
    one does not, or the components cannot be found in order."""
    old = components_of(json.loads(source))
    new = components_of(tree)
    out, pos = [], 0
    for before, after in zip(old, new):
        at = source.find('"type": %s' % json.dumps(before["type"]), pos)
        start = source.rfind("{", 0, at)
        if at < 0 or start < pos:
            return None
        depth, end = 0, start
        while end < len(source):
            depth += {"{": 1, "}": -1}.get(source[end], 0)
            end += 1
            if depth == 0:
                break
        if json.loads(source[start:end]) != before:
            return None
        text = source[start:end]
        if after != before:
            text = rewritten(text, before, after)
            if text is None:
                return None
        out.append(source[pos:start] + text)
        pos = end
    return "".join(out) + source[pos:]


def main():
    check = "--check" in sys.argv
    found = []
    for path, rel, source, tree in layouts():
        fmt = same_format(tree, source) or "in place"
        order = []
        walk(tree, (0.0, 0.0) + CANVAS, [], order)
        found.append((path, rel, source, tree, fmt, order))
    if not check:
        used = set()
        for path, rel, source, tree, fmt, order in found:
            is_button = lambda n: component(n, "Button") is not None
            if fmt and not rel.startswith(OWN_LOOK):
                paint_images(order, is_button)
                embolden(order, is_button)
                apply_overrides(tree, order)
            elif fmt and rel.startswith(OWN_LOOK_BUT_BUTTONS):
                buttons = [e for e in order if is_button(e[0])]
                paint_images(buttons, is_button)
                embolden(buttons, is_button)
            used_sprites(tree, used)
        source_sprites(used)
        style.write_atlas(used)
        style.write_plates()
    sprites = Sprites()
    base = backdrop(sprites)
    failures = 0
    for path, rel, source, tree, fmt, order in found:
        bundle = "/".join(rel.split("/")[:2])
        if not check and fmt:
            # Twice: a later text may darken a picture an earlier one chose its ink on.
            for _ in range(2):
                fix_texts(order, bundle, sprites, base, False)
            if fmt == "in place":
                text = patched(source, tree)
                if text is None:
                    print("%s: kept as it is (its components cannot be written in place)" % rel)
                    text = source
            else:
                indent, ascii_only, tail = fmt
                text = json.dumps(tree, indent=indent, ensure_ascii=ascii_only) + tail
            if text != source:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
        for name, ratio in fix_texts(order, bundle, sprites, base, True):
            print("%s: %s %.2f:1" % (rel, name, ratio))
            failures += 1
    print("%d texts under %.1f:1" % (failures, MIN_CONTRAST))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
